/*
 * Builds the start window: a painted banner, a framed block with the edition's name and a
 * description, and a button that closes it. The banner is drawn once into a 309 by 59 pixmap. The
 * description label is narrowed until it wraps into two lines, and the fixed-size layout then
 * sizes the window to its contents.
 */
#include "frmInicio.h"

#include "capture/Comun.h"
#include "capture/Edicion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The banner across the top of the start window.
QPixmap Banner() {
    // The pixmap has the same size that the constructor fixes for its label, so it is shown
    // unscaled.
    QPixmap pix(309, 59);
    QPainter p(&pix);
    QLinearGradient g(0, 0, 309, 59);
    g.setColorAt(0, QColor(0, 70, 60));
    g.setColorAt(1, QColor(0, 130, 105));
    p.fillRect(pix.rect(), g);
    p.setPen(QColor(255, 255, 255, 60));
    for (int x = -59; x < 309; x += 14) p.drawLine(x, 59, x + 59, 0);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Sans Serif"), 22, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(14, 0, 295, 59), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("KUPTOL"));
    f.setPointSize(9);
    f.setBold(false);
    p.setFont(f);
    // The rectangle stops 11 pixels short of the right side and 5 short of the bottom, leaving a
    // margin inside the corner.
    p.drawText(QRect(0, 0, 298, 54), Qt::AlignBottom | Qt::AlignRight, QStringLiteral("Agente Aduanal"));
    return pix;
}

// The narrowest width at which a label's text breaks into two lines.
int AnchoEnDosLineas(const QLabel* label) {
    const QFontMetrics fm(label->font());
    const QString texto = label->text();
    // Starts at half the one-line width, the narrowest that could hold two lines, and widens one
    // pixel at a time until the wrapped height, measured in a very tall rectangle, is at most two
    // line spacings.
    int ancho = fm.horizontalAdvance(texto) / 2;
    while (fm.boundingRect(QRect(0, 0, ancho, 1 << 16), Qt::TextWordWrap, texto).height() > 2 * fm.lineSpacing())
        ++ancho;
    return ancho;
}

}  // namespace

frmInicio::frmInicio(QWidget* parent) : plat::Dialogo(parent) {
    setObjectName(QStringLiteral("frmInicio"));
    setWindowTitle(QString::fromUtf8(NombreEdicion()));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(Banner());
    Picture1->setFixedSize(309, 59);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    QFont grande = font();
    grande.setPointSizeF(9.75);
    // Edition 40 shows "4", 35 shows "3.5", and any other value "3.0".
    const QString sufijo = kEdicion == 40 ? QStringLiteral("4") : kEdicion == 35 ? QStringLiteral("3.5") : QStringLiteral("3.0");
    Label1 = new QLabel(QStringLiteral("Kuptolario v.") + sufijo, Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(grande);
    Label2 = new QLabel(QString::fromUtf8(NombreEdicion()), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(grande);
    Label3 = new QLabel(QStringLiteral("Datos que deberá proporcionar el Agente Aduanal relacionado a sus "
                                       "Apoderados o Representantes o el historico"),
                        Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    QFont pequena = font();
    pequena.setPointSizeF(8);
    Label3->setFont(pequena);
    // A fixed width keeps the description on two lines whatever room the layout offers.
    Label3->setFixedWidth(AnchoEnDosLineas(Label3));
    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(Label1, 0, Qt::AlignHCenter);
    marco->addWidget(Label2, 0, Qt::AlignHCenter);
    marco->addWidget(Label3);

    cmdInicio = comun::Boton(QStringLiteral("cmdInicio"), QStringLiteral("&Continuar"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1, 0, Qt::AlignHCenter);
    layout->addWidget(Frame1);
    layout->addWidget(cmdInicio, 0, Qt::AlignHCenter);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdInicio, &QPushButton::clicked, this, &frmInicio::cmdInicio_Click);
    // With the focus on the button, a key press can close the window.
    cmdInicio->setFocus();
}

void frmInicio::cmdInicio_Click() { close(); }
