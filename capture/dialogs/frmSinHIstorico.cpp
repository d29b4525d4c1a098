/*
 * A confirmation dialog whose message the opener writes into lblAsustador. The constructor builds
 * the framed, word-wrapped label and two centred buttons, sized in twips. Aceptar reads the
 * globals gTipoSinHist and gCURPSinHist and, in one transaction, records the statement and deletes
 * the matching history rows. For the agent it then updates the main window's lblHistAA. Cancelar
 * only closes.
 */
#include "frmSinHIstorico.h"

#include "capture/Comun.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"
#include "platform/Controls.h"
#include "platform/Db.h"
#include "platform/Ui.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

frmSinHIstorico::frmSinHIstorico(frmMain* main) : plat::Dialogo(main), main_(main) {
    setObjectName(QStringLiteral("frmSinHIstorico"));
    setWindowTitle(QStringLiteral("Sin Historico"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    lblAsustador = new QLabel(Frame1);
    lblAsustador->setObjectName(QStringLiteral("lblAsustador"));
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSize(12);
    lblAsustador->setFont(f);
    lblAsustador->setWordWrap(true);
    lblAsustador->setMinimumSize(plat::Twips(3495), plat::TwipsAlto(1215));
    (new QVBoxLayout(Frame1))->addWidget(lblAsustador);

    cmdAceptar = comun::Boton(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"), this);
    cmdCancelar = comun::Boton(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    botones->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the message frame all the extra height when the window grows.
    layout->addWidget(Frame1, 1);
    layout->addLayout(botones);
    setTabOrder(cmdAceptar, cmdCancelar);
    resize(plat::Twips(4680), plat::TwipsAlto(2880));

    connect(cmdAceptar, &QPushButton::clicked, this, &frmSinHIstorico::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmSinHIstorico::cmdCancelar_Click);
    SetCancelar(cmdCancelar);
}

// The statement and the deletions it brings run together: a failure leaves
// the history as it was, and the dialog open to try again.
void frmSinHIstorico::cmdAceptar_Click() {
    // Any value other than "AA" takes the mandatary branch.
    const bool agente = gTipoSinHist == QLatin1String("AA");
    try {
        plat::Transaccion t(gBaseDatos);
        if (agente) {
            // There is no where clause, so every row of AA is flagged and all agent periods and
            // history rows are deleted.
            gBaseDatos.Execute(QStringLiteral("update AA set SinHIstorico=1"));
            gBaseDatos.Execute(QStringLiteral("delete from Periodos_H_AA "));
            gBaseDatos.Execute(QStringLiteral("delete from Historico_AA "));
        } else {
            // Only the rows of gCURPSinHist are touched; other mandataries keep their periods.
            gBaseDatos.Execute(QStringLiteral("update Mandatarios set SinHistorico = 1 where CURP = ?"),
                               {gCURPSinHist});
            gBaseDatos.Execute(QStringLiteral("delete from Periodos_H_MM where CURP = ?"), {gCURPSinHist});
        }
        t.Commit();
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
        return;
    }
    // In the mandatary case nothing in the main window is updated here, and a null lblHistAA is
    // skipped.
    if (agente && main_->lblHistAA) main_->lblHistAA->setText(QStringLiteral("Sin Historico"));
    close();
}

void frmSinHIstorico::cmdCancelar_Click() { close(); }
