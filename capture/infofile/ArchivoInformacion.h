#pragma once
// The information file for the customs authority: a header, the version line,
// one record per row of the nine data tables (the history block only when a
// mandatary of mandate type 2 is stored), fillers for some empty tables and
// the closing record; Windows-1252 text, CR LF line ends, "|" between fields.
#include <QString>
#include <functional>

namespace plat {
class ArchivoSalida;
class Fila;
}  // namespace plat

namespace ArchivoInformacion {

// Positions in a row of Mandatarios: the mandate type and the requirement
// file.
constexpr int kMandato = 5;
constexpr int kRequerimiento = 6;

// Writes the file into `archivo` from every row of the tables of gBaseDatos,
// with `patente` in the patente fields. `trasMandatario` runs right after the
// record of each mandatary (the copy of his requirement file). `hayHistorico`
// answers 1 when the history block is to be written. The caller finishes
// the file (plat::ArchivoSalida::Termina, Close); a failure is thrown as
// plat::Error.
void Escribe(plat::ArchivoSalida& archivo, const QString& patente,
             const std::function<void(const plat::Fila&)>& trasMandatario, const std::function<int()>& hayHistorico);

}  // namespace ArchivoInformacion
