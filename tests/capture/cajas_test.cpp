// The message boxes that the program puts on the screen, as it puts them
// there: once the toolkit has settled a box, its title fits the title bar.
#include "Historicos.h"
#include "support/Foco.h"

#include <QMessageBox>
#include <QStyle>

using namespace prueba;

namespace {

// A box as it stood on the screen once settled: its title, its width, and
// the least width that shows the title whole in a title bar beside the
// window's icon and its three buttons (each as wide as the bar is high).
struct Vista {
    QString titulo;
    int ancho;
    int paraTitulo;
};

class Cajas : public Historicos {
protected:
    // From here on each message box goes on the screen; it is looked at
    // once settled and answered with its first button.
    void EnPantalla() {
        estado().enPantalla = [this](QMessageBox* caja) {
            Asienta();
            QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
            fuente.setBold(true);
            const int barra = caja->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, caja);
            vistas.push_back({caja->windowTitle(), caja->width(),
                              QFontMetrics(fuente).horizontalAdvance(caja->windowTitle()) + 4 * barra});
            caja->buttons().first()->click();
        };
    }

    // The one box shown, with its title.
    void UnaVista(const QString& titulo) {
        ASSERT_EQ(vistas.size(), 1u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(vistas[0].titulo, titulo);
        EXPECT_GE(vistas[0].ancho, vistas[0].paraTitulo) << titulo.toStdString();
    }

    std::vector<Vista> vistas;
};

// "Periodo no valido", refused at Alt+A in "Periodo Mandatario", under the
// program's title; "RFC no valido" in "Datos del Representante", under
// "Mensaje".
TEST_F(Cajas, AShortMessageShowsItsTitleWhole) {
    AlPasoHistMM();
    M()->fgMandatarios->ClickRow(1);
    EnPantalla();
    Modal([&](QDialog* d) {
        ActivaVentana(d);
        ASSERT_EQ(Foco(), "txtPatente");
        EscribeEnFoco("12");
        ASSERT_NO_FATAL_FAILURE(TabHasta("dtpIni"));
        EscribeEnFoco("01/01/2005");
        Pulsa(Qt::Key_Tab);
        EscribeEnFoco("01/01/2004");
        ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
        EXPECT_EQ(Textos(), QStringList{"Periodo no valido"});
        ASSERT_NO_FATAL_FAILURE(UnaVista(plat::AppTitle()));
        ActivaVentana(d);
        Pulsa(Qt::Key_Escape);
    });
    Clic(M()->cmdMandNuevo);

    vistas.clear();
    estado().shown.clear();
    Atras();
    Modal([&](QDialog* r) {
        ActivaVentana(r);
        ASSERT_NO_FATAL_FAILURE(TabHasta("txtRFC"));
        EscribeEnFoco("ZZ");
        ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
        EXPECT_EQ(Textos(), QStringList{"Nombre no puede estar vacio"});
        ActivaVentana(r);
        vistas.clear();
        estado().shown.clear();
        for (const char* caja : {"txtNombre", "txtApPaterno", "txtApMaterno"})
            Teclea(Busca<plat::TextBox>(r, caja), "LUIS");
        ASSERT_NO_FATAL_FAILURE(TabHasta("txtRFC"));
        ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
        EXPECT_EQ(Textos(), QStringList{kEdicion30 ? "CURP no valido" : "RFC no valido"});
        ASSERT_NO_FATAL_FAILURE(UnaVista("Mensaje"));
        ActivaVentana(r);
        Pulsa(Qt::Key_Escape);
    });
    Clic(M()->cmdAANuevo);
}

}  // namespace
