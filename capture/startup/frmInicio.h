#pragma once
// The start window, shown once while the program starts.
#include "platform/Dialogo.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

class frmInicio : public plat::Dialogo {
    Q_OBJECT
public:
    explicit frmInicio(QWidget* parent = nullptr);

    QLabel* Picture1;
    QFrame* Frame1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* cmdInicio;

private:
    void cmdInicio_Click();
};
