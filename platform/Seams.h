#pragma once
// Hooks for the tests: they answer message boxes, file-open dialogs and modal
// windows in advance, synchronously, and see afterwards what was shown.
#include "Ui.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QMessageBox;

namespace plat::test {

struct Mensaje {
    QString text;
    QString title;
    Icono icon;
    Botones buttons;
};

struct Arranque {
    QString program;
    QString workDir;
    bool wait;
};

struct Estado {
    bool active = false;
    std::deque<Respuesta> answers;                        // message boxes with Aceptar/Cancelar
    std::deque<QString> files;                            // file-open dialogs; empty = cancelled
    std::vector<QString> fileDirs;                        // the folder each file-open dialog opened at
    std::deque<std::function<void(QDialog*)>> modals;     // modal windows, in order
    std::vector<Mensaje> shown;
    std::vector<QString> focus;                           // objectName of each SetFocus
    std::vector<QString> modalShown;                      // objectName of each modal window
    std::vector<Arranque> started;
    QString appPath;
    int ended = 0;                                        // EndProgram calls
    std::function<void(const QString&)> fail;             // reports a broken expectation
    // When set, each message box is also put on the screen as the program
    // puts it there, and this runs while it waits, to look at it and answer
    // it; the box's answer is then the program's.
    std::function<void(QMessageBox*)> enPantalla;
};

// Turns the hooks on with a clean state; the next calls go to the tests.
Estado& Activa(std::function<void(const QString&)> fail);
Estado& Actual();
void Desactiva();
// What was left unused, one line per item; empty when all was used.
QStringList Pendientes();

}  // namespace plat::test
