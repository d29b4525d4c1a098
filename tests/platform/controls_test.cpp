#include "platform/Controls.h"
#include "platform/Conversion.h"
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
#include <QStyleOptionComboBox>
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
        {Foco, "03", "03/05/2026", QDate(2026, 5, 3)},       // the day alone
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
        otro->move(0, 40);
        d->SetValue(QDate(2026, 5, 14));
        w.show();
        d->setFocus(Qt::TabFocusReason);
        auto* caja = d->findChild<QLineEdit*>();
        if (c.desde == Todo) QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
        if (c.desde == Anio)  // a click into the year
            QTest::mouseClick(caja, Qt::LeftButton, {},
                              QPoint(caja->fontMetrics().horizontalAdvance("14/05/20") + 4, caja->height() / 2));
        if (c.desde == Todo) {
            ASSERT_EQ(caja->selectedText(), "14/05/2026");
        }
        QTest::keyClicks(d, QString::fromLatin1(c.teclas));
        EXPECT_EQ(d->text(), c.muestra);
        EXPECT_EQ(d->Value(), c.valor);
        EXPECT_EQ(d->Completa(), c.valor.isValid());
        if (c.valor.isValid()) {
            EXPECT_EQ(d->date(), c.valor);
        }
        // Enter and leaving the box keep what it shows.
        QTest::keyClick(d, Qt::Key_Return);
        otro->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(d->text(), c.muestra);
        EXPECT_EQ(d->Value(), c.valor);
    }
}

// A date set by the program shows whole, also over a text being typed.
TEST(DatePicker, SetValueShowsTheWholeDate) {
    DTPicker d("dtp");
    d.show();
    d.SetValue(QDate(2026, 5, 14));
    d.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&d, "311");
    EXPECT_EQ(d.text(), "31/1/2026");
    EXPECT_FALSE(d.Completa());
    d.SetValue(QDate(2004, 2, 29));
    EXPECT_EQ(d.text(), "29/02/2004");
    EXPECT_EQ(d.Value(), QDate(2004, 2, 29));
}

}  // namespace
