// The message boxes of the platform layer as the program shows them.
#include "platform/Ui.h"
#include "support/Prueba.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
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
        const int barra = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int paraTitulo =
            QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(titulo) + 5 * barra;
        EXPECT_GE(ancho, paraTitulo);
        const int delToolkit = AnchoDelToolkit(c.texto, c.botones, c.icono, titulo);
        EXPECT_GE(ancho, delToolkit);
        if (c.porTexto) {
            EXPECT_EQ(ancho, delToolkit);
        }
    }
}

}  // namespace
