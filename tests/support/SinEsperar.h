#pragma once
// A bound on the wait of a test whose program must never wait on a FIFO.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace prueba {

// Runs `accion`, which must not wait on the FIFO at `fifo`. Should it still
// run after a long while, the FIFO (when one is there) is opened at both ends
// for a moment, made readable and writable by its owner first, so that
// whatever waits to open it goes on, writes what it writes, and reads its end;
// and the test fails instead of hanging.
inline void SinEsperarEn(const QString& fifo, const std::function<void()>& accion) {
    std::mutex m;
    std::condition_variable cv;
    bool hecho = false;
    bool espero = false;
    std::thread vigia([&] {
        std::unique_lock<std::mutex> l(m);
        if (cv.wait_for(l, std::chrono::seconds(20), [&] { return hecho; })) return;
        espero = true;
        const QByteArray ruta = QFile::encodeName(fifo);
        struct stat st {};
        if (::lstat(ruta.constData(), &st) == 0 && S_ISFIFO(st.st_mode)) {
            ::chmod(ruta.constData(), 0600);
            const int fd = ::open(ruta.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                cv.wait_for(l, std::chrono::seconds(1), [&] { return hecho; });
                ::close(fd);
            }
        }
        cv.wait(l, [&] { return hecho; });
    });
    accion();
    {
        const std::lock_guard<std::mutex> l(m);
        hecho = true;
    }
    cv.notify_all();
    vigia.join();
    EXPECT_FALSE(espero) << "it waited on the FIFO " << fifo.toStdString();
}

}  // namespace prueba
