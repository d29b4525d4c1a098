#pragma once
// Modal message boxes, modal display of windows, the file-open dialog, the
// keyboard focus and the end of the program. Every window of the program goes
// through these, so that the tests can answer and watch them.
#include "Error.h"

#include <QString>

class QWidget;
class QDialog;

namespace plat {

enum class Icono { Ninguno, Informacion, Exclamacion };
enum class Botones { Aceptar, AceptarCancelar };
enum class Respuesta { Aceptar, Cancelar };

// The program's own title, carried by a message box that has no title.
QString AppTitle();

// A modal message box. An empty title shows the program's title.
Respuesta MsgBox(const QString& text, Botones buttons = Botones::Aceptar,
                 Icono icon = Icono::Informacion, const QString& title = QString());

// The standard failure message: information icon, title "Mensaje", text a
// blank, the number, a blank and the description.
void MuestraError(const Error& e);
void MuestraError(int number, const QString& description);

// Moves the keyboard focus to a control: the one at fault after a refusal. A
// text box then offers its whole text to be typed over.
void SetFocus(QWidget* control);

// Shows a window modally and returns when it has closed.
void ShowModal(QDialog* window);

// The file-open dialog. ShowOpen answers false when it was closed without a
// choice (the caller treats that as the cancel failure).
struct CommonDialog {
    QString InitDir;
    QString Filter;      // "Description (*.ext)|*.ext"
    QString DialogTitle;
    QString FileName;
    bool ShowOpen(QWidget* owner = nullptr);
};

// The folder of the running program.
QString AppPath();

// Ends the program at once.
void EndProgram();

}  // namespace plat
