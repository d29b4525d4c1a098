/*
 * Fills the customs-office number and name lists from one catalogue query and keeps their
 * positions paired. Both functions work on lists a dialog owns, and Llena reads through the shared
 * gRegistros recordset.
 */
#include "ParAduanas.h"

#include "capture/startup/Globales.h"
#include "platform/Conversion.h"
#include "platform/Ui.h"

namespace ParAduanas {

void Llena(plat::ComboBox* cmbNoAduana, plat::ComboBox* cmbAduana) {
    try {
        // gRegistros is shared, so whatever recordset it held before is replaced here.
        gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from aduanas order by aduana"));
        gRegistros.MoveFirst();
        for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
            // Both lists get one entry per catalogue row, so the same index names the same office
            // in each list.
            cmbNoAduana->AddItem(plat::Str(gRegistros.Fields(0).toLongLong()));
            cmbAduana->AddItem(gRegistros.Fields(1).toString());
        }
        gRegistros.Close();
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
    }
}

void Enlaza(QObject* owner, plat::ComboBox* cmbNoAduana, plat::ComboBox* cmbAduana) {
    QObject::connect(cmbNoAduana, &plat::ComboBox::Click, owner,
                     [=] { cmbAduana->SetListIndex(cmbNoAduana->ListIndex()); });
    QObject::connect(cmbAduana, &plat::ComboBox::Click, owner,
                     [=] { cmbNoAduana->SetListIndex(cmbAduana->ListIndex()); });
}

}  // namespace ParAduanas
