/*
 * A small dialog that adds one customs office to the offices grid of the frmApoderado that opened
 * it. The constructor builds the paired lists and fills them at once; Aceptar refuses an office
 * whose number text is already in the grid's first column, otherwise appends number and name as a
 * new row and closes.
 */
#include "frmAduanaAct.h"

#include "ParAduanas.h"
#include "capture/Comun.h"
#include "capture/dialogs/frmApoderado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The mandatary dialog is both the parent and the owner of the grid that Aceptar writes to.
frmAduanaAct::frmAduanaAct(frmApoderado* apoderado) : plat::Dialogo(apoderado), apoderado_(apoderado) {
    setObjectName(QStringLiteral("frmAduanaAct"));
    setWindowTitle(QStringLiteral("Aduana donde Actuó"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cmbNoAduana = new plat::ComboBox(QStringLiteral("cmbNoAduana"), this);
    cmbNoAduana->setToolTip(QStringLiteral("No. de Aduana en la que actuó el Representante"));
    cmbNoAduana->setMinimumContentsLength(4);
    cmbAduana = new plat::ComboBox(QStringLiteral("cmbAduana"), this);
    cmbAduana->setToolTip(QStringLiteral("Aduana en la que actuó el Representante"));
    cmbAduana->setMinimumContentsLength(32);
    cmdAceptar = comun::Boton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), this);
    cmdCancelar = comun::Boton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);

    auto* aduana = new QHBoxLayout;
    aduana->addWidget(new QLabel(QStringLiteral("Aduana:"), this));
    aduana->addWidget(cmbNoAduana);
    aduana->addWidget(cmbAduana, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(aduana);
    v->addLayout(comun::Botonera({cmdAceptar, cmdCancelar}));
    // Aceptar comes first in the keyboard order, ahead of the lists.
    comun::OrdenTab({cmdAceptar, cmdCancelar, cmbNoAduana, cmbAduana});

    ParAduanas::Enlaza(this, cmbNoAduana, cmbAduana);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmAduanaAct::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::close);
    SetCancelar(cmdCancelar);

    // Load.
    ParAduanas::Llena(cmbNoAduana, cmbAduana);
    // The window opens on the first control of its order.
    cmdAceptar->setFocus();
}

void frmAduanaAct::cmdAceptar_Click() {
    plat::FlexGrid* fg = apoderado_->fgAduanasAct;
    for (int fila = 1; fila < fg->Rows(); ++fila) {
        // TextArray counts cells row by row, so fila * Cols() is column 0 of that row: with 2
        // columns, row 3 is cell 6. The match is on the number text exactly as the list shows it.
        if (fg->TextArray(fila * fg->Cols()) == cmbNoAduana->Text()) {
            comun::Aviso(QStringLiteral("Ya existe la aduana en la lista de aduanas que actuo"));
            return;
        }
    }
    // The new row holds the number and name texts in that order; the dialog closes only after
    // adding.
    fg->AddRow({cmbNoAduana->Text(), cmbAduana->Text()});
    close();
}
