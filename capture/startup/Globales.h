#pragma once
// Program-wide values shared by the windows.
#include "platform/Candado.h"
#include "platform/Db.h"

#include <QString>

extern plat::Database gBaseDatos;     // the one connection, open for the whole run
extern plat::Recordset gRegistros;    // where every query's result lands
extern plat::Candado gUnaCopia;       // held while this copy runs on its folder
extern int gEstadoFirma;              // outcome of the last signing: 1 when it left its file unsigned
extern QString gPatente;              // the agent's patente as text
extern QString gModo;                 // "N" or "E" for the mandatary and representative dialogs
extern QString gRespuesta;            // "A" or "C" after the mandatary dialog
extern QString gTipoSinHist;          // "AA" or "MM"
extern QString gCURPSinHist;
extern QString gRespLlave;            // "A" or "C" after the key dialog
extern QString gArchivoLlave;
extern QString gContrasena;
extern QString gMandatoAnterior;      // Tipo_Mandato 1
extern QString gMandatoConforme;      // Tipo_Mandato 2
extern QString gMandatoAutorizado;    // Tipo_Mandato 3

inline const char* kMandatoAnterior = "Anterior 01/01/2001";
inline const char* kMandatoConforme = "Conforme 2.13.11 (Posterior 01/01/2001)";
inline const char* kMandatoAutorizado = "Con autorización de operar al 15/01/2004";

// Back to the values before start-up (closes the connection, lets the folder go).
void ReiniciaGlobales();
