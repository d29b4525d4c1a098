#include "frmPeriodo_Agente.h"

frmPeriodo_Agente::frmPeriodo_Agente(plat::FlexGrid* fgAA_Periodos, QWidget* parent)
    : Periodo(QStringLiteral("frmPeriodo_Agente"), QStringLiteral("Periodo del Representante"),
              QStringLiteral("el Representante"), parent),
      fgAA_Periodos_(fgAA_Periodos) {
    Carga();
}

// No office chosen is no fault: the row then has empty office cells.
void frmPeriodo_Agente::cmdAceptar_Click() {
    if (!PeriodoValido()) return;
    fgAA_Periodos_->AddRow(Celdas());
    close();
}
