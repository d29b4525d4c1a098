#pragma once
// The contents of a window that scroll where the screen is too small for them.
#include <QScrollArea>

namespace plat {

// Holds a window's contents. It asks for the size that shows them whole but
// lets the window be smaller, down to what the screen holds: the contents
// then scroll, and the control that takes the focus is brought into view.
// A change of what the contents ask reaches the window, so that it can grow
// (ShowModal in Ui.h).
class AreaDesplazable : public QScrollArea {
    Q_OBJECT
public:
    explicit AreaDesplazable(QWidget* contenido, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace plat
