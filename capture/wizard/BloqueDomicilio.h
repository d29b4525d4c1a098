#pragma once
// One address on a window: street, exterior and interior number,
// neighbourhood, postal code, telephone, fax, and the paired lists of state
// and municipality. The routines that fill, clear and check an address take
// the block as one value.
#include "platform/Controls.h"

#include <QGroupBox>

// The names of a block's eleven controls, in the block's order.
struct NombresDomicilio {
    QString Calle, NoExt, NoInt, Colonia, CP, Telefono, Fax;
    QString CveEntFed, EntFed, NoMDeleg, MDeleg;

    // The usual pattern: txt<prefix>Calle ... cmb<prefix>CveEntFed ...
    static NombresDomicilio De(const QString& prefix);
};

class BloqueDomicilio : public QGroupBox {
    Q_OBJECT
public:
    // editable: the boxes take input and carry their maximum lengths; a
    // display-only block has every box and both name lists disabled.
    BloqueDomicilio(const QString& frameName, const QString& caption, const NombresDomicilio& names,
                    bool editable, QWidget* parent = nullptr);

    plat::TextBox* txtCalle;
    plat::TextBox* txtNoExt;
    plat::TextBox* txtNoInt;
    plat::TextBox* txtColonia;
    plat::TextBox* txtCP;
    plat::TextBox* txtTelefono;
    plat::TextBox* txtFax;
    plat::ComboBox* cmbcveEntFed;   // hidden key list of the states
    plat::ComboBox* cmbEntFed;      // state names
    plat::ComboBox* cmbNoMDeleg;    // hidden key list of the municipalities
    plat::ComboBox* cmbMDeleg;      // municipality names

    // The seven text boxes, street to fax.
    QList<plat::TextBox*> Textos() const;
    // The controls that take the focus, in tab order: street, exterior and
    // interior number, neighbourhood, state, municipality, postal code,
    // telephone, fax.
    QList<QWidget*> OrdenTab() const;
    // The first and last control in tab order, to chain blocks.
    QWidget* Primero() const { return txtCalle; }
    QWidget* Ultimo() const { return txtFax; }

    // The selection handlers of an editable block: the key lists follow their
    // name lists, and a new state empties the municipalities and offers those
    // of that state, none chosen. A failure of the refill is shown; the state
    // stays.
    void EnlazaListas();
};
