#include "platform/Controls.h"
#include "platform/Conversion.h"
#include "support/Foco.h"
#include "support/Prueba.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// The set-up sequence the windows run, in its order.
void Arma(FlexGrid& g, const QStringList& headings, const QList<int>& widths) {
    g.SetRows(0);
    g.SetCols(headings.size());
    g.SetFixedCols(0);
    g.AddItem(headings.join(u'\t'));
    for (int c = 0; c < widths.size(); ++c) g.SetColWidth(c, widths[c]);
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetRows(1);
}

TEST(Grid, SetUpLeavesTheHeadingAndNoDataRow) {
    FlexGrid g("fg");
    Arma(g, {"Nombre", "CURP", "Tipo"}, {1500, 3000, 750});
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.TextArray(1), "CURP");
    EXPECT_EQ(g.horizontalHeaderItem(2)->text(), "Tipo");
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(g.ColWidth(1), 3000);
    EXPECT_EQ(g.columnWidth(1), plat::Twips(3000, g.font()));
}

TEST(Grid, RowStaysOnTheHeadingUntilAClickOrAWrite) {
    FlexGrid g("fg");
    Arma(g, {"A", "B"}, {});
    g.AddItem("a1\tb1");
    g.AddItem("a2\tb2");
    g.AddItem(QString::fromUtf8(" 5\t\tsobra"));
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.TextArray(3 * 2 + 0), " 5");  // cells exactly as added
    EXPECT_EQ(g.TextArray(3 * 2 + 1), "");
    g.SetRow(1);
    EXPECT_EQ(g.Row(), 1);
    g.SetRows(1);
    EXPECT_EQ(g.Row(), 0);
    g.AddItem("x\ty");
    EXPECT_EQ(g.Row(), 0);
}

TEST(Grid, RemoveItemMovesTheRowsBelowUp) {
    FlexGrid g("fg");
    Arma(g, {"A"}, {});
    for (const char* s : {"uno", "dos", "tres"}) g.AddItem(s);
    g.RemoveItem(2);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextArray(2), "tres");
    EXPECT_EQ(g.item(1, 0)->text(), "tres");
}

// What the grid shows agrees with what it holds: one view row per data row
// with the cells' texts, the heading row in the header, and the selected
// row highlighted (none while Row is the heading).
void ComparaVista(const FlexGrid& g, const char* paso) {
    SCOPED_TRACE(paso);
    ASSERT_EQ(g.rowCount(), g.Rows() - 1);
    for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.horizontalHeaderItem(c)->text(), g.TextMatrix(0, c));
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) {
            ASSERT_NE(g.item(r - 1, c), nullptr) << r << "," << c;
            EXPECT_EQ(g.item(r - 1, c)->text(), g.TextMatrix(r, c)) << r << "," << c;
        }
    const QModelIndexList sel = g.selectionModel()->selectedRows();
    if (g.Row() >= 1) {
        ASSERT_EQ(sel.size(), 1);
        EXPECT_EQ(sel.first().row(), g.Row() - 1);
    } else {
        EXPECT_TRUE(sel.isEmpty());
    }
}

TEST(Grid, ViewFollowsEveryChangeOfRowsAndSelection) {
    FlexGrid g("fg");
    Arma(g, {"A", "B"}, {});
    ComparaVista(g, "set-up");
    for (int i = 1; i <= 5; ++i) g.AddItem(QStringLiteral("a%1\tb%1").arg(i));
    ComparaVista(g, "five rows added");
    g.SetRow(3);
    ComparaVista(g, "row 3 selected");
    g.RemoveItem(2);  // above the selection: Row keeps its number
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.TextMatrix(3, 0), "a4");
    ComparaVista(g, "row 2 removed");
    g.SetRow(4);
    g.RemoveItem(4);  // the selected last row: Row moves to the new last row
    EXPECT_EQ(g.Row(), 3);
    ComparaVista(g, "last row removed");
    g.SetRows(6);  // growing adds empty rows
    EXPECT_EQ(g.TextMatrix(5, 1), "");
    ComparaVista(g, "grown to 6");
    g.SetRows(2);
    EXPECT_EQ(g.Row(), 1);
    ComparaVista(g, "cut to 2");
    g.SetRows(1);
    EXPECT_EQ(g.Row(), 0);
    ComparaVista(g, "cut to the heading");
    g.AddItem("x\ty");
    EXPECT_EQ(g.Row(), 0);
    ComparaVista(g, "refilled");
    g.SetCols(3);
    EXPECT_EQ(g.TextMatrix(0, 1), "B");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    ComparaVista(g, "a third column");
}

// Widths in twips become pixels for the grid's font: a wider font widens
// every column in the same proportion, and a column told the texts it must
// show is never narrower than they need, at any font.
TEST(Grid, ColumnWidthsFollowTheFontAndFitTheirTexts) {
    const QString tipo = QStringLiteral("Conforme 2.13.11 (Posterior 01/01/2001)");
    FlexGrid g("fg");
    Arma(g, {"Nombre", "CURP", "Tipo"}, {1500, 3000, 750});
    g.SetColMinimo(2, {QStringLiteral("Si"), tipo});
    // The text's width, the margins the view draws it within and the grid line.
    auto cabe = [&g](int col, const QString& texto) {
        const int margen = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 1;
        return QFontMetrics(g.font()).horizontalAdvance(texto) + margen <= g.columnWidth(col);
    };
    const int nombre = g.columnWidth(0), curp = g.columnWidth(1);
    EXPECT_NEAR(curp, 2 * nombre, 1);
    EXPECT_TRUE(cabe(2, tipo));
    EXPECT_TRUE(g.CabeTexto(2, tipo));
    EXPECT_EQ(g.ColWidth(2), 750);

    QFont grande = g.font();
    grande.setPointSizeF(g.font().pointSizeF() * 2);
    g.setFont(grande);
    EXPECT_GT(g.columnWidth(0), nombre * 3 / 2);
    EXPECT_NEAR(g.columnWidth(1), 2 * g.columnWidth(0), 1);
    EXPECT_TRUE(cabe(2, tipo));
    // Widths set after the font follow it too.
    g.SetColWidth(0, 3000);
    EXPECT_NEAR(g.columnWidth(0), g.columnWidth(1), 1);

    // A grid as wide as its columns ask shows them all beside its vertical
    // scroll bar.
    for (int i = 0; i < 40; ++i) g.AddItem(QStringLiteral("a\tb\t") + tipo);
    g.resize(g.AnchoColumnas(), 200);
    g.show();
    QApplication::processEvents();
    EXPECT_TRUE(g.verticalScrollBar()->isVisible());
    EXPECT_EQ(g.horizontalScrollBar()->maximum(), 0);
}

// Tab and Shift+Tab leave a grid full of rows for the window's next and
// previous control; the arrows move the selected row.
TEST(Grid, TabLeavesTheGridAndTheArrowsMoveInside) {
    QWidget ventana;
    auto* antes = new TextBox("antes", &ventana);
    auto* g = new FlexGrid("fg", &ventana);
    auto* despues = new TextBox("despues", &ventana);
    Arma(*g, {"A", "B"}, {1500, 1500});
    for (int i = 1; i <= 3; ++i) g->AddItem(QStringLiteral("a%1\tb%1").arg(i));
    QSignalSpy sel(g, &FlexGrid::SelChange);

    ASSERT_NO_FATAL_FAILURE(prueba::TabHasta(g));
    prueba::Pulsa(Qt::Key_Down);
    EXPECT_EQ(g->Row(), 1);
    prueba::Pulsa(Qt::Key_Down);
    EXPECT_EQ(g->Row(), 2);
    prueba::Pulsa(Qt::Key_Up);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(sel.count(), 3);
    EXPECT_EQ(ventana.focusWidget(), g);

    prueba::Pulsa(Qt::Key_Right);
    EXPECT_EQ(ventana.focusWidget(), g);
    prueba::Pulsa(Qt::Key_Tab);
    EXPECT_EQ(ventana.focusWidget(), despues);
    prueba::Pulsa(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(ventana.focusWidget(), g);
    prueba::Pulsa(Qt::Key_Backtab);
    EXPECT_EQ(ventana.focusWidget(), antes);
    EXPECT_EQ(g->Row(), 1);
}

// A window of a text box, a grid of five rows and a text box: it takes the
// keys that its controls pass on, and counts the runs of one handler that
// serves both events of the grid, as the program's windows connect it.
class VentanaRejilla : public QWidget {
public:
    explicit VentanaRejilla(int filas) {
        auto* caja = new QVBoxLayout(this);
        antes = new TextBox("antes", this);
        g = new FlexGrid("fg", this);
        despues = new TextBox("despues", this);
        caja->addWidget(antes);
        caja->addWidget(g);
        caja->addWidget(despues);
        Arma(*g, {"A", "B"}, {1500, 1500});
        for (int i = 1; i <= filas; ++i) g->AddItem(QStringLiteral("a%1\tb%1").arg(i));
        QObject::connect(g, &FlexGrid::SelChange, [this] { ++cambios; });
        QObject::connect(g, &FlexGrid::Click, [this] { ++clics; });
        resize(400, 400);
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }
    // A key pressed on the control that holds the focus, as a person presses it.
    void Tecla(int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mod);
    }
    // Tab from the first box into the grid.
    void EntraConTab() {
        if (QApplication::focusWidget() != antes) {
            // The window's first control holds the focus when it opens.
            ADD_FAILURE() << "the focus is not on the first box";
        }
        Tecla(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), g);
    }
    QPoint EnFila(int fila) const { return g->visualItemRect(g->item(fila - 1, 0)).center(); }

    TextBox* antes;
    FlexGrid* g;
    TextBox* despues;
    int cambios = 0;
    int clics = 0;
    QList<int> teclas;  // the keys that reached the window

protected:
    void keyPressEvent(QKeyEvent* e) override { teclas << e->key(); }
};

// Every click and every key that picks a row runs the grid's handler once:
// SelChange when the selected row changed, Click when it stayed. Enter and
// Esc belong to the window; the other keys run nothing.
TEST(Grid, EachClickAndEachKeyRunsTheRowHandlerOnce) {
    VentanaRejilla v(5);
    FlexGrid* g = v.g;
    v.EntraConTab();
    QWidget* heading = g->horizontalHeader()->viewport();
    const QPoint enHeading(g->horizontalHeader()->sectionViewportPosition(0) + 10, heading->height() / 2);
    const QPoint abajo(20, g->viewport()->height() - 5);
    auto clic = [&](const QPoint& p) { QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p); };
    const struct {
        const char* accion;
        std::function<void()> hace;
        int fila;     // the selected row afterwards
        int cambios;  // SelChange raised
        int clics;    // Click raised
        int teclas;   // keys passed on to the window
    } pasos[] = {
        {"Down with no row selected", [&] { v.Tecla(Qt::Key_Down); }, 1, 1, 0, 0},
        {"Down", [&] { v.Tecla(Qt::Key_Down); }, 2, 1, 0, 0},
        {"End", [&] { v.Tecla(Qt::Key_End); }, 5, 1, 0, 0},
        {"Down on the last row", [&] { v.Tecla(Qt::Key_Down); }, 5, 0, 1, 0},
        {"Home", [&] { v.Tecla(Qt::Key_Home); }, 1, 1, 0, 0},
        {"Up on the first row", [&] { v.Tecla(Qt::Key_Up); }, 1, 0, 1, 0},
        {"PageDown", [&] { v.Tecla(Qt::Key_PageDown); }, 5, 1, 0, 0},
        {"PageUp", [&] { v.Tecla(Qt::Key_PageUp); }, 1, 1, 0, 0},
        {"Space", [&] { v.Tecla(Qt::Key_Space); }, 1, 0, 1, 0},
        {"Right and Left", [&] { v.Tecla(Qt::Key_Right); v.Tecla(Qt::Key_Left); }, 1, 0, 0, 0},
        {"Return", [&] { v.Tecla(Qt::Key_Return); }, 1, 0, 0, 1},
        {"Enter", [&] { v.Tecla(Qt::Key_Enter, Qt::KeypadModifier); }, 1, 0, 0, 1},
        {"Escape", [&] { v.Tecla(Qt::Key_Escape); }, 1, 0, 0, 1},
        {"a click on another row", [&] { clic(v.EnFila(3)); }, 3, 1, 0, 0},
        {"a click on the selected row", [&] { clic(v.EnFila(3)); }, 3, 0, 1, 0},
        {"a click on the heading", [&] { QTest::mouseClick(heading, Qt::LeftButton, {}, enHeading); }, 3, 0, 1, 0},
        {"the border between two headings dragged to widen the first column",
         [&] {
             const int antes = g->columnWidth(0);
             const int borde = g->horizontalHeader()->sectionViewportPosition(1);
             const int y = heading->height() / 2;
             QTest::mousePress(heading, Qt::LeftButton, {}, QPoint(borde - 1, y));
             QTest::mouseMove(heading, QPoint(borde + 20, y));
             QTest::mouseMove(heading, QPoint(borde + 40, y));
             QTest::mouseRelease(heading, Qt::LeftButton, {}, QPoint(borde + 40, y));
             EXPECT_EQ(g->columnWidth(0), antes + 41);
         },
         3, 0, 0, 0},
        {"a click on the heading after the drag", [&] { QTest::mouseClick(heading, Qt::LeftButton, {}, enHeading); },
         3, 0, 1, 0},
        {"a click below the rows", [&] { clic(abajo); }, 3, 0, 1, 0},
        {"pressed on one row, released on another",
         [&] {
             QTest::mousePress(g->viewport(), Qt::LeftButton, {}, v.EnFila(2));
             QTest::mouseMove(g->viewport(), v.EnFila(4));
             QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, v.EnFila(4));
         },
         2, 1, 0, 0},
        {"Down after the clicks", [&] { v.Tecla(Qt::Key_Down); }, 3, 1, 0, 0},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.accion);
        const int cambios = v.cambios, clics = v.clics;
        const qsizetype teclas = v.teclas.size();
        p.hace();
        EXPECT_EQ(g->Row(), p.fila);
        EXPECT_EQ(v.cambios - cambios, p.cambios);
        EXPECT_EQ(v.clics - clics, p.clics);
        EXPECT_EQ(v.teclas.size() - teclas, p.teclas);
        ComparaVista(*g, p.accion);
    }
    EXPECT_EQ(v.teclas, QList<int>({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}));
    // Tab still leaves the grid.
    v.Tecla(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), v.despues);
}

// A grid reached by Tab offers a usable row: with no row selected, a key
// that picks a row picks the first (End: the last); with a row selected by
// the program, the keys that cannot move pick it again. Each runs the
// handler once, whatever the view held as its current row.
TEST(Grid, KeysPickARowOfAGridReachedByTab) {
    const struct {
        int filas;
        int fila;  // selected by the program before Tab
        Qt::Key tecla;
        int elegida;
    } casos[] = {
        {1, 0, Qt::Key_Down, 1},     {1, 0, Qt::Key_Up, 1},       {1, 0, Qt::Key_Home, 1},
        {1, 0, Qt::Key_End, 1},      {1, 0, Qt::Key_Space, 1},    {1, 0, Qt::Key_PageDown, 1},
        {3, 0, Qt::Key_Down, 1},     {3, 0, Qt::Key_Up, 1},       {3, 0, Qt::Key_Home, 1},
        {3, 0, Qt::Key_End, 3},      {3, 0, Qt::Key_Space, 1},    {3, 0, Qt::Key_PageUp, 1},
        {1, 1, Qt::Key_Down, 1},     {1, 1, Qt::Key_Up, 1},       {1, 1, Qt::Key_Home, 1},
        {1, 1, Qt::Key_End, 1},      {1, 1, Qt::Key_Space, 1},    {3, 1, Qt::Key_Down, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 rows, row %2, key %3").arg(c.filas).arg(c.fila).arg(c.tecla).toStdString());
        VentanaRejilla v(c.filas);
        v.g->SetRow(c.fila);
        v.EntraConTab();
        v.Tecla(c.tecla);
        EXPECT_EQ(v.g->Row(), c.elegida);
        EXPECT_EQ(v.cambios + v.clics, 1);
        EXPECT_EQ(v.cambios, c.elegida != c.fila ? 1 : 0);
        ComparaVista(*v.g, "after the key");
    }
    // An empty grid has nothing to pick.
    VentanaRejilla vacia(0);
    vacia.EntraConTab();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_End, Qt::Key_Space}) vacia.Tecla(k);
    EXPECT_EQ(vacia.g->Row(), 0);
    EXPECT_EQ(vacia.cambios + vacia.clics, 0);
}

// The grid that holds the focus shows it, empty or full, with a row selected
// or none: what it draws differs all round the edge of its cells' area.
TEST(Grid, FocusShowsInEveryGrid) {
    const struct {
        const char* caso;
        int filas;
        int fila;
    } casos[] = {{"empty", 0, 0}, {"no row selected", 3, 0}, {"a row selected", 3, 2}, {"full", 40, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        VentanaRejilla v(c.filas);
        v.g->SetRow(c.fila);
        const QImage sinFoco = v.g->grab().toImage();
        v.EntraConTab();
        const QImage conFoco = v.g->grab().toImage();
        ASSERT_EQ(sinFoco.size(), conFoco.size());
        // The edge of the viewport, in the grid's own pixels.
        const QRect area(v.g->viewport()->mapTo(v.g, QPoint(0, 0)), v.g->viewport()->size());
        const qreal escala = conFoco.width() / qreal(v.g->width());
        auto difiere = [&](int x, int y) {
            const QPoint p(qRound(x * escala), qRound(y * escala));
            return sinFoco.pixel(p) != conFoco.pixel(p);
        };
        int borde = 0, distintos = 0;
        for (int x = area.left(); x <= area.right(); x += 3) {
            borde += 2;
            distintos += difiere(x, area.top()) + difiere(x, area.bottom());
        }
        for (int y = area.top(); y <= area.bottom(); y += 3) {
            borde += 2;
            distintos += difiere(area.left(), y) + difiere(area.right(), y);
        }
        EXPECT_GT(distintos, borde * 3 / 4) << distintos << " of " << borde;
        // Leaving the grid takes the mark away.
        v.Tecla(Qt::Key_Tab);
        EXPECT_EQ(v.g->grab().toImage(), sinFoco);
        // Back in it, rows scrolled by the keys leave no piece of the frame
        // behind on the screen: it shows what a fresh drawing of the rows shows.
        v.Tecla(Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), v.g);
        v.Tecla(Qt::Key_End);
        for (int i = 0; i < 20; ++i) {
            v.Tecla(Qt::Key_Up);
            QApplication::processEvents();
        }
        const QImage enPantalla = QGuiApplication::primaryScreen()->grabWindow(v.winId()).toImage();
        v.g->viewport()->repaint();
        EXPECT_EQ(QGuiApplication::primaryScreen()->grabWindow(v.winId()).toImage(), enPantalla);
    }
}

TEST(Lists, SelectionEventRunsOnEveryChangeOfPosition) {
    ComboBox c("cmb");
    QSignalSpy click(&c, &ComboBox::Click);
    c.AddItem("uno");
    c.AddItem("dos");
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.Text(), "");
    EXPECT_EQ(click.count(), 0);
    c.SetListIndex(1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(c.Text(), "dos");
    c.SetListIndex(1);  // unchanged: nothing
    EXPECT_EQ(click.count(), 1);
    c.SetListIndex(-1);  // none, by the program
    EXPECT_EQ(click.count(), 2);
    EXPECT_EQ(c.Text(), "");
    c.SetListIndex(0);
    c.Clear();
    EXPECT_EQ(c.ListCount(), 0);
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(click.count(), 3);
}

// Typing the start of an entry chooses it, in the closed list and in the open
// one; an entry written after blanks (the numbers of the offices, " 20") is
// found by what follows them, and in a list of numbers the digits typed
// choose the number they are, or the lowest they begin, whatever the list's
// order. The texts stay as they were written.
TEST(Lists, TypingTheStartOfAnEntryChoosesItPastItsLeadingBlanks) {
    const struct {
        const char* caso;
        QStringList entradas;
        QString teclas;
        bool abierta;  // typed into the open list, then Enter
        QString elegida;
    } casos[] = {
        {"a number", {" 1", " 2", " 16", " 20", " 200", " 3"}, "20", false, " 20"},
        {"a number of one digit", {" 1", " 2", " 16", " 20", " 200", " 3"}, "3", false, " 3"},
        {"a longer number", {" 1", " 2", " 16", " 20", " 200", " 3"}, "200", false, " 200"},
        {"a number in the open list", {" 1", " 2", " 16", " 20", " 200", " 3"}, "16", true, " 16"},
        {"a number of one digit listed after longer ones", {" 85", " 53", " 8", " 5", " 16"}, "8", false, " 8"},
        {"two digits typed on", {" 85", " 53", " 8", " 5", " 16"}, "85", false, " 85"},
        {"a number of one digit in the open list", {" 85", " 53", " 8", " 5"}, "5", true, " 5"},
        {"digits that only begin numbers: the lowest", {" 85", " 53", " 16", " 12", " 14"}, "1", false, " 12"},
        {"a name", {"ACAPULCO", "MANZANILLO", "MEXICO"}, "MEX", false, "MEXICO"},
        {"a name in the open list", {"ACAPULCO", "MANZANILLO", "MEXICO"}, "MAN", true, "MANZANILLO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QWidget ventana;
        auto* antes = new TextBox("antes", &ventana);
        auto* lista = new ComboBox("cmb", &ventana);
        auto* layout = new QVBoxLayout(&ventana);
        layout->addWidget(antes);
        layout->addWidget(lista);
        for (const QString& e : c.entradas) lista->AddItem(e);
        QSignalSpy click(lista, &ComboBox::Click);
        ASSERT_NO_FATAL_FAILURE(prueba::TabHasta(lista));
        if (c.abierta) {
            prueba::Pulsa(Qt::Key_F4);
            ASSERT_TRUE(lista->view()->isVisible());
        }
        prueba::EscribeEnFoco(c.teclas);
        if (c.abierta) {
            prueba::Pulsa(Qt::Key_Return);
            EXPECT_FALSE(lista->view()->isVisible());
        }
        EXPECT_EQ(lista->Text(), c.elegida);
        EXPECT_EQ(lista->List(lista->ListIndex()), c.elegida);
        EXPECT_GE(click.count(), 1);
        QStringList ahora;
        for (int i = 0; i < lista->ListCount(); ++i) ahora << lista->List(i);
        EXPECT_EQ(ahora, c.entradas);
    }
}

// A list asks for the width that shows its widest entry whole, never wider
// than its screen, and can be given no less than its contents length, as the
// toolkit computes it; neither size builds the open list.
TEST(Lists, SizedByTheirWidestEntryWithoutBuildingTheOpenList) {
    const QString larga = QString::fromUtf8("una entrada mucho más larga que el ancho de la lista");
    for (int caracteres : {8, 24}) {
        SCOPED_TRACE(caracteres);
        // The toolkit's own computation of the size by contents length.
        QComboBox referencia;
        referencia.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        referencia.setMinimumContentsLength(caracteres);
        ComboBox c("cmb");
        c.setMinimumContentsLength(caracteres);
        c.AddItem(QStringLiteral("uno"));
        referencia.addItem(QStringLiteral("uno"));
        EXPECT_EQ(c.sizeHint(), referencia.sizeHint());
        EXPECT_EQ(c.minimumSizeHint(), referencia.minimumSizeHint());

        c.AddItem(larga);
        referencia.addItem(larga);
        EXPECT_EQ(c.minimumSizeHint(), referencia.minimumSizeHint());
        EXPECT_EQ(c.sizeHint().height(), referencia.sizeHint().height());
        // At the size it asks, the chosen long entry shows whole: the style
        // draws it a pixel inside the edit field on each side.
        c.resize(c.sizeHint());
        c.SetListIndex(1);
        QStyleOptionComboBox opt;
        opt.initFrom(&c);
        const QRect campo = c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c);
        EXPECT_LE(QFontMetrics(c.font()).horizontalAdvance(larga), campo.width() - 2);

        ASSERT_FALSE(referencia.findChildren<QFrame*>().isEmpty());  // what the check below would see
        EXPECT_TRUE(c.findChildren<QFrame*>().isEmpty()) << "the open list was built";
        // It still opens and offers every entry.
        EXPECT_EQ(c.view()->model()->rowCount(), 2);
        // Emptied, it asks for its contents length again.
        c.Clear();
        EXPECT_EQ(c.sizeHint(), c.minimumSizeHint());
    }
    ComboBox c("cmb");
    c.AddItem(QString(2000, u'W'));
    EXPECT_LE(c.sizeHint().width(), c.screen()->availableGeometry().width());
}

// A column is never narrower than its heading nor than a value it is given,
// whatever its designed width, and the grid asks for the width of all its
// columns. The view's own measure of a column's contents tells what it needs.
TEST(Grid, ColumnsWidenToTheirHeadingAndTheirValues) {
    FlexGrid g("fg");
    const QString titulo = QString::fromUtf8("Un encabezado más ancho que su columna");
    Arma(g, {titulo, "B"}, {300, 300});
    EXPECT_GE(g.columnWidth(0), g.horizontalHeader()->sectionSizeHint(0));
    const QString valor(40, u'W');
    g.AddRow({QStringLiteral("a"), valor});
    g.AddRow({QStringLiteral("b"), QStringLiteral("c")});
    const QAbstractItemView& vista = g;
    EXPECT_GE(g.columnWidth(1), vista.sizeHintForColumn(1));
    EXPECT_EQ(g.ColWidth(1), 300);
    // A wider font widens what the values need, and the columns with it.
    QFont grande = g.font();
    grande.setPointSizeF(g.font().pointSizeF() * 2);
    g.setFont(grande);
    EXPECT_GE(g.columnWidth(1), vista.sizeHintForColumn(1));
    EXPECT_GE(g.columnWidth(0), g.horizontalHeader()->sectionSizeHint(0));
    EXPECT_EQ(g.sizeHint().width(), g.AnchoColumnas());
}

// A value's own TAB stays inside its cell; the view shows any control
// character as a blank. The program's own TAB-joined rows split as before.
TEST(Grid, AddRowKeepsEachValueInItsCell) {
    FlexGrid g("fg");
    Arma(g, {"Nombre", "CURP", "Tipo"}, {1500, 3000, 750});
    g.AddRow({QStringLiteral("ANA\tMARIA"), QStringLiteral("CURP1"), QStringLiteral("A\x1b\x0b\x0c\x1a\nB")});
    g.AddItem(QStringLiteral("BETO\tCURP2\tX"));
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), "ANA\tMARIA");
    EXPECT_EQ(g.TextMatrix(1, 1), "CURP1");
    EXPECT_EQ(g.TextMatrix(1, 2), "A\x1b\x0b\x0c\x1a\nB");
    EXPECT_EQ(g.item(0, 0)->text(), "ANA MARIA");
    EXPECT_EQ(g.item(0, 2)->text(), "A     B");
    EXPECT_EQ(g.TextMatrix(2, 1), "CURP2");
}

// No control character enters a box by the user's hand: typed, pasted or
// composed. What the program sets stays as it is.
TEST(TextBoxes, ControlCharactersNeverEnterByTheUser) {
    const QString controles[] = {QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("\r"),
                                 QString(QChar(0)),    QStringLiteral("\x1a"), QStringLiteral("\x0b"),
                                 QStringLiteral("\x0c"), QStringLiteral("\x1b"), QStringLiteral("\x7f"),
                                 QString(QChar(0x85))};
    TextBox t("txt");
    t.setMaxLength(25);
    t.show();
    for (const QString& c : controles) {
        SCOPED_TRACE(c.at(0).unicode());
        // Typed: the key's text alone.
        t.clear();
        QTest::keyClicks(&t, "AB");
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
        QApplication::sendEvent(&t, &tecla);
        EXPECT_EQ(t.text(), "AB");
        // Pasted in the middle: the cursor stays after what was pasted.
        QGuiApplication::clipboard()->setText("X" + c + "Y" + c);
        t.setCursorPosition(1);
        QTest::keyClick(&t, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(t.text(), "AXYB");
        EXPECT_EQ(t.cursorPosition(), 3);
        // Composed by an input method.
        prueba::Compone(&t, {}, c + "Z");
        EXPECT_EQ(t.text(), "AXYZB");
        // Set by the program: as it is.
        t.setText("A" + c + "B");
        EXPECT_EQ(t.text(), "A" + c + "B");
    }
}

TEST(TextBoxes, KeyPressHandlerReplacesTypedCharactersOnly) {
    TextBox t("txt");
    t.setMaxLength(5);
    t.KeyPress = [](int& k) { k = UCaseAnsi(k); };
    t.show();
    prueba::Teclea(&t, QString::fromUtf8("peña s/n"));
    EXPECT_EQ(t.text(), QString::fromUtf8("PEÑA "));  // the box's length still limits it
    QTest::keyClick(&t, Qt::Key_Backspace);
    EXPECT_EQ(t.text(), QString::fromUtf8("PEÑA"));
    t.clear();
    t.insert("pegado");  // what reaches the box in other ways keeps its case
    EXPECT_EQ(t.text(), "pegad");
}

// A dead key and its vowel arrive as text that an input method commits; the
// handler sees that text character by character, as it sees key presses.
TEST(TextBoxes, KeyPressHandlerSeesInputMethodText) {
    TextBox t("txt");
    t.setMaxLength(8);
    t.KeyPress = [](int& k) { k = k == '#' ? 0 : UCaseAnsi(k); };  // '#' taken away
    t.show();
    const struct {
        const char* accent;     // shown while composing, or none
        const char* committed;
        const char* shown;      // the whole text afterwards
    } cases[] = {
        {"", "é", "É"},                 // xkb compose: the finished letter only
        {"´", "ú", "ÉÚ"},               // a method that shows the accent first
        {"", "ñ#ü", "ÉÚÑÜ"},           // several characters at once
        {"¨", "😀", "ÉÚÑÜ😀"},          // no code in the code page: as it is
        {"", "abcdef", "ÉÚÑÜ😀AB"},     // the box's length still limits it
    };
    for (const auto& c : cases) {
        prueba::Compone(&t, QString::fromUtf8(c.accent), QString::fromUtf8(c.committed));
        EXPECT_EQ(t.text(), QString::fromUtf8(c.shown)) << c.committed;
    }

    // Without a handler the committed text stays as it was typed.
    TextBox libre("libre");
    libre.show();
    prueba::Compone(&libre, QString::fromUtf8("´"), QString::fromUtf8("é"));
    EXPECT_EQ(libre.text(), QString::fromUtf8("é"));
}

TEST(DatePicker, StartsOnToday) {
    DTPicker d("dtp");
    EXPECT_EQ(d.Value(), QDate::currentDate());
}

// Dates typed key by key: what the box shows is its value, or it has none.
TEST(DatePicker, TypedDateIsWhatTheBoxShowsOrNone) {
    enum Desde { Foco, Todo, Anio };
    const struct {
        Desde desde;
        const char* teclas;
        const char* muestra;
        QDate valor;
    } casos[] = {
        {Todo, "31/12/2019", "31/12/2019", QDate(2019, 12, 31)},
        {Todo, "31122019", "31/12/2019", QDate(2019, 12, 31)},
        {Todo, "5/3/2001", "05/03/2001", QDate(2001, 3, 5)},
        {Foco, "05032001", "05/03/2001", QDate(2001, 3, 5)},
        {Foco, "03", "03//", QDate()},                       // the day alone
        {Anio, "2019", "14/05/2019", QDate(2019, 5, 14)},     // the year alone
        {Todo, "05/03/2001\b\b\b\b1999", "05/03/1999", QDate(1999, 3, 5)},
        {Todo, "ab12/12/2012", "12/12/2012", QDate(2012, 12, 12)},
        // Not a whole date: shown as typed, no value.
        {Foco, "311219", "31/12/19", QDate()},
        {Todo, "5/3/01", "05/03/01", QDate()},
        {Todo, "31/02/2019", "31/02/2019", QDate()},
        {Todo, "29022019", "29/02/2019", QDate()},
        {Todo, "0101", "01/01/", QDate()},
        {Todo, "\b", "//", QDate()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.teclas));
        QWidget w;
        auto* d = new DTPicker("dtp", &w);
        auto* otro = new QLineEdit(&w);
        otro->setObjectName("otro");
        otro->move(0, 40);
        d->SetValue(QDate(2026, 5, 14));
        // Into the box by Tab, as a person reaches it.
        ASSERT_NO_FATAL_FAILURE(prueba::TabHasta(otro));
        ASSERT_NO_FATAL_FAILURE(prueba::TabHasta(d));
        auto* caja = d->findChild<QLineEdit*>();
        if (c.desde == Todo) prueba::Pulsa(Qt::Key_A, Qt::ControlModifier);
        if (c.desde == Anio)  // a click into the year
            QTest::mouseClick(caja, Qt::LeftButton, {},
                              QPoint(caja->fontMetrics().horizontalAdvance("14/05/20") + 4, caja->height() / 2));
        if (c.desde == Todo) {
            ASSERT_EQ(caja->selectedText(), "14/05/2026");
        }
        prueba::EscribeEnFoco(QString::fromLatin1(c.teclas));
        EXPECT_EQ(d->text(), c.muestra);
        EXPECT_EQ(d->Value(), c.valor);
        EXPECT_EQ(d->Completa(), c.valor.isValid());
        // Enter and leaving the box keep what it shows.
        prueba::Pulsa(Qt::Key_Return);
        prueba::Pulsa(Qt::Key_Tab);
        EXPECT_EQ(w.focusWidget(), otro);
        EXPECT_EQ(d->text(), c.muestra);
        EXPECT_EQ(d->Value(), c.valor);
    }
}

// A date set by the program shows whole, also over a text being typed.
TEST(DatePicker, SetValueShowsTheWholeDate) {
    QWidget w;
    auto* d = new DTPicker("dtp", &w);
    auto* otro = new QLineEdit(&w);
    otro->setObjectName("otro");
    otro->move(0, 40);
    d->SetValue(QDate(2026, 5, 14));
    ASSERT_NO_FATAL_FAILURE(prueba::TabHasta(otro));
    ASSERT_NO_FATAL_FAILURE(prueba::TabHasta(d));
    prueba::EscribeEnFoco("311");
    EXPECT_EQ(d->text(), "31/1/");
    EXPECT_FALSE(d->Completa());
    d->SetValue(QDate(2004, 2, 29));
    EXPECT_EQ(d->text(), "29/02/2004");
    EXPECT_EQ(d->Value(), QDate(2004, 2, 29));
}

}  // namespace
