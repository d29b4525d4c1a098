#include "DTPicker.h"

#include "Conversion.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

namespace plat {

namespace {
// The digits of the day, the month and the year.
constexpr int kDigitos[3] = {2, 2, 4};
bool EsDigito(QChar c) { return c >= u'0' && c <= u'9'; }
bool EsSeparador(QChar c) { return c == u'/' || c == u'-' || c == u'.'; }

// The date of a text "dd/mm/yyyy" with every digit there; null otherwise.
QDate FechaDe(const QString& t) {
    if (t.size() != 10 || t[2] != u'/' || t[5] != u'/') return {};
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!EsDigito(t[i])) return {};
    return QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.left(2).toInt());
}

// The widest text of a whole date.
const QString kMuestra = QStringLiteral("00/00/0000");

// The arrow of a drop-down list, as the style draws it, for the button that
// opens the calendar.
QIcon Flecha(const QWidget* w) {
    const int lado = w->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, w);
    QPixmap dibujo(QSize(lado, lado) * w->devicePixelRatio());
    dibujo.setDevicePixelRatio(w->devicePixelRatio());
    dibujo.fill(Qt::transparent);
    QPainter pintor(&dibujo);
    QStyleOption opt;
    opt.initFrom(w);
    opt.rect = QRect(0, 0, lado, lado);
    w->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &pintor, w);
    return QIcon(dibujo);
}
}  // namespace

DTPicker::DTPicker(const QString& name, QWidget* parent) : QAbstractSpinBox(parent) {
    setObjectName(name);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    QAction* abre = lineEdit()->addAction(Flecha(this), QLineEdit::TrailingPosition);
    connect(abre, &QAction::triggered, this, &DTPicker::AbreCalendario);
    lineEdit()->installEventFilter(this);
    SetValue(QDate::currentDate());
}

QDate DTPicker::Value() const { return FechaDe(text()); }

void DTPicker::SetValue(const QDate& d) {
    seccion_ = -1;
    paso_ = -1;
    lineEdit()->setText(FormatoDMA(d));
    lineEdit()->setCursorPosition(0);
}

QValidator::State DTPicker::validate(QString& input, int&) const {
    static const QRegularExpression forma(QStringLiteral("^[0-9]{0,2}/[0-9]{0,2}/[0-9]{0,4}$"));
    if (FechaDe(input).isValid()) return QValidator::Acceptable;
    return forma.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void DTPicker::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled DTPicker::stepEnabled() const {
    return Completa() ? StepUpEnabled | StepDownEnabled : StepNone;
}

void DTPicker::stepBy(int steps) {
    const QDate d = Value();
    if (!d.isValid()) return;
    const int seccion = SeccionActual();
    int anio = d.year();
    int mes = d.month();
    if (seccion == 2) anio = std::clamp(anio + steps, 1, 9999);
    if (seccion == 1) mes = std::clamp(mes + steps, 1, 12);
    // A day the new month lacks becomes its last.
    const int dia = std::clamp(seccion == 0 ? d.day() + steps : d.day(), 1, QDate(anio, mes, 1).daysInMonth());
    SetValue(QDate(anio, mes, dia));
    // The stepped date is offered whole, so that a date typed now replaces
    // it; the next step goes on with the same section.
    SeleccionaTodo();
    paso_ = seccion;
}

// Room for a whole date, measured as the toolkit's own spin boxes measure
// their text, and for the calendar's button, which the box's text field
// sizes by the icon, six pixels about it and its margin.
QSize DTPicker::sizeHint() const {
    ensurePolished();
    const QLineEdit* caja = lineEdit();
    const int boton = style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, caja) + 6 +
                      style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, caja);
    const QSize contenido(fontMetrics().horizontalAdvance(kMuestra + u' ') + 2 + boton, caja->sizeHint().height());
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opt, contenido, this);
}

QSize DTPicker::minimumSizeHint() const { return sizeHint(); }

QStringList DTPicker::Secciones() const {
    QStringList s = text().split(u'/');
    while (s.size() < 3) s << QString();
    return s.mid(0, 3);
}

int DTPicker::SeccionEn(int posicion) const {
    return std::min(2, static_cast<int>(text().left(posicion).count(u'/')));
}

int DTPicker::SeccionActual() const {
    if (paso_ >= 0 && TodoSeleccionado()) return paso_;
    const QLineEdit* caja = lineEdit();
    return SeccionEn(caja->hasSelectedText() ? caja->selectionStart() : caja->cursorPosition());
}

void DTPicker::Muestra(const QStringList& s) {
    QLineEdit* caja = lineEdit();
    const QString texto = s.join(u'/');
    if (text() != texto) caja->setText(texto);
    if (seccion_ < 0) {
        caja->setCursorPosition(static_cast<int>(texto.size()));
        return;
    }
    int inicio = 0;
    for (int i = 0; i < seccion_; ++i) inicio += static_cast<int>(s[i].size()) + 1;
    const int largo = static_cast<int>(s[seccion_].size());
    if (empezada_) caja->setCursorPosition(inicio + largo);
    else caja->setSelection(inicio, largo);
}

void DTPicker::SeleccionaTodo() {
    seccion_ = -1;
    paso_ = -1;
    lineEdit()->selectAll();
}

void DTPicker::Selecciona(int seccion) {
    seccion_ = -1;
    paso_ = -1;
    const QStringList s = Secciones();
    int inicio = 0;
    for (int i = 0; i < seccion; ++i) inicio += static_cast<int>(s[i].size()) + 1;
    lineEdit()->setSelection(inicio, static_cast<int>(s[seccion].size()));
}

bool DTPicker::TodoSeleccionado() const {
    const QLineEdit* caja = lineEdit();
    return caja->hasSelectedText() && caja->selectedText() == text();
}

bool DTPicker::SinLugar(QChar c) const {
    // While a section is being typed only a separator in the year can have
    // no place: a year ends at its fourth digit, when the typing stops.
    if (seccion_ >= 0) return EsSeparador(c) && seccion_ == 2 && !separador_;
    if (TodoSeleccionado() || SeccionActual() != 2) return false;
    if (EsSeparador(c)) return true;
    const QLineEdit* caja = lineEdit();
    return !caja->hasSelectedText() && caja->cursorPosition() == text().size() &&
           Secciones()[2].size() >= kDigitos[2];
}

void DTPicker::Teclea(QChar c) {
    if (!EsDigito(c) && !EsSeparador(c)) return;
    if (SinLugar(c)) {
        QApplication::beep();
        return;
    }
    QStringList s = Secciones();
    if (seccion_ < 0) {
        empezada_ = false;
        separador_ = false;
        const bool todo = TodoSeleccionado();
        paso_ = -1;
        if (todo) {
            // Typed over the whole text: a new date from the day on.
            s = QStringList{QString(), QString(), QString()};
            seccion_ = 0;
            if (EsSeparador(c)) {
                Muestra(s);
                return;
            }
        } else {
            seccion_ = SeccionActual();
        }
    }
    if (EsSeparador(c)) {
        // Ends a day or a month begun with one digit, or moves on to the next
        // section; right after a section complete by its digits it is the
        // separator that is already there.
        if (empezada_ && seccion_ < 2) s[seccion_] = s[seccion_].rightJustified(2, u'0');
        if (!separador_) seccion_ = std::min(seccion_ + 1, 2);
        empezada_ = false;
        separador_ = false;
        Muestra(s);
        return;
    }
    if (!empezada_) {
        s[seccion_].clear();
        empezada_ = true;
    }
    s[seccion_] += c;
    separador_ = false;
    if (s[seccion_].size() >= kDigitos[seccion_]) {
        empezada_ = false;
        separador_ = seccion_ < 2;
        seccion_ = seccion_ < 2 ? seccion_ + 1 : -1;
    }
    Muestra(s);
}

void DTPicker::Borra() {
    QStringList s = Secciones();
    if (seccion_ < 0) {
        const bool todo = TodoSeleccionado();
        paso_ = -1;
        if (todo) {
            seccion_ = 0;
            empezada_ = true;
            Muestra(QStringList{QString(), QString(), QString()});
            return;
        }
        seccion_ = SeccionActual();
        empezada_ = true;
    }
    // A section not begun yet, or emptied: the digits of the one before.
    if ((!empezada_ || s[seccion_].isEmpty()) && seccion_ > 0) --seccion_;
    empezada_ = true;
    separador_ = false;
    s[seccion_].chop(1);
    Muestra(s);
}

QCalendarWidget* DTPicker::calendarWidget() {
    if (!calendario_) {
        emergente_ = new QFrame(this, Qt::Popup);
        emergente_->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(emergente_);
        layout->setContentsMargins(0, 0, 0, 0);
        calendario_ = new QCalendarWidget(emergente_);
        layout->addWidget(calendario_);
        // Enter or a double click on a day, or a single click.
        connect(calendario_, &QCalendarWidget::activated, this, &DTPicker::Elige);
        connect(calendario_, &QCalendarWidget::clicked, this, &DTPicker::Elige);
    }
    const QDate d = Value();
    calendario_->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    return calendario_;
}

// The calendar opens under the box, or above it where the screen ends below;
// Esc closes it as any pop-up, and the box keeps its text.
void DTPicker::AbreCalendario() {
    QCalendarWidget* calendario = calendarWidget();
    emergente_->adjustSize();
    const QRect pantalla = screen()->availableGeometry();
    QPoint donde = mapToGlobal(QPoint(0, height()));
    if (donde.y() + emergente_->height() > pantalla.bottom() + 1)
        donde.setY(mapToGlobal(QPoint(0, 0)).y() - emergente_->height());
    donde.setX(std::max(pantalla.left(), std::min(donde.x(), pantalla.right() + 1 - emergente_->width())));
    emergente_->move(donde);
    calendario->setFocus();
    emergente_->show();
}

void DTPicker::Elige(const QDate& d) {
    emergente_->hide();
    SetValue(d);
    SeleccionaTodo();
}

void DTPicker::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mando =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int tecla = event->key();
    if ((tecla == Qt::Key_Down && mando == Qt::AltModifier) || (tecla == Qt::Key_F4 && mando == Qt::NoModifier)) {
        AbreCalendario();
        event->accept();
        return;
    }
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // The window's keys: Enter changes nothing here, Esc is the window's.
        event->ignore();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (mando != Qt::NoModifier) break;
        Selecciona(std::clamp(SeccionActual() + (tecla == Qt::Key_Left ? -1 : 1), 0, 2));
        event->accept();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        Borra();
        event->accept();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (!(mando & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && typed.size() == 1 &&
        typed[0].isPrint()) {
        Teclea(typed[0]);
        event->accept();
        return;
    }
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp || tecla == Qt::Key_PageDown) {
        // Steps through stepBy when stepEnabled lets them.
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    // The other keys go to the text as in any box. One that moves the cursor
    // or changes the text ends the typing; one that does neither (Shift on
    // its way to a "/", Num Lock, a dead key) leaves it where it was.
    const QLineEdit* caja = lineEdit();
    const QString texto = caja->text();
    const int cursor = caja->cursorPosition();
    const int inicio = caja->selectionStart();
    const int largo = static_cast<int>(caja->selectedText().size());
    QAbstractSpinBox::keyPressEvent(event);
    if (caja->text() != texto || caja->cursorPosition() != cursor || caja->selectionStart() != inicio ||
        caja->selectedText().size() != largo) {
        seccion_ = -1;
        paso_ = -1;
    }
}

// Reached any way but by a click (Tab, Shift+Tab, a label's accelerator,
// sent back by a window's check, given back by a message box, the calendar or
// the window becoming active again), the box offers its whole text, so that
// what is typed replaces it; a click leaves the caret where it falls.
void DTPicker::focusInEvent(QFocusEvent* event) {
    seccion_ = -1;
    QAbstractSpinBox::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason) SeleccionaTodo();
}

void DTPicker::focusOutEvent(QFocusEvent* event) {
    seccion_ = -1;
    QAbstractSpinBox::focusOutEvent(event);
}

bool DTPicker::eventFilter(QObject* watched, QEvent* event) {
    // A click into the text ends the typing: the next digit starts afresh
    // where it falls.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        seccion_ = -1;
        paso_ = -1;
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

}  // namespace plat
