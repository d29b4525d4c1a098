// The signing library: reads the signer's encrypted private key, signs the
// file's bytes with SHA-256 and appends the signature to the file.
#include "melvix32.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#define MELVIX_EXPORT extern "C" __attribute__((visibility("default")))

static_assert(sizeof(MelvixFirmante) == 1062, "a signer record is 1062 bytes");

namespace {

constexpr int kAncho = 256;

// Windows-1252 codes 0x80 to 0x9F; 0 where the code page has no character.
constexpr char16_t kAlto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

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

// The file-system name of a Windows-1252 path.
std::string DesdeAnsi(const char* ansi) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(ansi); *p; ++p) {
        char32_t c = *p;
        if (c >= 0x80 && c < 0xA0) c = kAlto[c - 0x80] ? kAlto[c - 0x80] : u'?';
        Utf8(out, c);
    }
    return out;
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

bool Lee(const std::string& path, std::string& out) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return false;
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.append(buf, n);
    return !std::ferror(f.get());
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

}  // namespace

MELVIX_EXPORT int32_t BuscaCurps(char* path, MelvixTabla** tabla) {
    (void)tabla;
    if (!path) return MELVIX_SIN_ARCHIVO;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(DesdeAnsi(path).c_str(), "rb"), &std::fclose);
    return f ? MELVIX_FIRMADO : MELVIX_SIN_ARCHIVO;
}

MELVIX_EXPORT int32_t GeneraFirmaDigital(char* path, MelvixTabla** tabla) {
    const MelvixFirmante* firmantes = Firmantes(tabla);
    if (!firmantes) return MELVIX_TABLA;

    Secreto der;
    if (!Lee(Campo(firmantes[0].ArchivoLlave), der.valor)) return MELVIX_SIN_LLAVE;
    EVP_PKEY* llave = nullptr;
    {
        Secreto contrasena{Campo(firmantes[0].Contrasena)};
        const int32_t answer = Llave(der.valor, contrasena, &llave);
        if (answer != MELVIX_FIRMADO) return answer;
    }
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> propia(llave, &EVP_PKEY_free);

    if (!path) return MELVIX_SIN_ARCHIVO;
    const std::string archivo = DesdeAnsi(path);
    std::string datos;
    if (!Lee(archivo, datos)) return MELVIX_SIN_ARCHIVO;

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

    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(archivo.c_str(), "ab"), &std::fclose);
    if (!f || std::fwrite(linea.data(), 1, linea.size(), f.get()) != linea.size()) return MELVIX_SIN_ARCHIVO;
    if (std::fclose(f.release()) != 0) return MELVIX_SIN_ARCHIVO;
    return MELVIX_FIRMADO;
}
