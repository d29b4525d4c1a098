/*
 * Builds the fixed-size help dialog. It shows the support contact's name, telephone and mailbox,
 * read from ajustes() and placed in a frame under an introductory label. The Aceptar button closes
 * it.
 */
#include "frmDudas.h"

#include "capture/Ajustes.h"
#include "capture/Comun.h"

#include <QVBoxLayout>

namespace {
// The object name lets the label be found by name.
QLabel* Etiqueta(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
}  // namespace

frmDudas::frmDudas(QWidget* parent) : plat::Dialogo(parent) {
    setObjectName(QStringLiteral("frmDudas"));
    setWindowTitle(QStringLiteral("Dudas o competarios"));
    // With these hints only, the title bar carries a close button but no minimize or maximize
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = Etiqueta(QStringLiteral("Label1"),
                      QStringLiteral("Para cualquier duda o comentario favor de comunicarse con:"), this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label2 = Etiqueta(QStringLiteral("Label2"), ajustes().soporteNombre, Frame1);
    Label3 = Etiqueta(QStringLiteral("Label3"), QStringLiteral("Telefono: ") + ajustes().soporteTelefono, Frame1);
    Label4 = Etiqueta(QStringLiteral("Label4"), QStringLiteral("Correo electronico:  ") + ajustes().soporteCorreo,
                      Frame1);
    auto* contacto = new QVBoxLayout(Frame1);
    contacto->addWidget(Label2);
    contacto->addWidget(Label3);
    contacto->addWidget(Label4);

    cmdAceptar = comun::Boton(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addWidget(cmdAceptar, 0, Qt::AlignHCenter);
    // The size is fixed from the layout's hint once every label holds its text, so the window fits
    // the contact details and cannot be resized.
    setFixedSize(sizeHint());

    connect(cmdAceptar, &QPushButton::clicked, this, &frmDudas::cmdAceptar_Click);
}

// Aceptar only closes the window; the dialog returns no result.
void frmDudas::cmdAceptar_Click() { close(); }
