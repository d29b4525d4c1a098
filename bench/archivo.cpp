// Writes the information file of a database with the program's own code and
// prints how long it took, in milliseconds (the best of a few runs).
//   bench_archivo <kuptol.mdb> <ENVIO folder> <runs>
#include "capture/infofile/ArchivoInformacion.h"
#include "capture/startup/Globales.h"
#include "platform/Sistema.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: bench_archivo <kuptol.mdb> <carpeta ENVIO> <veces>\n");
        return 2;
    }
    const QString envio = QString::fromLocal8Bit(argv[2]);
    const int veces = std::max(1, std::atoi(argv[3]));
    qint64 mejor = -1;
    try {
        for (int i = 0; i < veces; ++i) {
            QElapsedTimer t;
            t.start();
            gBaseDatos.Open(QString::fromLocal8Bit(argv[1]));
            // The benchmark's agent has mandataries of type 2: the history block is written.
            plat::ArchivoSalida archivo(QDir(envio).filePath("1234.txt"), plat::Escritura::Completa);
            ArchivoInformacion::Escribe(archivo, QStringLiteral("1234"), {}, [] { return 1; });
            archivo.Close();
            gRegistros = plat::Recordset();
            gBaseDatos.Close();
            const qint64 ns = t.nsecsElapsed();
            if (mejor < 0 || ns < mejor) mejor = ns;
        }
    } catch (const plat::Error& e) {
        std::fprintf(stderr, " %d %s\n", e.Number, e.Description.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%.1f\n", mejor / 1e6);
    return 0;
}
