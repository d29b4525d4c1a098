// "Finaliza" cut short: a signing library that dies in the call, and the
// program killed right before each sync and rename that puts a file in
// ENVIO. Whatever the moment, 1234.txt holds the file signed earlier, byte
// for byte, or the new one signed, never an unsigned one; nothing is handed
// to the cleaner; and the next "Finaliza" clears what the cut left behind.
// Each cut runs in a child process of the test, so that it takes only that
// one with it.
#include "FirmaReal.h"
#include "support/Sincronias.h"

#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace prueba;

namespace {

// How a child process ended (as waitpid tells it) and what it wrote on its
// pipe.
struct Hijo {
    int estado = 0;
    std::string salida;
};

std::string Como(int estado) {
    if (WIFSIGNALED(estado)) return "killed by signal " + std::to_string(WTERMSIG(estado));
    if (WIFEXITED(estado)) return "exit " + std::to_string(WEXITSTATUS(estado));
    return "status " + std::to_string(estado);
}

bool MuertoPor(const Hijo& hijo, int senal) { return WIFSIGNALED(hijo.estado) && WTERMSIG(hijo.estado) == senal; }

// The calls a child named on its pipe, one a line.
std::vector<Llamada> Lineas(const std::string& salida) {
    std::vector<Llamada> out;
    for (size_t desde = 0, fin; (fin = salida.find('\n', desde)) != std::string::npos; desde = fin + 1)
        out.push_back(DeLinea(salida.substr(desde, fin - desde)));
    return out;
}

// A call as the checks name it: who made it (the program or the signing
// library), what, and the name of the file or folder, with the six letters
// or digits of a temporary name as XXXXXX.
std::string Nombrada(const Llamada& l) {
    static const std::string programa = Objeto(reinterpret_cast<const void*>(&Objeto));
    static const std::regex azar(R"(\.kuptol-[A-Za-z0-9]{6})");
    const std::string quien = l.objeto == programa ? "program" : EsLaBiblioteca(l.objeto) ? "library" : l.objeto;
    const std::string nombre = std::regex_replace(l.ruta.substr(l.ruta.rfind('/') + 1), azar, ".kuptol-XXXXXX");
    return quien + (l.que == Llamada::Sync ? " fsync " : " rename ") + nombre;
}

class Corte : public FirmaReal {
protected:
    // The agent's file signed by the shipped library; then his name changed
    // by another connection, so that the next file's body differs from the
    // signed one, and the program started again on its last step.
    void FirmadoYCambiado() {
        HastaFinaliza();
        FinalizaFirmado();
        firmado_ = Contenido(Ruta("ENVIO/1234.txt"));
        nuevo_ = Cuerpo(firmado_);
        nuevo_.replace("AA|1234|JUAN|", "AA|1234|PEDRO|");
        ASSERT_NE(nuevo_, Cuerpo(firmado_));
        Db().Execute("update AA set Nombre = 'PEDRO'");
        OtraVez();
    }

    // Runs `que` in a child process, which gets the write end of a pipe. The
    // child leaves with _exit (1 when a check of it failed), never through
    // this test's teardown, and dumps no core; an alarm ends it should it
    // hang.
    Hijo EnHijo(const std::function<void(int)>& que) {
        Hijo hijo;
        int tubo[2];
        if (::pipe2(tubo, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe: errno " << errno;
            return hijo;
        }
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(tubo[0]);
            ::alarm(30);
            const rlimit sinCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &sinCore);
            // The failures of this test so far are the parent's.
            const auto fallas = [] {
                return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
            };
            const int antes = fallas();
            que(tubo[1]);
            std::fflush(nullptr);
            ::_exit(fallas() > antes ? 1 : 0);
        }
        ::close(tubo[1]);
        EXPECT_GT(pid, 0) << "fork: errno " << errno;
        if (pid > 0) {
            pid_t esperado;
            while ((esperado = ::waitpid(pid, &hijo.estado, 0)) < 0 && errno == EINTR) {
            }
            EXPECT_EQ(esperado, pid);
        }
        char buf[4096];
        for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;) hijo.salida.append(buf, static_cast<size_t>(n));
        ::close(tubo[0]);
        return hijo;
    }

    // ENVIO after a cut: the program's two files and no Borra.txt, the
    // requirement copy whole, and hidden only temporary files of those two
    // (the library's signed file of the information file's included), which
    // it answers.
    QStringList TrasElCorte(const QMap<QString, QByteArray>& envio) {
        static const QRegularExpression temporal(
            R"(^\.(1234\.txt|AAAA800101AB1\.REQ|\.1234\.txt\.kuptol-[A-Za-z0-9]{6})\.kuptol-[A-Za-z0-9]{6}$)");
        QStringList visibles, ocultos;
        for (const QString& f : envio.keys()) (f.startsWith(u'.') ? ocultos : visibles) << f;
        EXPECT_EQ(visibles, (QStringList{"1234.txt", "AAAA800101AB1.REQ"}));
        EXPECT_EQ(envio.value("AAAA800101AB1.REQ"), "REQ");
        for (const QString& f : ocultos) EXPECT_TRUE(temporal.match(f).hasMatch()) << f.toStdString();
        return ocultos;
    }

    // The last "Finaliza", in this process: it signs the new data and
    // leaves only the program's files.
    void FinalizaAlFin() {
        FinalizaFirmado();
        EXPECT_EQ(Contenido(Ruta("cuerpo.txt")).toStdString(), nuevo_.toStdString());
        EXPECT_EQ(Envio().keys(), (QStringList{"1234.txt", "AAAA800101AB1.REQ"}));
    }

    QByteArray firmado_;   // the file signed earlier
    QByteArray nuevo_;     // the body of the next one
};

// A signing library that dies in the call (SIGSEGV) takes the program with
// it, and nothing else: the file signed earlier stays byte for byte, nothing
// is handed to the cleaner, and the new file is left unsigned under its
// temporary name only. The next "Finaliza", after a restart, removes it and
// signs.
TEST_F(Corte, ALibraryThatDiesInTheCallLeavesTheSignedFileAsItWas) {
    ASSERT_NO_FATAL_FAILURE(FirmadoYCambiado());
    const QString biblioteca = FirmaLib::Biblioteca();
    FirmaLib::Biblioteca() = Falsa("firma_muere");
    const Hijo hijo = EnHijo([this](int) { Finaliza("secreto"); });
    FirmaLib::Biblioteca() = biblioteca;
    EXPECT_TRUE(MuertoPor(hijo, SIGSEGV)) << Como(hijo.estado);

    const QMap<QString, QByteArray> envio = Envio();
    EXPECT_EQ(envio.value("1234.txt").toStdString(), firmado_.toStdString());
    const QStringList dejados = TrasElCorte(envio);
    ASSERT_EQ(dejados.size(), 1) << dejados.join(' ').toStdString();
    EXPECT_TRUE(dejados[0].startsWith(".1234.txt.kuptol-")) << dejados[0].toStdString();
    EXPECT_EQ(envio.value(dejados[0]).toStdString(), nuevo_.toStdString());

    OtraVez();
    FinalizaAlFin();
}

// The program killed (SIGKILL) right before each call of fsync or rename
// that "Finaliza" makes, its own and the signing library's, one child
// process per moment, until a run goes through uncut. After each cut
// 1234.txt is the file signed earlier, byte for byte, up to the rename that
// puts the new signed file in its place, and that one after it; never an
// unsigned file, and nothing for the cleaner. Each run removes what the cut
// before it left. The moments are those of a whole run, the library's
// among them and those between its rename and the program's.
TEST_F(Corte, AKillAtEachMomentLeavesTheEarlierSignedFileOrTheNewOne) {
    ASSERT_NO_FATAL_FAILURE(FirmadoYCambiado());
    struct Momento {
        Llamada llamada;   // the call the child was killed before
        bool nuevo;        // it left the new file in place
    };
    std::vector<Momento> momentos;
    std::vector<Llamada> entera;   // the calls of the run that went through
    QStringList dejados;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("killed before call " + std::to_string(k));
        ASSERT_LT(k, 100) << "a run that never ends";
        const Hijo hijo = EnHijo([this, k](int fd) {
            CortaAntesDe(k, fd);
            Finaliza("secreto");
        });
        std::vector<Llamada> vistas = Lineas(hijo.salida);
        if (WIFEXITED(hijo.estado)) {
            EXPECT_EQ(WEXITSTATUS(hijo.estado), 0);
            entera = std::move(vistas);
            break;
        }
        ASSERT_TRUE(MuertoPor(hijo, SIGKILL)) << Como(hijo.estado);
        ASSERT_EQ(vistas.size(), static_cast<size_t>(k));
        SCOPED_TRACE(Nombrada(vistas.back()));

        const QMap<QString, QByteArray> envio = Envio();
        const QStringList ocultos = TrasElCorte(envio);
        for (const QString& f : ocultos)
            EXPECT_FALSE(dejados.contains(f)) << "left by the cut before: " << f.toStdString();
        dejados = ocultos;
        const bool nuevo = envio.value("1234.txt") != firmado_;
        if (nuevo) {
            Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
            EXPECT_EQ(Contenido(Ruta("cuerpo.txt")).toStdString(), nuevo_.toStdString());
        }
        momentos.push_back({vistas.back(), nuevo});
    }

    // Child k was killed before the k-th call of a whole run, and at every
    // call a whole run makes.
    std::vector<std::string> corrida;
    for (const Llamada& l : entera) corrida.push_back(Nombrada(l));
    ASSERT_EQ(momentos.size(), corrida.size());
    for (size_t i = 0; i < momentos.size(); ++i) EXPECT_EQ(Nombrada(momentos[i].llamada), corrida[i]);

    // The library signs under the temporary name and renames its signed file
    // over it; the program then renames that into place. The moments cover
    // the library's call (its sync and its rename at least), one between the
    // two renames at least, and one after the program's.
    const auto donde = [&corrida](const std::string& llamada) {
        return static_cast<size_t>(std::find(corrida.begin(), corrida.end(), llamada) - corrida.begin());
    };
    const size_t firma = donde("library rename .1234.txt.kuptol-XXXXXX");
    const size_t pone = donde("program rename 1234.txt");
    ASSERT_LT(firma, corrida.size());
    ASSERT_LT(pone, corrida.size());
    ASSERT_LT(firma, pone);
    EXPECT_GE(std::count_if(corrida.begin(), corrida.end(),
                            [](const std::string& l) { return l.rfind("library ", 0) == 0; }),
              2);
    EXPECT_GE(pone - firma, 2u);
    EXPECT_LT(pone + 1, corrida.size());
    for (size_t i = 0; i < momentos.size(); ++i) EXPECT_EQ(momentos[i].nuevo, i > pone) << corrida[i];

    // Killed once more inside the library's call, before its rename: both
    // temporary files stay, the program's and the library's.
    const Hijo hijo = EnHijo([this, firma](int fd) {
        CortaAntesDe(static_cast<int>(firma) + 1, fd);
        Finaliza("secreto");
    });
    ASSERT_TRUE(MuertoPor(hijo, SIGKILL)) << Como(hijo.estado);
    EXPECT_EQ(TrasElCorte(Envio()).size(), 2);
    FinalizaAlFin();
}

}  // namespace
