/*
 * Builds a group box holding one address as seven text boxes and four combo boxes, each named from
 * a NombresDomicilio so that other code can find them by object name. The constructor creates the
 * controls, hides the two key lists, and then either sets maximum lengths or disables the visible
 * controls, depending on editable. It then lays everything out on a grid and registers the block's
 * tab order. Textos and OrdenTab return the controls in fixed orders, and the constructor's length
 * table depends on the order Textos gives. EnlazaListas is called separately, and only after that
 * call do state and municipality choices move their hidden key lists and refill the
 * municipalities.
 */
#include "BloqueDomicilio.h"

#include "capture/Comun.h"
#include "capture/startup/Rutinas.h"
#include "platform/Ui.h"

#include <QGridLayout>
#include <QLabel>

// Each name is the control prefix, then p, then the field. For p = "Fiscal" the street box is
// "txtFiscalCalle" and the state list is "cmbFiscalEntFed". The braces fill the struct's fields in
// their declared order, so reordering a field would give controls the wrong names.
NombresDomicilio NombresDomicilio::De(const QString& p) {
    return {QStringLiteral("txt%1Calle").arg(p),     QStringLiteral("txt%1NoExt").arg(p),
            QStringLiteral("txt%1NoInt").arg(p),     QStringLiteral("txt%1Colonia").arg(p),
            QStringLiteral("txt%1CP").arg(p),        QStringLiteral("txt%1Telefono").arg(p),
            QStringLiteral("txt%1Fax").arg(p),       QStringLiteral("cmb%1CveEntFed").arg(p),
            QStringLiteral("cmb%1EntFed").arg(p),    QStringLiteral("cmb%1NoMDeleg").arg(p),
            QStringLiteral("cmb%1MDeleg").arg(p)};
}

BloqueDomicilio::BloqueDomicilio(const QString& frameName, const QString& caption, const NombresDomicilio& n,
                                 bool editable, QWidget* parent)
    : QGroupBox(caption, parent) {
    setObjectName(frameName);
    txtCalle = new plat::TextBox(n.Calle, this);
    txtNoExt = new plat::TextBox(n.NoExt, this);
    txtNoInt = new plat::TextBox(n.NoInt, this);
    txtColonia = new plat::TextBox(n.Colonia, this);
    txtCP = new plat::TextBox(n.CP, this);
    txtTelefono = new plat::TextBox(n.Telefono, this);
    txtFax = new plat::TextBox(n.Fax, this);
    cmbcveEntFed = new plat::ComboBox(n.CveEntFed, this);
    cmbEntFed = new plat::ComboBox(n.EntFed, this);
    cmbNoMDeleg = new plat::ComboBox(n.NoMDeleg, this);
    cmbMDeleg = new plat::ComboBox(n.MDeleg, this);
    // The key lists never show. EnlazaListas moves each one to the index chosen in its visible
    // name list.
    cmbcveEntFed->setVisible(false);
    cmbNoMDeleg->setVisible(false);

    // A telephone and a fax number show whole, also in a display-only block.
    constexpr int kLargoTelefono = 25;
    for (plat::TextBox* t : {txtTelefono, txtFax}) t->MuestraEntero(QString(kLargoTelefono, u'0'));
    if (editable) {
        // These lengths pair with Textos() by position: street 100, exterior and interior number
        // 10 each, neighbourhood 100, postal code 5, telephone and fax 25. The array holds exactly
        // seven entries, one for each box Textos returns.
        const int max[] = {100, 10, 10, 100, 5, kLargoTelefono, kLargoTelefono};
        int i = 0;
        for (plat::TextBox* t : Textos()) t->setMaxLength(max[i++]);
    } else {
        // The hidden key lists are left untouched. They take no input either way.
        for (plat::TextBox* t : Textos()) t->setEnabled(false);
        cmbEntFed->setEnabled(false);
        cmbMDeleg->setEnabled(false);
    }

    auto* g = new QGridLayout(this);
    auto etiqueta = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    // The lists of names and the long boxes take a row each across the
    // block; the telephone and the fax, which show their numbers whole, stand
    // one under the other, so that two blocks fit side by side.
    g->addWidget(etiqueta("Calle:"), 0, 0);
    g->addWidget(txtCalle, 0, 1, 1, 3);
    g->addWidget(etiqueta("Num. Ext:"), 1, 0);
    g->addWidget(txtNoExt, 1, 1);
    g->addWidget(etiqueta("Num. Int:"), 1, 2);
    g->addWidget(txtNoInt, 1, 3);
    g->addWidget(etiqueta("Colonia:"), 2, 0);
    g->addWidget(txtColonia, 2, 1, 1, 3);
    g->addWidget(etiqueta("Entidad Fed:"), 3, 0);
    g->addWidget(cmbEntFed, 3, 1, 1, 3);
    g->addWidget(etiqueta("Mpio. o Deleg:"), 4, 0);
    g->addWidget(cmbMDeleg, 4, 1, 1, 3);
    g->addWidget(etiqueta("C.P.:"), 5, 0);
    g->addWidget(txtCP, 5, 1);
    g->addWidget(etiqueta("Teléfono:"), 5, 2);
    g->addWidget(txtTelefono, 5, 3);
    g->addWidget(etiqueta("Fax:"), 6, 2);
    g->addWidget(txtFax, 6, 3);
    // Column 1 holds the short boxes and column 3 holds the telephone and fax, so column 3 gets
    // twice as much of the spare width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 2);

    // This registers the block's own order. frmMain::OrdenTab later builds a window-wide order
    // that takes in this same list.
    comun::OrdenTab(OrdenTab());
}

// The two hidden key lists are left out.
QList<QWidget*> BloqueDomicilio::OrdenTab() const {
    return {txtCalle, txtNoExt, txtNoInt, txtColonia, cmbEntFed, cmbMDeleg, txtCP, txtTelefono, txtFax};
}

QList<plat::TextBox*> BloqueDomicilio::Textos() const {
    return {txtCalle, txtNoExt, txtNoInt, txtColonia, txtCP, txtTelefono, txtFax};
}

// Each call connects the handlers again. Calling it twice would run each handler twice per choice.
void BloqueDomicilio::EnlazaListas() {
    connect(cmbEntFed, &plat::ComboBox::Click, this, [this] {
        // The key list must move before the refill, because the refill reads the chosen state's
        // key from cmbcveEntFed->Text().
        cmbcveEntFed->SetListIndex(cmbEntFed->ListIndex());
        try {
            // A plat::Error from the refill is caught here and shown, so it does not escape the
            // signal handler. The state chosen above remains selected.
            Rutinas::Llena_MpioDeleg(cmbNoMDeleg, cmbMDeleg, cmbcveEntFed->Text());
        } catch (const plat::Error& e) {
            plat::MuestraError(e);
        }
    });
    // A municipality choice only moves the hidden key list. Nothing is refilled.
    connect(cmbMDeleg, &plat::ComboBox::Click, this, [this] { cmbNoMDeleg->SetListIndex(cmbMDeleg->ListIndex()); });
}
