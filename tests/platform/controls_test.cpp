#include "platform/Controls.h"
#include "platform/Conversion.h"
#include "support/Prueba.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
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

TEST(Grid, ClickSelectsTheDataRowAndRaisesItsEvents) {
    FlexGrid g("fg");
    Arma(g, {"A", "B"}, {});
    for (int i = 1; i <= 3; ++i) g.AddItem(QStringLiteral("a%1\tb%1").arg(i));
    g.resize(400, 300);
    g.show();
    QSignalSpy click(&g, &FlexGrid::Click), sel(&g, &FlexGrid::SelChange);
    const QRect cell = g.visualItemRect(g.item(1, 0));  // data row 2
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.TextArray(g.Row() * g.Cols() + 1), "b2");
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(sel.count(), 1);
    // The same row again changes no selection.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(click.count(), 2);
    EXPECT_EQ(sel.count(), 1);
    // A program's write raises no event.
    g.SetRow(3);
    EXPECT_EQ(sel.count(), 1);
    EXPECT_EQ(click.count(), 2);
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

TEST(Grid, ClickAnywhereRaisesClickAndOnlyADataRowSelects) {
    FlexGrid g("fg");
    Arma(g, {"A", "B"}, {1500, 1500});
    g.resize(400, 300);
    g.show();
    QSignalSpy click(&g, &FlexGrid::Click), sel(&g, &FlexGrid::SelChange);
    QWidget* heading = g.horizontalHeader()->viewport();
    const QPoint enHeading(g.horizontalHeader()->sectionViewportPosition(0) + 10, heading->height() / 2);
    const QPoint abajo(20, g.viewport()->height() - 5);

    // The heading alone: a click is raised and no data row is selected.
    QTest::mouseClick(heading, Qt::LeftButton, {}, enHeading);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(g.Row(), 0);

    for (int i = 1; i <= 3; ++i) g.AddItem(QStringLiteral("a%1\tb%1").arg(i));
    QTest::mouseClick(heading, Qt::LeftButton, {}, enHeading);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, abajo);
    EXPECT_EQ(click.count(), 3);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(sel.count(), 0);

    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualItemRect(g.item(2, 1)).center());
    EXPECT_EQ(click.count(), 4);
    EXPECT_EQ(sel.count(), 1);
    EXPECT_EQ(g.Row(), 3);
    // The heading and the space below the rows keep the selected row.
    QTest::mouseClick(heading, Qt::LeftButton, {}, enHeading);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, abajo);
    EXPECT_EQ(click.count(), 6);
    EXPECT_EQ(sel.count(), 1);
    EXPECT_EQ(g.Row(), 3);
    ComparaVista(g, "after the clicks");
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
    ventana.show();
    QSignalSpy sel(g, &FlexGrid::SelChange);

    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->Row(), 1);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->Row(), 2);
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(sel.count(), 3);
    EXPECT_EQ(ventana.focusWidget(), g);

    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(ventana.focusWidget(), g);
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_EQ(ventana.focusWidget(), despues);
    QTest::keyClick(despues, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(ventana.focusWidget(), g);
    QTest::keyClick(g, Qt::Key_Backtab);
    EXPECT_EQ(ventana.focusWidget(), antes);
    EXPECT_EQ(g->Row(), 1);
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

TEST(Lists, SizedByTheirContentsLengthWithoutBuildingTheOpenList) {
    // The toolkit's own computation of the same size, for comparison.
    for (int caracteres : {8, 24}) {
        SCOPED_TRACE(caracteres);
        QComboBox referencia;
        referencia.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        referencia.setMinimumContentsLength(caracteres);
        ComboBox c("cmb");
        c.setMinimumContentsLength(caracteres);
        for (const char* s : {"uno", "una entrada mucho más larga que el ancho de la lista"}) {
            c.AddItem(QString::fromUtf8(s));
            referencia.addItem(QString::fromUtf8(s));
        }
        EXPECT_EQ(c.sizeHint(), referencia.sizeHint());
        EXPECT_EQ(c.minimumSizeHint(), referencia.minimumSizeHint());
        ASSERT_FALSE(referencia.findChildren<QFrame*>().isEmpty());  // what the check below would see
        EXPECT_TRUE(c.findChildren<QFrame*>().isEmpty()) << "the open list was built";
        // It still opens and offers every entry.
        EXPECT_EQ(c.view()->model()->rowCount(), 2);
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

}  // namespace
