#pragma once
// The keyboard order of a window walked with the keys a person presses.
#include "support/Foco.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace prueba {

// The controls that Tab (Shift+Tab when `atras`) visits from `desde`, by
// name, until the focus comes back to it; a control that keeps the focus
// over several presses (the fields of a date) counts once. "(atrapado)" ends
// a walk whose focus never comes back.
inline QStringList Tabula(QWidget* desde, bool atras = false) {
    QWidget* ventana = desde->window();
    TabHasta(desde);
    if (::testing::Test::HasFatalFailure()) return {QStringLiteral("(inalcanzable)")};
    QStringList out{desde->objectName()};
    for (int i = 0; i < 300; ++i) {
        QWidget* actual = ConFoco(ventana);
        QTest::keyClick(ventana->focusWidget(), Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* nuevo = ConFoco(ventana);
        if (nuevo == desde) return out;
        if (nuevo && nuevo != actual) out << nuevo->objectName();
    }
    out << QStringLiteral("(atrapado)");
    return out;
}

// The named controls of a window that take the focus now (showing and
// enabled), in the order given.
inline QStringList Activos(QWidget* ventana, const QStringList& orden) {
    QStringList out;
    for (const QString& n : orden) {
        const auto w = ventana->findChildren<QWidget*>(n);
        if (w.size() == 1 && w[0]->isVisible() && w[0]->isEnabled()) out << n;
    }
    return out;
}

// An order walked backwards: the first control, then the others reversed.
inline QStringList AlReves(const QStringList& orden) {
    QStringList out;
    if (orden.isEmpty()) return out;
    out << orden.first();
    for (qsizetype i = orden.size() - 1; i > 0; --i) out << orden[i];
    return out;
}

}  // namespace prueba
