#pragma once
// The user's hands on the control that has the focus: a key, typed text and
// the mouse wheel, sent where the window system sends them, and a window
// brought up as the window system brings it up.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>

namespace prueba {

// Shows a window and makes it the active one, the focus on its own control:
// the window system activates it (as it does a window uncovered by a closed
// one, even a disabled window), and the toolkit takes it as its active one.
inline void ActivaVentana(QWidget* ventana) {
    ventana->show();
    ventana->activateWindow();
    QApplication::setActiveWindow(ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
}

// A key pressed and released on the control that has the focus, once the
// events waiting have run. With no control focused the active window takes
// it, as the window system hands it over (Tab then focuses its first
// control); the test stops when no window is active either.
inline void Pulsa(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    ASSERT_NE(w, nullptr) << "no control holds the focus";
    QTest::keyClick(w, tecla, mods);
}

// Text typed key by key on the control that has the focus. A letter beyond
// ASCII comes from a key of its own, as the ñ of a Spanish keyboard does.
inline void EscribeEnFoco(const QString& teclas) {
    QApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no control holds the focus";
    for (QChar c : teclas) {
        if (c.unicode() < 128) QTest::keyClicks(w, QString(c));
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// How a date or a number is typed: on the main keys; on the numeric keypad,
// its Num Lock on, with the Num Lock key itself reported before each key as a
// tool that types for the user sends it; or with "/" as a Spanish keyboard
// gives it, Shift pressed first and then its 7.
enum class Teclado { Principal, Numerico, ShiftSiete };
inline const char* Nombre(Teclado t) {
    static const char* nombres[] = {"main keys", "numeric keypad", "Shift+7 for /"};
    return nombres[static_cast<int>(t)];
}

// Digits and "/" typed key by key on the control that has the focus, on the
// keyboard given.
inline void TecleaEn(Teclado teclado, const QString& teclas) {
    if (teclado == Teclado::Principal) return EscribeEnFoco(teclas);
    for (QChar c : teclas) {
        QApplication::processEvents();
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "no control holds the focus";
        const auto tecla = Qt::Key(c.unicode());
        if (teclado == Teclado::Numerico) {
            QTest::keyClick(w, Qt::Key_NumLock);
            QTest::sendKeyEvent(QTest::Click, w, tecla, QString(c), Qt::KeypadModifier);
        } else if (c == u'/') {
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_Shift, QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Slash, QStringLiteral("/"), Qt::ShiftModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_Shift, QString(), Qt::NoModifier);
        } else {
            QTest::sendKeyEvent(QTest::Click, w, tecla, QString(c), Qt::NoModifier);
        }
    }
}

// The name of the control that holds the keyboard focus; a part without a
// name (the box inside a date) counts as the control it lies in.
inline std::string Foco() {
    QApplication::processEvents();
    QWidget* w = QApplication::focusWidget();
    while (w && w->objectName().isEmpty()) w = w->parentWidget();
    return w ? w->objectName().toStdString() : "(ninguno)";
}

// Tab (Shift+Tab when `atras`) until the named control holds the focus.
inline void TabHasta(const std::string& nombre, bool atras = false) {
    for (int i = 0; i < 200 && Foco() != nombre; ++i)
        ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier));
    ASSERT_EQ(Foco(), nombre) << "Tab never reached it";
}

// The named control of a window that holds its focus; a part without a
// name (the box inside a date) counts as the control it lies in.
inline QWidget* ConFoco(QWidget* ventana) {
    QWidget* w = ventana->focusWidget();
    while (w && w != ventana && w->objectName().isEmpty()) w = w->parentWidget();
    return w;
}

// Tab until `destino` holds the focus, its window first made the active one,
// as the window a person types in.
inline void TabHasta(QWidget* destino) {
    QWidget* ventana = destino->window();
    // What the window system said last (a window deactivated, say) first.
    QApplication::processEvents();
    if (QApplication::activeWindow() != ventana) {
        ASSERT_NO_FATAL_FAILURE(ActivaVentana(ventana));
    }
    for (int i = 0; i < 200 && ConFoco(ventana) != destino; ++i) ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Tab));
    ASSERT_EQ(ConFoco(ventana), destino) << "Tab never reached " << destino->objectName().toStdString();
}

// Notches of the wheel over the control that has the focus, up when positive.
inline void Rueda(int muescas) {
    QWidget* w = QApplication::focusWidget();
    const QPointF centro(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(centro, w->mapToGlobal(centro), QPoint(), QPoint(0, 120 * muescas), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Alt and a letter on the focused control, as the accelerator of a command
// button is pressed: the button shows itself pressed and is clicked a moment
// later, as on the screen, and this waits (bounded) for that click. The focus
// stays where it was.
inline void Acelerador(Qt::Key letra) {
    QWidget* ventana = QApplication::activeWindow();
    ASSERT_NO_FATAL_FAILURE(Pulsa(letra, Qt::AltModifier));
    if (!ventana) return;
    for (const QPointer<QAbstractButton> b : ventana->findChildren<QAbstractButton*>())
        for (int i = 0; i < 1000 && b && b->isDown(); ++i) QTest::qWait(10);
}

// Another window comes up over `ventana` and goes: while it is up it holds
// the keyboard, and once it is gone the window system makes `ventana` the
// active window again, its focus on the control where it was left.
inline void VentanaEncima(QWidget* ventana, QWidget* encima) {
    ASSERT_NO_FATAL_FAILURE(ActivaVentana(encima));
    ASSERT_NE(QApplication::activeWindow(), ventana);
    encima->hide();
    ASSERT_NO_FATAL_FAILURE(ActivaVentana(ventana));
}

// The message box that the hooks answered at once, over `ventana`, comes and
// goes as on the screen (where Enter closes it).
inline void CierraMensaje(QWidget* ventana) {
    QMessageBox caja(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok, ventana);
    ASSERT_NO_FATAL_FAILURE(VentanaEncima(ventana, &caja));
}

}  // namespace prueba
