// Zarpel: five seconds after its start, deletes ENVIO/Borra.txt under its own
// folder and the file that Borra.txt names, then ends.

#include <QApplication>

#include "frmborrador.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    frmBorrador form;
    form.showMinimized();

    return app.exec();
}
