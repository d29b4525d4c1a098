// Rows of the program's grids picked as a person picks them, with the mouse
// on the grid or with the keys pressed on the focused control: each click and
// each key runs the grid's handler once, and a grid reached by Tab offers its
// rows to the keyboard.
#include "Historicos.h"
#include "Teclado.h"

using namespace prueba;

namespace {

const QString kCurpRep = QStringLiteral("GAXR800101HDFRCS05");
const QString kRfcRep = QStringLiteral("GAXR800101AB1");

class Seleccion : public Historicos {
protected:
    // A click with the mouse in the middle of a row's first cell.
    static void ClicEnFila(plat::FlexGrid* fg, int fila) {
        QTest::mouseClick(fg->viewport(), Qt::LeftButton, {}, fg->visualItemRect(fg->item(fila - 1, 0)).center());
    }
};

// The grids of the main window whose handler reads the file.
enum class Rejilla { Mandatarios3, Representantes4, Mandatarios5 };

class BloqueoCaso : public Seleccion, public ::testing::WithParamInterface<Rejilla> {};

// With another program holding the file, each click and each key on a grid
// of the main window tells the failure once, after the one wait for the lock.
TEST_P(BloqueoCaso, EachClickOrKeyTellsTheFailureOnce) {
    plat::FlexGrid* fg = nullptr;
    switch (GetParam()) {
    case Rejilla::Mandatarios3:
        AlPasoHistAA({2, 2});
        Atras();
        fg = M()->fgAA;
        break;
    case Rejilla::Representantes4:
        AlPasoHistAA();
        GuardaRepresentante("ANA", kCurpRep, kRfcRep, {2001});
        GuardaRepresentante("BETO", "BBXR800101HDFRCS05", "BBXR800101AB1", {2002});
        Refresca();
        fg = M()->fgDatosAA;
        break;
    case Rejilla::Mandatarios5:
        AlPasoHistMM({2, 2});
        fg = M()->fgMandatarios;
        break;
    }
    ASSERT_EQ(fg->Rows(), 3);
    TabHasta(fg);
    const struct {
        const char* accion;
        std::function<void()> hace;
        int fila;
    } casos[] = {
        {"Home", [] { Pulsa(Qt::Key_Home); }, 1},
        {"a click on the second row", [&] { ClicEnFila(fg, 2); }, 2},
        {"a click on the selected row", [&] { ClicEnFila(fg, 2); }, 2},
        {"Up", [] { Pulsa(Qt::Key_Up); }, 1},
        {"Up on the first row", [] { Pulsa(Qt::Key_Up); }, 1},
        {"Space", [] { Pulsa(Qt::Key_Space); }, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.accion);
        estado().shown.clear();
        Db().Execute("begin exclusive");
        c.hace();
        Db().Execute("rollback");
        EXPECT_EQ(fg->Row(), c.fila);
        EsFallaEstandar();
        EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3260 ")) << Mostrados()[0].text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pasos, BloqueoCaso,
                         ::testing::Values(Rejilla::Mandatarios3, Rejilla::Representantes4, Rejilla::Mandatarios5),
                         [](const ::testing::TestParamInfo<Rejilla>& i) {
                             switch (i.param) {
                             case Rejilla::Mandatarios3: return std::string("fgAA");
                             case Rejilla::Representantes4: return std::string("fgDatosAA");
                             case Rejilla::Mandatarios5: return std::string("fgMandatarios");
                             }
                             return std::string();
                         });

// The agent's history step with one past representative, by keyboard alone:
// Tab into his grid and one key select him as a click does (Editar and Borrar
// enabled, his periods shown), and Borrar deletes him and his periods. He is
// listed by the fill of the list (no row selected), then again by the refill
// after the representative's dialog (his row selected by the program).
class UnRepresentanteCaso : public Seleccion, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(UnRepresentanteCaso, OneKeySelectsHimAndBorrarDeletesHim) {
    AlPasoHistAA();
    for (bool trasDialogo : {false, true}) {
        SCOPED_TRACE(trasDialogo ? "listed after the dialog" : "listed by the fill");
        estado().shown.clear();
        GuardaRepresentante("ANA", kCurpRep, kRfcRep, {2001, 2003});
        if (trasDialogo) {
            Refresca();
            ASSERT_EQ(M()->fgDatosAA->Row(), 1);
        } else {
            M()->Llena_Hist_AA();
            ASSERT_EQ(M()->fgDatosAA->Row(), 0);
        }
        ASSERT_EQ(M()->fgDatosAA->Rows(), 2);
        ASSERT_FALSE(M()->cmdAABorrar->isEnabled());
        ASSERT_FALSE(M()->cmdAAEditar->isEnabled());
        M()->fgPeriodosAA->SetRows(1);

        TabHasta(M()->fgDatosAA);
        Pulsa(static_cast<Qt::Key>(GetParam()));
        EXPECT_EQ(M()->fgDatosAA->Row(), 1);
        EXPECT_TRUE(M()->cmdAABorrar->isEnabled());
        EXPECT_TRUE(M()->cmdAAEditar->isEnabled());
        EXPECT_EQ(Filas(M()->fgPeriodosAA),
                  QStringList({QString::fromUtf8(" 20|") + kAduanaMexico + "|01/01/2001|30/06/2001",
                               QString::fromUtf8(" 20|") + kAduanaMexico + "|01/01/2003|30/06/2003"}));
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();

        TabHasta(M()->cmdAABorrar);
        Responde(plat::Respuesta::Aceptar);
        Pulsa(Qt::Key_Space);
        ASSERT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(Mostrados()[0].text.contains("ANA RUIZ SOTO " + kCurpRep)) << Mostrados()[0].text.toStdString();
        EXPECT_EQ(Cuenta("Historico_AA"), 0);
        EXPECT_EQ(Cuenta("Periodos_H_AA"), 0);
        EXPECT_EQ(M()->fgDatosAA->Rows(), 1);
        EXPECT_EQ(M()->fgPeriodosAA->Rows(), 1);
        // Deleting the first row disables both buttons again.
        EXPECT_FALSE(M()->cmdAABorrar->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Teclas, UnRepresentanteCaso,
                         ::testing::Values(Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_Space),
                         [](const ::testing::TestParamInfo<Qt::Key>& i) {
                             return std::string(i.param == Qt::Key_Down   ? "Down"
                                                : i.param == Qt::Key_Up   ? "Up"
                                                : i.param == Qt::Key_Home ? "Home"
                                                : i.param == Qt::Key_End  ? "End"
                                                                          : "Space");
                         });

// In the representative's dialog, a key in its grid of periods reached by Tab
// picks a period (End the last, the other keys the first while none is
// selected), and Borrar and Aceptar by keyboard store the one that remains.
TEST_F(Seleccion, AKeyPicksThePeriodThatBorrarTakesOutOfTheDialog) {
    AlPasoHistAA();
    const struct {
        Qt::Key tecla;
        const char* queda;
    } casos[] = {{Qt::Key_Home, "2003-01-01"}, {Qt::Key_End, "2001-01-01"}, {Qt::Key_Down, "2003-01-01"},
                 {Qt::Key_Space, "2003-01-01"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecla);
        Db().Execute("delete from Periodos_H_AA");
        Db().Execute("delete from Historico_AA");
        GuardaRepresentante("ANA", kCurpRep, kRfcRep, {2001, 2003});
        Refresca();
        TabHasta(M()->fgDatosAA);
        Pulsa(Qt::Key_Space);
        Modal([&](QDialog* d) {
            auto* fg = Busca<plat::FlexGrid>(d, "fgAA_Periodos");
            ASSERT_EQ(fg->Rows(), 3);
            TabHasta(fg);
            Pulsa(c.tecla);
            TabHasta(Busca<QPushButton>(d, "cmdBorrar"));
            Responde(plat::Respuesta::Aceptar);
            Pulsa(Qt::Key_Space);
            EXPECT_EQ(fg->Rows(), 2);
            TabHasta(Busca<QPushButton>(d, "cmdAceptar"));
            Pulsa(Qt::Key_Space);
        });
        TabHasta(M()->cmdAAEditar);
        Pulsa(Qt::Key_Space);
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8("¿DESEA BORRAR EL PERIODO SELECCIONADO?")});
        EXPECT_EQ(Consulta("select FechaIni from Periodos_H_AA where CURP = ?", {kCurpRep}),
                  QStringList{QString::fromUtf8(c.queda)});
        estado().shown.clear();
    }
}

}  // namespace
