// The message boxes of the platform layer as the program shows them.
#include "platform/Ui.h"
#include "support/Prueba.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Where a box stands on the screen, read while it waits for its answer once
// the toolkit has settled it; the box is then answered with its first button.
QRect LugarDeMsgBox(const QString& texto, plat::Botones botones, plat::Icono icono, const QString& titulo) {
    QRect lugar;
    QTimer::singleShot(0, [&lugar] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        prueba::Asienta();
        lugar = caja->geometry();
        caja->buttons().first()->click();
    });
    plat::MsgBox(texto, botones, icono, titulo);
    return lugar;
}

// The least width that shows a title whole in the title bar: the title as the
// title bar's font measures it, and beside it room for the window's icon, its
// three buttons and some margin, each as wide as the style's title bar is high.
int ParaTitulo(const QString& titulo) {
    const int barra = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(titulo) + 5 * barra;
}

// The width the toolkit gives the same box by itself.
int AnchoDelToolkit(const QString& texto, plat::Botones botones, plat::Icono icono, const QString& titulo) {
    QMessageBox caja(icono == plat::Icono::Informacion   ? QMessageBox::Information
                     : icono == plat::Icono::Exclamacion ? QMessageBox::Warning
                                                         : QMessageBox::NoIcon,
                     titulo, texto, QMessageBox::NoButton);
    caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    if (botones == plat::Botones::AceptarCancelar) caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    caja.show();
    const int ancho = caja.width();
    caja.hide();
    return ancho;
}

// A message box is wide enough for its title: the title as the title bar's
// font measures it, and beside it room for the window's icon, its three
// buttons and some margin, each as wide as the style's title bar is high. A
// short message does not cut its title short, and a long one keeps the width
// its text asks for. Either way the box stands in the middle of the screen.
TEST(Mensajes, ABoxIsWideEnoughForItsTitle) {
    const QString larga = QString::fromUtf8(
        "¿DESEA GENERAR EL ARCHIVO DE INFORMACION? PARA ESTA OPERACION DEBE USAR EL ARCHIVO LLAVE DEL AGENTE "
        "ADUANAL. ");
    const struct {
        const char* caso;
        QString texto;
        plat::Botones botones;
        plat::Icono icono;
        QString titulo;  // empty: the program's title
        bool porTexto;   // the text alone decides the width
    } casos[] = {
        {"a short message, the program's title", "Periodo no valido", plat::Botones::Aceptar, plat::Icono::Ninguno,
         "", false},
        {"a short message, a title of its own", "Ok", plat::Botones::Aceptar, plat::Icono::Informacion, "Mensaje",
         false},
        {"a short message, a long title", "Ok", plat::Botones::Aceptar, plat::Icono::Ninguno,
         "Datos del Apoderado o Reprersentante", false},
        {"a long question", larga, plat::Botones::AceptarCancelar, plat::Icono::Exclamacion, "Mensaje", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString titulo = c.titulo.isEmpty() ? plat::AppTitle() : c.titulo;
        const QRect lugar = LugarDeMsgBox(c.texto, c.botones, c.icono, c.titulo);
        ASSERT_TRUE(lugar.isValid()) << "no message box was shown";
        const int ancho = lugar.width();
        // Widened or not, it stands in the middle of the screen.
        EXPECT_LE(std::abs(lugar.center().x() - QApplication::primaryScreen()->availableGeometry().center().x()), 1);
        EXPECT_GE(ancho, ParaTitulo(titulo));
        const int delToolkit = AnchoDelToolkit(c.texto, c.botones, c.icono, titulo);
        EXPECT_GE(ancho, delToolkit);
        if (c.porTexto) {
            EXPECT_EQ(ancho, delToolkit);
        }
    }
}

// A box whose window the window system reports at an earlier, narrower size
// (the size the window was made with, before the box had sized itself for
// its text) just as the box's layout is done again. Once the window system
// gives the box the size it asks for (a window manager keeps a window between
// its least and its largest size), the box shows its text and its title
// whole: a long text under a short title as wide as the toolkit makes it for
// the text, a short one as wide as its title needs.
TEST(Mensajes, ABoxNeverEndsNarrowerThanItsTextWhateverTheOrderOfEvents) {
    const struct {
        const char* texto;
        const char* titulo;  // empty: the program's title
        bool porTexto;       // the text decides the width
    } casos[] = {
        {"Ya existe la aduana en la lista de aduanas que actuo", "Mensaje", true},
        {"No existe la aduana del pedimento en la lista de aduanas que actuo", "Mensaje", true},
        {"El Requerimiento Electrónico se debe llamar igual al RFC", "", true},
        {"¿DESEA GENERAR EL ARCHIVO DE INFORMACION? PARA ESTA OPERACION DEBE USAR EL ARCHIVO LLAVE DEL AGENTE "
         "ADUANAL. ",
         "Mensaje", true},
        {"Periodo no valido", "", false},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        const QString titulo = c.titulo[0] ? QString::fromUtf8(c.titulo) : plat::AppTitle();
        SCOPED_TRACE(texto.toStdString());
        int estrecho = -1, ancho = -1, minimo = -1, maximo = -1;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) return;
            prueba::Asienta();
            // The window system's report of the earlier size reaches the box,
            // and then its layout is asked to be done again.
            caja->windowHandle()->resize(QSize(ParaTitulo(titulo) / 2, caja->height() / 2));
            QApplication::processEvents();
            estrecho = caja->width();
            caja->layout()->invalidate();
            prueba::Asienta();
            // The window system gives the box the size it asks for.
            caja->windowHandle()->resize(caja->size().expandedTo(caja->minimumSize()).boundedTo(caja->maximumSize()));
            prueba::Asienta();
            ancho = caja->width();
            minimo = caja->minimumWidth();
            maximo = caja->maximumWidth();
            caja->buttons().first()->click();
        });
        plat::MsgBox(texto, plat::Botones::Aceptar, plat::Icono::Informacion, c.titulo);
        ASSERT_GE(ancho, 0) << "no message box was shown";
        ASSERT_EQ(estrecho, ParaTitulo(titulo) / 2) << "the earlier size never reached the box";
        const int delToolkit = AnchoDelToolkit(texto, plat::Botones::Aceptar, plat::Icono::Informacion, titulo);
        EXPECT_GE(ancho, ParaTitulo(titulo)) << "least and largest width " << minimo << ", " << maximo;
        EXPECT_GE(ancho, delToolkit) << "least and largest width " << minimo << ", " << maximo;
        if (c.porTexto) {
            EXPECT_EQ(ancho, delToolkit);
        }
    }
}

}  // namespace
