#pragma once
// The folder ENVIO beside the programs and the files that the program writes
// there: the information file <patente>.txt, the copies of the requirement
// files of the mandataries of types 1 and 3 (under their own file names), and
// Borra.txt, the hand-off to the cleaner. Every other file there is the
// user's.
#include <QString>

namespace plat {
class Fila;
}

namespace Envio {

// ENVIO under the program's folder.
QString Carpeta();
// The agent's information file, ENVIO/<patente>.txt.
QString Informacion(const QString& patente);

// Whether the mandatary of a row gets his requirement file copied beside the
// information file: mandate types 1 and 3. `mandato` is the position of the
// mandate type in the row.
bool LlevaCopia(const plat::Fila& fila, int mandato);

// Before anything is written: each requirement copy must have a name of its
// own in ENVIO. Two copies from different files under one name, or a copy
// under the name of the information file or of Borra.txt, would replace one
// another and one requirement would be lost (58); a requirement that is the
// program's own database, by any path or link, or a file inside ENVIO is no
// requirement to send (75). Throws plat::Error naming the files. The same
// file named by two mandataries is one copy.
void CompruebaCopias(const QString& patente);

// Removes the temporary files that writes cut short left in ENVIO, of the
// files the program writes there and of no other: this agent's information
// file, Borra.txt and the copy of any stored requirement file (a run cut short
// may have been copying any of them, whatever the mandatary's type now).
void BorraTemporales(const QString& patente);

// Hands the agent's information file to the cleaner: Borra.txt names it,
// written whole under a temporary name and put in place, so that whatever
// held that name (a link, a FIFO) is replaced, never written through or
// waited on. Throws plat::Error.
void EscribeBorra(const QString& patente);

}  // namespace Envio
