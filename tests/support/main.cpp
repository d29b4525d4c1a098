// Test runner: the application object the windows need, offscreen, in a
// process prepared as the program prepares its own.
#include "capture/startup/Proceso.h"
#include "platform/Idioma.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    PreparaProceso();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    plat::TextosDelToolkitEnEspanol();  // as the program does
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
