// Steps 4 and 5 of the wizard: the agent's past representatives with their
// periods, and the periods in which each mandatary acted for other agents.
#include "capture/Comun.h"
#include "capture/dialogs/Periodo.h"
#include "capture/dialogs/frmAgentes_Aduanales.h"
#include "capture/dialogs/frmPeriodo_Mandatario.h"
#include "capture/dialogs/frmSinHIstorico.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"
#include "platform/Conversion.h"
#include "platform/Db.h"
#include "platform/Ui.h"

namespace {

using comun::Confirma;
using comun::Texto;

// The questions break their name lines with the carriage return alone.
const QChar kCR = QChar(13);

// The history state as the step shows it: Null, 1, any other value.
QString Estado(const QVariant& v, const char* sinDefinir, const char* sin, const char* con) {
    if (v.isNull()) return QString::fromUtf8(sinDefinir);
    return QString::fromUtf8(v.toLongLong() == 1 ? sin : con);
}

// Whether a data row of the grid is selected: after a refill the grid
// reports its heading row, which counts as no row.
bool HayFila(const plat::FlexGrid* fg) { return fg->Row() >= 1 && fg->Row() < fg->Rows(); }

// Runs a list procedure, or the statements of one action; a failure of the
// engine is shown and the step stays as far as it went. False after one.
template <typename F>
bool Intenta(F&& f) {
    try {
        f();
        return true;
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
        return false;
    }
}

}  // namespace

void frmMain::ConectaHistoricos() {
    // A row chosen with the keyboard is chosen as by a click.
    connect(fgDatosAA, &plat::FlexGrid::Click, this, &frmMain::fgDatosAA_Click);
    connect(fgDatosAA, &plat::FlexGrid::SelChange, this, &frmMain::fgDatosAA_Click);
    connect(cmdAANuevo, &QPushButton::clicked, this, &frmMain::cmdAANuevo_Click);
    connect(cmdAAEditar, &QPushButton::clicked, this, &frmMain::cmdAAEditar_Click);
    connect(cmdAABorrar, &QPushButton::clicked, this, &frmMain::cmdAABorrar_Click);
    if (cmdSinHistAA) connect(cmdSinHistAA, &QPushButton::clicked, this, &frmMain::cmdSinHistAA_Click);
    connect(fgMandatarios, &plat::FlexGrid::Click, this, &frmMain::fgMandatarios_Click);
    connect(fgMandatarios, &plat::FlexGrid::SelChange, this, &frmMain::fgMandatarios_Click);
    connect(fgPeriodosMandatario, &plat::FlexGrid::Click, this, &frmMain::fgPeriodosMandatario_Click);
    connect(fgPeriodosMandatario, &plat::FlexGrid::SelChange, this, &frmMain::fgPeriodosMandatario_Click);
    connect(cmdMandNuevo, &QPushButton::clicked, this, &frmMain::cmdMandNuevo_Click);
    connect(cmdMandBorrar, &QPushButton::clicked, this, &frmMain::cmdMandBorrar_Click);
    if (cmdSinHistMM) connect(cmdSinHistMM, &QPushButton::clicked, this, &frmMain::cmdSinHistMM_Click);
}

// ---------------------------------------------------------------- step 4

void frmMain::Llena_Hist_AA() {
    fgDatosAA->SetRows(1);
    if (!kEdicion30) {
        // The agent's SinHistorico, by its position among the columns of
        // AA: before the upgrade has added it, the loading of the stored
        // agent ends quietly here, as it does for every added column.
        gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from AA "));
        lblHistAA->setText(Estado(gRegistros.Fields(12), "No Definido", "Sin Historico", "Con Historico"));
    }
    // RFC, CURP, Nombre, ApPaterno, ApMaterno. A representative without CURP
    // is stored with his RFC in both columns, and shows a blank CURP.
    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from Historico_AA "));
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
        const QString rfc = Texto(gRegistros.Fields(0));
        QString curp = Texto(gRegistros.Fields(1));
        if (!kEdicion30 && curp == rfc) curp.clear();
        fgDatosAA->AddRow(QStringList{Texto(gRegistros.Fields(2)), Texto(gRegistros.Fields(3)),
                                      Texto(gRegistros.Fields(4)), curp, rfc});
    }
    gRegistros.Close();
}

void frmMain::Llena_Periodos_Hist_AA(const QString& CURP_M) {
    fgPeriodosAA->SetRows(1);
    AgregaPeriodos(fgPeriodosAA, QStringLiteral("Periodos_H_AA"), CURP_M);
}

QString frmMain::Clave_Hist_AA(int fila) const {
    const QString curp = fgDatosAA->TextMatrix(fila, 3);
    if (kEdicion30 || !curp.isEmpty()) return curp;
    return fgDatosAA->TextMatrix(fila, 4);
}

void frmMain::fgDatosAA_Click() {
    if (!HayFila(fgDatosAA)) return;
    if (!Intenta([this] { Llena_Periodos_Hist_AA(Clave_Hist_AA(fgDatosAA->Row())); })) return;
    cmdAABorrar->setEnabled(true);
    cmdAAEditar->setEnabled(true);
}

void frmMain::cmdAANuevo_Click() { AbreAgentes_Aduanales(QStringLiteral("N")); }

// Editing needs a selected representative: with none (after a refill, or
// once the statement of no history emptied the list) the button does nothing.
void frmMain::cmdAAEditar_Click() {
    if (!HayFila(fgDatosAA)) return;
    AbreAgentes_Aduanales(QStringLiteral("E"));
}

void frmMain::AbreAgentes_Aduanales(const QString& modo) {
    gModo = modo;
    {
        frmAgentes_Aduanales dialogo(this);
        plat::ShowModal(&dialogo);
    }
    // Saved or cancelled, the list is read again and its first
    // representative shown with his periods.
    Intenta([this] {
        Llena_Hist_AA();
        if (fgDatosAA->Rows() > 1) {
            fgDatosAA->SetRow(1);
            Llena_Periodos_Hist_AA(Clave_Hist_AA(fgDatosAA->TopRow()));
        }
    });
}

// Deletes the selected representative and his periods together. With no
// representative selected the button does nothing.
void frmMain::cmdAABorrar_Click() {
    const int fila = fgDatosAA->Row();
    if (!HayFila(fgDatosAA)) return;
    const QString pregunta = QStringLiteral("¿DESEA BORRAR EL AGENTE ADUANAL ") + kCR + kCR +
                             fgDatosAA->TextMatrix(fila, 0) + u' ' + fgDatosAA->TextMatrix(fila, 1) + u' ' +
                             fgDatosAA->TextMatrix(fila, 2) + u' ' + fgDatosAA->TextMatrix(fila, 3) + kCR + kCR +
                             QStringLiteral(" Y TODOS SUS PERIODOS DE LABOR?");
    if (!Confirma(pregunta)) return;
    const QString clave = Clave_Hist_AA(fila);
    const bool borrado = Intenta([&clave] {
        plat::Transaccion t(gBaseDatos);
        gBaseDatos.Execute(QStringLiteral("delete from Periodos_H_AA where CURP = ?"), {clave});
        gBaseDatos.Execute(QStringLiteral("delete from Historico_AA where CURP = ?"), {clave});
        t.Commit();
    });
    if (!borrado) return;
    // The history state stays as it is, also after the last one.
    fgPeriodosAA->SetRows(1);
    if (fgDatosAA->Rows() == 2) {
        fgDatosAA->SetRows(1);
    } else {
        fgDatosAA->RemoveItem(fila);
        // The row at the top shows its periods, and is the selected one, so
        // that Editar and Borrar act on the representative whose periods
        // are listed.
        const int arriba = fgDatosAA->TopRow();
        fgDatosAA->SetRow(arriba);
        Intenta([this, arriba] { Llena_Periodos_Hist_AA(Clave_Hist_AA(arriba)); });
    }
    if (fila == 1) {
        cmdAABorrar->setEnabled(false);
        cmdAAEditar->setEnabled(false);
    }
}

void frmMain::cmdSinHistAA_Click() {
    {
        frmSinHIstorico dialogo(this);
        dialogo.lblAsustador->setText(QStringLiteral(
            "Por este medio les informo que no he tenido representantes, por tal motivo no tengo historico"));
        gTipoSinHist = QStringLiteral("AA");
        plat::ShowModal(&dialogo);
    }
    Intenta([this] { Llena_Hist_AA(); });
    fgPeriodosAA->SetRows(1);
}

// ---------------------------------------------------------------- step 5

void frmMain::Llena_Hist_Mandatarios() {
    fgMandatarios->SetRows(1);
    // Until the last row is in, the list is not what is stored.
    histMandatariosPendiente_ = true;
    // CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento,
    // Acreditacion, Operando, SinHistorico.
    gRegistros = gBaseDatos.OpenRecordset(kEdicion30 ? QStringLiteral("select * from Mandatarios where Mandato=2")
                                                     : QStringLiteral("select * from Mandatarios"));
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
        QStringList celdas{Texto(gRegistros.Fields(2)), Texto(gRegistros.Fields(3)), Texto(gRegistros.Fields(4)),
                           Texto(gRegistros.Fields(0))};
        if (!kEdicion30) celdas << Estado(gRegistros.Fields(9), "Sin Definir", "NO", "SI");
        fgMandatarios->AddRow(celdas);
    }
    gRegistros.Close();
    histMandatariosPendiente_ = false;
}

bool frmMain::Hist_Mandatarios_AlDia() {
    if (!histMandatariosPendiente_) return true;
    return Intenta([this] { Llena_Hist_Mandatarios(); });
}

void frmMain::Llena_Periodos_H_MM(const QString& CURP_M) {
    fgPeriodosMandatario->SetRows(1);
    curpPeriodosMM_ = CURP_M;
    AgregaPeriodos(fgPeriodosMandatario, QStringLiteral("Periodos_H_MM"), CURP_M);
}

void frmMain::fgMandatarios_Click() {
    if (!Hist_Mandatarios_AlDia()) return;
    if (!HayFila(fgMandatarios)) return;
    if (!Intenta([this] { Llena_Periodos_H_MM(fgMandatarios->TextMatrix(fgMandatarios->Row(), 3)); })) return;
    cmdMandNuevo->setEnabled(true);
}

void frmMain::fgPeriodosMandatario_Click() { cmdMandBorrar->setEnabled(true); }

void frmMain::cmdMandNuevo_Click() {
    if (!Hist_Mandatarios_AlDia() || !HayFila(fgMandatarios)) return;
    {
        frmPeriodo_Mandatario dialogo(this);
        plat::ShowModal(&dialogo);
    }
    if (kEdicion30) return;
    Intenta([this] { Llena_Hist_Mandatarios(); });
}

// Deletes the selected period: the mandatary's periods are stored again from
// the rows that remain in the grid, all together or not at all. The grid's
// rows are those of the mandatary whose periods it lists, who is the selected
// one (a keyboard move in the list refills it as a click does); should the
// two ever differ, nothing is asked and nothing deleted.
void frmMain::cmdMandBorrar_Click() {
    if (!Hist_Mandatarios_AlDia()) return;
    if (!HayFila(fgPeriodosMandatario) || !HayFila(fgMandatarios)) return;
    const int mandatario = fgMandatarios->Row();
    if (curpPeriodosMM_.isEmpty() || fgMandatarios->TextMatrix(mandatario, 3) != curpPeriodosMM_) return;
    const int periodo = fgPeriodosMandatario->Row();
    const QString pregunta = QStringLiteral("¿DESEA BORRAR EL PERIODO DE LABOR SELECCIONADO DEL MANDATARIO") + kCR +
                             kCR + fgMandatarios->TextMatrix(mandatario, 0) + u' ' +
                             fgMandatarios->TextMatrix(mandatario, 1) + u' ' +
                             fgMandatarios->TextMatrix(mandatario, 2) + u' ' +
                             fgMandatarios->TextMatrix(mandatario, 3) + QStringLiteral(" ?");
    if (!Confirma(pregunta)) return;
    const QString curp = curpPeriodosMM_;
    const bool ultimo = fgPeriodosMandatario->Rows() == 2;
    const bool guardado = Intenta([&] {
        plat::Transaccion t(gBaseDatos);
        gBaseDatos.Execute(QStringLiteral("delete from Periodos_H_MM where CURP = ?"), {curp});
        if (ultimo) {
            if (!kEdicion30)
                gBaseDatos.Execute(QStringLiteral("update Mandatarios set SinHistorico = 1 where CURP = ?"), {curp});
        } else {
            // The patente cell holds the number with its blank after a
            // refill, or as typed when the period dialog appended it.
            for (int fila = 1; fila < fgPeriodosMandatario->Rows(); ++fila) {
                if (fila == periodo) continue;
                gBaseDatos.Execute(
                    QStringLiteral("insert into Periodos_H_MM (CURP, NoAduana, Patente_MM, FechaIni, FechaFin) "
                                   "values (?, ?, ?, ?, ?)"),
                    {curp, comun::Numero(fgPeriodosMandatario->TextMatrix(fila, 1)),
                     comun::Numero(fgPeriodosMandatario->TextMatrix(fila, 0)),
                     plat::Fecha(fgPeriodosMandatario->TextMatrix(fila, 3)),
                     plat::Fecha(fgPeriodosMandatario->TextMatrix(fila, 4))});
            }
        }
        t.Commit();
    });
    if (!guardado) return;
    if (!ultimo) {
        fgPeriodosMandatario->RemoveItem(periodo);
        return;
    }
    fgPeriodosMandatario->SetRows(1);
    cmdMandBorrar->setEnabled(false);
    if (kEdicion30) return;
    Intenta([this] { Llena_Hist_Mandatarios(); });
}

void frmMain::cmdSinHistMM_Click() {
    if (!Hist_Mandatarios_AlDia() || !HayFila(fgMandatarios)) return;
    {
        frmSinHIstorico dialogo(this);
        dialogo.lblAsustador->setText(
            QStringLiteral("Por este medio les informo que el mandatario no ha actuado para ningún Agente Aduanal, "
                           "por tal motivo no tiene historico"));
        gTipoSinHist = QStringLiteral("MM");
        gCURPSinHist = fgMandatarios->TextMatrix(fgMandatarios->Row(), 3);
        plat::ShowModal(&dialogo);
    }
    Intenta([this] { Llena_Hist_Mandatarios(); });
    fgPeriodosMandatario->SetRows(1);
    curpPeriodosMM_.clear();
}
