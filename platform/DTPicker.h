#pragma once
// The date picker: a box that holds a date as dd/mm/yyyy, typed section by
// section, stepped with the arrow keys and chosen from a calendar.
#include <QAbstractSpinBox>
#include <QDate>
#include <QStringList>

class QCalendarWidget;
class QFrame;

namespace plat {

// The date picker. The text of its box is its only value: the date is that
// text read as dd/mm/yyyy, and a text that is no whole date (a two-digit year,
// a day the month lacks, a section left empty) is no date at all. The box
// keeps no date of its own behind the text, so no key, click, change of focus
// or showing of the window puts another date in its place.
//
// Reached in any way but a click (Tab, Shift+Tab, an accelerator, the window's
// check sending the user back to it, a message box, the calendar or another
// window closing) the box selects its whole text, so that what is typed
// replaces what it showed; a click places the caret where it falls.
//
// Typing goes section by section: digits fill the section at the cursor (a
// whole text selected is typed over as a new date from the day, the sections
// not typed left empty), a day or month is complete at two digits or at a "/"
// after one, and a year at four. A key with no place (a digit after a whole
// year, a "/" in the year) beeps and changes nothing. "/", Left and Right
// move between day, month and year; Tab and Shift+Tab leave the box. Keypad
// digits and its "/" are typed as the main keys are, and a key that types
// nothing (Shift, NumLock) leaves the typing where it was. Up, Down, PageUp,
// PageDown and the wheel step the section at the cursor of a whole date (the
// day while the whole text is selected), and do nothing to a text that is no
// whole date; the stepped date is offered whole, so that a date typed then
// replaces it, and the next step goes on with the same section. Alt+Down, F4 and the button at its right open a
// calendar; the date chosen there is shown whole and selected, as on any
// return to the box. Enter and Esc are left to the window, save that Esc
// closes the open calendar.
class DTPicker : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit DTPicker(const QString& name, QWidget* parent = nullptr);
    // The date shown; a null date while the text is no whole date.
    QDate Value() const;
    // Shows a date whole, the cursor at its day.
    void SetValue(const QDate& d);
    // Whether the text shown is a whole date.
    bool Completa() const { return Value().isValid(); }
    // Selects the whole text, to be typed over as a new date.
    void SeleccionaTodo();
    // The calendar that opens under the box, on the box's date (today while
    // the text is no whole date).
    QCalendarWidget* calendarWidget();

    // A whole date is acceptable; the shape of one being typed, or of one no
    // calendar has, is intermediate; anything else is refused.
    QValidator::State validate(QString& input, int& pos) const override;
    // A text that is no whole date stays as typed.
    void fixup(QString& input) const override;
    // Steps the section at the cursor of a whole date by days, months or
    // years, each kept within its bounds.
    void stepBy(int steps) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One typed character: a digit or a separator.
    void Teclea(QChar c);
    // Whether a typed character has no place where the typing stands: a
    // separator in the year, save the one right after a month complete by
    // its digits, or a digit with the caret after a whole year.
    bool SinLugar(QChar c) const;
    // Backspace or Delete: the last digit of the section being typed.
    void Borra();
    // The text's sections, always three.
    QStringList Secciones() const;
    // The section at a position of the text, and the one at the cursor (the
    // start of the selection when there is one).
    int SeccionEn(int posicion) const;
    int SeccionActual() const;
    // Shows the sections; the cursor follows the typing.
    void Muestra(const QStringList& secciones);
    // Selects a whole section, ready to be typed over or stepped.
    void Selecciona(int seccion);
    // Whether the whole text is selected.
    bool TodoSeleccionado() const;
    void AbreCalendario();
    void Elige(const QDate& d);
    // Where the typing stands: the section being typed (-1: none; the next
    // character starts at the cursor), whether it has a digit yet, and
    // whether it was reached by completing the one before, so that the "/"
    // typed next is the separator between them.
    int seccion_ = -1;
    // The section that the last step changed, while the stepped date is
    // offered whole; -1 once anything else was done.
    int paso_ = -1;
    bool empezada_ = false;
    bool separador_ = false;
    QFrame* emergente_ = nullptr;
    QCalendarWidget* calendario_ = nullptr;
};

}  // namespace plat
