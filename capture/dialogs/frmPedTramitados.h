#pragma once
// The small dialog that adds one declaration to the declarations grid of the
// mandatary dialog that opened it.
#include "platform/Controls.h"
#include "platform/Dialogo.h"

#include <QPushButton>

class frmApoderado;

class frmPedTramitados : public plat::Dialogo {
    Q_OBJECT
public:
    explicit frmPedTramitados(frmApoderado* apoderado);

    plat::ComboBox* cmbNoAduana;
    plat::ComboBox* cmbAduana;
    plat::TextBox* txtPedimento;
    plat::DTPicker* dtpFPed;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    void cmdAceptar_Click();
    frmApoderado* apoderado_;
};
