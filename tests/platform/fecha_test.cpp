// The date box alone, in a small window, driven by the keys and the wheel on
// the focused control: what it shows is its only value whatever leaves it,
// what it offers to be typed over however the keyboard comes back to it, the
// keys that move inside it or have no place, the steps of a whole date and the
// calendar.
#include "platform/DTPicker.h"
#include "support/Foco.h"
#include "support/Prueba.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using plat::DTPicker;
using namespace prueba;

namespace {

const QDate kInicial(2026, 5, 14);

// A window with a box before the date, the date with its label (whose
// accelerator is Alt+F) and a box after it, and a default button that counts
// its presses; on screen and active, the focus on the first box.
class CajaDeFecha : public ::testing::Test {
protected:
    void SetUp() override {
        auto* v = new QVBoxLayout(&w);
        antes = new QLineEdit(&w);
        auto* etiqueta = new QLabel(QStringLiteral("&Fecha:"), &w);
        fecha = new DTPicker(QStringLiteral("dtp"), &w);
        etiqueta->setBuddy(fecha);
        despues = new QLineEdit(&w);
        boton = new QPushButton(QStringLiteral("Aceptar"), &w);
        boton->setDefault(true);
        QObject::connect(boton, &QPushButton::clicked, [this] { ++pulsado; });
        for (QWidget* c : {static_cast<QWidget*>(antes), static_cast<QWidget*>(etiqueta), static_cast<QWidget*>(fecha),
                           static_cast<QWidget*>(despues), static_cast<QWidget*>(boton)})
            v->addWidget(c);
        fecha->SetValue(kInicial);
        ActivaVentana(&w);
        ASSERT_EQ(QApplication::focusWidget(), antes);
    }

    // Tab on until the focus is on `destino`.
    static void Hasta(QWidget* destino) {
        for (int i = 0; i < 8 && QApplication::focusWidget() != destino; ++i) Pulsa(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), destino);
    }
    // Tab from the first box into the date, which then offers its whole text.
    void Entra() {
        Hasta(antes);
        Pulsa(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), fecha);
    }
    QString Seleccion() const { return fecha->findChild<QLineEdit*>()->selectedText(); }

    QDialog w;
    QLineEdit* antes = nullptr;
    DTPicker* fecha = nullptr;
    QLineEdit* despues = nullptr;
    QPushButton* boton = nullptr;
    int pulsado = 0;
};

// Whatever is typed stays as typed, a whole date or not: Enter goes to the
// window's default button, Tab and Shift+Tab leave the box at once for the
// next and the previous control, and Esc is the window's.
TEST_F(CajaDeFecha, TheWindowsKeysLeaveTheTextAsTyped) {
    const struct {
        const char* teclas;
        const char* muestra;
        QDate valor;
    } casos[] = {
        {"3", "3//", QDate()},
        {"31", "31//", QDate()},
        {"3112", "31/12/", QDate()},
        {"311220", "31/12/20", QDate()},
        {"010120", "01/01/20", QDate()},
        {"31/02/2019", "31/02/2019", QDate()},
        {"31022020", "31/02/2020", QDate()},
        {"31/12/2019", "31/12/2019", QDate(2019, 12, 31)},
        {"5/3/2001", "05/03/2001", QDate(2001, 3, 5)},
    };
    for (const bool atras : {false, true}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.teclas) + (atras ? " Shift+Tab" : " Tab"));
            fecha->SetValue(kInicial);
            ActivaVentana(&w);
            pulsado = 0;
            Entra();
            EXPECT_EQ(Seleccion(), "14/05/2026");
            EscribeEnFoco(QString::fromLatin1(c.teclas));
            EXPECT_EQ(fecha->text(), c.muestra);
            Pulsa(Qt::Key_Return);
            EXPECT_EQ(pulsado, 1);
            EXPECT_EQ(QApplication::focusWidget(), fecha);
            EXPECT_EQ(fecha->text(), c.muestra);
            Pulsa(Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
            EXPECT_EQ(QApplication::focusWidget(), atras ? antes : despues);
            EXPECT_EQ(fecha->text(), c.muestra);
            EXPECT_EQ(fecha->Value(), c.valor);
            EXPECT_EQ(fecha->Completa(), c.valor.isValid());
            // Back into the box and out again by the other key.
            Pulsa(Qt::Key_Tab, atras ? Qt::NoModifier : Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), fecha);
            Pulsa(Qt::Key_Tab, atras ? Qt::NoModifier : Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), atras ? despues : antes);
            EXPECT_EQ(fecha->text(), c.muestra);
            EXPECT_EQ(fecha->Value(), c.valor);
            // Esc in the box is the window's: it closes, the text as it was.
            Pulsa(Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
            ASSERT_EQ(QApplication::focusWidget(), fecha);
            Pulsa(Qt::Key_Escape);
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(w.result(), QDialog::Rejected);
            EXPECT_EQ(fecha->text(), c.muestra);
        }
    }
}

// "/", Left and Right move between the day, the month and the year, each
// selected whole to be typed over; none of them leaves the box.
TEST_F(CajaDeFecha, SlashLeftAndRightMoveBetweenTheSections) {
    Entra();
    const struct {
        Qt::Key tecla;       // pressed when no text is typed
        const char* teclas;  // typed
        const char* muestra;
        const char* seleccion;
    } pasos[] = {
        {Qt::Key_Right, nullptr, "14/05/2026", "05"},
        {Qt::Key_Right, nullptr, "14/05/2026", "2026"},
        {Qt::Key_Right, nullptr, "14/05/2026", "2026"},
        {Qt::Key_unknown, "1999", "14/05/1999", ""},
        {Qt::Key_Left, nullptr, "14/05/1999", "05"},
        {Qt::Key_unknown, "07", "14/07/1999", "1999"},
        {Qt::Key_Left, nullptr, "14/07/1999", "07"},
        {Qt::Key_Left, nullptr, "14/07/1999", "14"},
        {Qt::Key_Left, nullptr, "14/07/1999", "14"},
        {Qt::Key_unknown, "/", "14/07/1999", "07"},
        {Qt::Key_unknown, "/", "14/07/1999", "1999"},
        {Qt::Key_Left, nullptr, "14/07/1999", "07"},
        {Qt::Key_Left, nullptr, "14/07/1999", "14"},
        {Qt::Key_unknown, "3/", "03/07/1999", "07"},
        {Qt::Key_unknown, "8/", "03/08/1999", "1999"},
        // A "/" right after a section complete by its digits is its separator.
        {Qt::Key_Left, nullptr, "03/08/1999", "08"},
        {Qt::Key_Left, nullptr, "03/08/1999", "03"},
        {Qt::Key_unknown, "25/", "25/08/1999", "08"},
        {Qt::Key_unknown, "/", "25/08/1999", "1999"},
    };
    int n = 0;
    for (const auto& p : pasos) {
        SCOPED_TRACE(++n);
        if (p.teclas) EscribeEnFoco(QString::fromLatin1(p.teclas));
        else Pulsa(p.tecla);
        EXPECT_EQ(QApplication::focusWidget(), fecha);
        EXPECT_EQ(fecha->text(), p.muestra);
        EXPECT_EQ(Seleccion(), p.seleccion);
    }
}

// However the keyboard comes back to the box after a date was typed in it
// (Tab, Shift+Tab, its label's accelerator, a message box or another window
// that came up over the window and went, the calendar closed by Esc or by its
// day) the box offers its whole text, so that what is typed replaces it: a new
// date, the sections not typed left empty. A click instead leaves the caret
// where it falls, and the digits go to the section there.
TEST_F(CajaDeFecha, ComingBackByAnyKeyOrWindowTheTypingReplacesTheWholeText) {
    const struct {
        const char* nombre;
        std::function<void()> vuelve;
    } vueltas[] = {
        {"Tab",
         [] {
             Pulsa(Qt::Key_Tab, Qt::ShiftModifier);
             Pulsa(Qt::Key_Tab);
         }},
        {"Shift+Tab",
         [] {
             Pulsa(Qt::Key_Tab);
             Pulsa(Qt::Key_Tab, Qt::ShiftModifier);
         }},
        {"Alt+F",
         [] {
             Pulsa(Qt::Key_Tab);
             Pulsa(Qt::Key_F, Qt::AltModifier);
         }},
        {"a message box", [this] { CierraMensaje(&w); }},
        {"another window",
         [this] {
             QWidget otra;
             VentanaEncima(&w, &otra);
         }},
        {"the calendar closed by Esc",
         [] {
             Pulsa(Qt::Key_F4);
             Pulsa(Qt::Key_Escape);
         }},
        {"the calendar's day chosen",
         [] {
             Pulsa(Qt::Key_F4);
             Pulsa(Qt::Key_Return);
         }},
    };
    const struct {
        const char* teclas;
        const char* muestra;
        QDate valor;
    } textos[] = {
        {"31/12/2005", "31/12/2005", QDate(2005, 12, 31)},
        {"5/6/2007", "05/06/2007", QDate(2007, 6, 5)},
        {"1/2/", "01/02/", QDate()},
    };
    for (const auto& v : vueltas) {
        for (const auto& t : textos) {
            SCOPED_TRACE(std::string(t.teclas) + " after " + v.nombre);
            fecha->SetValue(kInicial);
            ActivaVentana(&w);
            Entra();
            EscribeEnFoco("01/01/2004");
            v.vuelve();
            ASSERT_EQ(QApplication::focusWidget(), fecha);
            EXPECT_EQ(Seleccion(), "01/01/2004");
            EscribeEnFoco(QString::fromLatin1(t.teclas));
            EXPECT_EQ(fecha->text(), t.muestra);
            EXPECT_EQ(fecha->Value(), t.valor);
        }
    }

    // A click into the month of a box that had no focus.
    fecha->SetValue(kInicial);
    Hasta(despues);
    auto* caja = fecha->findChild<QLineEdit*>();
    // Just after "14/0": the caret at its start is where the text begins.
    const int x = caja->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() +
                  caja->fontMetrics().horizontalAdvance("14/0") + 1;
    QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(x, caja->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), fecha);
    EXPECT_EQ(Seleccion(), "");
    EXPECT_EQ(caja->cursorPosition(), 4);
    EscribeEnFoco("07");
    EXPECT_EQ(fecha->text(), "14/07/2026");
}

// A key with no place beeps and changes nothing: a digit after a whole year
// and a "/" in the year neither start the year again nor move elsewhere, so
// that what was typed stays and the typing goes on where it was.
TEST_F(CajaDeFecha, AKeyWithNoPlaceChangesNothing) {
    const char* casos[][2] = {
        {"31/12/20057", "31/12/2005"},   {"31/12/2005789", "31/12/2005"}, {"31/12/2005/", "31/12/2005"},
        {"31/12/2005/7", "31/12/2005"},  {"31/12/2005/\b6", "31/12/2006"}, {"1/2/20/05", "01/02/2005"},
        {"311220//05", "31/12/2005"},    {"1/2//2005", "01/02/2005"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c[0]);
        fecha->SetValue(kInicial);
        Entra();
        EscribeEnFoco(QString::fromLatin1(c[0]));
        EXPECT_EQ(QApplication::focusWidget(), fecha);
        EXPECT_EQ(fecha->text(), c[1]);
    }
}

// The year selected by Left and Right takes no "/" either: it beeps and the
// year stays, ready to be typed over.
TEST_F(CajaDeFecha, ASlashWithTheYearSelectedChangesNothing) {
    Entra();
    EscribeEnFoco("31/12/2005");
    Pulsa(Qt::Key_Left);
    Pulsa(Qt::Key_Right);
    ASSERT_EQ(Seleccion(), "2005");
    EscribeEnFoco("/");
    EXPECT_EQ(fecha->text(), "31/12/2005");
    EXPECT_EQ(Seleccion(), "2005");
    EscribeEnFoco("2007");
    EXPECT_EQ(fecha->text(), "31/12/2007");
}

// A date typed on the numeric keypad, or with its "/" typed as Shift and 7,
// is the date typed on the main keys: the keys that type nothing (Num Lock,
// Shift) leave the typing where it was, and it goes on there.
TEST_F(CajaDeFecha, TheKeypadAndShiftTypeAsTheMainKeys) {
    const struct {
        const char* teclas;
        const char* muestra;
        const char* mas;  // typed on
        const char* luego;
    } casos[] = {
        {"01/01/2005", "01/01/2005", "9", "01/01/2005"},
        {"5/3/2001", "05/03/2001", "/", "05/03/2001"},
        {"31122019", "31/12/2019", "7", "31/12/2019"},
        {"1/2/", "01/02/", "2009", "01/02/2009"},
        {"1/", "01//", "12/1999", "01/12/1999"},
    };
    for (Teclado teclado : {Teclado::Principal, Teclado::Numerico, Teclado::ShiftSiete}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.teclas) + " on the " + Nombre(teclado));
            fecha->SetValue(kInicial);
            Entra();
            ASSERT_NO_FATAL_FAILURE(TecleaEn(teclado, QString::fromLatin1(c.teclas)));
            EXPECT_EQ(fecha->text(), c.muestra);
            ASSERT_NO_FATAL_FAILURE(TecleaEn(teclado, QString::fromLatin1(c.mas)));
            EXPECT_EQ(fecha->text(), c.luego);
        }
    }
}

// After a step the box offers the stepped date whole: a date typed then is
// the date kept, as after Tab, while the next steps go on with the section
// stepped, and Left and Right move on from it.
TEST_F(CajaDeFecha, ADateTypedAfterAStepReplacesTheSteppedOne) {
    const struct {
        const char* nombre;
        std::function<void()> pasa;
        const char* muestra;  // after "5/3/2000" and the steps
    } pasos[] = {
        {"Up", [] { Pulsa(Qt::Key_Up); }, "05/03/2001"},
        {"Down", [] { Pulsa(Qt::Key_Down); }, "05/03/1999"},
        {"PageUp", [] { Pulsa(Qt::Key_PageUp); }, "05/03/2010"},
        {"PageDown", [] { Pulsa(Qt::Key_PageDown); }, "05/03/1990"},
        {"the wheel up", [] { Rueda(1); }, "05/03/2001"},
        {"the wheel down", [] { Rueda(-1); }, "05/03/1999"},
        {"Up twice", [] { Pulsa(Qt::Key_Up); Pulsa(Qt::Key_Up); }, "05/03/2002"},
        {"Up, Down", [] { Pulsa(Qt::Key_Up); Pulsa(Qt::Key_Down); }, "05/03/2000"},
        {"Left, Up twice", [] { Pulsa(Qt::Key_Left); Pulsa(Qt::Key_Up); Pulsa(Qt::Key_Up); }, "05/05/2000"},
        {"Up, Left, Up", [] { Pulsa(Qt::Key_Up); Pulsa(Qt::Key_Left); Pulsa(Qt::Key_Up); }, "05/04/2001"},
        {"Left twice, the wheel down twice", [] { Pulsa(Qt::Key_Left); Pulsa(Qt::Key_Left); Rueda(-1); Rueda(-1); },
         "03/03/2000"},
    };
    const struct {
        const char* teclas;
        const char* muestra;
    } textos[] = {{"10/10/1999", "10/10/1999"}, {"31121999", "31/12/1999"}, {"7/8/", "07/08/"}};
    for (const auto& p : pasos) {
        for (const auto& t : textos) {
            SCOPED_TRACE(std::string(t.teclas) + " after " + p.nombre);
            fecha->SetValue(kInicial);
            Entra();
            EscribeEnFoco("5/3/2000");
            p.pasa();
            EXPECT_EQ(fecha->text(), p.muestra);
            EXPECT_EQ(Seleccion(), p.muestra);
            EscribeEnFoco(QString::fromLatin1(t.teclas));
            EXPECT_EQ(fecha->text(), t.muestra);
        }
    }
}

// Up, Down, PageUp, PageDown and the wheel step the section at the cursor of
// a whole date (the day while the box offers its whole text), each within its
// bounds, and the stepped date is the value; a text that is no whole date
// stays as it is through them and through hiding and showing the window.
TEST_F(CajaDeFecha, StepsAWholeDateOnlyAndKeepsAnyOtherText) {
    enum Paso { Arriba, Abajo, PagArriba, PagAbajo, RuedaArriba, RuedaAbajo, Oculta };
    auto pasa = [&](Paso p) {
        switch (p) {
        case Arriba: Pulsa(Qt::Key_Up); break;
        case Abajo: Pulsa(Qt::Key_Down); break;
        case PagArriba: Pulsa(Qt::Key_PageUp); break;
        case PagAbajo: Pulsa(Qt::Key_PageDown); break;
        case RuedaArriba: Rueda(1); break;
        case RuedaAbajo: Rueda(-1); break;
        case Oculta:
            w.hide();
            ActivaVentana(&w);
            break;
        }
    };
    const struct {
        const char* teclas;  // typed over the day the box offers
        int seccion;         // stepped: 0 the day, 1 the month, 2 the year, -1 the
                             // whole text the box offers when Tab comes back
        Paso paso;
        const char* muestra;
    } enteras[] = {
        {"31/12/2019", 0, Arriba, "31/12/2019"},
        {"31/12/2019", 0, Abajo, "30/12/2019"},
        {"31/12/2019", 0, PagAbajo, "21/12/2019"},
        {"05/12/2019", 0, PagAbajo, "01/12/2019"},
        {"05/12/2019", 0, RuedaArriba, "06/12/2019"},
        {"31/03/2019", 1, Abajo, "28/02/2019"},
        {"31/03/2019", 1, PagArriba, "31/12/2019"},
        {"31/03/2020", 1, RuedaAbajo, "29/02/2020"},
        {"29/02/2020", 2, Arriba, "28/02/2021"},
        {"29/02/2020", 2, PagAbajo, "28/02/2010"},
        {"15/06/2010", 2, RuedaAbajo, "15/06/2009"},
        {"30/12/2019", -1, Arriba, "31/12/2019"},
        {"31/03/2019", -1, PagAbajo, "21/03/2019"},
        {"15/06/2010", -1, RuedaAbajo, "14/06/2010"},
    };
    for (const auto& c : enteras) {
        SCOPED_TRACE(std::string(c.teclas) + " " + std::to_string(c.seccion) + " " + std::to_string(c.paso));
        fecha->SetValue(kInicial);
        Entra();
        EscribeEnFoco(QString::fromLatin1(c.teclas));
        if (c.seccion < 0) {
            // Out of the box and back.
            Pulsa(Qt::Key_Tab, Qt::ShiftModifier);
            Pulsa(Qt::Key_Tab);
            EXPECT_EQ(Seleccion(), c.teclas);
        }
        // From the year, where the typing ended, to the section wanted.
        for (int i = 0; i < 2 - c.seccion && c.seccion >= 0; ++i) Pulsa(Qt::Key_Left);
        pasa(c.paso);
        EXPECT_EQ(fecha->text(), c.muestra);
        EXPECT_EQ(fecha->Value(), QDate::fromString(QString::fromLatin1(c.muestra), "dd/MM/yyyy"));
    }

    const char* incompletas[][2] = {
        {"010120", "01/01/20"}, {"31/02/2019", "31/02/2019"}, {"3", "3//"}, {"141", "14/1/"}};
    for (const auto& t : incompletas) {
        for (Paso p : {Arriba, Abajo, PagArriba, PagAbajo, RuedaArriba, RuedaAbajo, Oculta}) {
            SCOPED_TRACE(std::string(t[0]) + " " + std::to_string(p));
            fecha->SetValue(kInicial);
            Entra();
            EscribeEnFoco(QString::fromLatin1(t[0]));
            pasa(p);
            EXPECT_EQ(fecha->text(), t[1]);
            EXPECT_FALSE(fecha->Completa());
        }
    }
}

// Alt+Down, F4 and the button at the box's right open the calendar on the
// box's date, or on today while the text is no whole date; Esc closes it and
// nothing else; a day chosen there by the keys or a click is shown and is
// the value.
TEST_F(CajaDeFecha, CalendarOpensByKeysOrButtonAndItsDayIsTheValue) {
    auto calendario = [] { return qobject_cast<QFrame*>(QApplication::activePopupWidget()); };
    auto abierto = [&]() -> QCalendarWidget* {
        QWidget* p = calendario();
        if (!p) return nullptr;
        auto* c = p->findChild<QCalendarWidget*>();
        return c && c->isAncestorOf(QApplication::focusWidget()) ? c : nullptr;
    };
    Entra();
    EscribeEnFoco("15/06/2010");

    Pulsa(Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* c = abierto();
    ASSERT_NE(c, nullptr) << "Alt+Down";
    EXPECT_EQ(c->selectedDate(), QDate(2010, 6, 15));
    Pulsa(Qt::Key_Right);
    Pulsa(Qt::Key_Escape);
    EXPECT_EQ(calendario(), nullptr);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), fecha);
    EXPECT_EQ(fecha->text(), "15/06/2010");

    Pulsa(Qt::Key_F4);
    ASSERT_NE(abierto(), nullptr) << "F4";
    Pulsa(Qt::Key_Right);
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(calendario(), nullptr);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(pulsado, 0);
    EXPECT_EQ(QApplication::focusWidget(), fecha);
    EXPECT_EQ(fecha->text(), "16/06/2010");
    EXPECT_EQ(fecha->Value(), QDate(2010, 6, 16));
    // The day chosen is stepped as a typed one.
    Pulsa(Qt::Key_Up);
    EXPECT_EQ(fecha->text(), "17/06/2010");

    // On a text that is no whole date the calendar offers today.
    EscribeEnFoco("31/02/2019");
    Pulsa(Qt::Key_Down, Qt::AltModifier);
    c = abierto();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->selectedDate(), QDate::currentDate());
    Pulsa(Qt::Key_Escape);
    EXPECT_EQ(fecha->text(), "31/02/2019");
    EXPECT_FALSE(fecha->Completa());

    // The button, then a click on the day before the one offered.
    auto* caja = fecha->findChild<QLineEdit*>();
    const auto botones = caja->findChildren<QToolButton*>();
    ASSERT_EQ(botones.size(), 1);
    EXPECT_EQ(botones[0]->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(botones[0], Qt::LeftButton);
    c = abierto();
    ASSERT_NE(c, nullptr) << "button";
    auto* vista = c->findChild<QAbstractItemView*>();
    ASSERT_NE(vista, nullptr);
    const QModelIndex hoy = vista->currentIndex();
    const QModelIndex otro = hoy.sibling(hoy.row(), hoy.column() + (hoy.column() > 1 ? -1 : 1));
    const QDate elegido = QDate::currentDate().addDays(otro.column() - hoy.column());
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(otro).center());
    EXPECT_EQ(calendario(), nullptr);
    EXPECT_EQ(fecha->text(), elegido.toString("dd/MM/yyyy"));
    EXPECT_EQ(fecha->Value(), elegido);
}

// The box is wide enough for a whole date beside the calendar's button, in
// the font in use: its text never scrolls.
TEST_F(CajaDeFecha, ShowsAWholeDateBesideItsButton) {
    auto* caja = fecha->findChild<QLineEdit*>();
    const auto boton = caja->findChild<QToolButton*>();
    ASSERT_NE(boton, nullptr);
    for (int puntos : {8, 11, 14}) {
        SCOPED_TRACE(puntos);
        QFont f = fecha->font();
        f.setPointSize(puntos);
        fecha->setFont(f);
        fecha->resize(fecha->minimumSizeHint());
        fecha->SetValue(QDate(2000, 12, 28));
        const int inicio = caja->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        caja->setCursorPosition(static_cast<int>(caja->text().size()));
        const int fin = caja->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        EXPECT_EQ(fin - inicio, caja->fontMetrics().horizontalAdvance(caja->text()));
        EXPECT_LE(fin, boton->geometry().left());
    }
}

}  // namespace
