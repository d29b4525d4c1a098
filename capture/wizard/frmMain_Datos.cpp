// Loading the stored agent, and filling and clearing address blocks.
#include "capture/wizard/frmMain.h"

void frmMain::Inicializa_datos() {}

void frmMain::Llena_Domicilio(const BloqueDomicilio&, const QString&, const QString&) {}

void frmMain::Llena_Domicilio_M(const BloqueDomicilio&, const QString&, const QString&, const QString&) {}

void frmMain::Limpia_Domicilio_M(const BloqueDomicilio&) {}
