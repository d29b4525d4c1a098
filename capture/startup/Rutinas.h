#pragma once
// Routines shared by the windows: field checks and the fillers of the state
// and municipality lists.
#include "capture/wizard/BloqueDomicilio.h"
#include "platform/Controls.h"

#include <QString>

namespace Rutinas {

// 1 when the number with which the text begins lies in 1 to 4000, else 0.
int Valida_Patente(const QString& texto);
// 1 when the RFC has at least 13 characters, does not begin with a number and
// carries a calendar date (yymmdd) at characters 5 to 10, else 0.
int Valida_RFC(const QString& texto);
// 1 when the CURP passes the RFC tests on its first ten characters, has "H" or
// "M" at character 11 and no number at 12 and 13, else 0.
int Valida_CURP(const QString& texto);
// Checks one address block; shows the first failure and moves the focus to
// its control. 1 when complete, else 0.
int Valida_Domicilio(const BloqueDomicilio& domicilio);

// Appends every state to a key list and a name list.
void Llena_EntFed(plat::ComboBox* cmbcveEntFed, plat::ComboBox* cmbEntFed);
// Empties both lists and fills them with the municipalities of a state; an
// empty key leaves them empty.
void Llena_MpioDeleg(plat::ComboBox* cmbNoMDeleg, plat::ComboBox* cmbMDeleg, const QString& cveEntFed);

}  // namespace Rutinas
