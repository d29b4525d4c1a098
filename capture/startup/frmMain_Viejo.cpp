// Import of the previous product generation's export.
#include "capture/wizard/frmMain.h"

void frmMain::Viejo_KUPTOL() {}

QStringList frmMain::Conv_Insert(const QString&, int, int) { return {}; }
