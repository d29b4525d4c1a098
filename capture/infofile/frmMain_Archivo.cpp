// The information file.
#include "capture/wizard/frmMain.h"

int frmMain::Genera_archivo() { return 0; }
