#pragma once
// The main window: the start-up window of the program and the capture wizard.
#include "capture/Edicion.h"
#include "capture/wizard/BloqueDomicilio.h"
#include "platform/Controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    // The program's own start: the controls are built by Form_Load once the
    // start window is on screen, so that it shows without waiting for them.
    struct Diferido {};
    explicit frmMain(Diferido, QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window while it exists.
    static frmMain* Instancia();

    // The start-up sequence, run before the window is shown. False when the
    // database cannot be opened: the program cannot go on.
    bool Form_Load();

    // Public procedures.
    void Inicializa_0();
    void Inicializa_datos();
    void Inicializa_Combos();
    // Fills a block with the agent's address of kind T_Dom ("1" to "6").
    void Llena_Domicilio(const BloqueDomicilio& domicilio, const QString& NoPat, const QString& T_Dom);
    // Fills a block with the address of kind TipoD ("1" or "2") of a mandatary.
    void Llena_Domicilio_M(const BloqueDomicilio& domicilio, const QString& NoPat, const QString& CURP_M,
                           const QString& TipoD);
    void Limpia_Domicilio_M(const BloqueDomicilio& domicilio);
    // Refill the grids of mandataries, of the mandataries' history and of the
    // agent's history.
    void Llena_Mandatarios(const QString& NoPat);
    void Llena_Hist_Mandatarios();
    void Llena_Hist_AA();
    int Valida_AA();
    int Regla_2_13_11();
    // 1 when a mandatary of mandate type 2 is stored (the history steps and
    // the history block of the information file), else 0.
    int Hay_Hist_Mandatarios();
    int Verifica_Datos_p2();
    int Verifica_Datos_p3();
    int Verifica_Datos_p4();
    // Writes the information file; 1 when the wizard is done, 0 to stay.
    int Genera_archivo();
    void Viejo_KUPTOL();
    // The No_Campos fields of Entr after the "|" at position Po (from 1), each
    // up to the next "|", then the rest of the record as one more value.
    QStringList Conv_Insert(const QString& Entr, int Po, int No_Campos);
    void Modifica_DB();
    int Verifica_Datos_AADirV();
    void Inicializa_DB();

    // The current step, 1 to 5.
    int Paso = 1;

    // Step frames, one visible at a time.
    QGroupBox* frAA = nullptr;
    QGroupBox* frDirValidAA = nullptr;
    QGroupBox* frApoderado = nullptr;
    QGroupBox* frAA21311 = nullptr;
    QGroupBox* frMandatarios = nullptr;

    // Step 1: the agent.
    QGroupBox* Frame1 = nullptr;
    plat::TextBox* txtPatente = nullptr;
    plat::TextBox* txtAutorizacion = nullptr;   // hidden
    plat::TextBox* txtAANombre = nullptr;
    plat::TextBox* txtAAApPat = nullptr;
    plat::TextBox* txtAAApMat = nullptr;
    plat::TextBox* txtAARFC = nullptr;
    plat::TextBox* txtAACURP = nullptr;
    BloqueDomicilio* Fiscal = nullptr;           // Frame2
    BloqueDomicilio* OirR = nullptr;             // Frame3
    plat::ComboBox* cmbAAAduanaA = nullptr;
    plat::ComboBox* cmbAANoAduanaA = nullptr;    // hidden
    plat::TextBox* txtNoAduanasAut = nullptr;    // not in edition 3.0
    BloqueDomicilio* V0 = nullptr;               // Frame5; not in edition 3.0

    // Step 2: additional offices (not in edition 3.0).
    plat::ComboBox* cmbAduana1 = nullptr;
    plat::ComboBox* cmbAduana2 = nullptr;
    plat::ComboBox* cmbAduana3 = nullptr;
    plat::ComboBox* cmbNoAduana1 = nullptr;      // hidden
    plat::ComboBox* cmbNoAduana2 = nullptr;
    plat::ComboBox* cmbNoAduana3 = nullptr;
    BloqueDomicilio* V1 = nullptr;               // Frame14
    BloqueDomicilio* V2 = nullptr;               // frDirAduana2
    BloqueDomicilio* V3 = nullptr;               // frDirAduana3

    // Step 3: mandataries and representatives.
    plat::FlexGrid* fgAA = nullptr;
    QPushButton* cmdNuevo = nullptr;
    QPushButton* cmdEditar = nullptr;
    QPushButton* cmdBorrar = nullptr;
    QLabel* lblTipoMandato = nullptr;
    BloqueDomicilio* ApR = nullptr;              // Frame6, display only
    BloqueDomicilio* FiscalApR = nullptr;        // Frame4, display only
    QLabel* lblRequerimiento = nullptr;
    plat::TextBox* txtRequerimiento = nullptr;
    QGroupBox* frAcreditacion = nullptr;
    QRadioButton* optNTCL = nullptr;
    QRadioButton* optExCon = nullptr;
    QGroupBox* frAduanasAct = nullptr;
    plat::FlexGrid* fgAduanasAct = nullptr;
    QGroupBox* frPedTramitados = nullptr;
    plat::FlexGrid* fgPedTramitados = nullptr;

    // Step 4: the agent's history.
    QLabel* lblHistAA = nullptr;                 // not in edition 3.0
    QGroupBox* Frame9 = nullptr;
    plat::FlexGrid* fgDatosAA = nullptr;
    QPushButton* cmdAANuevo = nullptr;
    QPushButton* cmdAAEditar = nullptr;
    QPushButton* cmdAABorrar = nullptr;
    QPushButton* cmdSinHistAA = nullptr;         // not in edition 3.0
    QGroupBox* Frame10 = nullptr;
    plat::FlexGrid* fgPeriodosAA = nullptr;

    // Step 5: the mandataries' history.
    QGroupBox* Frame7 = nullptr;
    plat::FlexGrid* fgMandatarios = nullptr;
    QGroupBox* Frame8 = nullptr;
    plat::FlexGrid* fgPeriodosMandatario = nullptr;
    QPushButton* cmdMandNuevo = nullptr;
    QPushButton* cmdMandBorrar = nullptr;
    QPushButton* cmdSinHistMM = nullptr;         // not in edition 3.0

    // The buttons below the frames.
    QPushButton* cmdDudas = nullptr;             // not in edition 3.0
    QPushButton* cmdAtras = nullptr;
    QPushButton* cmdSiguiente = nullptr;
    QPushButton* cmdSalir = nullptr;

private:
    // Whether the controls are built.
    bool armado_ = false;
    // The layout, one helper per step, and the tab order across the window.
    void Arma();
    void ArmaPaso1(QWidget* cuerpo);
    void ArmaPaso2(QWidget* cuerpo);
    void ArmaPaso3(QWidget* cuerpo);
    void ArmaPaso4(QWidget* cuerpo);
    void ArmaPaso5(QWidget* cuerpo);
    void OrdenTab();
    void Muestras();
    // The stored agent onto the wizard; Inicializa_datos passes a missing
    // upgraded column over quietly and every other failure to the start-up.
    void CargaAgente();
    // The selection handlers of the paired lists and the upper-casing filter.
    void ConectaListas();
    // The editable address blocks: Fiscal, OirR, V0, V1, V2, V3.
    QList<BloqueDomicilio*> Editables() const;
    // The boxes whose typed letters turn into upper case.
    QList<plat::TextBox*> CajasMayusculas() const;
    void cmdSalir_Click();
    void cmdSiguiente_Click();
    void cmdAtras_Click();
    void cmdDudas_Click();
    // Connects the two step buttons to their handlers.
    void ConectaPasos();

    // Step 3: the mandataries. The fills of the selected one's details, the
    // selection handling of fgAA (its Click and SelChange) and the buttons.
public:
    void Llena_Aduanas_MM(const QString& NoPat, const QString& CURP_M);
    void Llena_Pedimentos_MM(const QString& NoPat, const QString& CURP_M);
    void Llena_Requerimiento_Mand(const QString& CURP_M);

private:
    void ConectaMandatarios();
    void fgAA_Click();
    void cmdNuevo_Click();
    void cmdEditar_Click();
    void cmdBorrar_Click();
    // Shows the mandatary dialog in a mode and, when it saved, refreshes the
    // lists.
    void AbreApoderado(const QString& modo);
    // Refills the list and the fifth step's list after a change; edition 3.0
    // also sets the forward caption by the stored types.
    void Refresca_Mandatarios();

    // ---- Steps 4 and 5: the agent's past representatives with their periods,
    // and each mandatary's periods with other agents.
public:
    // Refill fgPeriodosAA with the periods of the representative of a key,
    // and fgPeriodosMandatario with those of the mandatary of a CURP.
    void Llena_Periodos_Hist_AA(const QString& CURP_M);
    void Llena_Periodos_H_MM(const QString& CURP_M);
    // The key of a data row of fgDatosAA: its CURP cell, or its RFC cell when
    // the representative has no CURP (edition 3.0: the CURP cell alone).
    QString Clave_Hist_AA(int fila) const;

private:
    // The handlers of both steps, connected when the steps are built.
    void ConectaHistoricos();
    void fgDatosAA_Click();
    void cmdAANuevo_Click();
    void cmdAAEditar_Click();
    // Nuevo and Editar: the dialog in a mode, then the refill.
    void AbreAgentes_Aduanales(const QString& modo);
    void cmdAABorrar_Click();
    void cmdSinHistAA_Click();
    void fgMandatarios_Click();
    void fgPeriodosMandatario_Click();
    void cmdMandNuevo_Click();
    void cmdMandBorrar_Click();
    void cmdSinHistMM_Click();
    // The list of the last step is filled again when its last refill failed;
    // false when this refill fails too (the failure shown).
    bool Hist_Mandatarios_AlDia();
    // The mandatary whose periods fgPeriodosMandatario lists (empty: none).
    QString curpPeriodosMM_;
    // Whether the last refill of fgMandatarios failed part-way, so that the
    // list does not show what is stored.
    bool histMandatariosPendiente_ = false;
};
