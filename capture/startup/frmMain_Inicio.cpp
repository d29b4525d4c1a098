// Start-up and exit of the main window, and the schema upgrade.
#include "capture/infofile/Envio.h"
#include "capture/startup/Globales.h"
#include "capture/startup/frmInicio.h"
#include "capture/wizard/frmMain.h"
#include "platform/Sistema.h"
#include "platform/Ui.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

using plat::Error;

namespace {
// Runs an action once, shortly after a window was first painted while exposed:
// the event loop hands the window and its picture to the display only when it
// has nothing left to do, so the action waits for that instead of delaying it.
class TrasPintar : public QObject {
public:
    TrasPintar(QWidget* ventana, std::function<void()> accion)
        : QObject(ventana), ventana_(ventana), accion_(std::move(accion)) {
        ventana->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && accion_ && ventana_->windowHandle() &&
            ventana_->windowHandle()->isExposed())
            QTimer::singleShot(kPausaMs, this, std::exchange(accion_, {}));
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int kPausaMs = 30;
    QWidget* ventana_;
    std::function<void()> accion_;
};

// Whether the database holds a table of that name.
bool HayTabla(const QString& tabla) {
    const plat::Recordset rs = gBaseDatos.OpenRecordset(
        QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? collate nocase"), {tabla});
    return rs.Fields(0).toInt() > 0;
}

// The tables that the program reads and writes. A file without one of them
// (an empty file, another program's database) is not taken for ours.
void CompruebaTablas(const QString& archivo) {
    static const char* const kTablas[] = {"AA",           "Domicilios_AA", "Mandatarios",   "Domicilios_MM",
                                          "Aduanas_MM",   "Pedimentos_MM", "Historico_AA",  "Periodos_H_AA",
                                          "Periodos_H_MM", "Aduanas",      "EntFed",        "MpioDeleg"};
    QStringList faltan;
    for (const char* tabla : kTablas)
        if (!HayTabla(QString::fromLatin1(tabla))) faltan << QString::fromLatin1(tabla);
    if (!faltan.isEmpty())
        throw Error(3343, QStringLiteral("Formato de base de datos no reconocido '%1' (no tiene las tablas %2).")
                              .arg(archivo, faltan.join(QStringLiteral(", "))));
}

}  // namespace

bool frmMain::Form_Load() {
    // One copy of the program at a time works on a folder's database: a second
    // one says so and ends before it touches anything. Where no lock can be
    // had (a link or a FIFO in its place, a file that this user may not open,
    // a file system that locks nothing) while the database could be written,
    // the program cannot make sure that it runs alone, and ends the same way,
    // saying why. A folder where nothing can be saved needs no lock.
    const QDir carpeta(plat::AppPath());
    const QString archivo = carpeta.filePath(QStringLiteral("kuptol.mdb"));
    const QString candado = carpeta.filePath(QStringLiteral("kuptol.lock"));
    const plat::Candado::Estado unaCopia = gUnaCopia.Toma(candado);
    switch (unaCopia) {
    case plat::Candado::Estado::Tomado:
        break;
    case plat::Candado::Estado::DeOtro:
        plat::MsgBox(QStringLiteral("El programa ya está abierto."), plat::Botones::Aceptar, plat::Icono::Informacion,
                     QStringLiteral("Mensaje"));
        return false;
    case plat::Candado::Estado::SinCandado:
    case plat::Candado::Estado::NoBloquea:
        if (QFileInfo(archivo).isWritable() && QFileInfo(carpeta.path()).isWritable()) {
            const QString causa =
                unaCopia == plat::Candado::Estado::NoBloquea
                    ? QStringLiteral("el sistema de archivos de la carpeta %1 no permite bloquear archivos (como una "
                                     "carpeta de red sin su servicio de bloqueo). Copie la carpeta del programa a un "
                                     "disco de su computadora")
                          .arg(QDir::toNativeSeparators(carpeta.path()))
                    : QStringLiteral("no se pudo usar el archivo de control %1. Revise que sea un archivo normal, no "
                                     "un enlace, y que tenga permiso de abrirlo")
                          .arg(QDir::toNativeSeparators(candado));
            plat::MsgBox(QStringLiteral("No se puede asegurar que el programa esté abierto una sola vez en esta "
                                        "carpeta: %1. El programa se cerrará sin abrir la base de datos.")
                             .arg(causa),
                         plat::Botones::Aceptar, plat::Icono::Exclamacion, QStringLiteral("Mensaje"));
            return false;
        }
        break;
    }
    {
        frmInicio inicio(this);
        // The controls of this window are built while the start window is
        // read, or as soon as it closes.
        if (!armado_) new TrasPintar(&inicio, [this] { Arma(); });
        plat::ShowModal(&inicio);
    }
    Arma();
    gEstadoFirma = 0;
    // A database that cannot be used ends the start-up: the user is told why,
    // and nothing is written into it.
    auto rechaza = [&archivo](const QString& que, const Error& e) {
        gRegistros.Close();
        gBaseDatos.Close();
        const QString falla = QStringLiteral("\n\n %1 %2").arg(e.Number).arg(e.Description);
        plat::MsgBox(que.arg(QDir::toNativeSeparators(archivo)) + falla, plat::Botones::Aceptar,
                     plat::Icono::Exclamacion, QStringLiteral("Mensaje"));
        return false;
    };
    try {
        gBaseDatos.Open(archivo);
        CompruebaTablas(archivo);
    } catch (const Error& e) {
        return rechaza(QStringLiteral("No se pudo abrir la base de datos %1."), e);
    }
    gMandatoAnterior = QString::fromUtf8(kMandatoAnterior);
    gMandatoConforme = QString::fromUtf8(kMandatoConforme);
    gMandatoAutorizado = QString::fromUtf8(kMandatoAutorizado);

    // Each procedure reports its own failures; one that escapes is shown here
    // and the start-up goes on with the next.
    auto corre = [](auto&& procedure) {
        try {
            procedure();
        } catch (const Error& e) {
            plat::MuestraError(e);
        }
    };
    corre([this] { Viejo_KUPTOL(); });
    corre([this] { Inicializa_0(); });
    corre([this] { Inicializa_Combos(); });
    // A file that lacks part of the schema and cannot be given it is refused
    // as one not ours: every save would fail on what it lacks.
    if (!kEdicion30) {
        try {
            Inicializa_DB();
        } catch (const Error& e) {
            return rechaza(QStringLiteral("No se pudo abrir la base de datos %1."),
                           Error(3343, QStringLiteral("Formato de base de datos no reconocido '%1' (le faltan columnas "
                                                      "o tablas de esta versión y no se le pudieron agregar: %2 %3).")
                                           .arg(archivo, QString::number(e.Number), e.Description)));
        }
    }
    // The stored agent loads whole or the program does not go on: a step
    // saved over a half-loaded window would overwrite what was not read.
    try {
        Inicializa_datos();
    } catch (const Error& e) {
        return rechaza(QStringLiteral("No se pudieron leer los datos guardados en la base de datos %1."), e);
    }
    return true;
}

void frmMain::cmdSalir_Click() {
    // While the wizard goes on the user confirms first. When the last signing
    // was refused or failed, the file it left in ENVIO is unsigned: the
    // confirmed exit hands it to the cleaner like an ended wizard with that
    // outcome.
    if (cmdSiguiente->isEnabled()) {
        const auto r = plat::MsgBox(
            QStringLiteral("¿Desea salir de la aplicación?, aun no a generado el archivo de información"),
            plat::Botones::AceptarCancelar, plat::Icono::Exclamacion, QStringLiteral("Mendaje"));
        if (r != plat::Respuesta::Aceptar) return;
    }
    if (gEstadoFirma == 1) {
        try {
            Envio::EscribeBorra(gPatente);
            plat::Shell(QDir(plat::AppPath()).filePath(QStringLiteral("Zarpel")),
                        plat::Ventana::MinimizadaConFoco);
        } catch (const Error& e) {
            // No one will remove the unsigned file: the user must know it.
            plat::MuestraError(e.Y(QStringLiteral("El archivo sin firma %1 queda en ENVIO: bórrelo, no lo envíe")
                                       .arg(QDir::toNativeSeparators(Envio::Informacion(gPatente)))));
        }
    }
    plat::EndProgram();
}

// Gives the file what it lacks of the schema of editions 3.5 and 4. What it
// holds decides, not its version rows: a file whose rows say it was upgraded
// while a column is missing is completed too. A failure is thrown.
void frmMain::Inicializa_DB() {
    // No version table: a database of edition 3.0, whose agent has no count
    // of additional offices yet.
    if (!HayTabla(QStringLiteral("Versiones"))) txtNoAduanasAut->setText(QStringLiteral("0"));
    Modifica_DB();
}

void frmMain::Modifica_DB() {
    // Each statement with the query that finds its change made already: a
    // file that an earlier program or another tool upgraded in part is
    // completed, and nothing that it holds is added twice.
    static const struct {
        const char* sentencia;
        const char* hecha;
    } kSentencias[] = {
        {"alter table AA add Aduana1 smallint",
         "select 1 from pragma_table_xinfo('AA') where name = 'Aduana1' collate nocase"},
        {"alter table AA add Aduana2 smallint",
         "select 1 from pragma_table_xinfo('AA') where name = 'Aduana2' collate nocase"},
        {"alter table AA add Aduana3 smallint",
         "select 1 from pragma_table_xinfo('AA') where name = 'Aduana3' collate nocase"},
        {"alter table AA add NoAduanasAut smallint",
         "select 1 from pragma_table_xinfo('AA') where name = 'NoAduanasAut' collate nocase"},
        {"alter table AA add SinHistorico smallint",
         "select 1 from pragma_table_xinfo('AA') where name = 'SinHistorico' collate nocase"},
        {"alter table Mandatarios add SinHistorico smallint",
         "select 1 from pragma_table_xinfo('Mandatarios') where name = 'SinHistorico' collate nocase"},
        {"create table Versiones( CveVer smallint, Nombre char(30), VPrin smallint,VSec smallint,VRev smallint)",
         "select 1 from sqlite_master where type = 'table' and name = 'Versiones' collate nocase"},
        {"insert into Versiones values( 1,'KUPTOL', 3,0,0)",
         "select 1 from Versiones where CveVer=1 and VPrin=3 and VSec=0 and VRev=0"},
        {"insert into Versiones values( 2 ,'KUPTOL', 3,5,0)",
         "select 1 from Versiones where CveVer=2 and VPrin=3 and VSec=5 and VRev=0"},
    };
    // In their order: the version table is there before its rows are looked
    // for.
    const auto hecha = [](const auto& s) { return !gBaseDatos.OpenRecordset(QString::fromUtf8(s.hecha)).EOF_(); };
    // A current file is not touched at all.
    if (std::all_of(std::begin(kSentencias), std::end(kSentencias), hecha)) return;
    // The whole upgrade or none of it: a start that ends half way (killed,
    // the power cut, a statement refused) leaves the file as it was, and the
    // next start upgrades it whole.
    plat::Transaccion t(gBaseDatos);
    for (const auto& s : kSentencias)
        if (!hecha(s)) gBaseDatos.Execute(QString::fromUtf8(s.sentencia), {}, true);
    t.Commit();
}
