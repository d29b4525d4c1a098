// The information file: the question, the key dialog, the writing, the pause
// and the signing.
#include "capture/Ajustes.h"
#include "capture/infofile/ArchivoInformacion.h"
#include "capture/infofile/FirmaLib.h"
#include "capture/infofile/frmKey.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"
#include "platform/Sistema.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QThread>

namespace {

// The pause between the written file and the signing: a few turns of the
// event loop so that the windows repaint, then a short wait. Edition 3.0
// signs at once. Clicks that the turns deliver find the run still going and
// are ignored.
void PausaAntesDeFirmar() {
    const int pausa = ajustes().pausaFirmaMs;
    if (pausa <= 0) return;
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    QThread::msleep(pausa);
}

}  // namespace

int frmMain::Genera_archivo() {
    // One run at a time: one file, one signature.
    if (generando_) return 0;
    generando_ = true;
    const auto fin = qScopeGuard([this] { generando_ = false; });

    if (plat::MsgBox(QStringLiteral("¿DESEA GENERAR EL ARCHIVO DE INFORMACION? PARA ESTA OPERACION DEBE USAR EL "
                                    "ARCHIVO LLAVE DEL AGENTE ADUANAL. "),
                     plat::Botones::AceptarCancelar, plat::Icono::Exclamacion,
                     QStringLiteral("Mensaje")) != plat::Respuesta::Aceptar)
        return 0;

    gRespLlave.clear();
    {
        frmKey llave(this);
        plat::ShowModal(&llave);
    }
    if (gRespLlave == QLatin1String("C")) return 0;

    const QString envio = QDir(plat::AppPath()).filePath(QStringLiteral("ENVIO"));
    QString Archivo = QDir(envio).filePath(gPatente + QStringLiteral(".txt"));
    try {
        if (!plat::FolderExists(envio)) plat::MkDir(envio);
        ArchivoInformacion::Escribe(Archivo, gPatente, envio, [this] { return Hay_Hist_Mandatarios(); });
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
        return 0;
    }

    PausaAntesDeFirmar();
    if (!FirmaLib::Firma_archivo(Archivo, gArchivoLlave, gContrasena)) return 0;
    return gEstadoFirma == 0 ? 1 : 0;
}
