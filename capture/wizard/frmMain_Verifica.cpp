// The checks of each step.
#include "capture/wizard/frmMain.h"

int frmMain::Valida_AA() { return 0; }
int frmMain::Regla_2_13_11() { return 0; }
int frmMain::Verifica_Datos_p2() { return 0; }
int frmMain::Verifica_Datos_p3() { return 0; }
int frmMain::Verifica_Datos_p4() { return 0; }
int frmMain::Verifica_Datos_AADirV() { return 0; }
