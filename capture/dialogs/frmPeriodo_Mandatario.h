#pragma once
// One period in which the mandatary selected on the wizard's last step acted
// for another agent: that agent's patente, the office and the first and last
// day. Aceptar stores the period at once and marks the mandatary as having a
// history.
#include "capture/dialogs/Periodo.h"

#include <QGroupBox>

class frmMain;

class frmPeriodo_Mandatario : public Periodo {
    Q_OBJECT
public:
    explicit frmPeriodo_Mandatario(frmMain* main);

    // The mandatary, copied from the main window's selected row.
    QLabel* Label8 = nullptr;
    plat::TextBox* txtNombre = nullptr;
    QLabel* Label7 = nullptr;
    plat::TextBox* txtApPaterno = nullptr;
    QLabel* Label6 = nullptr;
    plat::TextBox* txtApMaterno = nullptr;
    QLabel* Label5 = nullptr;
    plat::TextBox* txtCURP = nullptr;
    // The other agent's patente, kept as typed.
    QGroupBox* Frame1 = nullptr;
    QLabel* Label10 = nullptr;
    plat::TextBox* txtPatente = nullptr;

private:
    void cmdAceptar_Click() override;
    frmMain* main_;
};
