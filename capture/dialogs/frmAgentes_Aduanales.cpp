/*
 * A dialog that captures or edits one representative who acted with the customs agent, with his
 * periods of work. The constructor builds the controls, connects them and calls Form_Load, which
 * sets up the periods grid and, when gModo is "E", copies the row selected on the main window and
 * lists its stored periods. Nuevo adds periods and Borrar removes them only in the grid; Aceptar
 * validates and then replaces the stored representative and all his periods in one transaction,
 * keyed by CURP or, outside edition 3.0, by RFC when the CURP is empty.
 */
#include "frmAgentes_Aduanales.h"

#include "capture/Comun.h"
#include "capture/Edicion.h"
#include "capture/dialogs/Periodo.h"
#include "capture/dialogs/frmPeriodo_Agente.h"
#include "capture/startup/Globales.h"
#include "capture/startup/Rutinas.h"
#include "capture/wizard/frmMain.h"
#include "platform/Conversion.h"
#include "platform/Db.h"
#include "platform/Ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using comun::Vacio;

// A command button with a tooltip; Aceptar and Cancelar get an empty one.
QPushButton* Boton(const QString& name, const QString& caption, const QString& ayuda, QWidget* parent) {
    QPushButton* b = comun::Boton(name, caption, parent);
    b->setToolTip(ayuda);
    return b;
}

}  // namespace

frmAgentes_Aduanales::frmAgentes_Aduanales(frmMain* main) : plat::Dialogo(main), main_(main) {
    setObjectName(QStringLiteral("frmAgentes_Aduanales"));
    setWindowTitle(QStringLiteral("Datos del Representante que  actuó con el Agente Aduanal"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const QString quien = QStringLiteral(" del Representante que actuó con el Agente Aduanal");
    auto* datos = new QGridLayout;
    // Each entry names the member that receives its box, so every text-box member is set by the
    // loop below before any later code uses it.
    struct Dato {
        plat::TextBox** caja;
        const char* nombre;
        const char* etiqueta;
        int maximo;
        QString ayuda;
    } cajas[] = {
        {&txtNombre, "txtNombre", "Nombre:", 25, QStringLiteral("Nombre") + quien},
        {&txtApPaterno, "txtApPaterno", "Ap. Paterno:", 25, QStringLiteral("Apellido Paterno") + quien},
        {&txtApMaterno, "txtApMaterno", "Ap. Materno:", 25, QStringLiteral("Apellido Materno") + quien},
        {&txtCURP, "txtCURP", "CURP:", 18, QStringLiteral("CURP") + quien},
        {&txtRFC, "txtRFC", "RFC:", 13, QStringLiteral("RFC") + quien},
    };
    int fila = 0;
    // One grid row per entry, in table order: label in column 0, box in column 1.
    for (const Dato& d : cajas) {
        *d.caja = new plat::TextBox(QString::fromUtf8(d.nombre), this);
        (*d.caja)->setMaxLength(d.maximo);
        (*d.caja)->setToolTip(d.ayuda);
        // Every one of the five boxes turns typed letters into upper case.
        comun::Mayusculas(*d.caja);
        datos->addWidget(new QLabel(QString::fromUtf8(d.etiqueta), this), fila, 0);
        datos->addWidget(*d.caja, fila, 1);
        ++fila;
    }

    Frame1 = new QGroupBox(QStringLiteral("Periodos"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    fgAA_Periodos = new plat::FlexGrid(QStringLiteral("fgAA_Periodos"), Frame1);
    fgAA_Periodos->setToolTip(QStringLiteral("Periodos de actuación del Representante con el Agente Aduanal"));
    cmdBorrar = Boton(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"),
                      QStringLiteral("Borrar periodo de actuación  seleccionado del Representante"), Frame1);
    // Borrar starts disabled and is enabled once a data row is chosen.
    cmdBorrar->setEnabled(false);
    cmdNuevo = Boton(QStringLiteral("cmdNuevo"), QStringLiteral("&Nuevo"),
                     QStringLiteral("Nuevo periodo de actuación del Representante"), Frame1);
    auto* columna = new QVBoxLayout;
    columna->addWidget(cmdNuevo);
    columna->addWidget(cmdBorrar);
    columna->addStretch(1);
    auto* periodos = new QHBoxLayout(Frame1);
    periodos->addWidget(fgAA_Periodos, 1);
    periodos->addLayout(columna);

    cmdAceptar = Boton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QString(), this);
    cmdCancelar = Boton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QString(), this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(datos);
    layout->addWidget(Frame1, 1);
    layout->addLayout(comun::Botonera({cmdAceptar, cmdCancelar}));
    resize(plat::Twips(9000), plat::TwipsAlto(6000));

    comun::OrdenTab({txtNombre, txtApPaterno, txtApMaterno, txtCURP, txtRFC, fgAA_Periodos, cmdNuevo, cmdBorrar,
                     cmdAceptar, cmdCancelar});
    txtNombre->setFocus();

    // A row chosen with the keyboard is chosen as by a click.
    connect(fgAA_Periodos, &plat::FlexGrid::Click, this, &frmAgentes_Aduanales::fgAA_Periodos_Click);
    // The same handler serves a click and a keyboard change of row.
    connect(fgAA_Periodos, &plat::FlexGrid::SelChange, this, &frmAgentes_Aduanales::fgAA_Periodos_Click);
    connect(cmdBorrar, &QPushButton::clicked, this, &frmAgentes_Aduanales::cmdBorrar_Click);
    connect(cmdNuevo, &QPushButton::clicked, this, &frmAgentes_Aduanales::cmdNuevo_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmAgentes_Aduanales::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmAgentes_Aduanales::cmdCancelar_Click);
    SetCancelar(cmdCancelar);

    // Called last, when every control exists and its signals are connected.
    Form_Load();
}

void frmAgentes_Aduanales::Form_Load() {
    // The grid is cut to nothing, gets its heading, grows to two rows while the heading row is
    // fixed, then is cut back to the heading alone.
    fgAA_Periodos->SetRows(0);
    fgAA_Periodos->SetCols(4);
    fgAA_Periodos->AddItem(QStringLiteral("No.\tAduana\tF. Inicial\tF. Final"));
    fgAA_Periodos->SetRows(2);
    fgAA_Periodos->SetColWidth(1, 3970);
    // The date columns are made at least wide enough to show a sample date whole.
    for (int c : {2, 3}) fgAA_Periodos->SetColMinimo(c, {comun::kMuestraFecha});
    fgAA_Periodos->SetFixedRows(1);
    fgAA_Periodos->SetRows(1);
    // In any mode but "E" the dialog opens with empty boxes and no periods.
    if (gModo != QLatin1String("E")) return;

    // The representative selected on the main window.
    const plat::FlexGrid* fg = main_->fgDatosAA;
    // The main window's current row is the representative being edited.
    const int fila = fg->Row();
    comun::CopiaFila(fg, fila, {txtNombre, txtApPaterno, txtApMaterno, txtCURP, txtRFC});
    // The key the representative was stored under; Aceptar uses it to allow saving under the same
    // key and to delete his old rows.
    claveAnterior_ = main_->Clave_Hist_AA(fila);
    Inicializa_gr2(claveAnterior_, QStringLiteral("Periodos_H_AA"));
}

// An engine error is shown, and the grid keeps the rows added before it.
void frmAgentes_Aduanales::Inicializa_gr2(const QString& curp, const QString& Tabla) {
    try {
        AgregaPeriodos(fgAA_Periodos, Tabla, curp);
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
    }
}

void frmAgentes_Aduanales::fgAA_Periodos_Click() {
    // Once enabled the button stays enabled; cmdBorrar_Click checks the row itself.
    if (fgAA_Periodos->Rows() > 1) cmdBorrar->setEnabled(true);
}

// Removes the selected period from the grid only; the change counts when the
// representative is accepted. With no period selected (none left, or the
// heading) the button asks nothing and does nothing.
void frmAgentes_Aduanales::cmdBorrar_Click() {
    const int fila = fgAA_Periodos->Row();
    if (fila < 1 || fila >= fgAA_Periodos->Rows()) return;
    if (!comun::Confirma(QStringLiteral("¿DESEA BORRAR EL PERIODO SELECCIONADO?"))) return;
    comun::QuitaFila(fgAA_Periodos, fila);
}

void frmAgentes_Aduanales::cmdNuevo_Click() {
    // The period dialog gets this grid to append to; ShowModal returns when it closes.
    frmPeriodo_Agente periodo(fgAA_Periodos, this);
    plat::ShowModal(&periodo);
}

void frmAgentes_Aduanales::cmdCancelar_Click() { close(); }

// The message has no icon and the title "Mensaje"; a null control leaves the focus where it is.
void frmAgentes_Aduanales::Falla(const QString& mensaje, QWidget* control) {
    plat::MsgBox(mensaje, plat::Botones::Aceptar, plat::Icono::Ninguno, QStringLiteral("Mensaje"));
    if (control) plat::SetFocus(control);
}

void frmAgentes_Aduanales::cmdAceptar_Click() {
    // The checks run in order and stop at the first failure, which names the field and focuses it.
    if (Vacio(txtNombre->text())) return Falla(QStringLiteral("Nombre no puede estar vacio"), txtNombre);
    if (Vacio(txtApPaterno->text())) return Falla(QStringLiteral("Ap. Paterno no puede estar vacio"), txtApPaterno);
    if (Vacio(txtApMaterno->text())) return Falla(QStringLiteral("Ap. Materno no puede estar vacio"), txtApMaterno);
    QString clave;
    // Edition 3.0 requires a valid CURP and RFC and keys by CURP; the other editions require the
    // RFC, check the CURP only when it is filled, and then store the RFC in the CURP column as the
    // key.
    if (kEdicion30) {
        // Every representative has his CURP, which is his key.
        if (Rutinas::Valida_CURP(txtCURP->text()) == 0) return Falla(QStringLiteral("CURP no valido"), txtCURP);
        if (Rutinas::Valida_RFC(txtRFC->text()) == 0) return Falla(QStringLiteral("RFC no valido"), txtRFC);
        clave = txtCURP->text();
    } else {
        if (Rutinas::Valida_RFC(txtRFC->text()) == 0) return Falla(QStringLiteral("RFC no valido"), txtRFC);
        if (Vacio(txtCURP->text())) {
            clave = txtRFC->text();
        } else {
            if (Rutinas::Valida_CURP(txtCURP->text()) == 0) return Falla(QStringLiteral("CURP no valido"), txtCURP);
            clave = txtCURP->text();
        }
    }
    // At least one data row besides the heading.
    if (fgAA_Periodos->Rows() <= 1) return Falla(QStringLiteral("Debe existir un periodo de trabajo"));

    const bool edita = gModo == QLatin1String("E");
    // In a new capture anterior is empty, so any stored row with the key is a duplicate.
    const QString anterior = edita ? claveAnterior_ : QString();
    try {
        gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from Historico_AA where CURP = ?"), {clave});
        const bool existe = !gRegistros.EOF_();
        gRegistros.Close();
        // An edit that keeps its key passes; changing the key to one another representative
        // already holds is refused.
        if (existe && clave != anterior)
            return Falla(QStringLiteral("YA EXISTE EL AGENTE ADUANAL EN LA BASE DE DATOS."));

        // The representative and all his periods replace his stored rows in
        // one transaction: a failure leaves them as they were.
        plat::Transaccion t(gBaseDatos);
        // The old rows are found by the old key, so a changed key moves the representative to the
        // new one.
        if (edita) {
            gBaseDatos.Execute(QStringLiteral("delete from Periodos_H_AA where CURP = ?"), {anterior});
            gBaseDatos.Execute(QStringLiteral("delete from Historico_AA where CURP = ?"), {anterior});
        }
        gBaseDatos.Execute(
            QStringLiteral("insert into Historico_AA (RFC, CURP, Nombre, ApPaterno, ApMaterno) values (?, ?, ?, ?, ?)"),
            {txtRFC->text(), clave, txtNombre->text(), txtApPaterno->text(), txtApMaterno->text()});
        // Rows start at 1 to skip the heading; column 0 is bound as a number, columns 2 and 3 as
        // dates, and the office name in column 1 is not stored.
        for (int fila = 1; fila < fgAA_Periodos->Rows(); ++fila)
            gBaseDatos.Execute(
                QStringLiteral("insert into Periodos_H_AA (CURP, NoAduana, FechaIni, FechaFin) values (?, ?, ?, ?)"),
                {clave, comun::Numero(fgAA_Periodos->TextMatrix(fila, 0)),
                 plat::Fecha(fgAA_Periodos->TextMatrix(fila, 2)), plat::Fecha(fgAA_Periodos->TextMatrix(fila, 3))});
        // Editions 3.5 and 4 also clear SinHistorico on every AA row, inside the same transaction.
        if (!kEdicion30) gBaseDatos.Execute(QStringLiteral("update AA set SinHistorico=0"));
        t.Commit();
    } catch (const plat::Error& e) {
        // The error is shown and the dialog stays open with what was typed.
        plat::MuestraError(e);
        return;
    }
    // Reached only after the commit.
    close();
}
