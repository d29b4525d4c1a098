/*
 * Key handling for the program's buttons and dialogs: a focused CommandButton clicks itself on
 * Enter, and Dialogo swallows Enter and turns Esc into its Cancelar's click or a close.
 */
#include "Dialogo.h"

#include <QKeyEvent>

namespace plat {

namespace {
bool EsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
}  // namespace

CommandButton::CommandButton(const QString& name, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setObjectName(name);
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // Masking KeypadModifier lets keypad Enter count as plain Enter; Enter with Ctrl, Shift or Alt
    // goes to the base handler instead.
    if (EsEnter(event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

Dialogo::Dialogo(QWidget* parent) : QDialog(parent) {}

void Dialogo::keyPressEvent(QKeyEvent* event) {
    // Accepted here so that QDialog's own Enter handling never runs.
    if (EsEnter(event)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        if (cancelar_) cancelar_->click();
        else close();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace plat
