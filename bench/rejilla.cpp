// Cost of one row's selection and removal in a grid of N rows, shown and
// painted as on a window: bench_rejilla N [repetitions]
// Prints two medians in microseconds: "select delete"; a selection is a
// click on a row or the program's write of Row, in turns.
#include "platform/Controls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int reps = argc > 2 ? std::atoi(argv[2]) : 200;

    plat::FlexGrid g(QStringLiteral("fgAA"));
    const QStringList titulos = {"Nombre", "Ap.Paterno", "Ap.Materno", "RFC", "CURP", "Tipo Mandato", "Operando"};
    g.SetRows(0);
    g.SetCols(static_cast<int>(titulos.size()));
    g.SetFixedCols(0);
    g.AddItem(titulos.join(u'\t'));
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetRows(1);
    // Removals take rows away: fill enough that the grid holds about n rows
    // while they are measured.
    for (int i = 0; i < n + reps / 2; ++i)
        g.AddItem(QStringLiteral("NOMBRE %1\tPATERNO\tMATERNO\tRUSA800101AB1\tRUSA800101HDFRPN%2\tConforme\tSI")
                      .arg(i)
                      .arg(i % 100, 2, 10, QLatin1Char('0')));
    g.resize(900, 400);
    g.show();
    QApplication::processEvents();

    // The median time of one operation on a row spread over the grid, with
    // the repaint that follows it.
    auto mide = [&g, reps](auto&& operacion) {
        std::vector<double> tiempos;
        QElapsedTimer t;
        for (int i = 0; i < reps; ++i) {
            const int fila = 1 + (i * 7919) % (g.Rows() - 1);
            t.start();
            operacion(fila, i);
            QApplication::processEvents();
            tiempos.push_back(t.nsecsElapsed() / 1000.0);
        }
        return Mediana(tiempos);
    };
    // Selection by the user's click and by the program's write, in turns.
    const double seleccion = mide([&g](int fila, int i) {
        if (i % 2) g.SetRow(fila);
        else g.ClickRow(fila);
    });
    const double borrado = mide([&g](int fila, int) { g.RemoveItem(fila); });
    std::printf("%.1f %.1f\n", seleccion, borrado);
    return 0;
}
