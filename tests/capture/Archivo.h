#pragma once
// What the tests of the information file and the signing share: a started
// program with a stored agent, the key dialog answered, the signing library
// chosen among the tests' own, and the agent's keys with which the shipped
// library signs and openssl verifies.
#include "VentanaPrincipal.h"

#include "Grabacion.h"
#include "capture/infofile/FirmaLib.h"
#include "support/Archivos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <dlfcn.h>
#include <string>

namespace prueba {

// The tests' signing libraries: "firma_0" to "firma_3", "firma_5" and
// "firma_7" answer that number, "firma_sin_genera" lacks GeneraFirmaDigital,
// "firma_graba" records what it receives (Grabadas below),
// "firma_lanza_memoria" and "firma_lanza_otra" throw, "firma_muere" dies of
// SIGSEGV in GeneraFirmaDigital.
inline QString Falsa(const QString& nombre) {
    return QDir(QStringLiteral(FIRMA_FALSAS)).filePath("lib" + nombre + ".so");
}

// What the recording library "firma_graba" received, call by call; n is 0
// while it is not loaded.
inline const Grabacion* Grabadas(int& n) {
    n = 0;
    void* h = dlopen(QFile::encodeName(Falsa("firma_graba")).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return nullptr;
    auto f = reinterpret_cast<const Grabacion* (*)(int*)>(dlsym(h, "Grabaciones"));
    dlclose(h);
    return f(&n);
}
// How many calls the recording library received.
inline int LlamadasGrabadas() {
    int n = 0;
    Grabadas(n);
    return n;
}

// The library's answer for a file signed where it stands: nothing is put in
// another's place.
inline bool FirmaEnSuLugar(QString& archivo, QString& llave, QString& contrasena) {
    return FirmaLib::Firma_archivo(archivo, llave, contrasena, [](FirmaLib::Destino) {});
}

// Whether an object's file, as the loader names it, is the signing library:
// loaded through the descriptor it was looked at with, or by its path.
inline bool EsLaBiblioteca(const std::string& objeto) {
    const std::string nombre = "/libmelvix32.so";
    return objeto.rfind("/proc/self/fd/", 0) == 0 ||
           (objeto.size() > nombre.size() && objeto.compare(objeto.size() - nombre.size(), nombre.size(), nombre) == 0);
}

// Whether a library is loaded in this process.
inline bool Cargada(const QString& path) {
    void* h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

inline void Guarda(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs a shell command line; answers its output, fails the test on an error.
inline QString Sh(const QString& linea, const QString& carpeta) {
    QProcess p;
    p.setWorkingDirectory(carpeta);
    p.start("bash", {"-c", "set -euo pipefail; " + linea});
    p.waitForFinished(60000);
    const QString salida = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << linea.toStdString() << "\n" << salida.toStdString();
    return salida;
}

// A key pair of the agent: the key file as agents get it (encrypted PKCS#8 in
// DER) and the public key in PEM.
inline void Llaves(const QString& carpeta, const QString& llave, const QString& contrasena) {
    Sh("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out priv.pem 2>/dev/null && "
       "openssl pkcs8 -topk8 -v2 aes-256-cbc -in priv.pem -outform DER -passout 'pass:" + contrasena + "' -out '" +
           llave + "' && openssl pkey -in priv.pem -pubout -out agente.pub.pem && rm priv.pem",
       carpeta);
}

// The verification the README gives, on a copy of the signed file: the body
// is left in cuerpo.txt of the folder.
inline void Verifica(const QString& archivo, const QString& carpeta) {
    const QString salida =
        Sh("f='" + archivo + "'\n"
           "tail -n 1 \"$f\" | cut -d'|' -f2 | tr -d '\\r\\n' | openssl base64 -d -A > firma.bin\n"
           "head -n -1 \"$f\" > cuerpo.txt\n"
           "openssl dgst -sha256 -verify agente.pub.pem -signature firma.bin cuerpo.txt",
           carpeta);
    EXPECT_TRUE(salida.contains("Verified OK")) << salida.toStdString();
}

class ConArchivo : public VentanaPrincipal {
protected:
    void SetUp() override {
        VentanaPrincipal::SetUp();
        biblioteca_ = FirmaLib::Biblioteca();
        FirmaLib::Reinicia();
        FirmaLib::Biblioteca() = Falsa("firma_0");
    }
    void TearDown() override {
        VentanaPrincipal::TearDown();
        FirmaLib::Reinicia();
        FirmaLib::Biblioteca() = biblioteca_;
    }

    // Starts the program on the stored agent 1234 (adscription office 20, no
    // additional office); what the start-up showed is put aside.
    void IniciaAgente() {
        Agente();
        ASSERT_TRUE(Arranca());
        if (!kEdicion30) Db().Execute("update AA set NoAduanasAut = 0");
        ASSERT_EQ(gPatente, "1234");
        estado().shown.clear();
        estado().focus.clear();
    }

    QString Info() { return Ruta("ENVIO/1234.txt"); }

    // The key dialog chooses a key file and types a password.
    void Llave(const QString& archivo = QStringLiteral("/llaves/PELJ700101AB1.key"),
               const QString& contrasena = QStringLiteral("secreto")) {
        Modal([this, archivo, contrasena](QDialog* d) {
            EXPECT_EQ(d->objectName(), "frmKey");
            EligeArchivo(archivo);
            Clic(Busca<QPushButton>(d, "cmdBuscar"));
            Teclea(Busca<QWidget>(d, "txtPassword"), contrasena);
            Clic(Busca<QPushButton>(d, "cmdAceptar"));
        });
    }
    // The key dialog closed with its close box, as the window system closes
    // it.
    void CierraLlave() {
        Modal([](QDialog* d) {
            ASSERT_NE(d->windowHandle(), nullptr);
            d->windowHandle()->close();
        });
    }

    // Accepts the question and runs the information file's step.
    int Genera() {
        Responde(plat::Respuesta::Aceptar);
        return M()->Genera_archivo();
    }

    // The files of ENVIO, by name.
    QStringList Envio() { return QDir(Ruta("ENVIO")).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QString biblioteca_;
};

}  // namespace prueba
