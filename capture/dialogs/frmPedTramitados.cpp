/*
 * Adds one processed declaration to the mandatary dialog that owns this one. The constructor
 * builds the office number and office name boxes, the declaration number and the date, ties the
 * two office boxes together and fills them. Aceptar checks the office against the owner's
 * fgAduanasAct grid and then checks the date. If both pass, it appends a row to the owner's
 * fgPedTramitados grid and closes; nothing reaches the database here. Cancelar only closes.
 */
#include "frmPedTramitados.h"

#include "ParAduanas.h"
#include "capture/Comun.h"
#include "capture/dialogs/frmApoderado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// apoderado_ is kept because Aceptar reads and writes two grids of that dialog, so the owner must
// stay alive while this one is open.
frmPedTramitados::frmPedTramitados(frmApoderado* apoderado) : plat::Dialogo(apoderado), apoderado_(apoderado) {
    setObjectName(QStringLiteral("frmPedTramitados"));
    setWindowTitle(QStringLiteral("Pedimento Tramitado"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cmbNoAduana = new plat::ComboBox(QStringLiteral("cmbNoAduana"), this);
    cmbNoAduana->setToolTip(QStringLiteral("No. de Aduana en la que laboró el Representante o Mandatario."));
    cmbNoAduana->setMinimumContentsLength(4);
    cmbAduana = new plat::ComboBox(QStringLiteral("cmbAduana"), this);
    cmbAduana->setToolTip(QStringLiteral("Aduana en la que laboró el Representante o Mandatario."));
    cmbAduana->setMinimumContentsLength(32);
    txtPedimento = comun::Caja(QStringLiteral("txtPedimento"), 10, this);
    comun::Mayusculas(txtPedimento);
    dtpFPed = new plat::DTPicker(QStringLiteral("dtpFPed"), this);
    dtpFPed->setToolTip(QStringLiteral("Fecha de final de labor en la Aduana."));
    cmdAceptar = comun::Boton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), this);
    cmdCancelar = comun::Boton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Aduana:"), this), 0, 0);
    g->addWidget(cmbNoAduana, 0, 1);
    g->addWidget(cmbAduana, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Pedimento:"), this), 1, 0);
    g->addWidget(txtPedimento, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha:"), this), 2, 0);
    g->addWidget(dtpFPed, 2, 1);
    // Only the name column stretches, so the number and declaration boxes keep their width.
    g->setColumnStretch(2, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(comun::Botonera({cmdAceptar, cmdCancelar}));
    // The declaration box comes last in the tab order, though it sits above the date in the grid.
    comun::OrdenTab({cmdAceptar, cmdCancelar, cmbNoAduana, cmbAduana, dtpFPed, txtPedimento});

    ParAduanas::Enlaza(this, cmbNoAduana, cmbAduana);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmPedTramitados::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::close);
    SetCancelar(cmdCancelar);

    // Load.
    ParAduanas::Llena(cmbNoAduana, cmbAduana);
    dtpFPed->SetValue(QDate::currentDate());
    // The window opens on the first control of its order.
    cmdAceptar->setFocus();
}

void frmPedTramitados::cmdAceptar_Click() {
    // With offices listed, the declaration's office must be one of them.
    const plat::FlexGrid* aduanas = apoderado_->fgAduanasAct;
    // Row 0 of the grid is its header. With only that row no office is listed, the loop is skipped
    // and any office passes.
    if (aduanas->Rows() > 1) {
        bool listada = false;
        for (int fila = 1; fila < aduanas->Rows() && !listada; ++fila)
            listada = aduanas->TextArray(fila * aduanas->Cols()) == cmbNoAduana->Text();
        if (!listada) {
            comun::Aviso(QStringLiteral("No existe la aduana del pedimento en la lista de aduanas que actuo"));
            return;
        }
    }
    // The day as the box shows it, or the user is told and goes back to it.
    if (!dtpFPed->Completa()) {
        comun::Falla(comun::kFechaIncompleta, dtpFPed);
        return;
    }
    // The new row holds the number, name, declaration and the date as plat::FormatoDMA writes it.
    // Each failed check returns before this, leaving the dialog open with its entries.
    apoderado_->fgPedTramitados->AddRow(QStringList{cmbNoAduana->Text(), cmbAduana->Text(), txtPedimento->text(),
                                                    plat::FormatoDMA(dtpFPed->Value())});
    close();
}
