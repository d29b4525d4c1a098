// The paired lists of the main window (a hidden key list follows its name
// list) and the filter that turns typed letters into upper case.
#include "capture/Comun.h"
#include "capture/wizard/frmMain.h"

#include <utility>

namespace {
// The key list takes the name list's position, none included.
void Copia(const plat::ComboBox* nombres, plat::ComboBox* claves) { claves->SetListIndex(nombres->ListIndex()); }
}  // namespace

QList<BloqueDomicilio*> frmMain::Editables() const {
    QList<BloqueDomicilio*> out;
    for (BloqueDomicilio* b : {Fiscal, OirR, V0, V1, V2, V3})
        if (b) out << b;
    return out;
}

QList<plat::TextBox*> frmMain::CajasMayusculas() const {
    QList<plat::TextBox*> out;
    for (plat::TextBox* t : {txtPatente, txtAANombre, txtAAApPat, txtAAApMat, txtAARFC, txtAACURP, txtNoAduanasAut})
        if (t) out << t;
    for (const BloqueDomicilio* b : Editables()) out << b->Textos();
    return out;
}

void frmMain::ConectaListas() {
    const std::pair<plat::ComboBox*, plat::ComboBox*> aduanas[] = {
        {cmbAAAduanaA, cmbAANoAduanaA}, {cmbAduana1, cmbNoAduana1}, {cmbAduana2, cmbNoAduana2}, {cmbAduana3, cmbNoAduana3}};
    for (const auto& [nombres, claves] : aduanas) {
        if (!nombres) continue;
        connect(nombres, &plat::ComboBox::Click, this, [nombres = nombres, claves = claves] { Copia(nombres, claves); });
    }
    for (BloqueDomicilio* b : Editables()) b->EnlazaListas();
    for (plat::TextBox* t : CajasMayusculas()) comun::Mayusculas(t);
}
