#pragma once
// The binding to the signing library melvix32: the signer table it reads and
// writes, its two functions, and Firma_archivo, which hands it the finished
// information file and tells the user its answer.
#include <QString>
#include <cstdint>
#include <functional>

namespace FirmaLib {

// One signer: three fixed-width fields of UTF-16 code units, back to back.
struct Firmante {
    char16_t Curp[19];
    char16_t ArchivoLlave[256];
    char16_t Contrasena[256];
};
static_assert(sizeof(Firmante) == 1062, "a signer record is 1062 bytes");

// The one-dimensional array descriptor through which the library reaches the
// table: dimensions, features, element size, locks, the data and, for the one
// dimension, its count of elements and lower bound.
struct Limite {
    uint32_t cElements;
    int32_t lLbound;
};
struct Descriptor {
    uint16_t cDims;
    uint16_t fFeatures;
    uint32_t cbElements;
    uint32_t cLocks;
    void* pvData;
    Limite rgsabound[1];
};

constexpr int kFirmantes = 5;

// The signer table of the run: NUL characters at start-up, never cleared
// between two signings.
Firmante* gFirmantes();

// The library's two functions: the file's path as the file system names it,
// in a buffer the library may write into, and the table through its
// descriptor.
using Funcion = int32_t (*)(char* path, Descriptor** table);

// The library's name as the loader looks it up: by default the bare file name,
// found beside the program. The tests point it at their own libraries by a
// path.
QString& Biblioteca();

// Forgets the loaded library and empties the table, as at start-up (tests).
void Reinicia();

// Before the information file is written: loads the library and finds both
// functions, so that a library that cannot be used stops the step while
// nothing has been written. The file the loader would load (the one beside
// the program, the path given, or the first of its name in the folders the
// loader searches for the program) is opened once, without waiting on it,
// looked at, and that very file is loaded: one that is no regular file (a
// FIFO, a device, a folder), that is empty or shorter than what it declares
// it loads, or that cannot be opened cannot be loaded (48), nor can one the
// loader refuses (48, with the loader's reason); a missing function is 453,
// and the library is let go, so that one mended on disk is loaded at the next
// try. Throws the standard failure.
void Prepara();

// What becomes of the file handed to the library, once it has answered.
enum class Destino {
    Firmado,    // signed: it takes the place of the information file
    SinFirma,   // written but not signed (a refusal, a failure): it takes
                // the place of the information file, unsigned, and the exit
                // hands it to the cleaner
    Ninguno,    // nothing signed and nothing told: it goes, and the
                // information file stays as it was
};

// Hands `Archivo`, the information file written under its temporary name, to
// the library, then calls `coloca` with what becomes of it, and only then
// tells the user. The answer of GeneraFirmaDigital: 0 signed, 1 no file to
// sign, 2 no valid key file, 3 wrong password; any other leaves everything as
// it was. Shows the message of the answer and sets gEstadoFirma. A call that
// fails (the library throws, or answers 5: the file could not be signed, a
// full disk for one) leaves the file unsigned: the standard failure message
// says so, gEstadoFirma is set to 1 as a refusal does (the exit hands the
// file to the cleaner) and the answer is false, so that the step may be
// tried again. `coloca` throws plat::Error when it cannot put the file in
// place: the failure is shown, gEstadoFirma keeps its value and the answer is
// false. A library not prepared is loaded here, and one that cannot be
// loaded is such a failure.
bool Firma_archivo(QString& Archivo, QString& ArchivoLlave, QString& Contrasena,
                   const std::function<void(Destino)>& coloca);

}  // namespace FirmaLib
