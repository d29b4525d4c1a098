// Kuptol4: the capture program.
#include "capture/wizard/frmMain.h"
#include "platform/Idioma.h"

#include <QApplication>
#include <csignal>

int main(int argc, char** argv) {
    // A limit on the size of files (ulimit -f) makes a write that passes it
    // fail as a write error, reported like any other, instead of ending the
    // program on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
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
