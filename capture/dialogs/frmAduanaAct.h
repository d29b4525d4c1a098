#pragma once
// The small dialog that adds one office to the offices grid of the mandatary
// dialog that opened it.
#include "platform/Controls.h"
#include "platform/Dialogo.h"

#include <QPushButton>

class frmApoderado;

class frmAduanaAct : public plat::Dialogo {
    Q_OBJECT
public:
    explicit frmAduanaAct(frmApoderado* apoderado);

    plat::ComboBox* cmbNoAduana;
    plat::ComboBox* cmbAduana;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    void cmdAceptar_Click();
    frmApoderado* apoderado_;
};
