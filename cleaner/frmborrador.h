#pragma once

#include <QWidget>

class QTimer;

// The cleaner's only window: minimized, empty, and carrying the timer that
// runs the clean-up once and ends the program.
class frmBorrador : public QWidget
{
    Q_OBJECT

public:
    // Time between the start of the program and the clean-up; by then the
    // capture program that started the cleaner has ended.
    static constexpr int kTimer1IntervalMs = 5000;

    explicit frmBorrador(QWidget *parent = nullptr);

private slots:
    void Timer1_Timer();

private:
    QTimer *const Timer1;
};
