// The main window: its layout, and the set-up of its frames, grids and lists.
#include "frmMain.h"

#include "capture/Comun.h"
#include "capture/startup/Globales.h"
#include "capture/startup/Rutinas.h"
#include "capture/wizard/frmDudas.h"
#include "platform/Conversion.h"
#include "platform/Ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace {
// This holds the window last constructed, and Instancia returns it. The destructor clears it only
// while it still points at the window being destroyed, so a newer window stays registered.
frmMain* gInstancia = nullptr;

// A step frame: its caption in 13.5 points. Its controls sit on one body that
// keeps the window's font, so that only the caption is large.
QGroupBox* Marco(const QString& name, const QString& caption, QWidget* parent, QWidget** cuerpo) {
    auto* fr = new QGroupBox(caption, parent);
    fr->setObjectName(name);
    // A size set explicitly, so that the body does not take the caption's.
    QFont base = parent->font();
    base.setPointSizeF(base.pointSizeF());
    QFont f = base;
    // The caption font is the parent's font with only the size changed.
    f.setPointSizeF(13.5);
    fr->setFont(f);
    *cuerpo = new QWidget(fr);
    (*cuerpo)->setFont(base);
    // The body fills the frame inside a 6-pixel margin. Each ArmaPaso method lays its controls out
    // on that body.
    auto* l = new QVBoxLayout(fr);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(*cuerpo);
    return fr;
}

QGroupBox* Grupo(const QString& name, const QString& caption, QWidget* parent) {
    auto* fr = new QGroupBox(caption, parent);
    fr->setObjectName(name);
    return fr;
}

QLabel* Etiqueta(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

plat::FlexGrid* Rejilla(const QString& name, QWidget* parent) { return new plat::FlexGrid(name, parent); }

// A customs-office pair: the drop-down list of names the user chooses in, and
// the hidden list of office numbers beside it.
std::pair<plat::ComboBox*, plat::ComboBox*> ParAduana(const QString& nombres, const QString& claves, QWidget* parent) {
    auto* n = new plat::ComboBox(nombres, parent);
    auto* c = new plat::ComboBox(claves, parent);
    // The name list is kept wide enough to show 24 characters of an office name.
    n->setMinimumContentsLength(24);
    c->setVisible(false);
    return {n, c};
}

// A column of buttons beside a grid, top-aligned.
QVBoxLayout* Columna(std::initializer_list<QPushButton*> botones) {
    auto* v = new QVBoxLayout;
    // Null buttons are skipped. cmdSinHistAA and cmdSinHistMM exist only when kEdicion30 is false.
    for (QPushButton* b : botones)
        if (b) v->addWidget(b);
    // The stretch keeps the buttons at the top of the column.
    v->addStretch(1);
    return v;
}

// Appends every customs office, in order of its name, to each pair: the
// number with its leading blank to the key list, the name to the name list.
void LlenaAduanas(std::initializer_list<std::pair<plat::ComboBox*, plat::ComboBox*>> pares) {
    // The result replaces whatever the global gRegistros held, and it is closed before returning.
    // Field 0 is read as the number and field 1 as the name, so the query's column order matters.
    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from Aduanas order by aduana"));
    gRegistros.MoveFirst();
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
        const QString numero = plat::Str(gRegistros.Fields(0).toLongLong());
        const QString nombre = gRegistros.Fields(1).toString();
        // Every pair gets the same entry at the same index, so an index chosen in a name list
        // picks the matching number in its key list. Each pair is given key list first and name
        // list second, which is the reverse of ParAduana's result.
        for (const auto& [claves, nombres] : pares) {
            claves->AddItem(numero);
            nombres->AddItem(nombre);
        }
    }
    gRegistros.Close();
}
}  // namespace

using comun::Boton;
using comun::Caja;
using comun::Encabeza;

// This constructor builds everything at once. The Diferido one only sets up the window and leaves
// Arma to be called later.
frmMain::frmMain(QWidget* parent) : frmMain(Diferido{}, parent) { Arma(); }

frmMain::frmMain(Diferido, QWidget* parent) : QWidget(parent) {
    // The window is registered for Instancia before any control exists.
    gInstancia = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(TituloPrincipal()));
    resize(plat::Twips(11880), plat::TwipsAlto(8580));
}

frmMain::~frmMain() {
    if (gInstancia == this) gInstancia = nullptr;
}

frmMain* frmMain::Instancia() { return gInstancia; }

void frmMain::Arma() {
    // armado_ makes a second call return at once, so a second layout and second set of controls
    // are never built.
    if (armado_) return;
    armado_ = true;
    auto* layout = new QVBoxLayout(this);

    // The step frames share one cell of the grid, so that they lie at the same
    // place with the same size; only the visible one shows.
    auto* pasos = new QGridLayout;
    // Marco points cuerpo at the new frame's body, which the following ArmaPaso call fills. The
    // same variable is reused for every frame.
    QWidget* cuerpo = nullptr;
    frAA = Marco(QStringLiteral("frAA"), QStringLiteral("Datos del Agente Aduanal"), this, &cuerpo);
    ArmaPaso1(cuerpo);
    // Step 2 exists only when kEdicion30 is false. Otherwise frDirValidAA stays null, and the loop
    // below and Inicializa_0 check for that.
    if (!kEdicion30) {
        frDirValidAA = Marco(QStringLiteral("frDirValidAA"),
                             QStringLiteral("Domicilios donde Transmitan para Validación Pedimentos en las "
                                            "Aduanas Adicionales"),
                             this, &cuerpo);
        ArmaPaso2(cuerpo);
    }
    frApoderado = Marco(QStringLiteral("frApoderado"), QStringLiteral("Datos del Representante o Mandatario"), this,
                        &cuerpo);
    ArmaPaso3(cuerpo);
    frAA21311 = Marco(QStringLiteral("frAA21311"), QStringLiteral("Historico Agente Aduanal"), this, &cuerpo);
    frAA21311->setToolTip(QStringLiteral("Información que corresponde a los Apoderados y Mandatarios que han "
                                         "actuado, omitiendo a los ya registrados en KUPTOL"));
    ArmaPaso4(cuerpo);
    frMandatarios = Marco(QStringLiteral("frMandatarios"), QStringLiteral("Historico Mandatario"), this, &cuerpo);
    frMandatarios->setToolTip(QStringLiteral("Se debe capturar la Información del Aspirante a Mandatario y los "
                                             "Agentes Aduanales con que ha actuado."));
    ArmaPaso5(cuerpo);
    // Null frames are skipped. Of the frames placed, only frAA starts visible.
    for (QGroupBox* fr : {frAA, frDirValidAA, frApoderado, frAA21311, frMandatarios}) {
        if (!fr) continue;
        pasos->addWidget(fr, 0, 0);
        fr->setVisible(fr == frAA);
    }
    // Stretch 1 gives the frames all the spare height, leaving the button row at its natural
    // height.
    layout->addLayout(pasos, 1);

    // The buttons below the frames.
    auto* botones = new QHBoxLayout;
    if (!kEdicion30) {
        cmdDudas = Boton(QStringLiteral("cmdDudas"), QStringLiteral("Dudas o Comentarios"), this);
        QFont negrita = cmdDudas->font();
        negrita.setBold(true);
        cmdDudas->setFont(negrita);
        botones->addWidget(cmdDudas);
        connect(cmdDudas, &QPushButton::clicked, this, &frmMain::cmdDudas_Click);
    }
    // The stretch pushes the step buttons and Salir to the right, while Dudas, when present, stays
    // on the left.
    botones->addStretch(1);
    cmdAtras = Boton(QStringLiteral("cmdAtras"), QStringLiteral("< Atrás"), this);
    cmdSiguiente = Boton(QStringLiteral("cmdSiguiente"), QStringLiteral("Siguiente >"), this);
    cmdSalir = Boton(QStringLiteral("cmdSalir"), QStringLiteral("Salir"), this);
    for (QPushButton* b : {cmdAtras, cmdSiguiente, cmdSalir}) {
        b->setMinimumWidth(100);
        botones->addWidget(b);
    }
    layout->addLayout(botones);

    // Tab order and handlers come after every step is built, because they take pointers to
    // controls from all the steps.
    OrdenTab();
    ConectaListas();
    connect(cmdSalir, &QPushButton::clicked, this, &frmMain::cmdSalir_Click);
    ConectaPasos();
    ConectaMandatarios();
}

// Step 1: the agent's patente, names, RFC, CURP, three addresses, the
// adscription office and the count of additional offices.
void frmMain::ArmaPaso1(QWidget* cuerpo) {
    Frame1 = Grupo(QStringLiteral("Frame1"),
                   QStringLiteral("Patente Local o Autorización (Patente Nal.) en caso de contar con ella:"), cuerpo);
    txtPatente = Caja(QStringLiteral("txtPatente"), 4, Frame1);
    txtPatente->setToolTip(QStringLiteral("Patente Loca o Autorizacion (Patente Nal.) en case de contar con ella"));
    txtPatente->setMaximumWidth(80);
    auto* patente = new QHBoxLayout(Frame1);
    patente->addWidget(Etiqueta(QStringLiteral("Número:"), Frame1));
    patente->addWidget(txtPatente);
    patente->addStretch(1);
    // The stored authorization: hidden, with its label, under Frame1.
    auto* lblAutorizacion = Etiqueta(QStringLiteral("Autorización Nal. (Patente Nal.):"), cuerpo);
    // The authorization label and box are added to no layout and stay hidden, so they only carry
    // the value.
    lblAutorizacion->setVisible(false);
    txtAutorizacion = new plat::TextBox(QStringLiteral("txtAutorizacion"), cuerpo);
    txtAutorizacion->setVisible(false);

    auto* datos = new QGridLayout;
    txtAANombre = Caja(QStringLiteral("txtAANombre"), 25, cuerpo);
    txtAAApPat = Caja(QStringLiteral("txtAAApPat"), 25, cuerpo);
    txtAAApMat = Caja(QStringLiteral("txtAAApMat"), 25, cuerpo);
    txtAARFC = Caja(QStringLiteral("txtAARFC"), 13, cuerpo);
    txtAACURP = Caja(QStringLiteral("txtAACURP"), 18, cuerpo);
    datos->addWidget(Etiqueta(QStringLiteral("Nombre:"), cuerpo), 0, 0);
    datos->addWidget(txtAANombre, 0, 1);
    datos->addWidget(Etiqueta(QStringLiteral("Ap. Paterno:"), cuerpo), 1, 0);
    datos->addWidget(txtAAApPat, 1, 1);
    datos->addWidget(Etiqueta(QStringLiteral("Ap. Materno:"), cuerpo), 2, 0);
    datos->addWidget(txtAAApMat, 2, 1);
    datos->addWidget(Etiqueta(QStringLiteral("RFC:"), cuerpo), 0, 2);
    datos->addWidget(txtAARFC, 0, 3);
    datos->addWidget(Etiqueta(QStringLiteral("CURP:"), cuerpo), 1, 2);
    datos->addWidget(txtAACURP, 1, 3);
    // The name column gets three parts of the spare width, and the RFC and CURP column gets two.
    datos->setColumnStretch(1, 3);
    datos->setColumnStretch(3, 2);

    // These are editable blocks whose controls take the prefixes Fiscal and OirR; for example, the
    // street box is txtFiscalCalle.
    Fiscal = new BloqueDomicilio(QStringLiteral("Frame2"), QStringLiteral("Domicilio Fiscal"),
                                 NombresDomicilio::De(QStringLiteral("Fiscal")), true, cuerpo);
    OirR = new BloqueDomicilio(QStringLiteral("Frame3"), QStringLiteral("Domicilio para Oir y Recibir Notificaciones"),
                               NombresDomicilio::De(QStringLiteral("OirR")), true, cuerpo);

    // The adscription office and the count of additional offices, one under
    // the other, left of the address for the adscription office.
    auto* oficina = new QVBoxLayout;
    // ParAduana returns the name list first and the key list second.
    std::tie(cmbAAAduanaA, cmbAANoAduanaA) =
        ParAduana(QStringLiteral("cmbAAAduanaA"), QStringLiteral("cmbAANoAduanaA"), cuerpo);
    oficina->addWidget(Etiqueta(QStringLiteral("Aduana de Adscripción:"), cuerpo));
    oficina->addWidget(cmbAAAduanaA);
    if (!kEdicion30) {
        // The count of additional offices exists only when kEdicion30 is false.
        txtNoAduanasAut = Caja(QStringLiteral("txtNoAduanasAut"), 1, cuerpo);
        txtNoAduanasAut->setMaximumWidth(40);
        auto* cuenta = new QHBoxLayout;
        cuenta->addWidget(Etiqueta(QStringLiteral("No de Aduanas en las que opera actualmente:"), cuerpo));
        cuenta->addWidget(txtNoAduanasAut);
        cuenta->addStretch(1);
        oficina->addSpacing(8);
        oficina->addLayout(cuenta);
    }
    oficina->addStretch(1);

    if (!kEdicion30) {
        NombresDomicilio v0 = NombresDomicilio::De(QStringLiteral("V0"));
        // This block's state key list is named cmbV0cveEntFed, with a lower-case c. Code that
        // finds this control by name must use this spelling.
        v0.CveEntFed = QStringLiteral("cmbV0cveEntFed");
        V0 = new BloqueDomicilio(QStringLiteral("Frame5"),
                                 QStringLiteral("Domicilio donde Transmitan para Validación Pedimentos en la Aduana "
                                                "de Adscripción"),
                                 v0, true, cuerpo);
    }

    // Rows of two halves; each row lays out on its own, so that a long
    // caption widens only its own row.
    auto* fila1 = new QHBoxLayout;
    fila1->addWidget(Frame1, 1);
    fila1->addLayout(datos, 1);
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(Fiscal, 1);
    fila2->addWidget(OirR, 1);
    auto* fila3 = new QHBoxLayout;
    fila3->addLayout(oficina, 1);
    // Without V0, the stretch keeps the office column at half the row's width.
    if (V0) fila3->addWidget(V0, 1);
    else fila3->addStretch(1);
    auto* v = new QVBoxLayout(cuerpo);
    for (QLayout* fila : {fila1, fila2, fila3}) v->addLayout(fila);
    v->addStretch(1);
}

// Step 2: the additional offices, each with its address under it, two side
// by side and the third below the first.
void frmMain::ArmaPaso2(QWidget* cuerpo) {
    auto* g = new QGridLayout(cuerpo);
    // The frame names of the three blocks: Frame14, frDirAduana2 and frDirAduana3.
    const QString marcos[] = {QStringLiteral("Frame14"), QStringLiteral("frDirAduana2"), QStringLiteral("frDirAduana3")};
    // Arrays of member addresses let one loop assign cmbAduanaN, cmbNoAduanaN and VN for N = 1 to
    // 3.
    plat::ComboBox** nombres[] = {&cmbAduana1, &cmbAduana2, &cmbAduana3};
    plat::ComboBox** claves[] = {&cmbNoAduana1, &cmbNoAduana2, &cmbNoAduana3};
    BloqueDomicilio** bloques[] = {&V1, &V2, &V3};
    for (int i = 0; i < 3; ++i) {
        const int n = i + 1;
        std::tie(*nombres[i], *claves[i]) =
            ParAduana(QStringLiteral("cmbAduana%1").arg(n), QStringLiteral("cmbNoAduana%1").arg(n), cuerpo);
        *bloques[i] = new BloqueDomicilio(marcos[i], QStringLiteral("Domicilio Validar Aduana %1").arg(n),
                                          NombresDomicilio::De(QStringLiteral("V%1").arg(n)), true, cuerpo);
        auto* lista = new QHBoxLayout;
        lista->addWidget(Etiqueta(QStringLiteral("Aduana %1:").arg(n), cuerpo));
        lista->addWidget(*nombres[i], 1);
        auto* aduana = new QVBoxLayout;
        aduana->addLayout(lista);
        aduana->addWidget(*bloques[i]);
        // The cell comes from i: i=0 goes to (0,0), i=1 to (0,1), and i=2 to (1,0), below the
        // first.
        g->addLayout(aduana, i / 2, i % 2);
    }
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    // Row 2 is empty and takes the spare height, keeping both office rows at the top.
    g->setRowStretch(2, 1);
}

// Step 3: the mandataries and, below their grid, the selected one's details.
void frmMain::ArmaPaso3(QWidget* cuerpo) {
    auto* v = new QVBoxLayout(cuerpo);

    auto* lista = new QHBoxLayout;
    fgAA = Rejilla(QStringLiteral("fgAA"), cuerpo);
    // Column 6 gets 2300 here, because the width list Inicializa_0 passes to Encabeza for fgAA has
    // only six entries.
    fgAA->SetColWidth(6, 2300);
    cmdNuevo = Boton(QStringLiteral("cmdNuevo"), QStringLiteral("Nuevo"), cuerpo);
    cmdEditar = Boton(QStringLiteral("cmdEditar"), QStringLiteral("Editar"), cuerpo);
    cmdBorrar = Boton(QStringLiteral("cmdBorrar"), QStringLiteral("Borrar"), cuerpo);
    // Editar and Borrar start disabled; only Nuevo can be pressed at first.
    cmdEditar->setEnabled(false);
    cmdBorrar->setEnabled(false);
    lista->addWidget(fgAA, 1);
    lista->addLayout(Columna({cmdNuevo, cmdEditar, cmdBorrar}));
    // The grid row takes two parts of the spare height, against one part for the detail area
    // below.
    v->addLayout(lista, 2);

    auto* mandato = new QHBoxLayout;
    lblTipoMandato = Etiqueta(QString(), cuerpo);
    lblTipoMandato->setObjectName(QStringLiteral("lblTipoMandato"));
    QFont negrita = lblTipoMandato->font();
    negrita.setBold(true);
    lblTipoMandato->setFont(negrita);
    // The mandate type label starts empty and hidden beside its caption.
    lblTipoMandato->setVisible(false);
    mandato->addWidget(Etiqueta(QStringLiteral("Mandato:"), cuerpo));
    mandato->addWidget(lblTipoMandato);
    mandato->addStretch(1);
    v->addLayout(mandato);

    auto* domicilios = new QHBoxLayout;
    // Both of the mandatary's address blocks are display-only, with every box and name list
    // disabled.
    ApR = new BloqueDomicilio(QStringLiteral("Frame6"), QStringLiteral("Domicilio Particular"),
                              NombresDomicilio::De(QStringLiteral("ApR")), false, cuerpo);
    NombresDomicilio fiscal = NombresDomicilio::De(QStringLiteral("FiscalApR"));
    // Three names here depart from the FiscalApR pattern and are spelled with "Apr":
    // txtFiscalAprNoInt, txtFiscalAprCP and txtFiscalAprFax.
    fiscal.NoInt = QStringLiteral("txtFiscalAprNoInt");
    fiscal.CP = QStringLiteral("txtFiscalAprCP");
    fiscal.Fax = QStringLiteral("txtFiscalAprFax");
    FiscalApR = new BloqueDomicilio(QStringLiteral("Frame4"), QStringLiteral("Domicilio Fiscal"), fiscal, false, cuerpo);
    domicilios->addWidget(ApR);
    domicilios->addWidget(FiscalApR);
    v->addLayout(domicilios);

    auto* requerimiento = new QHBoxLayout;
    lblRequerimiento = Etiqueta(QStringLiteral("Requerimiento Electrónico (*.req) para traminte del NIP de Acceso al "
                                               "Tresal M3:"),
                                cuerpo);
    lblRequerimiento->setObjectName(QStringLiteral("lblRequerimiento"));
    txtRequerimiento = new plat::TextBox(QStringLiteral("txtRequerimiento"), cuerpo);
    lblRequerimiento->setVisible(false);
    txtRequerimiento->setVisible(false);
    // The requirement box starts hidden and disabled, as does its label.
    txtRequerimiento->setEnabled(false);
    requerimiento->addWidget(lblRequerimiento);
    requerimiento->addWidget(txtRequerimiento, 1);
    v->addLayout(requerimiento);

    // The offices of a type-1 mandatary and the accreditation of a type-2 one
    // share one place; the declarations stand to their right.
    auto* detalle = new QGridLayout;
    frAcreditacion = Grupo(QStringLiteral("frAcreditacion"), QStringLiteral("Tipo de Acreditación"), cuerpo);
    optNTCL = new QRadioButton(QStringLiteral("NTCL"), frAcreditacion);
    optNTCL->setObjectName(QStringLiteral("optNTCL"));
    optExCon = new QRadioButton(QStringLiteral("Examen de Conocimientos"), frAcreditacion);
    optExCon->setObjectName(QStringLiteral("optExCon"));
    auto* opciones = new QVBoxLayout(frAcreditacion);
    opciones->addWidget(optNTCL);
    opciones->addWidget(optExCon);
    opciones->addStretch(1);
    frAcreditacion->setVisible(false);
    frAcreditacion->setEnabled(false);
    frAduanasAct = Grupo(QStringLiteral("frAduanasAct"), QStringLiteral("Aduanas ante las que ha actuado"), cuerpo);
    fgAduanasAct = Rejilla(QStringLiteral("fgAduanasAct"), frAduanasAct);
    (new QVBoxLayout(frAduanasAct))->addWidget(fgAduanasAct);
    frAduanasAct->setVisible(false);
    frPedTramitados = Grupo(QStringLiteral("frPedTramitados"),
                            QStringLiteral("Pedimentos tramitados con anterioridad al 1 de Enero de 2001"), cuerpo);
    fgPedTramitados = Rejilla(QStringLiteral("fgPedTramitados"), frPedTramitados);
    (new QVBoxLayout(frPedTramitados))->addWidget(fgPedTramitados);
    frPedTramitados->setVisible(false);
    detalle->addWidget(frAduanasAct, 0, 0);
    // Both frames in this cell start hidden, so whichever is made visible fills it.
    detalle->addWidget(frAcreditacion, 0, 0);
    detalle->addWidget(frPedTramitados, 0, 1);
    detalle->setColumnStretch(0, 1);
    detalle->setColumnStretch(1, 1);
    v->addLayout(detalle, 1);
}

// Step 4: the agent's past representatives and their periods.
void frmMain::ArmaPaso4(QWidget* cuerpo) {
    auto* v = new QVBoxLayout(cuerpo);
    auto* texto = Etiqueta(QStringLiteral("Se debe capturar la información que corresponde a los Representantes que "
                                          "han actuado con el Agente Aduanal"),
                           cuerpo);
    texto->setWordWrap(true);
    v->addWidget(texto);

    if (!kEdicion30) {
        auto* estado = new QHBoxLayout;
        // This status label exists only when kEdicion30 is false. It starts as "No Definido" in 12
        // points.
        lblHistAA = Etiqueta(QStringLiteral("No Definido"), cuerpo);
        lblHistAA->setObjectName(QStringLiteral("lblHistAA"));
        QFont f = lblHistAA->font();
        f.setPointSizeF(12);
        lblHistAA->setFont(f);
        estado->addWidget(Etiqueta(QStringLiteral("Historico Agente Aduanal:"), cuerpo));
        estado->addWidget(lblHistAA);
        estado->addStretch(1);
        v->addLayout(estado);
    }

    Frame9 = Grupo(QStringLiteral("Frame9"), QStringLiteral("Datos de Representantes:"), cuerpo);
    fgDatosAA = Rejilla(QStringLiteral("fgDatosAA"), Frame9);
    cmdAANuevo = Boton(QStringLiteral("cmdAANuevo"), QStringLiteral("Nuevo"), Frame9);
    cmdAAEditar = Boton(QStringLiteral("cmdAAEditar"), QStringLiteral("Editar"), Frame9);
    cmdAABorrar = Boton(QStringLiteral("cmdAABorrar"), QStringLiteral("Borrar"), Frame9);
    // Editar and Borrar start disabled.
    cmdAAEditar->setEnabled(false);
    cmdAABorrar->setEnabled(false);
    if (!kEdicion30) {
        // When kEdicion30 is true this button stays null, and Columna skips it.
        cmdSinHistAA = Boton(QStringLiteral("cmdSinHistAA"), QStringLiteral("Sin historico"), Frame9);
        cmdSinHistAA->setToolTip(QStringLiteral("Seleccione este boton si no ha tenido Representantes"));
    }
    auto* representantes = new QHBoxLayout(Frame9);
    representantes->addWidget(fgDatosAA, 1);
    representantes->addLayout(Columna({cmdAANuevo, cmdAAEditar, cmdAABorrar, cmdSinHistAA}));
    // The representatives frame and the periods frame below it share the spare height equally.
    v->addWidget(Frame9, 1);

    Frame10 = Grupo(QStringLiteral("Frame10"), QStringLiteral("Periodos del Representante seleccionado:"), cuerpo);
    fgPeriodosAA = Rejilla(QStringLiteral("fgPeriodosAA"), Frame10);
    (new QVBoxLayout(Frame10))->addWidget(fgPeriodosAA);
    v->addWidget(Frame10, 1);
}

// Step 5: each mandatary and the periods in which he acted for other agents.
void frmMain::ArmaPaso5(QWidget* cuerpo) {
    auto* v = new QVBoxLayout(cuerpo);
    auto* texto = Etiqueta(QStringLiteral("Se debe capturar la información de los Agentes Aduanales con que ha "
                                          "actuado el Aspirante a Mandatario"),
                           cuerpo);
    texto->setWordWrap(true);
    v->addWidget(texto);

    Frame7 = Grupo(QStringLiteral("Frame7"), QStringLiteral("Datos de Aspirantes:"), cuerpo);
    fgMandatarios = Rejilla(QStringLiteral("fgMandatarios"), Frame7);
    (new QVBoxLayout(Frame7))->addWidget(fgMandatarios);
    v->addWidget(Frame7, 1);

    Frame8 = Grupo(QStringLiteral("Frame8"),
                   QStringLiteral("Agentes Aduanales y Periodos en los que actuo el Aspirante seleccionado:"), cuerpo);
    fgPeriodosMandatario = Rejilla(QStringLiteral("fgPeriodosMandatario"), Frame8);
    cmdMandNuevo = Boton(QStringLiteral("cmdMandNuevo"), QStringLiteral("Nuevo"), Frame8);
    cmdMandBorrar = Boton(QStringLiteral("cmdMandBorrar"), QStringLiteral("Borrar"), Frame8);
    // Both period buttons start disabled.
    cmdMandNuevo->setEnabled(false);
    cmdMandBorrar->setEnabled(false);
    if (!kEdicion30) {
        // This button exists only when kEdicion30 is false; otherwise Columna skips it.
        cmdSinHistMM = Boton(QStringLiteral("cmdSinHistMM"), QStringLiteral("Sin historico"), Frame8);
        cmdSinHistMM->setToolTip(
            QStringLiteral("Seleccione este boton si el Mandatario seleccionado no ha actuado para Agentes Aduanales"));
    }
    auto* periodos = new QHBoxLayout(Frame8);
    periodos->addWidget(fgPeriodosMandatario, 1);
    periodos->addLayout(Columna({cmdMandNuevo, cmdMandBorrar, cmdSinHistMM}));
    v->addWidget(Frame8, 1);

    // The handlers of both history steps.
    ConectaHistoricos();
}

// Step 1's controls, the grids and buttons of steps 3 to 5, the step buttons
// and the exit, step 2's controls, and the help button last. Controls of
// hidden frames and disabled controls are skipped when tabbing.
void frmMain::OrdenTab() {
    // Builds one list of every focusable control in the window and passes it to comun::OrdenTab.
    // Each address block contributes its own nine-control order.
    QList<QWidget*> orden = {txtPatente, txtAANombre, txtAAApPat, txtAAApMat, txtAARFC, txtAACURP};
    // Null blocks add nothing. V0 to V3 are null when kEdicion30 is true.
    auto bloque = [&orden](const BloqueDomicilio* b) {
        if (b)
            for (QWidget* w : b->OrdenTab()) orden.push_back(w);
    };
    // With kEdicion30 the adscription office comes before the two addresses. Otherwise it comes
    // after them and is followed by the office count and V0.
    if (kEdicion30) {
        orden.push_back(cmbAAAduanaA);
        bloque(Fiscal);
        bloque(OirR);
    } else {
        bloque(Fiscal);
        bloque(OirR);
        orden.push_back(cmbAAAduanaA);
        orden.push_back(txtNoAduanasAut);
        bloque(V0);
    }
    // Steps 3 to 5 follow in one fixed order, and Siguiente comes before Atrás.
    for (QWidget* w : std::initializer_list<QWidget*>{
             fgAA, cmdNuevo, cmdEditar, cmdBorrar, txtRequerimiento, optNTCL, optExCon, fgAduanasAct, fgPedTramitados,
             fgDatosAA, cmdAANuevo, cmdAAEditar, cmdAABorrar, cmdSinHistAA, fgPeriodosAA, fgMandatarios,
             fgPeriodosMandatario, cmdMandNuevo, cmdMandBorrar, cmdSinHistMM, cmdSiguiente, cmdAtras, cmdSalir})
        orden.push_back(w);
    // Step 2's lists and blocks, and the help button, exist only when kEdicion30 is false.
    if (!kEdicion30) {
        orden.push_back(cmbAduana1);
        bloque(V1);
        orden.push_back(cmbAduana2);
        bloque(V2);
        orden.push_back(cmbAduana3);
        bloque(V3);
        orden.push_back(cmdDudas);
    }
    comun::OrdenTab(orden);
}

// Returns the window to step 1. Paso becomes 1, only frAA is visible, Atrás is disabled and
// Siguiente enabled. It then writes each grid's headings and column widths and sets the columns'
// minimum widths.
void frmMain::Inicializa_0() {
    frApoderado->setVisible(false);
    Paso = 1;
    frAA->setVisible(true);
    // frDirValidAA is null when kEdicion30 is true, hence the guard.
    if (!kEdicion30) frDirValidAA->setVisible(false);
    frApoderado->setVisible(false);
    frAA21311->setVisible(false);
    frMandatarios->setVisible(false);
    cmdAtras->setEnabled(false);
    cmdSiguiente->setEnabled(true);

    // The seventh column of fgAA keeps its designed width.
    Encabeza(fgAA,
             {QStringLiteral("Nombre"), QStringLiteral("Ap.Paterno"), QStringLiteral("Ap.Materno"), QStringLiteral("RFC"),
              QStringLiteral("CURP"), QStringLiteral("Tipo Mandato"), QStringLiteral("Operando (Con gafete)")},
             {2150, 2150, 2000, 1300, 1700, 1750});
    Encabeza(fgAduanasAct, {QStringLiteral("Aduana")}, {5200});
    Encabeza(fgPedTramitados, {QStringLiteral("Aduana"), QStringLiteral("Pedimento"), QStringLiteral("Fecha")},
             {3380, 1000, 1600});
    Encabeza(fgDatosAA,
             {QStringLiteral("Nombre"), QStringLiteral("Ap.Paterno"), QStringLiteral("Ap.Materno"), QStringLiteral("CURP"),
              QStringLiteral("RFC")},
             {3000, 3000, 3000, 2050, 2050});
    Encabeza(fgPeriodosAA,
             {QStringLiteral("No."), QStringLiteral("Aduana"), QStringLiteral("F. Inicial"), QStringLiteral("F. Final")},
             {1050, 5000, 2500, 2500});
    // With kEdicion30, fgMandatarios has four columns; otherwise it has a fifth, Historico.
    if (kEdicion30)
        Encabeza(fgMandatarios,
                 {QStringLiteral("Nombre"), QStringLiteral("Ap.Paterno"), QStringLiteral("Ap.Materno"),
                  QStringLiteral("CURP")},
                 {3000, 3000, 3000, 2050});
    else
        Encabeza(fgMandatarios,
                 {QStringLiteral("Nombre"), QStringLiteral("Ap.Paterno"), QStringLiteral("Ap.Materno"),
                  QStringLiteral("CURP"), QStringLiteral("Historico")},
                 {2050, 3000, 3000, 2050, 2050});
    Encabeza(fgPeriodosMandatario,
             {QStringLiteral("Patente"), QStringLiteral("No."), QStringLiteral("Aduana"), QStringLiteral("F. Inicial"),
              QStringLiteral("F. Final")},
             {1070, 1000, 5000, 2000, 2000});
    Muestras();
}

// The columns whose values must show whole: RFC, CURP, dates and the texts
// of the types and states.
void frmMain::Muestras() {
    using comun::kMuestraCURP;
    using comun::kMuestraFecha;
    using comun::kMuestraRFC;
    // Each call passes the sample texts a column must be able to show whole. Columns count from 0,
    // so fgAA's columns 3 and 4 are the RFC and CURP headed in Inicializa_0.
    fgAA->SetColMinimo(3, {kMuestraRFC});
    fgAA->SetColMinimo(4, {kMuestraCURP});
    // The mandate type column must fit the longest of the three mandate texts.
    fgAA->SetColMinimo(5, {QString::fromUtf8(kMandatoAnterior), QString::fromUtf8(kMandatoConforme),
                           QString::fromUtf8(kMandatoAutorizado)});
    fgAA->SetColMinimo(6, {QStringLiteral("No Definido"), QStringLiteral("Si"), QStringLiteral("No")});
    fgPedTramitados->SetColMinimo(2, {kMuestraFecha});
    fgDatosAA->SetColMinimo(3, {kMuestraCURP});
    fgDatosAA->SetColMinimo(4, {kMuestraRFC});
    for (int c : {2, 3}) fgPeriodosAA->SetColMinimo(c, {kMuestraFecha});
    fgMandatarios->SetColMinimo(3, {kMuestraCURP});
    // The Historico column exists only when kEdicion30 is false.
    if (!kEdicion30)
        fgMandatarios->SetColMinimo(4, {QStringLiteral("Sin Definir"), QStringLiteral("NO"), QStringLiteral("SI")});
    for (int c : {3, 4}) fgPeriodosMandatario->SetColMinimo(c, {kMuestraFecha});
}

// Fills the office lists from the Aduanas table and the state lists of every address block that
// exists. It reads controls that Arma creates, so Arma must have run first.
void frmMain::Inicializa_Combos() {
    // The key list is given first and the name list second.
    LlenaAduanas({{cmbAANoAduanaA, cmbAAAduanaA}});
    // No state is chosen yet: the municipality lists stay empty.
    auto estados = [](BloqueDomicilio* b) {
        if (!b) return;
        Rutinas::Llena_EntFed(b->cmbcveEntFed, b->cmbEntFed);
        // Unlike in EnlazaListas, no error from these fills is caught here, so any error reaches
        // the caller.
        Rutinas::Llena_MpioDeleg(b->cmbNoMDeleg, b->cmbMDeleg, b->cmbcveEntFed->Text());
    };
    // The display-only blocks ApR and FiscalApR are filled as well. V0 is null when kEdicion30 is
    // true, and the lambda skips it.
    for (BloqueDomicilio* b : {Fiscal, OirR, ApR, FiscalApR, V0}) estados(b);
    // With kEdicion30, step 2's lists do not exist, so filling stops here.
    if (kEdicion30) return;
    // One pass over Aduanas fills all three pairs with the same entries.
    LlenaAduanas({{cmbNoAduana1, cmbAduana1}, {cmbNoAduana2, cmbAduana2}, {cmbNoAduana3, cmbAduana3}});
    for (BloqueDomicilio* b : {V1, V2, V3}) estados(b);
}

void frmMain::cmdDudas_Click() {
    // The dialog lives on the stack and is destroyed when this method returns.
    frmDudas dudas(this);
    plat::ShowModal(&dudas);
}
