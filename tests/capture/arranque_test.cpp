// Start-up and the schema upgrade of the main window.
#include "Asistente.h"
#include "capture/startup/Globales.h"
#include "platform/Conversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QScreen>
#include <QCryptographicHash>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "platform/Candado.h"
#include "support/Archivos.h"
#include "support/SinEsperar.h"
#include "support/Usuario.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace prueba;
using plat::Respuesta;

// The lock of the start-up goes through this test program's own flock, which
// passes the call on, or answers as a file system that locks no file does
// (NFS without its lock service: ENOLCK) while a SinBloqueos is alive.
namespace {
std::atomic<int> gFlockFalla{0};
}  // namespace

extern "C" int flock(int fd, int operacion) noexcept {
    static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    if (const int falla = gFlockFalla.load()) {
        errno = falla;
        return -1;
    }
    return real(fd, operacion);
}

namespace {

class SinBloqueos {
public:
    SinBloqueos() { gFlockFalla = ENOLCK; }
    ~SinBloqueos() { gFlockFalla = 0; }
    SinBloqueos(const SinBloqueos&) = delete;
    SinBloqueos& operator=(const SinBloqueos&) = delete;
};

class Arranque : public Asistente {
protected:
    // An agent is stored, so that the start-up takes nothing over.
    void AgenteGuardado() {
        Db().Execute("insert into AA (Patente, Nombre, ApPaterno, ApMaterno, RFC, CURP, Autorizacion, Adscripcion) "
                     "values (1234, 'JUAN', 'PEREZ', 'LOPEZ', 'PELJ700101AB1', 'PELJ700101HDFRPN01', 0, 47)");
    }
    // The database file as it is now: its bytes, and whether a journal lies
    // beside it.
    QByteArray Huella() {
        QFile f(Ruta("kuptol.mdb"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) +
               (QFile::exists(Ruta("kuptol.mdb-journal")) ? "+journal" : "");
    }
    // A fresh copy of the shipped database for the next start, with no
    // program running.
    void DeNuevo() {
        main_.reset();
        ReiniciaGlobales();
        UsaBaseDatos(KUPTOL_DB_PATH);
        estado().shown.clear();
    }
    bool Tiene(const QString& table, const QString& column) {
        plat::Recordset rs = Db().OpenRecordset(QStringLiteral("select * from pragma_table_info(?) where name = ?"),
                                                {table, column});
        return !rs.EOF_();
    }
    QStringList Versiones() {
        QStringList out;
        plat::Recordset rs = Db().OpenRecordset("select * from Versiones order by CveVer");
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList row;
            for (int c = 0; c < 5; ++c) row << rs.Fields(c).toString().trimmed();
            out << row.join(u',');
        }
        return out;
    }
    // After a start on a file that lacked part of the schema: the file is
    // current (each column once, the two version rows once), nothing was shown,
    // and step 1 stores the agent into the new columns.
    void QuedaCompletoYGuarda() {
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        for (const auto& c : kAgregadas) EXPECT_TRUE(Tiene(c[0], c[1])) << c[1];
        EXPECT_EQ(Valor("select count(*) from pragma_table_xinfo('AA')").toInt(), 13);
        EXPECT_EQ(Valor("select count(*) from pragma_table_xinfo('Mandatarios')").toInt(), 10);
        EXPECT_EQ(Versiones(), QStringList({"1,KUPTOL,3,0,0", "2,KUPTOL,3,5,0"}));

        Paso1("0");
        Siguiente();
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        EXPECT_EQ(M()->Paso, 3);
        EXPECT_EQ(Filas("select Patente, Nombre, Adscripcion, Aduana1, NoAduanasAut, SinHistorico from AA"),
                  QStringList{"1234|JUAN|20|~|0|~"});
        EXPECT_EQ(Cuenta("Domicilios_AA"), 3);
    }
    static constexpr const char* kAgregadas[][2] = {
        {"AA", "Aduana1"}, {"AA", "Aduana2"},       {"AA", "Aduana3"},
        {"AA", "NoAduanasAut"}, {"AA", "SinHistorico"}, {"Mandatarios", "SinHistorico"},
    };
};

TEST_F(Arranque, StartWindowComesFirstAndEitherWayOfClosingGoesOn) {
    AgenteGuardado();
    for (bool closeBox : {false, true}) {
        main_ = std::make_unique<frmMain>();
        Modal([closeBox](QDialog* inicio) {
            EXPECT_EQ(inicio->windowTitle(), QString::fromUtf8(NombreEdicion()));
            auto* continuar = Busca<QPushButton>(inicio, "cmdInicio");
            EXPECT_EQ(continuar->text(), "&Continuar");
            EXPECT_EQ(inicio->focusWidget(), continuar);
            EXPECT_EQ(Busca<QLabel>(inicio, "Label2")->text(), QString::fromUtf8(NombreEdicion()));
            EXPECT_FALSE(Busca<QLabel>(inicio, "Picture1")->pixmap().isNull());
            // Nothing of the start-up has run yet.
            EXPECT_FALSE(gBaseDatos.IsOpen());
            if (closeBox) inicio->close();
            else continuar->click();
        });
        ASSERT_TRUE(main_->Form_Load());
        EXPECT_TRUE(gBaseDatos.IsOpen());
        EXPECT_EQ(gEstadoFirma, 0);
        EXPECT_EQ(gMandatoAnterior, "Anterior 01/01/2001");
        EXPECT_EQ(gMandatoConforme, "Conforme 2.13.11 (Posterior 01/01/2001)");
        EXPECT_EQ(gMandatoAutorizado, QString::fromUtf8("Con autorización de operar al 15/01/2004"));
        EXPECT_EQ(main_->Paso, 1);
        EXPECT_TRUE(main_->frAA->isVisibleTo(main_.get()));
        EXPECT_FALSE(main_->cmdAtras->isEnabled());
        EXPECT_TRUE(main_->cmdSiguiente->isEnabled());
        EXPECT_EQ(main_->windowTitle(), QString::fromUtf8(TituloPrincipal()));
        gBaseDatos.Close();
    }
}

// The start window stands in the middle of the screen (the main window is not
// shown yet), and its long label reads in two lines.
TEST_F(Arranque, StartWindowIsCentredOnTheScreenWithItsLabelInTwoLines) {
    AgenteGuardado();
    main_ = std::make_unique<frmMain>();
    Modal([](QDialog* inicio) {
        const QPoint centro = inicio->screen()->availableGeometry().center();
        const QPoint medio = inicio->frameGeometry().center();
        EXPECT_LE((medio - centro).manhattanLength(), 2)
            << medio.x() << "," << medio.y() << " against " << centro.x() << "," << centro.y();
        auto* label3 = Busca<QLabel>(inicio, "Label3");
        EXPECT_EQ(label3->text(), QString::fromUtf8("Datos que deberá proporcionar el Agente Aduanal relacionado a sus "
                                                    "Apoderados o Representantes o el historico"));
        const QFontMetrics fm(label3->font());
        EXPECT_EQ(qRound(double(label3->height()) / fm.lineSpacing()), 2) << label3->height();
        EXPECT_TRUE(label3->geometry().intersected(label3->parentWidget()->contentsRect()) == label3->geometry());
        // The banner still spans the top.
        EXPECT_GE(Busca<QLabel>(inicio, "Picture1")->width(), 309);
        inicio->close();
    });
    ASSERT_TRUE(main_->Form_Load());
}

TEST_F(Arranque, ProgramStartShowsTheStartWindowBeforeBuildingTheMainWindow) {
    AgenteGuardado();
    // As the program starts: the window's controls come once the start
    // window is on screen (painted), or when it closes before that.
    for (bool pintada : {true, false}) {
        SCOPED_TRACE(pintada);
        main_ = std::make_unique<frmMain>(frmMain::Diferido{});
        EXPECT_EQ(main_->txtPatente, nullptr);
        Modal([this, pintada](QDialog* inicio) {
            EXPECT_EQ(main_->fgAA, nullptr);
            if (pintada) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(inicio));
                EXPECT_TRUE(QTest::qWaitFor([this] { return main_->fgAA != nullptr; }, 5000))
                    << "not built while the start window shows";
            }
            Busca<QPushButton>(inicio, "cmdInicio")->click();
        });
        ASSERT_TRUE(main_->Form_Load());
        ASSERT_NE(main_->txtPatente, nullptr);
        EXPECT_EQ(main_->txtPatente->text(), "1234");
        EXPECT_EQ(main_->fgAA->Rows(), 1);
        EXPECT_EQ(main_->fgAA->TextMatrix(0, 4), "CURP");
        EXPECT_GT(main_->cmbAAAduanaA->ListCount(), 0);
        EXPECT_EQ(main_->Paso, 1);
        EXPECT_TRUE(main_->frAA->isVisibleTo(main_.get()));
        EXPECT_FALSE(main_->cmdAtras->isEnabled());
        EXPECT_EQ(Busca<plat::TextBox>(main_.get(), "txtAACURP")->text(), "PELJ700101HDFRPN01");
        main_.reset();
        gBaseDatos.Close();
    }
}

TEST_F(Arranque, MissingDatabaseIsToldAndTheProgramDoesNotGoOn) {
    QFile::remove(Ruta("kuptol.mdb"));
    EXPECT_FALSE(Arranca());
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.contains("kuptol.mdb"));
    EXPECT_FALSE(gBaseDatos.IsOpen());
}

// A file without the program's tables (an empty file, a table missing) is
// refused as an unreadable one: one message, and the file is left as it was.
TEST_F(Arranque, DatabaseWithoutTheProgramsTablesIsRefusedAndLeftAsItWas) {
    const struct {
        const char* caso;
        const char* sql;  // null: a zero-byte file
    } casos[] = {{"vacio", nullptr}, {"sin AA", "drop table AA"}, {"sin municipios", "drop table MpioDeleg"},
                 {"sin periodos", "drop table Periodos_H_MM"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        UsaBaseDatos(KUPTOL_DB_PATH);
        if (c.sql) {
            Db().Execute(QString::fromUtf8(c.sql));
            db_.reset();
        } else {
            QFile f(Ruta("kuptol.mdb"));
            ASSERT_TRUE(f.resize(0));
        }
        QFile f(Ruta("kuptol.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        estado().shown.clear();
        EXPECT_FALSE(Arranca());
        ASSERT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(Mostrados()[0].text.startsWith("No se pudo abrir la base de datos")) << Mostrados()[0].text.toStdString();
        EXPECT_TRUE(Mostrados()[0].text.contains("kuptol.mdb"));
        EXPECT_TRUE(Mostrados()[0].text.contains(" 3343 ")) << Mostrados()[0].text.toStdString();
        EXPECT_FALSE(gBaseDatos.IsOpen());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
        EXPECT_FALSE(QFile::exists(Ruta("kuptol.mdb-journal")));
        main_.reset();
        ReiniciaGlobales();
    }
}

// Another program holds the file locked: the start-up says so, rather than
// calling the file unknown.
TEST_F(Arranque, LockedDatabaseIsToldAsALock) {
    Db().Execute("begin exclusive");
    EXPECT_FALSE(Arranca());
    Db().Execute("rollback");
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.contains("kuptol.mdb"));
    EXPECT_TRUE(Mostrados()[0].text.contains(QString::fromUtf8(" 3260 La base de datos está bloqueada")))
        << Mostrados()[0].text.toStdString();
    EXPECT_FALSE(gBaseDatos.IsOpen());
}

// ---------------------------------------------------------------- one copy per folder

class UnaCopia : public Arranque {
protected:
    QString Candado() { return Ruta("kuptol.lock"); }
    // A start of this process on the folder while another copy holds it:
    // answers whether the start-up went on.
    bool ArrancaSegunda() {
        main_ = std::make_unique<frmMain>();
        return main_->Form_Load();  // no start window is expected: none is answered
    }
    // Starts the real program on the folder, its command line opened by
    // `antes` (to run it as another user); it stays on its start window.
    void LanzaPrograma(QProcess& p, const QStringList& antes = {}) {
        const QString programa = QStringLiteral(KUPTOL_BIN_DIR "/Kuptol4");
        ASSERT_TRUE(QFile::exists(programa)) << "build Kuptol4 first";
        ASSERT_TRUE(QFile::copy(programa, Ruta("Kuptol4")));
        QFile::setPermissions(Ruta("Kuptol4"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                   QFile::ExeOther);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("QT_QPA_PLATFORMTHEME");
        env.remove("XDG_RUNTIME_DIR");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(Carpeta());
        const QStringList linea = antes + QStringList{Ruta("Kuptol4")};
        p.start(linea.first(), linea.mid(1));
        ASSERT_TRUE(p.waitForStarted());
    }
    // Whether the program's copy takes the folder as its start-up begins.
    bool EsperaQueTomeLaCarpeta(QProcess& p) {
        plat::Candado prueba;
        for (int i = 0; i < 3000 && p.state() == QProcess::Running; ++i) {
            if (prueba.Toma(Candado()) == plat::Candado::Estado::DeOtro) return true;
            prueba.Suelta();
            QTest::qWait(10);
        }
        ADD_FAILURE() << "the program never took the folder: " << p.readAllStandardError().toStdString();
        return false;
    }
    // The start ended before its start window, with no database open, after
    // the one message that it cannot make sure that it runs alone, for the
    // cause `causa`.
    void EsAvisoSinCandado(const QString& causa) {
        EXPECT_EQ(Textos(), QStringList{QString::fromUtf8("No se puede asegurar que el programa esté abierto una sola "
                                                          "vez en esta carpeta: %1. El programa se cerrará sin abrir "
                                                          "la base de datos.")
                                            .arg(causa)});
        for (const auto& m : Mostrados()) {
            EXPECT_EQ(m.title, "Mensaje");
            EXPECT_EQ(m.icon, plat::Icono::Exclamacion);
            EXPECT_EQ(m.buttons, plat::Botones::Aceptar);
        }
        EXPECT_TRUE(estado().modalShown.empty());
        EXPECT_FALSE(gBaseDatos.IsOpen());
    }
    void EsAvisoDeCopiaAbierta() {
        ASSERT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[0].text, QString::fromUtf8("El programa ya está abierto."));
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
        EXPECT_EQ(Mostrados()[0].buttons, plat::Botones::Aceptar);
        EXPECT_TRUE(estado().modalShown.empty());
        EXPECT_FALSE(gBaseDatos.IsOpen());
    }
};

// Another copy holds the folder: the start-up says so before its start window
// and ends without opening the database. Once that copy lets go, a start goes on.
TEST_F(UnaCopia, SecondCopyIsToldAndEndsWithoutOpeningTheDatabase) {
    AgenteGuardado();
    db_.reset();
    const QByteArray antes = Huella();
    {
        plat::Candado otraCopia;
        ASSERT_EQ(otraCopia.Toma(Candado()), plat::Candado::Estado::Tomado);
        EXPECT_FALSE(ArrancaSegunda());
        EsAvisoDeCopiaAbierta();
        EXPECT_EQ(Huella(), antes);
    }
    estado().shown.clear();
    estado().modalShown.clear();
    ASSERT_TRUE(Arranca());
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // This copy holds the folder now.
    plat::Candado otra;
    EXPECT_EQ(otra.Toma(Candado()), plat::Candado::Estado::DeOtro);
}

// Two processes: the real program runs on the folder (its start window open),
// and a second start there is refused; once the first is killed, as a crash
// ends it, the next start goes on.
TEST_F(UnaCopia, RunningProgramKeepsASecondOutAndItsCrashDoesNotBlockTheNext) {
    AgenteGuardado();
    db_.reset();
    QProcess primera;
    LanzaPrograma(primera);
    ASSERT_TRUE(EsperaQueTomeLaCarpeta(primera));
    const QByteArray antes = Huella();
    EXPECT_FALSE(ArrancaSegunda());
    EsAvisoDeCopiaAbierta();
    EXPECT_EQ(Huella(), antes);
    EXPECT_EQ(primera.state(), QProcess::Running);

    primera.kill();  // SIGKILL: no chance to clean up
    ASSERT_TRUE(primera.waitForFinished());
    estado().shown.clear();
    estado().modalShown.clear();
    main_.reset();
    ASSERT_TRUE(Arranca());
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Main()->txtPatente->text(), "1234");
}

// The lock file is the owner's, and another user may only read it: the copy
// that user starts still holds the folder, and the owner's start is refused.
// The real program runs as the user nobody, which needs root; an ordinary
// user cannot switch users, and the lock's own test covers the read-only
// file for him.
TEST_F(UnaCopia, AUserWhoMayNotWriteTheLockFileStillHoldsTheFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "running the program as another user needs root";
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty()) GTEST_SKIP() << "setpriv (util-linux) is needed to run the program as another user";
    AgenteGuardado();
    db_.reset();
    // The owner's copies made the lock file; others may read it, not write it.
    {
        plat::Candado propio;
        ASSERT_EQ(propio.Toma(Candado()), plat::Candado::Estado::Tomado);
    }
    ASSERT_TRUE(QFile::setPermissions(Candado(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                     QFile::ReadOther));
    // The folder, as one that several users share, can be reached by all.
    ASSERT_TRUE(QFile::setPermissions(Carpeta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                     QFile::ExeOther));
    const QStringList comoNadie{setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    QProcess alcanza;
    alcanza.start(comoNadie.first(), comoNadie.mid(1) + QStringList{"test", "-r", Candado()});
    ASSERT_TRUE(alcanza.waitForFinished());
    if (alcanza.exitCode() != 0)
        GTEST_SKIP() << "the user nobody cannot reach " << Carpeta().toStdString()
                     << " (a temporary folder inside one that only its owner may enter)";

    QProcess suya;
    LanzaPrograma(suya, comoNadie);
    ASSERT_TRUE(EsperaQueTomeLaCarpeta(suya));
    EXPECT_FALSE(ArrancaSegunda());
    EsAvisoDeCopiaAbierta();
    suya.kill();
    ASSERT_TRUE(suya.waitForFinished());
}

// Where no lock can be had while the database may be written (a link or a
// FIFO in place of kuptol.lock, a file that the user may not open), the
// start-up says that it cannot make sure that it runs alone and ends before
// its start window, so that no copy runs unguarded: the database and the file
// a link names stay byte for byte, a link's missing target is not made, and
// nothing waits on the FIFO. The FIFO and the closed file are met with an
// ordinary user's rights (the user nobody, when the tests run as root).
TEST_F(UnaCopia, NoLockWhileTheDatabaseMayBeWrittenIsToldAndEndsTheStart) {
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString ajeno = fuera.filePath("ajeno.txt");
    const QString nuevo = fuera.filePath("nuevo.txt");
    {
        QFile f(ajeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DATOS DE OTRO PROGRAMA\n");
    }
    const QByteArray lock = QFile::encodeName(Candado());
    const struct {
        const char* que;
        std::function<int()> pon;  // 0 when done
        bool comoUsuario;          // met with an ordinary user's rights
        bool deRoot;               // the lock file stays root's
    } casos[] = {
        {"a link to a file outside the folder",
         [&] { return ::symlink(QFile::encodeName(ajeno).constData(), lock.constData()); }, false, false},
        {"a link to a missing file", [&] { return ::symlink(QFile::encodeName(nuevo).constData(), lock.constData()); },
         false, false},
        {"a link to itself", [&] { return ::symlink("kuptol.lock", lock.constData()); }, false, false},
        {"a FIFO that the user may only read", [&] { return ::mkfifo(lock.constData(), 0444); }, true, false},
        {"a file of root's that the user may not open",
         [&] {
             const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT | O_EXCL, 0);
             return fd < 0 ? -1 : ::close(fd);
         },
         true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ::unlink(lock.constData());
        QFile::remove(nuevo);
        ASSERT_EQ(c.pon(), 0) << std::strerror(errno);
        const QByteArray antes = Huella();
        const QByteArray otro = Contenido(ajeno);
        estado().shown.clear();
        estado().modalShown.clear();
        bool arranco = true;
        {
            std::optional<prueba::ComoUsuario> usuario;
            if (c.comoUsuario) usuario.emplace(Carpeta(), c.deRoot ? QStringList{"kuptol.lock"} : QStringList{});
            SinEsperarEn(Candado(), [&] { arranco = ArrancaSegunda(); });
        }
        EXPECT_FALSE(arranco);
        EsAvisoSinCandado(QStringLiteral("no se pudo usar el archivo de control %1. Revise que sea un archivo normal, "
                                         "no un enlace, y que tenga permiso de abrirlo")
                              .arg(Candado()));
        EXPECT_EQ(Huella(), antes);
        EXPECT_EQ(Contenido(ajeno), otro);
        EXPECT_FALSE(QFileInfo::exists(nuevo));
        main_.reset();
        ReiniciaGlobales();
    }
}

// On a file system that locks no file, the start in a folder that may be
// written is refused as any start without a lock (the database could not be
// guarded there either), and the message names that cause, the file system
// of the program's folder, instead of sending the user to look at the lock
// file.
TEST_F(UnaCopia, AFileSystemThatLocksNothingIsToldAsTheCause) {
    AgenteGuardado();
    db_.reset();
    const QByteArray antes = Huella();
    bool arranco = true;
    {
        const SinBloqueos sinBloqueos;
        arranco = ArrancaSegunda();
    }
    EXPECT_FALSE(arranco);
    EsAvisoSinCandado(QStringLiteral("el sistema de archivos de la carpeta %1 no permite bloquear archivos (como una "
                                     "carpeta de red sin su servicio de bloqueo). Copie la carpeta del programa a un "
                                     "disco de su computadora")
                          .arg(Carpeta()));
    EXPECT_EQ(Huella(), antes);
}

// In a folder where nothing can be saved (a read-only folder or medium, a
// database that may only be read) a missing lock keeps no one out: the
// program starts all the same, without a word, shows the stored agent, and
// leaves the database as it was. Met with an ordinary user's rights (the
// user nobody, when the tests run as root).
TEST_F(UnaCopia, WhereNothingCanBeSavedAMissingLockKeepsNoOneOut) {
    const QByteArray lock = QFile::encodeName(Candado());
    enum class Control { Ninguno, NoBloquea, Fifo };  // what stands at kuptol.lock
    const struct {
        const char* que;
        bool carpetaDeLectura, baseDeLectura;
        Control control;
    } casos[] = {
        {"a read-only folder without kuptol.lock", true, false, Control::Ninguno},
        {"a read-only medium, the database read-only too", true, true, Control::Ninguno},
        {"a read-only folder on a file system that locks nothing", true, false, Control::NoBloquea},
        {"a database that may only be read, kuptol.lock a FIFO", false, true, Control::Fifo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // A database the start-up has already brought up to date, as the
        // medium would hold one: a start that cannot write needs nothing.
        DeNuevo();
        AgenteGuardado();
        db_.reset();
        ASSERT_TRUE(Arranca());
        main_.reset();
        ReiniciaGlobales();
        ::unlink(lock.constData());
        if (c.control == Control::NoBloquea) {
            const int fd = ::open(lock.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            ASSERT_GE(fd, 0) << std::strerror(errno);
            ::close(fd);
        } else if (c.control == Control::Fifo) {
            ASSERT_EQ(::mkfifo(lock.constData(), 0444), 0) << std::strerror(errno);
        }
        estado().shown.clear();
        estado().modalShown.clear();
        const QByteArray antes = Huella();
        bool arranco = false;
        {
            const ComoUsuario usuario(Carpeta());
            if (c.baseDeLectura) PonModo(Ruta("kuptol.mdb"), 0444);
            if (c.carpetaDeLectura) PonModo(Carpeta(), 0555);
            std::optional<SinBloqueos> sinBloqueos;
            if (c.control == Control::NoBloquea) sinBloqueos.emplace();
            SinEsperarEn(Candado(), [&] { arranco = Arranca(); });
            sinBloqueos.reset();
            PonModo(Carpeta(), 0755);
            PonModo(Ruta("kuptol.mdb"), 0644);
        }
        EXPECT_TRUE(arranco);
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        if (arranco) {
            EXPECT_TRUE(gBaseDatos.IsOpen());
            EXPECT_EQ(Main()->txtPatente->text().trimmed(), "1234");
        }
        EXPECT_EQ(Huella(), antes);
        main_.reset();
        ReiniciaGlobales();
    }
}

// The program's own start-up ignores the signal of a file-size limit, so that
// a write past the limit fails as a write error, shown like any other,
// instead of ending the program: the real program, started with that signal's
// default action, holds it ignored once its start-up has begun.
class Programa : public UnaCopia {};

TEST_F(Programa, ItsStartUpIgnoresTheSignalOfAFileSizeLimit) {
    QProcess programa;
    programa.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
    LanzaPrograma(programa);
    ASSERT_TRUE(EsperaQueTomeLaCarpeta(programa));
    QFile status(QStringLiteral("/proc/%1/status").arg(programa.processId()));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QString estado = QString::fromLatin1(status.readAll());
    const int i = estado.indexOf("SigIgn:");
    ASSERT_GE(i, 0) << estado.toStdString();
    bool ok = false;
    const qulonglong ignoradas = estado.mid(i + 7).section(u'\n', 0, 0).trimmed().toULongLong(&ok, 16);
    ASSERT_TRUE(ok) << estado.toStdString();
    EXPECT_TRUE(ignoradas & (1ull << (SIGXFSZ - 1))) << std::hex << ignoradas;
    programa.kill();
    ASSERT_TRUE(programa.waitForFinished());
}

#if KUPTOL_EDICION != 30

TEST_F(Arranque, UpgradesAnEdition30File) {
    AgenteGuardado();
    Db().Execute("insert into Domicilios_AA values (1, '09', 15, 'AV JUAREZ 10', '10', '', 'CENTRO', '06000', "
                 "'5551234567', '')");
    Db().Execute("insert into Mandatarios values ('C1', 'R1', 'A', 'B', 'C', 1, '', 0, 2)");
    main_ = std::make_unique<frmMain>();
    Modal([](QDialog* d) { d->close(); });
    // The version test finds no table and marks the count of offices.
    ASSERT_TRUE(main_->Form_Load());
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    for (const auto& c : kAgregadas) EXPECT_TRUE(Tiene(c[0], c[1])) << c[1];
    EXPECT_EQ(Versiones(), QStringList({"1,KUPTOL,3,0,0", "2,KUPTOL,3,5,0"}));
    EXPECT_TRUE(Valor("select Aduana1 from AA").isNull());
    EXPECT_TRUE(Valor("select SinHistorico from Mandatarios").isNull());
    // The loading that follows reads the agent with the columns just added,
    // and goes on to his addresses.
    EXPECT_EQ(main_->txtPatente->text().trimmed(), "1234");
    EXPECT_EQ(main_->Fiscal->txtCalle->text(), "AV JUAREZ 10");
    EXPECT_EQ(main_->txtNoAduanasAut->text(), "");  // the stored agent's count, empty, replaces the "0"
}

TEST_F(Arranque, CountOfOfficesShowsZeroAfterTheUpgradeOfAnEdition30File) {
    main_ = std::make_unique<frmMain>();
    gBaseDatos.Open(Ruta("kuptol.mdb"));
    main_->Inicializa_DB();
    EXPECT_EQ(main_->txtNoAduanasAut->text(), "0");
    // A second start finds the current schema and changes nothing.
    main_->txtNoAduanasAut->setText("2");
    main_->Inicializa_DB();
    EXPECT_EQ(main_->txtNoAduanasAut->text(), "2");
    EXPECT_EQ(Versiones().size(), 2);
    EXPECT_TRUE(Mostrados().empty());
}

TEST_F(Arranque, VersionTestLooksForEdition35Only) {
    // Versiones with the row of edition 3.0, and one with other numbers: the
    // upgrade adds what is missing, the columns and the row of edition 3.5,
    // and keeps the rows that are there.
    Db().Execute("create table Versiones( CveVer smallint, Nombre char(30), VPrin smallint,VSec smallint,VRev smallint)");
    Db().Execute("insert into Versiones values (1, 'KUPTOL', 3, 0, 0)");
    Db().Execute("insert into Versiones values (7, 'KUPTOL', 4, 5, 0)");
    gBaseDatos.Open(Ruta("kuptol.mdb"));
    main_ = std::make_unique<frmMain>();
    main_->txtNoAduanasAut->setText("3");
    main_->Inicializa_DB();
    for (const auto& c : kAgregadas) EXPECT_TRUE(Tiene(c[0], c[1])) << c[1];
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(main_->txtNoAduanasAut->text(), "3");
    EXPECT_EQ(Versiones(), QStringList({"1,KUPTOL,3,0,0", "2,KUPTOL,3,5,0", "7,KUPTOL,4,5,0"}));
}

// The nine statements of the upgrade, in their order.
const char* const kActualizacion[] = {
    "alter table AA add Aduana1 smallint",
    "alter table AA add Aduana2 smallint",
    "alter table AA add Aduana3 smallint",
    "alter table AA add NoAduanasAut smallint",
    "alter table AA add SinHistorico smallint",
    "alter table Mandatarios add SinHistorico smallint",
    "create table Versiones( CveVer smallint, Nombre char(30), VPrin smallint,VSec smallint,VRev smallint)",
    "insert into Versiones values( 1,'KUPTOL', 3,0,0)",
    "insert into Versiones values( 2 ,'KUPTOL', 3,5,0)",
};

// A file whose upgrade stopped after any of its statements (an earlier
// program killed half way, another tool) is completed by one start. A file
// already current is not touched.
TEST_F(Arranque, AnUpgradeStoppedAfterAnyStatementIsCompletedByTheNextStart) {
    for (int hechas = 0; hechas <= 9; ++hechas) {
        SCOPED_TRACE(hechas);
        DeNuevo();
        for (int i = 0; i < hechas; ++i) Db().Execute(QString::fromUtf8(kActualizacion[i]));
        AgenteGuardado();
        const QByteArray antes = Huella();
        ASSERT_TRUE(Arranca());
        if (hechas == 9) {
            EXPECT_EQ(Huella(), antes);
        }
        QuedaCompletoYGuarda();
    }
}

// A file whose version table already holds the row of edition 3.5 while the
// added columns are missing, all or some (another tool wrote the rows): what
// the file holds decides, and one start completes it.
TEST_F(Arranque, AFileWhoseVersionRowSaysUpgradedIsCompletedByWhatItLacks) {
    const struct {
        const char* que;
        std::vector<int> hechas;  // of the upgrade's statements
    } casos[] = {
        {"the version rows, no column", {6, 7, 8}},
        {"the row of edition 3.5 alone", {6, 8}},
        {"three columns of AA", {6, 7, 8, 0, 1, 2}},
        {"AA whole, Mandatarios without its column", {6, 7, 8, 0, 1, 2, 3, 4}},
        {"Mandatarios alone", {6, 7, 8, 5}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        DeNuevo();
        for (int i : c.hechas) Db().Execute(QString::fromUtf8(kActualizacion[i]));
        AgenteGuardado();
        ASSERT_TRUE(Arranca());
        QuedaCompletoYGuarda();
    }
}

// An upgrade that a statement stops part way leaves the file exactly as it
// was, and the start-up refuses the file as one it cannot use, naming the
// failure: a window loaded from it would fail every save. The fifth statement is
// refused when AA already has four columns fewer than the engine allows in a
// table; the last one when a version table that another tool made refuses
// the row of edition 3.5.
TEST_F(Arranque, AnUpgradeThatFailsPartWayLeavesTheFileAsItWas) {
    const struct {
        const char* que;
        std::function<void()> prepara;
        const char* falla;
    } casos[] = {
        {"the fifth statement",
         [this] {
             // AA made anew with columns of its own behind the eight.
             QString sql = Valor("select sql from sqlite_master where name = 'AA'").toString();
             sql.truncate(sql.lastIndexOf(u')'));
             for (int i = 8; i < 2000 - 4; ++i) sql += QStringLiteral(", Otra%1 integer").arg(i);
             Db().Execute("drop table AA");
             Db().Execute(sql + u')');
         },
         " 3146 Falla del motor de base de datos (too many columns on "},
        {"the last statement",
         [this] {
             Db().Execute(QString::fromUtf8(kActualizacion[6]));
             Db().Execute("create trigger SoloLaPrimera before insert on Versiones when new.VSec <> 0 "
                          "begin select raise(abort, 'edición no admitida'); end");
         },
         " 3421 Error de conversión de tipo de datos (edición no admitida)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        DeNuevo();
        c.prepara();
        AgenteGuardado();
        auto esquema = [this] {
            QStringList out{Valor("pragma schema_version").toString()};
            plat::Recordset rs = Db().OpenRecordset("select type, name, sql from sqlite_master order by name");
            for (; !rs.EOF_(); rs.MoveNext()) out << rs.Fields(0).toString() + " " + rs.Fields(2).toString();
            return out.join(u'\n').toStdString();
        };
        const std::string antes = esquema();
        const QByteArray huella = Huella();
        EXPECT_FALSE(Arranca());
        ASSERT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
        const QString texto = Mostrados()[0].text;
        EXPECT_TRUE(texto.startsWith("No se pudo abrir la base de datos")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("kuptol.mdb")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(" 3343 ")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.falla))) << texto.toStdString();
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Exclamacion);
        EXPECT_FALSE(gBaseDatos.IsOpen());
        EXPECT_EQ(esquema(), antes);
        EXPECT_EQ(Huella(), huella);
    }
}

#else

TEST_F(Arranque, Edition30RunsNoUpgrade) {
    AgenteGuardado();
    ASSERT_TRUE(Arranca());
    EXPECT_FALSE(Tiene("AA", "Aduana1"));
    EXPECT_TRUE(Db().OpenRecordset("select count(*) from sqlite_master where name = 'Versiones'").Fields(0).toInt() == 0);
    EXPECT_FALSE(Existe(Main(), "txtNoAduanasAut"));
}

#endif

}  // namespace
