// Zarpel: five seconds after its start, deletes ENVIO/Borra.txt under its own
// folder and the file that Borra.txt names, then ends.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "frmborrador.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    // Whatever the toolkit draws by itself speaks Spanish, as in the capture
    // program (which shares no code with the cleaner).
    const QLocale espanol(QLocale::Spanish, QLocale::Mexico);
    QLocale::setDefault(espanol);
    QTranslator qt;
    if (qt.load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);

    frmBorrador form;
    form.showMinimized();

    return app.exec();
}
