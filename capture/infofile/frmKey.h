#pragma once
// The key dialog: the agent's private key file and its password, asked for
// before the information file is written and signed.
#include "platform/Controls.h"
#include "platform/Dialogo.h"
#include "platform/Ui.h"

#include <QLabel>
#include <QPushButton>

class frmKey : public plat::Dialogo {
    Q_OBJECT
public:
    explicit frmKey(QWidget* parent = nullptr);

    QLabel* Label1;
    plat::TextBox* txtLlave;       // filled only by cmdBuscar
    QPushButton* cmdBuscar;
    plat::TextBox* txtPassword;
    QLabel* Label2;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    plat::CommonDialog CommonDialog1;

private:
    void cmdBuscar_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
};
