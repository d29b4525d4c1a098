// The signing library: reads the signer's encrypted private key, signs the
// file's bytes with SHA-256 and puts the signed file in the place of the file.
#include "melvix32.h"

#include "platform/Temporales.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#define MELVIX_EXPORT extern "C" __attribute__((visibility("default")))

static_assert(sizeof(MelvixFirmante) == 1062, "a signer record is 1062 bytes");

namespace {

constexpr int kAncho = 256;

void Utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A field's value: up to its NUL, or the whole field when it has none. The
// room is taken at once, so that a password leaves no copy behind in memory
// given back while it grows.
std::string Campo(const uint16_t* campo) {
    std::string out;
    out.reserve(4 * kAncho + 1);
    for (int i = 0; i < kAncho && campo[i] != 0; ++i) {
        char32_t c = campo[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < kAncho && campo[i + 1] >= 0xDC00 && campo[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (campo[i + 1] - 0xDC00);
            ++i;
        }
        Utf8(out, c);
    }
    return out;
}

// Bytes that are wiped before their memory is given back.
struct Secreto {
    std::string valor;
    ~Secreto() {
        if (!valor.empty()) OPENSSL_cleanse(valor.data(), valor.size());
    }
};

// An open file descriptor, closed when it goes.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

enum class Lectura { Hecha, Falta, Fallo };

// Opens a regular file for reading. The path is looked at first, so that a
// device, a FIFO or a folder is never opened at all; the open itself never
// waits (a FIFO put there in between opens at once) and what was opened is
// checked again: it must be the regular file looked at.
Lectura AbreRegular(const char* path, Descriptor& d, struct stat& st) {
    struct stat antes;
    if (::stat(path, &antes) != 0) return errno == ENOENT || errno == ENOTDIR ? Lectura::Falta : Lectura::Fallo;
    if (!S_ISREG(antes.st_mode)) return Lectura::Falta;
    d.fd = temporales::Reintenta([path] { return ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (d.fd < 0) return errno == ENOENT || errno == ENOTDIR ? Lectura::Falta : Lectura::Fallo;
    if (::fstat(d.fd, &st) != 0) return Lectura::Fallo;
    if (!S_ISREG(st.st_mode) || st.st_dev != antes.st_dev || st.st_ino != antes.st_ino) return Lectura::Falta;
    return Lectura::Hecha;
}

// Reads what is left of a file, at most `maximo` bytes: false on a read
// error or when the file holds more.
bool LeeTodo(int fd, std::string& out, size_t maximo) {
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = temporales::Reintenta([&] { return ::read(fd, buf, sizeof buf); });
        if (n < 0) return false;
        if (n == 0) return true;
        if (static_cast<size_t>(n) > maximo - out.size()) return false;
        out.append(buf, static_cast<size_t>(n));
    }
}

// The key file: a regular file of a key's size.
bool LeeLlave(const std::string& path, std::string& out) {
    Descriptor d;
    struct stat st;
    if (path.empty() || AbreRegular(path.c_str(), d, st) != Lectura::Hecha) return false;
    if (st.st_size > MELVIX_LLAVE_MAXIMA) return false;
    out.reserve(static_cast<size_t>(st.st_size));
    return LeeTodo(d.fd, out, MELVIX_LLAVE_MAXIMA);
}

// The file to sign, whole, with its permissions.
int32_t LeeArchivo(const char* path, std::string& out, mode_t& modo) {
    Descriptor d;
    struct stat st;
    switch (AbreRegular(path, d, st)) {
    case Lectura::Hecha:
        break;
    case Lectura::Falta:
        return MELVIX_SIN_ARCHIVO;
    case Lectura::Fallo:
        return MELVIX_SIN_FIRMA;
    }
    modo = st.st_mode & 0777;
    out.reserve(static_cast<size_t>(st.st_size));
    return LeeTodo(d.fd, out, out.max_size()) ? MELVIX_FIRMADO : MELVIX_SIN_FIRMA;
}

// Writes the body and its signature line under a temporary name in the
// file's folder and, only when all of it is on disk, renames it over the
// file, then syncs the folder. The signed file has the file's permissions
// from the start. On any failure the temporary file goes and the file stays
// as it was.
int32_t EscribeFirmado(const std::string& archivo, const std::string& cuerpo, const std::string& linea,
                       mode_t modo) {
    temporales::Reemplazo firmado(archivo, {false, modo});
    const bool hecho = firmado.Escribe(cuerpo.data(), cuerpo.size()) &&
                       firmado.Escribe(linea.data(), linea.size()) && firmado.Pon();
    return hecho ? MELVIX_FIRMADO : MELVIX_SIN_FIRMA;
}

const MelvixFirmante* Firmantes(MelvixTabla** tabla) {
    if (!tabla || !*tabla) return nullptr;
    const MelvixTabla* t = *tabla;
    if (t->cDims != 1 || t->cbElements != sizeof(MelvixFirmante) || t->rgsabound[0].cElements < 1 || !t->pvData)
        return nullptr;
    return static_cast<const MelvixFirmante*>(t->pvData);
}

// The private key of an encrypted PKCS#8 file in DER, or the answer that
// tells why there is none.
int32_t Llave(const std::string& der, const Secreto& contrasena, EVP_PKEY** llave) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<X509_SIG, void (*)(X509_SIG*)> cifrada(d2i_X509_SIG(nullptr, &p, static_cast<long>(der.size())),
                                                          &X509_SIG_free);
    if (!cifrada) return MELVIX_SIN_LLAVE;
    std::unique_ptr<PKCS8_PRIV_KEY_INFO, void (*)(PKCS8_PRIV_KEY_INFO*)> clara(
        PKCS8_decrypt(cifrada.get(), contrasena.valor.c_str(), static_cast<int>(contrasena.valor.size())),
        &PKCS8_PRIV_KEY_INFO_free);
    if (!clara) return MELVIX_CONTRASENA;
    *llave = EVP_PKCS82PKEY(clara.get());
    return *llave ? MELVIX_FIRMADO : MELVIX_SIN_LLAVE;
}

// The signing proper; the exported function keeps every exception inside.
int32_t Firma(const char* path, MelvixTabla** tabla) {
    const MelvixFirmante* firmantes = Firmantes(tabla);
    if (!firmantes) return MELVIX_TABLA;

    Secreto der;
    if (!LeeLlave(Campo(firmantes[0].ArchivoLlave), der.valor)) return MELVIX_SIN_LLAVE;
    EVP_PKEY* llave = nullptr;
    {
        Secreto contrasena{Campo(firmantes[0].Contrasena)};
        const int32_t answer = Llave(der.valor, contrasena, &llave);
        if (answer != MELVIX_FIRMADO) return answer;
    }
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> propia(llave, &EVP_PKEY_free);

    if (!path) return MELVIX_SIN_ARCHIVO;
    std::string datos;
    mode_t modo = 0644;
    const int32_t leido = LeeArchivo(path, datos, modo);
    if (leido != MELVIX_FIRMADO) return leido;

    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t largo = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(datos.data());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, llave) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &largo, bytes, datos.size()) != 1)
        return MELVIX_SIN_LLAVE;
    std::vector<unsigned char> firma(largo);
    if (EVP_DigestSign(ctx.get(), firma.data(), &largo, bytes, datos.size()) != 1) return MELVIX_SIN_LLAVE;
    firma.resize(largo);

    std::vector<unsigned char> base64(4 * ((largo + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(base64.data(), firma.data(), static_cast<int>(largo));
    std::string linea = "FIRMA|";
    linea.append(reinterpret_cast<const char*>(base64.data()), static_cast<size_t>(n));
    linea += "\r\n";
    return EscribeFirmado(path, datos, linea, modo);
}

}  // namespace

MELVIX_EXPORT int32_t BuscaCurps(char* path, MelvixTabla** tabla) {
    (void)tabla;
    try {
        struct stat st;
        return path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode) ? MELVIX_FIRMADO : MELVIX_SIN_ARCHIVO;
    } catch (...) {
        return MELVIX_SIN_ARCHIVO;
    }
}

MELVIX_EXPORT int32_t GeneraFirmaDigital(char* path, MelvixTabla** tabla) {
    try {
        return Firma(path, tabla);
    } catch (...) {
        // Out of memory, or any other failure on the way: nothing was written.
        return MELVIX_SIN_FIRMA;
    }
}
