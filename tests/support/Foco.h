#pragma once
// The user's hands on the control that has the focus: a key, typed text and
// the mouse wheel, sent where the window system sends them, and a window
// brought up as the window system brings it up.
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace prueba {

// Shows a window and makes it the active one, the focus on its own control.
inline void ActivaVentana(QWidget* ventana) {
    ventana->show();
    QApplication::setActiveWindow(ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana));
}

// A key pressed and released on the control that has the focus.
inline void Pulsa(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), tecla, mods);
}

// Text typed key by key on the control that has the focus.
inline void EscribeEnFoco(const QString& teclas) { QTest::keyClicks(QApplication::focusWidget(), teclas); }

// Notches of the wheel over the control that has the focus, up when positive.
inline void Rueda(int muescas) {
    QWidget* w = QApplication::focusWidget();
    const QPointF centro(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(centro, w->mapToGlobal(centro), QPoint(), QPoint(0, 120 * muescas), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

}  // namespace prueba
