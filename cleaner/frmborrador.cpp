/*
 * Builds the cleaner's window. Its single-shot timer starts during construction, and when it fires
 * it runs the clean-up once on the program's own folder, then ends the event loop with code 0.
 */
#include "frmborrador.h"

#include <QCoreApplication>
#include <QTimer>

#include "handoff.h"

frmBorrador::frmBorrador(QWidget *parent)
    : QWidget(parent)
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmBorrador"));
    setWindowTitle(QStringLiteral("Form1"));

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(kTimer1IntervalMs);
    connect(Timer1, &QTimer::timeout, this, &frmBorrador::Timer1_Timer);
    Timer1->start();
}

void frmBorrador::Timer1_Timer()
{
    // The folder is the one the executable sits in, not the working folder.
    zarpel::cleanUp(QCoreApplication::applicationDirPath());
    QCoreApplication::exit(0);
}
