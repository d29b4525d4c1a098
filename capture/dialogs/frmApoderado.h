#pragma once
// The dialog that creates or edits one mandatary or representative: his
// names, CURP and RFC, mandate type, operating state, two addresses, his
// requirement file and, for a mandatary of type 1, his offices and
// declarations.
#include "capture/wizard/BloqueDomicilio.h"
#include "platform/Controls.h"
#include "platform/Dialogo.h"
#include "platform/Ui.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

class frmApoderado : public plat::Dialogo {
    Q_OBJECT
public:
    // Builds the window and runs its Load: in edit mode (gModo "E") the
    // mandatary of the row selected in the main window's fgAA is loaded.
    explicit frmApoderado(QWidget* parent = nullptr);

    // Appends the offices and declarations of the mandatary of the row
    // selected in fgAA to the two grids.
    void Llena_Aduana_PedTram();

    // Header.
    plat::ComboBox* cmbMandato;
    plat::TextBox* txtNombre;
    plat::TextBox* txtApPaterno;
    plat::TextBox* txtApMaterno;
    plat::TextBox* txtCURP;
    plat::TextBox* txtRFC;
    QGroupBox* Frame2;
    QRadioButton* optSi;
    QRadioButton* optNo;

    // The two addresses.
    BloqueDomicilio* Particular;   // Frame6: txtCalle ... cmbMDeleg
    BloqueDomicilio* Fiscal;       // Frame1: txtFiscalCalle ... cmbFiscalMDeleg

    // The requirement file.
    QLabel* lblRequerimiento;
    plat::TextBox* txtRequerimiento;
    QPushButton* cmdBuscar;
    plat::CommonDialog CommonDialog1;

    // By mandate type: offices and declarations (type 1), accreditation (type 2).
    QGroupBox* frAduanasAct;
    plat::FlexGrid* fgAduanasAct;
    QPushButton* cmdNuevaAduana;
    QPushButton* cmdBorrarAduana;
    QGroupBox* frAcreditacion;
    QRadioButton* optNTCL;
    QRadioButton* optExamen;
    QGroupBox* frPedTramitados;
    plat::FlexGrid* fgPedTramitados;
    QPushButton* cmdNuevoPed;
    QPushButton* cmdBorrarPed;

    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

private:
    void Arma();
    void Form_Load();
    void cmbMandato_Click();
    void cmdAceptar_Click();
    void cmdBuscar_Click();
    void cmdCancelar_Click();
    void cmdNuevaAduana_Click();
    void cmdBorrarAduana_Click();
    void cmdNuevoPed_Click();
    void cmdBorrarPed_Click();
    void fgAduanasAct_Click();
    void fgPedTramitados_Click();
    // The checks of Aceptar, in order; 1 when all pass.
    int Valida();
    // The writes of Aceptar, all in one transaction.
    void Guarda(const QString& curpAnterior, const QString& tipoAnterior);
};
