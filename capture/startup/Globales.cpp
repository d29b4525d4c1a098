/*
 * Defines the program-wide values declared in the header, all starting empty or zero, and resets
 * them together when start-up must be undone.
 */
#include "Globales.h"

plat::Database gBaseDatos;
plat::Recordset gRegistros;
plat::Candado gUnaCopia;
int gEstadoFirma = 0;
QString gPatente;
QString gModo;
QString gRespuesta;
QString gTipoSinHist;
QString gCURPSinHist;
QString gRespLlave;
QString gArchivoLlave;
QString gContrasena;
QString gMandatoAnterior;
QString gMandatoConforme;
QString gMandatoAutorizado;

void ReiniciaGlobales() {
    gRegistros = plat::Recordset();
    gBaseDatos.Close();
    gUnaCopia.Suelta();
    // The signing outcome and every shared text, including the key file name and password, go back
    // to their start values.
    gEstadoFirma = 0;
    for (QString* s : {&gPatente, &gModo, &gRespuesta, &gTipoSinHist, &gCURPSinHist, &gRespLlave,
                       &gArchivoLlave, &gContrasena, &gMandatoAnterior, &gMandatoConforme,
                       &gMandatoAutorizado})
        s->clear();
}
