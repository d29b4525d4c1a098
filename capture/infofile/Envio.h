#pragma once
// The folder ENVIO beside the programs and the files that the program writes
// there: the information file <patente>.txt, the copies of the requirement
// files of the mandataries of types 1 and 3 (under their own file names), and
// Borra.txt, the hand-off to the cleaner. Every other file there is the
// user's.
#include "platform/Sistema.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

namespace plat {
class Fila;
}

namespace Envio {

// ENVIO under the program's folder.
QString Carpeta();
// The agent's information file, ENVIO/<patente>.txt.
QString Informacion(const QString& patente);
// The name of a requirement file's copy in ENVIO: its own file name.
QString NombreCopia(const QString& requerimiento);

// Whether the mandatary of a row gets his requirement file copied beside the
// information file: mandate types 1 and 3. `mandato` is the position of the
// mandate type in the row.
bool LlevaCopia(const plat::Fila& fila, int mandato);

// The requirement files that go beside the information file, opened and
// checked before anything is written, and copied later from what was opened:
// a file replaced or linked elsewhere in between is not what is copied.
class Copias {
public:
    // Opens the requirement file of every mandatary of type 1 or 3, once and
    // without waiting, and checks what it opened. Each copy must have a name
    // of its own in ENVIO: two copies from different files under one name
    // (case aside, as a file system that folds case sees them), or a copy
    // under the name of the information file or of Borra.txt, would replace
    // one another and one requirement would be lost (58). A requirement that
    // is the program's own database, by any path or link, or a file inside
    // ENVIO is no requirement to send (75). A file that is missing, no
    // regular file or cannot be read is named with its mandatary (53, 75,
    // 70). Throws plat::Error naming the files. The same file named by two
    // mandataries is one copy.
    explicit Copias(const QString& patente);

    // Copies the requirement file that a mandatary's row names into ENVIO,
    // from what was opened, when his mandate type asks for it and no copy of
    // that file was made yet; an earlier copy of that name is replaced and
    // keeps its permissions. `mandato` and `requerimiento` are the positions
    // of those columns in the row. Throws plat::Error.
    void Copia(const plat::Fila& fila, int mandato, int requerimiento);

private:
    std::vector<plat::Fuente> fuentes_;
    QHash<QString, int> porRuta_;   // a stored path and the file it opened
    QSet<int> copiadas_;
};

// Removes the temporary files that writes cut short left in ENVIO, of the
// files the program writes there and of no other: this agent's information
// file, Borra.txt and the copy of any stored requirement file (a run cut short
// may have been copying any of them, whatever the mandatary's type now).
void BorraTemporales(const QString& patente);

// Hands the agent's information file to the cleaner: Borra.txt names it,
// written whole under a temporary name and put in place, so that whatever
// held that name (a link, a FIFO) is replaced, never written through or
// waited on. Throws plat::Error; a folder of that name is told as such.
void EscribeBorra(const QString& patente);

}  // namespace Envio
