// The grids of mandataries and histories: their fill comes with those steps.
#include "capture/wizard/frmMain.h"

void frmMain::Llena_Hist_Mandatarios() {}

void frmMain::Llena_Hist_AA() {}
