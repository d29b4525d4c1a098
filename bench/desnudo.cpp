// The floor of the start-up benchmark: a Qt Widgets program that shows one
// label, built the same way as Kuptol4.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("KUPTOL 4"));
    label.show();
    return app.exec();
}
