#pragma once
// One period of work of a past representative: the office and the first and
// last day. Aceptar hands the period to the representative's dialog as one
// more row of its grid; nothing is stored here.
#include "capture/dialogs/Periodo.h"

class frmPeriodo_Agente : public Periodo {
    Q_OBJECT
public:
    // fgAA_Periodos: the grid of the dialog that opens this one.
    frmPeriodo_Agente(plat::FlexGrid* fgAA_Periodos, QWidget* parent = nullptr);

private:
    void cmdAceptar_Click() override;
    plat::FlexGrid* fgAA_Periodos_;
};
