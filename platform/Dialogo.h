#pragma once
// Enter and Esc in the program's windows. Enter or Return presses the command
// button that has the focus, and only that one: no button is ever a window's
// default button, so Enter in a box, a list, a date or a grid presses none.
// Esc in a dialog does what the dialog's Cancelar does; a dialog without one
// closes, as its close box closes it.
#include <QDialog>
#include <QPushButton>

namespace plat {

// A command button. Enter and Return press it while it has the focus, as the
// space bar does; it never becomes its dialog's default button.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& name, const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A dialog of the program. An Enter or Return that a box lets through does
// nothing: the dialog stays open with what was typed, and nothing is stored
// or dropped. Esc clicks the dialog's Cancelar, or closes a dialog that has
// none. An open drop-down list or calendar takes its own Esc and only closes.
// The close box keeps its own meaning: it closes the dialog without a click.
class Dialogo : public QDialog {
    Q_OBJECT
public:
    explicit Dialogo(QWidget* parent = nullptr);

    // The button whose click Esc stands for.
    void SetCancelar(QPushButton* cancelar) { cancelar_ = cancelar; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* cancelar_ = nullptr;
};

}  // namespace plat
