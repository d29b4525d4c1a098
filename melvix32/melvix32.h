/* melvix32: digital signing of an information file with the agent's private
 * key. The caller hands the path of the file to sign (the bytes the file
 * system names it by, NUL ended, in a buffer the library may write into) and
 * the signer table through a one-dimensional array descriptor. Record 0 names
 * the signer's key file (an encrypted PKCS#8 private key in DER) and its
 * password.
 *
 * The key file is read only when it is a regular file of at most
 * MELVIX_LLAVE_MAXIMA bytes (an agent's key is a few KiB); it is opened
 * without blocking and never read when it is a device, a FIFO or a folder.
 * No exception leaves the library: every function answers. */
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

/* The largest key file read, in bytes. */
#define MELVIX_LLAVE_MAXIMA 65536

/* Answers of GeneraFirmaDigital. */
enum {
    MELVIX_FIRMADO = 0,        /* signed */
    MELVIX_SIN_ARCHIVO = 1,    /* there is no file to sign: missing, or not a regular file */
    MELVIX_SIN_LLAVE = 2,      /* the key file is missing, not a regular file of a key's size, or
                                  holds no encrypted private key */
    MELVIX_CONTRASENA = 3,     /* the password does not open the key */
    MELVIX_TABLA = 4,          /* the table is not a table of signers */
    MELVIX_SIN_FIRMA = 5       /* the file could not be read or the signed file could not be
                                  written (a full disk, a file-size limit, no memory): the file
                                  stays as it was, unsigned, and the signing may be tried again */
};

/* Looks over the file and the table before signing; answers 0 when the file
 * to sign exists as a regular file, 1 otherwise. Changes nothing. */
int32_t BuscaCurps(char* path, MelvixTabla** tabla);

/* Signs the file's bytes (SHA-256) with the key of record 0 and adds the
 * signature to the file as one more line: "FIRMA|" followed by the signature
 * in base64 (one line), CR LF. The signed file is written whole under a
 * temporary name beside it (".<name>.kuptol-" and six letters or digits) and
 * then put in its place, and the folder is synced, so that the file is
 * either signed or left exactly as it was. */
int32_t GeneraFirmaDigital(char* path, MelvixTabla** tabla);

#ifdef __cplusplus
}
#endif

#endif
