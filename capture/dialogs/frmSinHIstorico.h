#pragma once
// The statement of no history, for the agent ("AA") or for one mandatary
// ("MM"): its opener writes the statement into lblAsustador and sets
// gTipoSinHist (and gCURPSinHist for a mandatary); Aceptar records it and
// deletes the history it contradicts.
#include "platform/Dialogo.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

class frmMain;

class frmSinHIstorico : public plat::Dialogo {
    Q_OBJECT
public:
    explicit frmSinHIstorico(frmMain* main);

    QFrame* Frame1 = nullptr;
    QLabel* lblAsustador = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    frmMain* main_;
};
