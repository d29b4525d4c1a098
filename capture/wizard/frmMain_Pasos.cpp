// The wizard's step machine.
#include "capture/wizard/frmMain.h"

void frmMain::cmdSiguiente_Click() {}

void frmMain::cmdAtras_Click() {}
