#include "frmMain.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
frmMain* gInstancia = nullptr;

QGroupBox* Marco(const QString& name, const QString& caption, QWidget* parent) {
    auto* fr = new QGroupBox(caption, parent);
    fr->setObjectName(name);
    QFont f = fr->font();
    f.setPointSizeF(13.5);
    fr->setFont(f);
    return fr;
}

QPushButton* Boton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
}  // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent) {
    gInstancia = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8(TituloPrincipal()));
    Arma();
}

frmMain::~frmMain() {
    if (gInstancia == this) gInstancia = nullptr;
}

frmMain* frmMain::Instancia() { return gInstancia; }

void frmMain::Arma() {
    auto* layout = new QVBoxLayout(this);
    frAA = Marco(QStringLiteral("frAA"), QStringLiteral("Datos del Agente Aduanal"), this);
    frDirValidAA = Marco(QStringLiteral("frDirValidAA"),
                         QStringLiteral("Domicilios donde Transmitan para Validación Pedimentos en las Aduanas Adicionales"),
                         this);
    frApoderado = Marco(QStringLiteral("frApoderado"), QStringLiteral("Datos del Representante o Mandatario"), this);
    frAA21311 = Marco(QStringLiteral("frAA21311"), QStringLiteral("Historico Agente Aduanal"), this);
    frMandatarios = Marco(QStringLiteral("frMandatarios"), QStringLiteral("Historico Mandatario"), this);
    for (QGroupBox* fr : {frAA, frDirValidAA, frApoderado, frAA21311, frMandatarios}) layout->addWidget(fr, 1);
    frDirValidAA->setVisible(false);

    auto* paso1 = new QVBoxLayout(frAA);
    if (!kEdicion30) {
        txtNoAduanasAut = new plat::TextBox(QStringLiteral("txtNoAduanasAut"), frAA);
        txtNoAduanasAut->setMaxLength(1);
        paso1->addWidget(txtNoAduanasAut);
    }

    auto* botones = new QHBoxLayout;
    cmdDudas = Boton(QStringLiteral("cmdDudas"), QStringLiteral("Dudas o Comentarios"), this);
    cmdAtras = Boton(QStringLiteral("cmdAtras"), QStringLiteral("< Atrás"), this);
    cmdSiguiente = Boton(QStringLiteral("cmdSiguiente"), QStringLiteral("Siguiente >"), this);
    cmdSalir = Boton(QStringLiteral("cmdSalir"), QStringLiteral("Salir"), this);
    botones->addWidget(cmdDudas);
    botones->addStretch(1);
    botones->addWidget(cmdAtras);
    botones->addWidget(cmdSiguiente);
    botones->addWidget(cmdSalir);
    layout->addLayout(botones);
    if (kEdicion30) cmdDudas->setVisible(false);

    connect(cmdSalir, &QPushButton::clicked, this, &frmMain::cmdSalir_Click);
}

void frmMain::Inicializa_0() {
    frApoderado->setVisible(false);
    Paso = 1;
    frAA->setVisible(true);
    frDirValidAA->setVisible(false);
    frApoderado->setVisible(false);
    frAA21311->setVisible(false);
    frMandatarios->setVisible(false);
    cmdAtras->setEnabled(false);
    cmdSiguiente->setEnabled(true);
}

void frmMain::Inicializa_Combos() {}

void frmMain::cmdDudas_Click() {}
