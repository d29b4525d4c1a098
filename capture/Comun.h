#pragma once
// Small helpers that several windows share: what counts as an empty entry,
// how a typed number is bound, the message of a failed check, and the set-up
// of a grid's heading row.
#include "platform/Controls.h"
#include "platform/Conversion.h"
#include "platform/Dialogo.h"
#include "platform/Ui.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

namespace comun {

// Empty once its trailing blanks are removed (leading blanks count as text).
inline bool Vacio(const QString& s) {
    int n = static_cast<int>(s.size());
    while (n > 0 && s[n - 1] == u' ') --n;
    return n == 0;
}

// A text that holds a number is bound as that number; any other text is bound
// as it stands, so that a number column refuses it instead of taking a wrong
// value.
inline QVariant Numero(const QString& texto) {
    if (!plat::IsNumeric(texto) || texto.trimmed().startsWith(u'&')) return texto;
    const double n = plat::Val(texto);
    if (n == static_cast<double>(static_cast<qlonglong>(n))) return static_cast<qlonglong>(n);
    return n;
}

// A stored text; Null is the empty text.
inline QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Sets the two options of one frame at once; false for both clears them.
inline void Opciones(QRadioButton* a, bool valorA, QRadioButton* b, bool valorB) {
    for (QRadioButton* o : {a, b}) o->setAutoExclusive(false);
    a->setChecked(valorA);
    b->setChecked(valorB);
    for (QRadioButton* o : {a, b}) o->setAutoExclusive(true);
}

// A message with the information icon under the title "Mensaje".
inline void Aviso(const QString& mensaje) {
    plat::MsgBox(mensaje, plat::Botones::Aceptar, plat::Icono::Informacion, QStringLiteral("Mensaje"));
}

// The message for a date box whose text is no whole date.
inline const QString kFechaIncompleta = QStringLiteral("Fecha incompleta o no valida, capture dd/mm/aaaa");

// Shows the message of a failed check, moves the focus to the control at
// fault and answers 0.
inline int Falla(const QString& mensaje, QWidget* control) {
    Aviso(mensaje);
    plat::SetFocus(control);
    return 0;
}

// The question before a deletion: OK and Cancel, exclamation icon, "Mendaje".
inline bool Confirma(const QString& pregunta) {
    return plat::MsgBox(pregunta, plat::Botones::AceptarCancelar, plat::Icono::Exclamacion,
                        QStringLiteral("Mendaje")) == plat::Respuesta::Aceptar;
}

// The upper-casing filter: the typed letters of a box turn into upper case.
inline void Mayusculas(plat::TextBox* caja) {
    caja->KeyPress = [](int& KeyAscii) { KeyAscii = plat::UCaseAnsi(KeyAscii); };
}

// A text box with its maximum length.
inline plat::TextBox* Caja(const QString& name, int maximo, QWidget* parent) {
    auto* t = new plat::TextBox(name, parent);
    t->setMaxLength(maximo);
    return t;
}

// A command button: Enter presses it while it has the focus, and it is never
// its window's default button.
inline QPushButton* Boton(const QString& name, const QString& caption, QWidget* parent) {
    return new plat::CommandButton(name, caption, parent);
}

// The buttons that end a dialog, at its bottom right.
inline QHBoxLayout* Botonera(std::initializer_list<QPushButton*> botones) {
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    for (QPushButton* b : botones) h->addWidget(b);
    return h;
}

// Texts that a grid column shows whole whatever its designed width: an RFC
// and a CURP of the widest letters their forms allow, and a date.
inline const QString kMuestraRFC = QStringLiteral("WWWW000000WWW");
inline const QString kMuestraCURP = QStringLiteral("WWWW000000WWWWWWW0");
inline const QString kMuestraFecha = QStringLiteral("00/00/0000");

// Set-up of a grid: the heading row fixed, no data row.
inline void Encabeza(plat::FlexGrid* fg, const QStringList& titulos, std::initializer_list<int> anchos) {
    fg->SetRows(0);
    fg->SetCols(static_cast<int>(titulos.size()));
    fg->SetFixedCols(0);
    fg->AddItem(titulos.join(u'\t'));
    int col = 0;
    for (int ancho : anchos) fg->SetColWidth(col++, ancho);
    fg->SetRows(2);
    fg->SetFixedRows(1);
    fg->SetRows(1);
}

// The keyboard order of a window's controls, in the order given; a control
// that the edition does not have (null) is left out.
inline void OrdenTab(const QList<QWidget*>& orden) {
    QWidget* anterior = nullptr;
    for (QWidget* w : orden) {
        if (!w) continue;
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

// The cells of a grid's row, from the first column on, into text boxes.
inline void CopiaFila(const plat::FlexGrid* fg, int fila, std::initializer_list<QLineEdit*> cajas) {
    int col = 0;
    for (QLineEdit* caja : cajas) caja->setText(fg->TextMatrix(fila, col++));
}

// Removes a data row of a grid; the only data row goes by cutting the grid
// down to its heading.
inline void QuitaFila(plat::FlexGrid* fg, int fila) {
    if (fg->Rows() == 2) fg->SetRows(1);
    else fg->RemoveItem(fila);
}

}  // namespace comun
