#pragma once
// One past representative of the agent, new or edited (gModo "N" or "E"):
// his names, CURP and RFC, and the periods he worked with the agent. His key
// is his CURP, or his RFC when he has none; Aceptar replaces his stored rows
// whole, periods included.
#include "platform/Controls.h"
#include "platform/Dialogo.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

class frmMain;

class frmAgentes_Aduanales : public plat::Dialogo {
    Q_OBJECT
public:
    explicit frmAgentes_Aduanales(frmMain* main);

    // Appends the stored periods of a key, read from the table of periods
    // named, to fgAA_Periodos.
    void Inicializa_gr2(const QString& curp, const QString& Tabla);

    plat::TextBox* txtNombre = nullptr;
    plat::TextBox* txtApPaterno = nullptr;
    plat::TextBox* txtApMaterno = nullptr;
    plat::TextBox* txtCURP = nullptr;
    plat::TextBox* txtRFC = nullptr;
    QGroupBox* Frame1 = nullptr;
    plat::FlexGrid* fgAA_Periodos = nullptr;
    QPushButton* cmdBorrar = nullptr;
    QPushButton* cmdNuevo = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

private:
    void Form_Load();
    void fgAA_Periodos_Click();
    void cmdBorrar_Click();
    void cmdNuevo_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    // Shows a message of this dialog (no icon, "Mensaje"); moves the focus
    // to the control at fault when there is one.
    void Falla(const QString& mensaje, QWidget* control = nullptr);

    frmMain* main_;
    // In edit mode, the key under which the representative is stored.
    QString claveAnterior_;
};
