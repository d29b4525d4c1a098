/*
 * Builds the dialog for one mandatary or representative and moves his data between its controls
 * and the database. The constructor calls Arma, which creates and lays out the controls, then
 * Form_Load, which fills the state lists and, when gModo is "E", reads his stored row, addresses
 * and, for type 1, offices and declarations. The row comes from the main window's selected fgAA
 * row, and that selection is read again when he is saved, so it must not change while the dialog
 * is open. Choosing a mandate type runs cmbMandato_Click, which shows that type's sections.
 * Aceptar runs Valida, refuses a CURP that belongs to someone else, and hands over to Guarda,
 * which writes his rows again under one transaction; gRespuesta tells the caller "A" or "C", and
 * gRegistros and gBaseDatos are shared globals.
 */
#include "frmApoderado.h"

#include "capture/Comun.h"
#include "capture/Edicion.h"
#include "capture/dialogs/frmAduanaAct.h"
#include "capture/dialogs/frmPedTramitados.h"
#include "capture/startup/Globales.h"
#include "capture/startup/Rutinas.h"
#include "capture/wizard/frmMain.h"
#include "platform/Conversion.h"
#include "platform/Desplazable.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using comun::Boton;
using comun::Caja;
using comun::Falla;
using comun::Opciones;
using comun::Texto;
using comun::Vacio;

QGroupBox* Grupo(const QString& name, const QString& caption, QWidget* parent) {
    auto* fr = new QGroupBox(caption, parent);
    fr->setObjectName(name);
    return fr;
}

QRadioButton* Opcion(const QString& name, const QString& caption, QWidget* parent) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

// A cell of the row selected in the main window's list of mandataries:
// column 4 holds his CURP, column 5 the text of his mandate type.
QString CeldaSeleccionada(int col) {
    const plat::FlexGrid* fg = frmMain::Instancia()->fgAA;
    // The grid's text is one row-major array, so the cell sits at Row * Cols + col: with row 3
    // selected in a 6-column grid, column 4 is entry 22.
    return fg->TextArray(fg->Row() * fg->Cols() + col);
}

// The requirement file is named after the RFC: in edition 4 the path ends in
// ".REQ" and holds the RFC; earlier editions look for the RFC followed by
// ".REQ" anywhere in the path.
bool RequerimientoDelRFC(const QString& ruta, const QString& rfc) {
    // Only the path is upper-cased, so the RFC must be in upper case to match. For
    // "/home/u/ABC123.req" and RFC "ABC123", both branches accept; for "/home/ABC123/otro.req",
    // edition 40 accepts and the others refuse.
    const QString mayusculas = ruta.toUpper();
    if (kEdicion == 40) return mayusculas.endsWith(QStringLiteral(".REQ")) && mayusculas.contains(rfc);
    return mayusculas.contains(rfc + QStringLiteral(".REQ"));
}

// Stores one address block of a mandatary under its kind.
void GuardaDomicilio(const QString& curp, const BloqueDomicilio& d, int tipo) {
    // The municipality goes in as a number converted from the text of cmbNoMDeleg. tipo is 1 for
    // the private address and 2 for the fiscal one, the same values Form_Load passes to
    // Llena_Domicilio_M.
    gBaseDatos.Execute(QStringLiteral("insert into Domicilios_MM (CURP, EntFed, MDeleg, Calle, NoExt, NoInt, Colonia, "
                                      "CP, Telefono, Fax, Tipo_Dom) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {curp, d.cmbcveEntFed->Text(), comun::Numero(d.cmbNoMDeleg->Text()), d.txtCalle->text(),
                        d.txtNoExt->text(), d.txtNoInt->text(), d.txtColonia->text(), d.txtCP->text(),
                        d.txtTelefono->text(), d.txtFax->text(), tipo});
}

}  // namespace

frmApoderado::frmApoderado(QWidget* parent) : plat::Dialogo(parent) {
    setObjectName(QStringLiteral("frmApoderado"));
    setWindowTitle(QStringLiteral("Datos del Apoderado o Reprersentante"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Arma must run first, because Form_Load fills and reads the controls it creates.
    Arma();
    Form_Load();
}

void frmApoderado::Arma() {
    // Header: mandate type, names, CURP, RFC and the operating state.
    cmbMandato = new plat::ComboBox(QStringLiteral("cmbMandato"), this);
    cmbMandato->setMinimumContentsLength(36);
    txtNombre = Caja(QStringLiteral("txtNombre"), 25, this);
    txtApPaterno = Caja(QStringLiteral("txtApPaterno"), 25, this);
    txtApMaterno = Caja(QStringLiteral("txtApMaterno"), 25, this);
    // 18 and 13 are the lengths of a CURP and of a person's RFC.
    txtCURP = Caja(QStringLiteral("txtCURP"), 18, this);
    txtRFC = Caja(QStringLiteral("txtRFC"), 13, this);
    Frame2 = Grupo(QStringLiteral("Frame2"), QStringLiteral("Operando actualmente (Con gafete)"), this);
    optSi = Opcion(QStringLiteral("optSi"), QStringLiteral("Si"), Frame2);
    optNo = Opcion(QStringLiteral("optNo"), QStringLiteral("No"), Frame2);
    auto* operando = new QHBoxLayout(Frame2);
    operando->addWidget(optSi);
    operando->addWidget(optNo);
    operando->addStretch(1);

    auto* datos = new QGridLayout;
    auto etiqueta = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    datos->addWidget(etiqueta("Mandato:"), 0, 0);
    datos->addWidget(cmbMandato, 0, 1, 1, 3);
    datos->addWidget(etiqueta("Nombre:"), 1, 0);
    datos->addWidget(txtNombre, 1, 1);
    datos->addWidget(etiqueta("Ap. Paterno:"), 2, 0);
    datos->addWidget(txtApPaterno, 2, 1);
    datos->addWidget(etiqueta("Ap. Materno:"), 3, 0);
    datos->addWidget(txtApMaterno, 3, 1);
    datos->addWidget(etiqueta("CURP:"), 1, 2);
    datos->addWidget(txtCURP, 1, 3);
    datos->addWidget(etiqueta("RFC:"), 2, 2);
    datos->addWidget(txtRFC, 2, 3);
    datos->addWidget(Frame2, 3, 2, 1, 2);
    datos->setColumnStretch(1, 1);
    datos->setColumnStretch(3, 1);

    // The two addresses.
    NombresDomicilio particular = NombresDomicilio::De(QString());
    // The private block keeps the unprefixed control names, except its state key list, which is
    // given the name "cmbcveEntFed".
    particular.CveEntFed = QStringLiteral("cmbcveEntFed");
    Particular = new BloqueDomicilio(QStringLiteral("Frame6"), QStringLiteral("Domicilio Particular"), particular,
                                     true, this);
    Fiscal = new BloqueDomicilio(QStringLiteral("Frame1"), QStringLiteral("Domicilio Fiscal"),
                                 NombresDomicilio::De(QStringLiteral("Fiscal")), true, this);
    // Where the screen is short of room, the municipality lists still show
    // most names whole.
    for (BloqueDomicilio* b : {Particular, Fiscal}) b->cmbMDeleg->setMinimumContentsLength(22);
    auto* domicilios = new QHBoxLayout;
    domicilios->addWidget(Particular);
    domicilios->addWidget(Fiscal);

    // The requirement file: shown, never typed.
    lblRequerimiento = new QLabel(QStringLiteral("Requerimiento Electrónico (*.req) para traminte del NIP de Acceso "
                                                 "al Tresal M3:"),
                                  this);
    lblRequerimiento->setObjectName(QStringLiteral("lblRequerimiento"));
    // No maximum length: a path the database cannot hold is refused whole at
    // the save instead of being cut short here.
    txtRequerimiento = new plat::TextBox(QStringLiteral("txtRequerimiento"), this);
    txtRequerimiento->setEnabled(false);
    cmdBuscar = Boton(QStringLiteral("cmdBuscar"), QStringLiteral("&Buscar.."), this);
    auto* requerimiento = new QHBoxLayout;
    requerimiento->addWidget(lblRequerimiento);
    requerimiento->addWidget(txtRequerimiento, 1);
    requerimiento->addWidget(cmdBuscar);

    // Offices and accreditation share one place; declarations stand right.
    frAduanasAct = Grupo(QStringLiteral("frAduanasAct"), QStringLiteral("Aduanas ante las que ha actuado"), this);
    fgAduanasAct = new plat::FlexGrid(QStringLiteral("fgAduanasAct"), frAduanasAct);
    cmdNuevaAduana = Boton(QStringLiteral("cmdNuevaAduana"), QStringLiteral("Nuevo"), frAduanasAct);
    cmdBorrarAduana = Boton(QStringLiteral("cmdBorrarAduana"), QStringLiteral("Borrar"), frAduanasAct);
    // Borrar stays off until a row of the grid is clicked or selected.
    cmdBorrarAduana->setEnabled(false);
    // The buttons under the grid, so that the grid takes the frame's width.
    auto* aduanas = new QVBoxLayout(frAduanasAct);
    aduanas->addWidget(fgAduanasAct, 1);
    aduanas->addLayout(comun::Botonera({cmdNuevaAduana, cmdBorrarAduana}));

    frAcreditacion = Grupo(QStringLiteral("frAcreditacion"), QStringLiteral("Tipo de Acreditación"), this);
    optNTCL = Opcion(QStringLiteral("optNTCL"), QStringLiteral("NTCL"), frAcreditacion);
    optExamen = Opcion(QStringLiteral("optExamen"), QStringLiteral("Examen de Conocimientos"), frAcreditacion);
    auto* acreditacion = new QVBoxLayout(frAcreditacion);
    acreditacion->addWidget(optNTCL);
    acreditacion->addWidget(optExamen);
    acreditacion->addStretch(1);

    frPedTramitados = Grupo(QStringLiteral("frPedTramitados"),
                            QStringLiteral("Pedimentos tramitados con anterioridad al 1 de Enero de 2001"), this);
    fgPedTramitados = new plat::FlexGrid(QStringLiteral("fgPedTramitados"), frPedTramitados);
    cmdNuevoPed = Boton(QStringLiteral("cmdNuevoPed"), QStringLiteral("Nuevo"), frPedTramitados);
    cmdBorrarPed = Boton(QStringLiteral("cmdBorrarPed"), QStringLiteral("Borrar"), frPedTramitados);
    // Nuevo for declarations stays off until cmdNuevaAduana_Click or Llena_Aduana_PedTram finds
    // rows to enable it.
    cmdNuevoPed->setEnabled(false);
    cmdBorrarPed->setEnabled(false);
    auto* pedimentos = new QVBoxLayout(frPedTramitados);
    pedimentos->addWidget(fgPedTramitados, 1);
    pedimentos->addLayout(comun::Botonera({cmdNuevoPed, cmdBorrarPed}));

    auto* secciones = new QGridLayout;
    secciones->addWidget(frAduanasAct, 0, 0);
    // Both frames take cell (0, 0). They do not overlap because cmbMandato_Click shows at most one
    // of them: offices for index 0, accreditation for index 1, and neither otherwise.
    secciones->addWidget(frAcreditacion, 0, 0);
    secciones->addWidget(frPedTramitados, 0, 1);

    cmdAceptar = Boton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), this);
    cmdCancelar = Boton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);

    // Everything above Aceptar and Cancelar scrolls where the screen cannot
    // show it whole; the two buttons stay in view.
    auto* contenido = new QWidget(this);
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(datos);
    v->addLayout(domicilios);
    v->addLayout(requerimiento);
    v->addLayout(secciones, 1);
    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(new plat::AreaDesplazable(contenido, this), 1);
    ventana->addLayout(comun::Botonera({cmdAceptar, cmdCancelar}));
    resize(plat::Twips(12600), plat::TwipsAlto(9000));

    // The list order is the Tab order, so the accreditation options come last, after Cancelar.
    QList<QWidget*> orden = {cmbMandato, txtNombre, txtApPaterno, txtApMaterno, txtCURP, txtRFC, optSi, optNo};
    orden << Particular->OrdenTab() << Fiscal->OrdenTab();
    orden << QList<QWidget*>{cmdBuscar,   fgAduanasAct, cmdNuevaAduana, cmdBorrarAduana, fgPedTramitados,
                             cmdNuevoPed, cmdBorrarPed, cmdAceptar,     cmdCancelar,     optNTCL,
                             optExamen};
    comun::OrdenTab(orden);

    for (plat::TextBox* t : {txtNombre, txtApPaterno, txtApMaterno, txtCURP, txtRFC}) comun::Mayusculas(t);
    for (BloqueDomicilio* b : {Particular, Fiscal}) {
        for (plat::TextBox* t : b->Textos()) comun::Mayusculas(t);
        b->EnlazaListas();
    }

    connect(cmbMandato, &plat::ComboBox::Click, this, &frmApoderado::cmbMandato_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmApoderado::cmdAceptar_Click);
    connect(cmdBuscar, &QPushButton::clicked, this, &frmApoderado::cmdBuscar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmApoderado::cmdCancelar_Click);
    SetCancelar(cmdCancelar);
    connect(cmdNuevaAduana, &QPushButton::clicked, this, &frmApoderado::cmdNuevaAduana_Click);
    connect(cmdBorrarAduana, &QPushButton::clicked, this, &frmApoderado::cmdBorrarAduana_Click);
    connect(cmdNuevoPed, &QPushButton::clicked, this, &frmApoderado::cmdNuevoPed_Click);
    connect(cmdBorrarPed, &QPushButton::clicked, this, &frmApoderado::cmdBorrarPed_Click);
    // A row chosen with the keyboard is chosen as by a click.
    connect(fgAduanasAct, &plat::FlexGrid::Click, this, &frmApoderado::fgAduanasAct_Click);
    connect(fgAduanasAct, &plat::FlexGrid::SelChange, this, &frmApoderado::fgAduanasAct_Click);
    connect(fgPedTramitados, &plat::FlexGrid::Click, this, &frmApoderado::fgPedTramitados_Click);
    connect(fgPedTramitados, &plat::FlexGrid::SelChange, this, &frmApoderado::fgPedTramitados_Click);
}

// A stored mandatary of type 3, which the list does not offer, opens with no
// type chosen: his other data are loaded, and a save asks for one of the two
// types offered.
void frmApoderado::Form_Load() {
    // Index 0 is gMandatoAnterior and index 1 is gMandatoConforme. Stored types are the index plus
    // one, so these are types 1 and 2.
    cmbMandato->AddItem(gMandatoAnterior);
    cmbMandato->AddItem(gMandatoConforme);
    comun::Encabeza(fgAduanasAct, {QStringLiteral("No.Aduana"), QStringLiteral("Aduana")}, {1000, 3600});
    comun::Encabeza(fgPedTramitados,
                    {QStringLiteral("No.Aduana"), QStringLiteral("Aduana"), QStringLiteral("Pedimento"),
                     QStringLiteral("Fecha")},
                    {1000, 2280, 1000, 1600});
    fgPedTramitados->SetColMinimo(3, {comun::kMuestraFecha});
    // All type-dependent sections start hidden; cmbMandato_Click shows the ones the chosen type
    // needs.
    for (QWidget* w : std::initializer_list<QWidget*>{frAcreditacion, frAduanasAct, frPedTramitados, lblRequerimiento,
                                                      txtRequerimiento, cmdBuscar})
        w->setVisible(false);

    // An error from the lists or the reads is shown, and the dialog stays open with whatever was
    // loaded before it.
    try {
        Rutinas::Llena_EntFed(Particular->cmbcveEntFed, Particular->cmbEntFed);
        Rutinas::Llena_EntFed(Fiscal->cmbcveEntFed, Fiscal->cmbEntFed);
        // A new mandatary needs only the state lists.
        if (gModo != QStringLiteral("E")) return;

        const QString curp = CeldaSeleccionada(4);
        // The fields are read by position: 0 CURP, 1 RFC, 2 to 4 the names, 5 mandate type, 6
        // requirement path, 7 accreditation and 8 operating state.
        gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from Mandatarios where CURP = ?"), {curp});
        txtNombre->setText(Texto(gRegistros.Fields(2)));
        txtApPaterno->setText(Texto(gRegistros.Fields(3)));
        txtApMaterno->setText(Texto(gRegistros.Fields(4)));
        txtCURP->setText(Texto(gRegistros.Fields(0)));
        txtRFC->setText(Texto(gRegistros.Fields(1)));
        const QVariant mandato = gRegistros.Fields(5);
        const QVariant requerimiento = gRegistros.Fields(6);
        const QVariant acreditacion = gRegistros.Fields(7);
        const QVariant operando = gRegistros.Fields(8);
        // The last four values are kept in locals before the close, because Llena_Aduana_PedTram
        // later reuses gRegistros. Stored type 2, for example, becomes index 1 below.
        gRegistros.Close();

        // The selection runs the list's Click, as a user's choice does.
        cmbMandato->SetListIndex(mandato.isNull() ? -1 : mandato.toInt() - 1);
        txtRequerimiento->setText(Texto(requerimiento));
        // The accreditation codes are the ones Guarda writes: 0 or null for none, 1 for NTCL and 2
        // for Examen. Any other value leaves both options unchecked.
        if (acreditacion.isNull() || acreditacion.toInt() == 0) Opciones(optNTCL, false, optExamen, false);
        else if (acreditacion.toInt() == 1) Opciones(optNTCL, true, optExamen, false);
        else if (acreditacion.toInt() == 2) Opciones(optNTCL, false, optExamen, true);
        // Guarda writes 1 for Si and 0 for No, so a stored 0 reopens with No checked. A null or 2
        // leaves both unchecked, and Valida then asks for one.
        if (operando.isNull() || operando.toInt() == 2) Opciones(optSi, false, optNo, false);
        else if (operando.toInt() == 0) Opciones(optSi, false, optNo, true);
        else if (operando.toInt() == 1) Opciones(optSi, true, optNo, false);

        // Offices and declarations are loaded only for a mandatary whose type resolves to index 0.
        if (cmbMandato->ListIndex() == 0) Llena_Aduana_PedTram();
        frmMain* main = frmMain::Instancia();
        main->Llena_Domicilio_M(*Particular, gPatente, CeldaSeleccionada(4), QStringLiteral("1"));
        main->Llena_Domicilio_M(*Fiscal, gPatente, CeldaSeleccionada(4), QStringLiteral("2"));
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
    }
}

void frmApoderado::Llena_Aduana_PedTram() {
    // The join lists only offices that have a row in Aduanas. Rows come back in rowid order, and
    // Guarda inserts them from the top of the grid down.
    gRegistros = gBaseDatos.OpenRecordset(
        QStringLiteral("select Aduanas_MM.NoAduana, Aduanas.Aduana from Aduanas_MM inner join Aduanas on "
                       "Aduanas_MM.NoAduana = Aduanas.cveAduana where Aduanas_MM.CURP = ? order by Aduanas_MM.rowid"),
        {CeldaSeleccionada(4)});
    for (; !gRegistros.EOF_(); gRegistros.MoveNext())
        fgAduanasAct->AddRow({plat::Str(gRegistros.Fields(0).toLongLong()), Texto(gRegistros.Fields(1))});
    gRegistros = gBaseDatos.OpenRecordset(
        QStringLiteral("select Pedimentos_MM.NoAduana, Aduanas.Aduana, Pedimentos_MM.NoPedimento, "
                       "Pedimentos_MM.FechPedimento from Pedimentos_MM inner join Aduanas on Pedimentos_MM.NoAduana = "
                       "Aduanas.cveAduana where Pedimentos_MM.CURP = ? order by Pedimentos_MM.rowid"),
        {CeldaSeleccionada(4)});
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
        const QVariant fecha = gRegistros.Fields(3);
        // A null date leaves the cell empty. Otherwise it is shown day-month-year, the form
        // plat::Fecha reads back in Guarda.
        fgPedTramitados->AddRow(QStringList{plat::Str(gRegistros.Fields(0).toLongLong()), Texto(gRegistros.Fields(1)),
                                            Texto(gRegistros.Fields(2)),
                                            fecha.isNull() ? QString() : plat::FormatoDMA(fecha.toDate())});
    }
    gRegistros.Close();
    // Declarations can be added as soon as any have loaded.
    if (fgPedTramitados->Rows() > 1) cmdNuevoPed->setEnabled(true);
}

void frmApoderado::cmbMandato_Click() {
    const int posicion = cmbMandato->ListIndex();
    // With no type chosen, including a stored type 3, the sections keep their current visibility.
    if (posicion < 0) return;
    frAcreditacion->setVisible(posicion == 1);
    frAduanasAct->setVisible(posicion == 0);
    frPedTramitados->setVisible(posicion == 0);
    for (QWidget* w : std::initializer_list<QWidget*>{lblRequerimiento, txtRequerimiento, cmdBuscar})
        w->setVisible(posicion <= 1);
}

int frmApoderado::Valida() {
    // The checks run in order, and only the first failure is reported, with the focus on its
    // control. The address checks return 0 without a message of their own here.
    if (Vacio(txtNombre->text())) return Falla(QStringLiteral("Nombre no puede estar vacio"), txtNombre);
    if (Vacio(txtApPaterno->text())) return Falla(QStringLiteral("Ap. Paterno no puede estar vacio"), txtApPaterno);
    if (Vacio(txtApMaterno->text())) return Falla(QStringLiteral("Ap. Materno no puede estar vacio"), txtApMaterno);
    if (Rutinas::Valida_CURP(txtCURP->text()) == 0) return Falla(QStringLiteral("CURP no valido"), txtCURP);
    if (Rutinas::Valida_RFC(txtRFC->text()) == 0) return Falla(QStringLiteral("RFC no valido"), txtRFC);
    if (Rutinas::Valida_Domicilio(*Particular) == 0) return 0;
    if (Rutinas::Valida_Domicilio(*Fiscal) == 0) return 0;
    // This is the check that makes a stored type 3 pick one of the two types offered.
    if (cmbMandato->ListIndex() < 0)
        return Falla(QStringLiteral("Tipo de Mandato no puede estar vacio"), cmbMandato);
    if (Vacio(txtRequerimiento->text()))
        return Falla(QStringLiteral("El Requerimiento Electrónico no puede estar vacio"), cmdBuscar);
    if (!RequerimientoDelRFC(txtRequerimiento->text(), txtRFC->text()))
        return Falla(QStringLiteral("El Requerimiento Electrónico se debe llamar igual al RFC"), cmdBuscar);
    const int mandato = cmbMandato->ListIndex() + 1;
    // Row 0 is the header, so Rows() <= 1 means no office has been entered.
    if (mandato == 1 && fgAduanasAct->Rows() <= 1)
        return Falla(QStringLiteral("Debe existir almenos una Aduana donde ha actuado"), cmdNuevaAduana);
    if (mandato == 2 && !optNTCL->isChecked() && !optExamen->isChecked())
        return Falla(QStringLiteral("Debe elegir el tipo de acreditación"), optNTCL);
    if (!optSi->isChecked() && !optNo->isChecked())
        return Falla(QStringLiteral("Debe elegir si el Manandatario o Representante se encuentra Operando"), optSi);
    return 1;
}

void frmApoderado::cmdAceptar_Click() {
    if (Valida() == 0) return;
    const bool edicion = gModo == QStringLiteral("E");
    // In edit mode the CURP and type text are taken from the main grid's selected row. In new mode
    // both are empty, so any stored row with the typed CURP counts as another mandatary.
    const QString curpAnterior = edicion ? CeldaSeleccionada(4) : QString();
    const QString tipoAnterior = edicion ? CeldaSeleccionada(5) : QString();
    try {
        gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from Mandatarios where CURP = ?"),
                                              {txtCURP->text()});
        // Editing a mandatary without changing his CURP finds his own row, which is not counted. A
        // new mandatary, or a changed CURP, that matches a stored row is refused.
        const bool otro = !gRegistros.EOF_() && txtCURP->text() != curpAnterior;
        gRegistros.Close();
        if (otro) {
            plat::MsgBox(QStringLiteral("YA EXISTE EL MANDATARIO EN LA BASE DE DATOS."), plat::Botones::Aceptar,
                         plat::Icono::Ninguno, QStringLiteral("Mensaje"));
            return;
        }
        Guarda(curpAnterior, tipoAnterior);
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
        return;
    }
    // "A" tells the caller that rows were saved; Cancelar sets "C".
    gRespuesta = QStringLiteral("A");
    close();
}

// The mandatary's rows replace his stored ones together: a failure of any
// statement leaves every row as it was.
void frmApoderado::Guarda(const QString& curpAnterior, const QString& tipoAnterior) {
    const QString curp = txtCURP->text();
    const int mandato = cmbMandato->ListIndex() + 1;
    // Type 2 stores 1 for NTCL and 2 for Examen. Every other type stores 0, which is why Form_Load
    // treats 0 as no choice.
    const int acreditacion = mandato == 2 ? (optNTCL->isChecked() ? 1 : 2) : 0;
    const int operando = optSi->isChecked() ? 1 : 0;

    plat::Transaccion t(gBaseDatos);
    // His periods with other agents follow a new CURP, so that none is left
    // behind under a key no mandatary holds any more.
    if (gModo == QStringLiteral("E") && curp != curpAnterior)
        gBaseDatos.Execute(QStringLiteral("update Periodos_H_MM set CURP = ? where CURP = ?"), {curp, curpAnterior});
    // A mandatary of type 1 keeps no periods with other agents.
    if (mandato == 1 && !kEdicion30)
        gBaseDatos.Execute(QStringLiteral("delete from Periodos_H_MM where CURP = ?"), {curp});
    if (gModo == QStringLiteral("E")) {
        // Old offices and declarations are removed only when the previous type text was
        // kMandatoAnterior. They are written again below only if the new type is 1.
        if (tipoAnterior == QString::fromUtf8(kMandatoAnterior)) {
            gBaseDatos.Execute(QStringLiteral("delete from Aduanas_MM where CURP = ?"), {curpAnterior});
            gBaseDatos.Execute(QStringLiteral("delete from Pedimentos_MM where CURP = ?"), {curpAnterior});
        }
        // His address and main rows are deleted under the old key and inserted under the new one,
        // so a CURP change is a delete followed by an insert.
        gBaseDatos.Execute(QStringLiteral("delete from Domicilios_MM where CURP = ?"), {curpAnterior});
        gBaseDatos.Execute(QStringLiteral("delete from Mandatarios where CURP = ?"), {curpAnterior});
    }
    gBaseDatos.Execute(QStringLiteral("insert into Mandatarios (CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, "
                                      "Requerimiento, Acreditacion, Operando) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {curp, txtRFC->text(), txtNombre->text(), txtApPaterno->text(), txtApMaterno->text(), mandato,
                        txtRequerimiento->text(), acreditacion, operando},
                       true);
    GuardaDomicilio(curp, *Particular, 1);
    GuardaDomicilio(curp, *Fiscal, 2);
    // The grids are saved top to bottom, skipping header row 0. The declaration date text goes
    // through plat::Fecha before it is stored.
    if (mandato == 1) {
        for (int fila = 1; fila < fgAduanasAct->Rows(); ++fila)
            gBaseDatos.Execute(QStringLiteral("insert into Aduanas_MM (CURP, NoAduana) values (?, ?)"),
                               {curp, comun::Numero(fgAduanasAct->TextMatrix(fila, 0))});
        for (int fila = 1; fila < fgPedTramitados->Rows(); ++fila)
            gBaseDatos.Execute(QStringLiteral("insert into Pedimentos_MM (CURP, NoAduana, NoPedimento, FechPedimento) "
                                              "values (?, ?, ?, ?)"),
                               {curp, comun::Numero(fgPedTramitados->TextMatrix(fila, 0)),
                                fgPedTramitados->TextMatrix(fila, 2),
                                plat::Fecha(fgPedTramitados->TextMatrix(fila, 3))});
    }
    t.Commit();
    // The windows show what is stored, so they are refilled only once it is.
    if (mandato == 2) {
        // After a type-2 save, the main window's button is set to "Siguiente >" and its history
        // list is refilled.
        frmMain::Instancia()->cmdSiguiente->setText(QStringLiteral("Siguiente >"));
        try {
            frmMain::Instancia()->Llena_Hist_Mandatarios();
        } catch (const plat::Error& e) {
            plat::MuestraError(e);  // stored all the same: the dialog's work is done
        }
    }
}

void frmApoderado::cmdBuscar_Click() {
    // Every search starts in the home directory with no file name preset. A cancelled search
    // leaves the current path as it was.
    CommonDialog1.InitDir = QDir::homePath();
    CommonDialog1.FileName.clear();
    CommonDialog1.Filter = QStringLiteral("Archivo_llave (*.req)|*.req");
    if (!CommonDialog1.ShowOpen(this)) return;
    txtRequerimiento->setText(CommonDialog1.FileName);
}

void frmApoderado::cmdCancelar_Click() {
    gRespuesta = QStringLiteral("C");
    close();
}

void frmApoderado::cmdNuevaAduana_Click() {
    {
        // The inner block ends the modal dialog's lifetime before the grid is checked.
        frmAduanaAct aduana(this);
        plat::ShowModal(&aduana);
    }
    // Once the office grid has a data row, declarations can be added.
    if (fgAduanasAct->Rows() > 1) cmdNuevoPed->setEnabled(true);
}

void frmApoderado::cmdNuevoPed_Click() {
    frmPedTramitados pedimento(this);
    plat::ShowModal(&pedimento);
}

void frmApoderado::fgAduanasAct_Click() {
    // Borrar is enabled only while the grid has a data row.
    if (fgAduanasAct->Rows() > 1) cmdBorrarAduana->setEnabled(true);
}

void frmApoderado::fgPedTramitados_Click() {
    if (fgPedTramitados->Rows() > 1) cmdBorrarPed->setEnabled(true);
}

// With no data row selected (the grid emptied by an earlier Borrar) nothing
// is asked and nothing removed.
void frmApoderado::cmdBorrarAduana_Click() {
    const int fila = fgAduanasAct->Row();
    // Row 0 is the header, and a row past the end means there is no valid selection.
    if (fila < 1 || fila >= fgAduanasAct->Rows()) return;
    if (!comun::Confirma(QStringLiteral("¿DESEA BORRAR LA ADUANA SELECCIONADA Y LOS PEDIMENTOS RELACIONADOS?")))
        return;
    const QString aduana = fgAduanasAct->TextMatrix(fila, 0);
    // Declarations for the same office number go with it. The loop runs from the bottom up so that
    // a removal never shifts a row not yet checked: with matches in rows 1 and 3, row 3 goes
    // first, then row 2 is checked, then row 1 goes.
    for (int ped = fgPedTramitados->Rows() - 1; ped >= 1; --ped)
        if (fgPedTramitados->TextMatrix(ped, 0) == aduana) comun::QuitaFila(fgPedTramitados, ped);
    comun::QuitaFila(fgAduanasAct, fila);
}

void frmApoderado::cmdBorrarPed_Click() {
    const int fila = fgPedTramitados->Row();
    if (fila < 1 || fila >= fgPedTramitados->Rows()) return;
    if (!comun::Confirma(QStringLiteral("¿DESEA BORRAR EL PERIODO SELECCIONADO?"))) return;
    // Only the selected declaration row is removed; the office rows are not touched.
    comun::QuitaFila(fgPedTramitados, fila);
}
