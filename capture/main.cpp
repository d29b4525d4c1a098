// Kuptol4: the capture program.
#include "capture/wizard/frmMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kuptol4"));
    frmMain main;
    if (!main.Form_Load()) return 1;
    main.showMaximized();
    return app.exec();
}
