#pragma once
// The information file for the customs authority: a header, the version line,
// one record per row of the nine data tables (the history block only when a
// mandatary of mandate type 2 is stored), fillers for some empty tables and
// the closing record; Windows-1252 text, CR LF line ends, "|" between fields.
#include <QString>
#include <functional>

namespace ArchivoInformacion {

// Writes the file at `ruta` from every row of the tables of gBaseDatos, with
// `patente` in the patente fields. Right after the record of a mandatary of
// mandate type 1 or 3 his requirement file is copied into `envio`.
// `hayHistorico` answers 1 when the history block is to be written. The file
// is put in place only when it is complete: a failure (thrown as plat::Error)
// leaves an earlier file of that name as it was.
void Escribe(const QString& ruta, const QString& patente, const QString& envio,
             const std::function<int()>& hayHistorico);

}  // namespace ArchivoInformacion
