#include "FirmaLib.h"

#include "capture/Ajustes.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <dlfcn.h>
#include <new>

namespace FirmaLib {

namespace {

// Failures of the loading and of the call, as the standard failure message
// shows them.
constexpr int kErrMemoria = 7;
constexpr int kErrCargaBiblioteca = 48;
constexpr int kErrInterno = 51;
constexpr int kErrPuntoEntrada = 453;

// The library's answer when the file could not be signed (a full disk, a
// file-size limit, no memory): the file just written stays, unsigned.
constexpr int32_t kSinFirma = 5;

struct Tabla {
    Firmante firmantes[kFirmantes]{};
    Descriptor descriptor{1, 0, sizeof(Firmante), 0, firmantes, {{kFirmantes, 0}}};
    Descriptor* referencia = &descriptor;
};

Tabla& tabla() {
    static Tabla t;
    return t;
}

struct Enlace {
    void* handle = nullptr;
    Funcion BuscaCurps = nullptr;
    Funcion GeneraFirmaDigital = nullptr;
};

Enlace& enlace() {
    static Enlace e;
    return e;
}

// The library is loaded at the first call of either function; each address
// is looked up once.
Funcion Resuelve(Funcion& funcion, const char* nombre) {
    if (funcion) return funcion;
    Enlace& e = enlace();
    if (!e.handle) {
        e.handle = dlopen(QFile::encodeName(Biblioteca()).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!e.handle)
            throw plat::Error(kErrCargaBiblioteca,
                              QStringLiteral("No se puede cargar la biblioteca de firma ") + Biblioteca());
    }
    funcion = reinterpret_cast<Funcion>(dlsym(e.handle, nombre));
    if (!funcion)
        throw plat::Error(kErrPuntoEntrada, QStringLiteral("No se encuentra el punto de entrada ") +
                                                QString::fromLatin1(nombre) + QStringLiteral(" en ") + Biblioteca());
    return funcion;
}

// Calls one function with a copy of the path that the library may write
// into; what the buffer holds afterwards is the path from then on. The path
// goes as the file system names the file (UTF-8 here), whatever the code page
// of the file's content.
int32_t Llama(Funcion& funcion, const char* nombre, QString& Archivo) {
    const Funcion f = Resuelve(funcion, nombre);
    QByteArray buffer = QFile::encodeName(Archivo);
    const int32_t answer = f(buffer.data(), &tabla().referencia);
    Archivo = QFile::decodeName(QByteArray(buffer.constData(), static_cast<qsizetype>(qstrnlen(buffer.constData(),
                                                                                                 buffer.size()))));
    return answer;
}

// A signing that failed, whatever stopped it, leaves the file just written
// unsigned in ENVIO: it counts as a refused one, so that the exit hands the
// file to the cleaner. The failure is shown and the step may be tried again.
bool Fallida(const plat::Error& falla) {
    gEstadoFirma = 1;
    plat::MuestraError(falla);
    return false;
}

// A value, one NUL, then blanks up to the width; a longer value is cut.
void Llena(char16_t* campo, const QString& valor) {
    constexpr int ancho = 256;
    const int n = std::min<int>(valor.size(), ancho);
    std::memcpy(campo, valor.utf16(), n * sizeof(char16_t));
    if (n < ancho) campo[n] = u'\0';
    for (int i = n + 1; i < ancho; ++i) campo[i] = u' ';
}

}  // namespace

Firmante* gFirmantes() { return tabla().firmantes; }

QString& Biblioteca() {
    static QString nombre = QStringLiteral("libmelvix32.so");
    return nombre;
}

void Reinicia() {
    Enlace& e = enlace();
    if (e.handle) dlclose(e.handle);
    e = Enlace{};
    std::memset(tabla().firmantes, 0, sizeof(tabla().firmantes));
}

bool Firma_archivo(QString& Archivo, QString& ArchivoLlave, QString& Contrasena) {
    Enlace& e = enlace();
    Firmante* t = gFirmantes();
    try {
        Llama(e.BuscaCurps, "BuscaCurps", Archivo);
        Llena(t[0].ArchivoLlave, ArchivoLlave);
        for (int i = 1; i < kFirmantes; ++i) Llena(t[i].ArchivoLlave, QStringLiteral("c:\\llave.key"));
        Llena(t[0].Contrasena, Contrasena);
        for (int i = 1; i < kFirmantes; ++i) Llena(t[i].Contrasena, ajustes().contrasenaFirma);
        const int32_t answer = Llama(e.GeneraFirmaDigital, "GeneraFirmaDigital", Archivo);

        const QString aviso = QStringLiteral("Mensaje");
        switch (answer) {
        case 0: {
            frmMain* m = frmMain::Instancia();
            const QString patente = m && m->txtPatente ? m->txtPatente->text() : gPatente;
            plat::MsgBox(QStringLiteral("Se genero el archivo ") + QDir(plat::AppPath()).filePath("ENVIO/") +
                             patente +
                             QStringLiteral(".txt correctamente y se agrego Firma Digital, no olvide enviarlo y los "
                                            "requerimientos manualmente a ") +
                             ajustes().buzonAutoridad,
                         plat::Botones::Aceptar, plat::Icono::Informacion, aviso);
            gEstadoFirma = 0;
            break;
        }
        case 1:
            plat::MsgBox(QStringLiteral("No se encontró el archivo a firmar digitalmente"), plat::Botones::Aceptar,
                         plat::Icono::Exclamacion, aviso);
            gEstadoFirma = 0;
            break;
        case 2:
            plat::MsgBox(QStringLiteral("No se encontró la llave privada (*.key) o el archivo no es válido"),
                         plat::Botones::Aceptar, plat::Icono::Exclamacion, aviso);
            gEstadoFirma = 1;
            break;
        case 3:
            plat::MsgBox(QStringLiteral("Error en la contraseña"), plat::Botones::Aceptar, plat::Icono::Exclamacion,
                         aviso);
            gEstadoFirma = 1;
            break;
        case kSinFirma:
            // The file is written but unsigned: answered like a call that
            // failed.
            throw plat::Error(plat::ErrPathFileAccess,
                              QStringLiteral("El archivo se generó, pero no se pudo agregar la Firma Digital; quedó "
                                             "sin firma"));
        default:
            break;
        }
    } catch (const plat::Error& err) {
        return Fallida(err);
    } catch (const std::bad_alloc&) {
        return Fallida(plat::Error(kErrMemoria, QStringLiteral("Memoria insuficiente")));
    } catch (...) {
        // Whatever else the library lets out.
        return Fallida(plat::Error(kErrInterno, QStringLiteral("Error interno de la biblioteca de firma")));
    }
    return true;
}

}  // namespace FirmaLib
