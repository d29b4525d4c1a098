/*
 * Builds the key dialog and turns its answer into the run's globals. Aceptar first checks that the
 * chosen key file belongs to the agent, then sets gRespLlave to "A" and stores the key path and
 * password. Cancelar sets "C" and clears both. Because txtLlave is disabled, the path reaches it
 * only through the file dialog opened by cmdBuscar.
 */
#include "frmKey.h"

#include "capture/Comun.h"
#include "capture/Edicion.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>

frmKey::frmKey(QWidget* parent) : plat::Dialogo(parent) {
    setObjectName(QStringLiteral("frmKey"));
    setWindowTitle(QStringLiteral("Datos de la Firma"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("Archivo llave:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtLlave = new plat::TextBox(QStringLiteral("txtLlave"), this);
    txtLlave->setEnabled(false);
    txtLlave->setMinimumWidth(plat::Twips(4800));
    cmdBuscar = comun::Boton(QStringLiteral("cmdBuscar"), QStringLiteral("&Buscar.."), this);
    txtPassword = new plat::TextBox(QStringLiteral("txtPassword"), this);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    Label2 = new QLabel(QStringLiteral("Contraseña:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cmdAceptar = comun::Boton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), this);
    cmdCancelar = comun::Boton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);

    auto* campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(txtLlave, 0, 1);
    campos->addWidget(cmdBuscar, 0, 2);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(txtPassword, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botones);
    // Runs after every widget is in the layouts, so the fixed size is the one the finished layout
    // asks for.
    setFixedSize(sizeHint());

    // txtLlave is disabled and takes no focus; the search button comes first.
    comun::OrdenTab({cmdBuscar, txtPassword, cmdAceptar, cmdCancelar});
    cmdBuscar->setFocus();

    connect(cmdBuscar, &QPushButton::clicked, this, &frmKey::cmdBuscar_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmKey::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmKey::cmdCancelar_Click);
    // Esc is Cancelar: the signing stops and nothing is written. The close
    // box answers nothing: the signing goes on with the key accepted earlier
    // in this run, and stops where there is none.
    SetCancelar(cmdCancelar);
}

void frmKey::cmdBuscar_Click() {
    // Each search starts in the home folder with no name preselected.
    CommonDialog1.InitDir = QDir::homePath();
    CommonDialog1.FileName.clear();
    CommonDialog1.Filter = QStringLiteral("Archivo_llave (*.key)|*.key");
    // A dialog that is dismissed leaves the earlier choice in txtLlave.
    if (!CommonDialog1.ShowOpen(this)) return;
    txtLlave->setText(CommonDialog1.FileName);
}

void frmKey::cmdAceptar_Click() {
    auto falla = [this](const QString& texto) {
        plat::MsgBox(texto, plat::Botones::Aceptar, plat::Icono::Informacion, QStringLiteral("Mensaje"));
        // After each refusal the focus returns to the search button, the only way to change the
        // key file.
        plat::SetFocus(cmdBuscar);
    };
    // Only trailing blanks are dropped, and only for this check; the stored path is the text as it
    // stands.
    QString sinBlancos = txtLlave->text();
    while (sinBlancos.endsWith(u' ')) sinBlancos.chop(1);
    if (sinBlancos.isEmpty()) {
        falla(QStringLiteral("El archivo llave no puede estar vacio"));
        return;
    }
    const QString K = txtLlave->text().toUpper();
    frmMain* m = frmMain::Instancia();
    const QString rfc = m && m->txtAARFC ? m->txtAARFC->text() : QString();
    // The path is upper-cased and the RFC is taken as it is. With RFC "ABC123", edition 40 accepts
    // "/home/u/ABC123_firma.key", which ends in ".KEY" and contains the RFC. Other editions refuse
    // it, because they need "ABC123.KEY" in one piece. An empty RFC is contained in any path.
    const bool propia = kEdicion == 40 ? K.endsWith(QStringLiteral(".KEY")) && K.contains(rfc)
                                       : K.contains(rfc + QStringLiteral(".KEY"));
    if (!propia) {
        falla(QStringLiteral("Debe usar el archivo llave del AGENTE ADUANAL"));
        return;
    }
    gRespLlave = QStringLiteral("A");
    gArchivoLlave = txtLlave->text();
    gContrasena = txtPassword->text();
    close();
}

// Clears the stored key and password, so none accepted earlier in this run remains.
void frmKey::cmdCancelar_Click() {
    gRespLlave = QStringLiteral("C");
    gArchivoLlave.clear();
    gContrasena.clear();
    close();
}
