// The information file: the question, the key dialog, the writing, the pause
// and the signing.
#include "capture/Ajustes.h"
#include "capture/infofile/ArchivoInformacion.h"
#include "capture/infofile/Envio.h"
#include "capture/infofile/FirmaLib.h"
#include "capture/infofile/frmKey.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"
#include "platform/Sistema.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <memory>
#include <optional>

namespace {

// From the question until the outcome the main window holds still: it is
// disabled, so that no click or key reaches any of its controls while the
// pause lets events through, and its close box waits. The question, the key
// dialog and the messages are windows of their own, made while it is
// disabled, and stay usable. Afterwards the keyboard focus goes back to the
// control that held it.
class VentanaQuieta : public QObject {
public:
    explicit VentanaQuieta(QWidget* ventana) : ventana_(ventana), foco_(ventana->focusWidget()) {
        ventana_->setEnabled(false);
        ventana_->installEventFilter(this);
    }
    ~VentanaQuieta() override {
        ventana_->removeEventFilter(this);
        ventana_->setEnabled(true);
        if (foco_ && foco_->isEnabled() && foco_->isVisible()) foco_->setFocus(Qt::OtherFocusReason);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != ventana_ || event->type() != QEvent::Close) return false;
        event->ignore();
        return true;
    }

private:
    QWidget* ventana_;
    QPointer<QWidget> foco_;
};

// The pause between the written file and the signing: a few turns of the
// event loop so that the windows repaint, then a short wait. Edition 3.0
// signs at once. Clicks and keys that the turns deliver find the main window
// disabled.
void PausaAntesDeFirmar() {
    const int pausa = ajustes().pausaFirmaMs;
    if (pausa <= 0) return;
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    QThread::msleep(pausa);
}

}  // namespace

int frmMain::Genera_archivo() {
    // One run at a time: one file, one signature, and the data that the file
    // lists stay as they are until the outcome is shown.
    const VentanaQuieta quieta(this);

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
    // The close box answers neither: the file is signed again with the key
    // and password accepted earlier in this run. With none (none accepted
    // yet, or the last one given up by Cancelar, which empties them) there is
    // nothing to sign with, and the close box stops as Cancelar does: nothing
    // is written, and a file signed earlier stays as it was.
    if (gRespLlave == QLatin1String("C") || gArchivoLlave.isEmpty()) return 0;

    // Nothing is written (no folder, no clean-up, no file) until every
    // requirement file is open and has a name of its own in ENVIO, and the
    // library can sign: a run stopped here leaves ENVIO, and a file signed
    // earlier, as they were.
    std::optional<Envio::Copias> copias;
    try {
        copias.emplace(gPatente);
        FirmaLib::Prepara();
    } catch (const plat::Error& e) {
        plat::MuestraError(e.Y(QStringLiteral("No se generó ningún archivo y ENVIO quedó como estaba")));
        return 0;
    }

    // The file is written under its temporary name and signed there: only a
    // signed file takes the place of the one signed earlier, so that a
    // signing that never comes back (the library dies, the power goes)
    // leaves that one as it was.
    const QString destino = Envio::Informacion(gPatente);
    std::unique_ptr<plat::ArchivoSalida> archivo;
    QString Archivo;
    try {
        const QString envio = Envio::Carpeta();
        if (!plat::FolderExists(envio)) plat::MkDir(envio);
        Envio::BorraTemporales(gPatente);
        archivo = std::make_unique<plat::ArchivoSalida>(destino, plat::Escritura::Completa);
        ArchivoInformacion::Escribe(
            *archivo, gPatente,
            [&copias](const plat::Fila& f) {
                copias->Copia(f, ArchivoInformacion::kMandato, ArchivoInformacion::kRequerimiento);
            },
            [this] { return Hay_Hist_Mandatarios(); });
        Archivo = archivo->Termina();
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
        return 0;
    }

    PausaAntesDeFirmar();
    const auto coloca = [&archivo, &destino](FirmaLib::Destino d) {
        if (d == FirmaLib::Destino::Ninguno) {
            archivo.reset();
            return;
        }
        try {
            archivo->Close();
        } catch (const plat::Error& e) {
            throw plat::Error(e.Number, e.Description +
                                            QStringLiteral(": el archivo %1 no se pudo poner en ENVIO; %2 quedó como "
                                                           "estaba")
                                                .arg(d == FirmaLib::Destino::Firmado ? QStringLiteral("firmado")
                                                                                     : QStringLiteral("sin firma"),
                                                     QDir::toNativeSeparators(destino)));
        }
    };
    if (!FirmaLib::Firma_archivo(Archivo, gArchivoLlave, gContrasena, coloca)) return 0;
    return gEstadoFirma == 0 ? 1 : 0;
}
