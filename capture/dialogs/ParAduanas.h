#pragma once
// The customs-office pair of the small dialogs: the number list and the name
// list, both visible, filled together and kept at the same position.
#include "platform/Controls.h"

#include <QObject>

namespace ParAduanas {

// Fills both lists from "select * from aduanas order by aduana": the number
// with its leading blank, the name beside it; neither list keeps a selection.
// A failure of the engine is shown, and the lists stay as far as they came.
void Llena(plat::ComboBox* cmbNoAduana, plat::ComboBox* cmbAduana);

// Each list's selection event gives the other list the same position.
void Enlaza(QObject* owner, plat::ComboBox* cmbNoAduana, plat::ComboBox* cmbAduana);

}  // namespace ParAduanas
