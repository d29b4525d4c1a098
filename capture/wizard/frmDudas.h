#pragma once
// The help window: names the support contact for questions and comments.
#include "platform/Dialogo.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

class frmDudas : public plat::Dialogo {
    Q_OBJECT
public:
    explicit frmDudas(QWidget* parent = nullptr);

    QLabel* Label1;
    QGroupBox* Frame1;
    QLabel* Label2;   // the contact's name
    QLabel* Label3;   // telephone
    QLabel* Label4;   // mailbox
    QPushButton* cmdAceptar;

private:
    void cmdAceptar_Click();
};
