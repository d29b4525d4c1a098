#include "Desplazable.h"

#include <QApplication>
#include <QEvent>

namespace plat {

AreaDesplazable::AreaDesplazable(QWidget* contenido, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("AreaDesplazable"));
    setFrameShape(QFrame::NoFrame);
    // The area is no stop of the window's keyboard order; its controls are.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(contenido);
    contenido->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (ahora && widget() && widget()->isAncestorOf(ahora)) ensureWidgetVisible(ahora);
    });
}

QSize AreaDesplazable::sizeHint() const {
    if (!widget()) return QScrollArea::sizeHint();
    const int marco = 2 * frameWidth();
    return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(marco, marco);
}

bool AreaDesplazable::eventFilter(QObject* watched, QEvent* event) {
    // The contents' layout changed what they ask: the window's layout asks
    // again, and the scroll bars follow.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace plat
