// Kuptol4: the capture program.
#include "capture/startup/Proceso.h"
#include "capture/wizard/frmMain.h"
#include "platform/Idioma.h"

#include <QApplication>

int main(int argc, char** argv) {
    PreparaProceso();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kuptol4"));
    plat::TextosDelToolkitEnEspanol();
    // The start window shows first; the main window's controls are built
    // while it is read.
    frmMain main{frmMain::Diferido{}};
    if (!main.Form_Load()) return 1;
    main.showMaximized();
    return app.exec();
}
