#pragma once
// What the tests of the information file and the signing share: a started
// program with a stored agent, the key dialog answered, and the signing
// library chosen among the tests' own.
#include "VentanaPrincipal.h"

#include "capture/infofile/FirmaLib.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <dlfcn.h>

namespace prueba {

// The tests' signing libraries: "firma_0" to "firma_3", "firma_5" and
// "firma_7" answer that number, "firma_sin_genera" lacks GeneraFirmaDigital,
// "firma_graba" records what it receives, "firma_lanza_memoria" and
// "firma_lanza_otra" throw.
inline QString Falsa(const QString& nombre) {
    return QDir(QStringLiteral(FIRMA_FALSAS)).filePath("lib" + nombre + ".so");
}

// Whether a library is loaded in this process.
inline bool Cargada(const QString& path) {
    void* h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

inline QByteArray Contenido(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Guarda(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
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
    // The key dialog closed with its close box.
    void CierraLlave() {
        Modal([](QDialog* d) { d->close(); });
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
