#pragma once
// What the tests that sign with the shipped signing library share: the
// wizard brought to "Finaliza" with the agent's keys and one mandatary of
// type 1, "Finaliza" run through the key dialog, the files of ENVIO, the
// program started again, and a limit on the size of the files written.
#include "Archivo.h"
#include "Asistente.h"

#include "capture/Ajustes.h"

#include <QMap>
#include <functional>
#include <sys/resource.h>

namespace prueba {

// The message of a file written but left unsigned, and of a signed one.
inline const char* const kSinFirma = " 75 El archivo se generó, pero no se pudo agregar la Firma Digital; quedó sin firma";

inline const QString kFirmado =
    "Se genero el archivo %1/ENVIO/1234.txt correctamente y se agrego Firma Digital, no olvide enviarlo y los "
    "requerimientos manualmente a %2";

class FirmaReal : public Asistente {
protected:
    void SetUp() override {
        Asistente::SetUp();
        FirmaLib::Reinicia();
        ASSERT_EQ(FirmaLib::Biblioteca(), "libmelvix32.so");
    }
    void TearDown() override {
        Asistente::TearDown();
        FirmaLib::Reinicia();
    }

    // The agent's keys, his data typed into step 1 and one mandatary of type
    // 1 with his requirement file: the wizard stands on "Finaliza".
    void HastaFinaliza() {
        Inicia();
        Llaves(Carpeta(), "PELJ700101AB1.key", "secreto");
        QDir().mkpath(Ruta("req"));
        Guarda(Ruta("req/AAAA800101AB1.REQ"), "REQ");
        Paso1("0");
        Siguiente();
        ASSERT_EQ(Caption(), "Finaliza");
        Mandatario("AAAA800101MDFZTN01", 1);
        Db().Execute("update Mandatarios set Requerimiento = ?", {Ruta("req/AAAA800101AB1.REQ")});
    }

    // "Finaliza": the question accepted, the key file chosen and a password
    // typed; `enLlave` runs in the key dialog after its Aceptar. What was
    // shown before is put aside.
    void Finaliza(const QString& contrasena, const std::function<void()>& enLlave = {}) {
        Responde(plat::Respuesta::Aceptar);
        Modal([this, contrasena, enLlave](QDialog* d) {
            EligeArchivo(Ruta("PELJ700101AB1.key"));
            Clic(Busca<QPushButton>(d, "cmdBuscar"));
            Teclea(Busca<QWidget>(d, "txtPassword"), contrasena);
            Clic(Busca<QPushButton>(d, "cmdAceptar"));
            if (enLlave) enLlave();
        });
        estado().shown.clear();
        Siguiente();
    }

    // The files of ENVIO with their contents, hidden ones included.
    QMap<QString, QByteArray> Envio() {
        QMap<QString, QByteArray> out;
        const QDir envio(Ruta("ENVIO"));
        for (const QString& f : envio.entryList(QDir::Files | QDir::Hidden | QDir::System))
            out.insert(f, Contenido(envio.filePath(f)));
        return out;
    }

    // A signed file holds its body and one signature line.
    static QByteArray Cuerpo(const QByteArray& firmado) {
        return firmado.left(firmado.lastIndexOf("FIRMA|"));
    }

    // "Finaliza" with the right password ends in a signed file that openssl
    // verifies.
    void FinalizaFirmado() {
        Finaliza("secreto");
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero")) << Mostrados()[1].text.toStdString();
        EXPECT_EQ(gEstadoFirma, 0);
        Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    }

    // The program ended and started again on its folder, as a user does the
    // next day: the stored agent loads, and the wizard goes on to its last
    // step.
    void OtraVez() {
        main_.reset();
        ReiniciaGlobales();
        FirmaLib::Reinicia();
        ASSERT_TRUE(Arranca());
        estado().shown.clear();
        Siguiente();
        ASSERT_EQ(Caption(), "Finaliza");
    }
};

// The soft limit on the size of the files this process writes, for a while.
class LimiteDeArchivo {
public:
    explicit LimiteDeArchivo(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &antes_);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteDeArchivo() { ::setrlimit(RLIMIT_FSIZE, &antes_); }
    bool ok() const { return ok_; }

private:
    rlimit antes_{};
    bool ok_ = false;
};

}  // namespace prueba
