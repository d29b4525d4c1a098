/* melvix32: digital signing of an information file with the agent's private
 * key. The caller hands the path of the file to sign (Windows-1252, NUL
 * ended, in a buffer the library may write into) and the signer table through
 * a one-dimensional array descriptor. Record 0 names the signer's key file
 * (an encrypted PKCS#8 private key in DER) and its password. */
#ifndef MELVIX32_H
#define MELVIX32_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One signer: three fixed-width fields of UTF-16 code units. A value is
 * followed by one NUL and padded with blanks; a value as long as its field
 * has no NUL. */
typedef struct {
    uint16_t Curp[19];
    uint16_t ArchivoLlave[256];
    uint16_t Contrasena[256];
} MelvixFirmante;

typedef struct {
    uint32_t cElements;
    int32_t lLbound;
} MelvixLimite;

/* The array descriptor: one dimension, element size 1062 bytes. */
typedef struct {
    uint16_t cDims;
    uint16_t fFeatures;
    uint32_t cbElements;
    uint32_t cLocks;
    void* pvData;
    MelvixLimite rgsabound[1];
} MelvixTabla;

/* Answers of GeneraFirmaDigital. */
enum {
    MELVIX_FIRMADO = 0,        /* signed */
    MELVIX_SIN_ARCHIVO = 1,    /* the file to sign cannot be read or written */
    MELVIX_SIN_LLAVE = 2,      /* the key file is missing or holds no encrypted private key */
    MELVIX_CONTRASENA = 3,     /* the password does not open the key */
    MELVIX_TABLA = 4           /* the table is not a table of signers */
};

/* Looks over the file and the table before signing; answers 0 when the file
 * to sign exists, 1 otherwise. Changes nothing. */
int32_t BuscaCurps(char* path, MelvixTabla** tabla);

/* Signs the file's bytes (SHA-256) with the key of record 0 and appends the
 * signature to the file as one more line: "FIRMA|" followed by the signature
 * in base64 (one line), CR LF. */
int32_t GeneraFirmaDigital(char* path, MelvixTabla** tabla);

#ifdef __cplusplus
}
#endif

#endif
