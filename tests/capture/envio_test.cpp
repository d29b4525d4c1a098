// The files of ENVIO: a write stopped on the way, read-only files, the
// user's files beside the program's, the permissions of a replaced file, and
// the syncs and renames that put each file in place.
#include "FirmaReal.h"
#include "support/NombresEnvio.h"
#include "support/SinEsperar.h"
#include "support/Sincronias.h"
#include "support/Usuario.h"

#include "platform/Conversion.h"

#include <QFileInfo>
#include <functional>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace prueba;

namespace {

// ------------------------------------------------------------ writes in ENVIO

// A write that a full disk or a file-size limit stops (the file, a
// requirement copy, the signed file) is the standard failure: the program
// goes on, the wizard stays on its last step, and ENVIO holds what it held
// (the unsigned file, when only its signature could not be added: the exit
// then hands it to the cleaner). Without the limit the next try signs.
TEST_F(FirmaReal, AWriteStoppedByAFileSizeLimitLeavesEnvioAsItWas) {
    HastaFinaliza();
    Finaliza("secreto");
    ASSERT_FALSE(M()->cmdSiguiente->isEnabled());
    const QMap<QString, QByteArray> firmado = Envio();
    ASSERT_EQ(firmado.keys(), (QStringList{"1234.txt", "AAAA800101AB1.REQ"}));
    const QByteArray cuerpo = Cuerpo(firmado["1234.txt"]);
    ASSERT_GT(cuerpo.size(), 200);

    struct Caso {
        const char* que;
        rlim_t limite;
        QByteArray requerimiento;   // the requirement file's content for the run
        bool sinFirma;              // the file is written, only unsigned
    };
    const Caso casos[] = {
        {"the information file", 200, "REQ", false},
        {"a requirement copy", rlim_t(firmado["1234.txt"].size() + 100), QByteArray(64 * 1024, 'R'), false},
        {"the signed file", rlim_t(cuerpo.size()), "REQ", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The wizard open again on its last step, as after a refusal.
        M()->cmdSiguiente->setEnabled(true);
        M()->cmdAtras->setEnabled(true);
        Guarda(Ruta("req/AAAA800101AB1.REQ"), c.requerimiento);
        {
            LimiteDeArchivo limite(c.limite);
            ASSERT_TRUE(limite.ok());
            Finaliza("secreto");
        }
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(Mostrados()[1].text.startsWith(" 75 ")) << Mostrados()[1].text.toStdString();
        EXPECT_EQ(Mostrados()[1].icon, plat::Icono::Informacion);
        EXPECT_EQ(gEstadoFirma, c.sinFirma ? 1 : 0);
        EXPECT_TRUE(M()->cmdSiguiente->isEnabled());
        EXPECT_TRUE(M()->cmdAtras->isEnabled());
        QMap<QString, QByteArray> esperado = firmado;
        if (c.sinFirma) esperado["1234.txt"] = cuerpo;
        const QMap<QString, QByteArray> hay = Envio();
        EXPECT_EQ(hay.keys(), esperado.keys());
        for (const QString& f : esperado.keys())
            EXPECT_EQ(hay.value(f).toStdString(), esperado[f].toStdString()) << f.toStdString();
    }

    Guarda(Ruta("req/AAAA800101AB1.REQ"), "REQ");
    Finaliza("secreto");
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero")) << Mostrados()[1].text.toStdString();
    EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    EXPECT_EQ(Envio().keys(), firmado.keys());
    Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    EXPECT_EQ(Contenido(Ruta("cuerpo.txt")), cuerpo);
}

// ------------------------------------------------------------ read-only files

// A read-only requirement file (handed over on a medium), or a read-only file
// left in ENVIO by an earlier run or by the user: the refused signing and its
// retry both put whole, current files in ENVIO. The files there are the
// program's own: each is replaced whatever its mode and takes a mode its owner
// may write, so that the next run can replace it again.
struct CasoSoloLectura {
    const char* nombre;
    bool requerimiento;    // the requirement file is read-only
    const char* enEnvio;   // a read-only file of this name waits in ENVIO, or none
};

const CasoSoloLectura kCasosSoloLectura[] = {
    {"ReadOnlyRequirementFile", true, nullptr},
    {"ReadOnlyCopyInEnvio", false, "AAAA800101AB1.REQ"},
    {"ReadOnlyInformationFile", false, "1234.txt"},
    {"ReadOnlyRequirementAndCopy", true, "AAAA800101AB1.REQ"},
};

void PrintTo(const CasoSoloLectura& c, std::ostream* os) { *os << c.nombre; }

class FirmaRealSoloLectura : public FirmaReal, public ::testing::WithParamInterface<CasoSoloLectura> {
protected:
    static void SoloLectura(const QString& path) { PonModo(path, 0444); }
};

TEST_P(FirmaRealSoloLectura, ARetryReplacesTheCopiesInEnvio) {
    const CasoSoloLectura& c = GetParam();
    HastaFinaliza();
    const QString req = Ruta("req/AAAA800101AB1.REQ");
    if (c.requerimiento) SoloLectura(req);
    if (c.enEnvio) {
        QDir().mkpath(Ruta("ENVIO"));
        const QString anterior = Ruta("ENVIO/" + QString::fromUtf8(c.enEnvio));
        Guarda(anterior, "ANTERIOR");
        SoloLectura(anterior);
    }

    {
        ComoUsuario usuario(Carpeta());
        Finaliza("otra");
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[1].text.toStdString(), "Error en la contraseña");
        ASSERT_TRUE(M()->cmdSiguiente->isEnabled());
        EXPECT_EQ(Contenido(Ruta("ENVIO/AAAA800101AB1.REQ")), "REQ");

        // The requirement file changes before the retry; its mode stays.
        ASSERT_EQ(::chmod(QFile::encodeName(req).constData(), 0644), 0);
        Guarda(req, "REQ 2");
        if (c.requerimiento) SoloLectura(req);

        Finaliza("secreto");
    }
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero")) << Mostrados()[1].text.toStdString();
    EXPECT_EQ(gEstadoFirma, 0);
    EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    EXPECT_EQ(Envio().keys().join(' ').toStdString(), "1234.txt AAAA800101AB1.REQ");
    EXPECT_EQ(Contenido(Ruta("ENVIO/AAAA800101AB1.REQ")), "REQ 2");
    Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    EXPECT_TRUE(Contenido(Ruta("cuerpo.txt")).startsWith("501|1234|"));
    // Writable by their owner: a user's retry needs that even where root's
    // does not.
    for (const char* f : {"ENVIO/1234.txt", "ENVIO/AAAA800101AB1.REQ"})
        EXPECT_TRUE(Modo(Ruta(f)) & S_IWUSR) << f << " " << std::oct << Modo(Ruta(f));
    EXPECT_EQ(Modo(req), c.requerimiento ? 0444u : 0644u);
}

INSTANTIATE_TEST_SUITE_P(Casos, FirmaRealSoloLectura, ::testing::ValuesIn(kCasosSoloLectura),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ------------------------------------------------------------ the other files of ENVIO

// The user's files in ENVIO stay through a signed run, however much their
// names look like temporary files; the hidden temporary files of the
// program's own files, which a run cut short left, go.
TEST_F(FirmaReal, ASignedRunKeepsTheUsersFilesInEnvio) {
    HastaFinaliza();
    QDir().mkpath(Ruta("ENVIO"));
    QStringList quedan = {"1234.txt", "AAAA800101AB1.REQ"};
    for (const NombreEnEnvio& n : kNombresEnEnvio) {
        Guarda(Ruta("ENVIO/") + n.nombre, n.nombre);
        if (n.queda) quedan << n.nombre;
    }
    FinalizaFirmado();
    quedan.sort();
    const QMap<QString, QByteArray> hay = Envio();
    EXPECT_EQ(hay.keys().join(' ').toStdString(), quedan.join(' ').toStdString());
    for (const NombreEnEnvio& n : kNombresEnEnvio) {
        if (n.queda) {
            EXPECT_EQ(hay.value(n.nombre).toStdString(), n.nombre);
        }
    }
}

// A file of ENVIO written over an earlier one keeps the permissions that its
// owner gave that one, with read and write for him, through the signing; a
// new one gets the mode of any new file (the information file) or its
// source's (a requirement copy). Neither depends on the other.
struct CasoModo {
    const char* nombre;
    mode_t mascara;              // the umask of the run
    int info, copia;             // the earlier files' modes in ENVIO; -1: none
    mode_t fuente;               // the requirement file's mode
    mode_t infoDespues, copiaDespues;
};

const CasoModo kCasosModo[] = {
    {"Private", 022, 0600, 0600, 0644, 0600, 0600},
    {"ForTheGroup", 022, 0640, 0640, 0644, 0640, 0640},
    {"ReadOnlyForTheOwner", 022, 0400, 0440, 0644, 0600, 0640},
    {"OpenUnderAStrictUmask", 077, 0644, 0664, 0600, 0644, 0664},
    {"PrivateFileNewCopy", 022, 0600, -1, 0640, 0600, 0640},
    {"NewFilePrivateCopy", 022, -1, 0600, 0644, 0644, 0600},
    {"NewFileUnderAStrictUmask", 077, -1, 0640, 0604, 0600, 0640},
    {"NewCopyUnderAStrictUmask", 077, 0640, -1, 0604, 0640, 0604},
};

void PrintTo(const CasoModo& c, std::ostream* os) { *os << c.nombre; }

class FirmaRealModo : public FirmaReal, public ::testing::WithParamInterface<CasoModo> {};

TEST_P(FirmaRealModo, AReplacedFileKeepsItsPermissions) {
    const CasoModo& c = GetParam();
    HastaFinaliza();
    PonModo(Ruta("req/AAAA800101AB1.REQ"), c.fuente);
    QDir().mkpath(Ruta("ENVIO"));
    const QString info = Ruta("ENVIO/1234.txt"), copia = Ruta("ENVIO/AAAA800101AB1.REQ");
    for (const auto& [archivo, modo] : {std::pair{info, c.info}, std::pair{copia, c.copia}}) {
        if (modo < 0) continue;
        Guarda(archivo, "ANTERIOR");
        PonModo(archivo, static_cast<mode_t>(modo));
    }
    {
        const Mascara mascara(c.mascara);
        FinalizaFirmado();
    }
    EXPECT_EQ(Contenido(copia), "REQ");
    EXPECT_EQ(Modo(info), c.infoDespues) << std::oct << Modo(info);
    EXPECT_EQ(Modo(copia), c.copiaDespues) << std::oct << Modo(copia);
    EXPECT_EQ(Modo(Ruta("req/AAAA800101AB1.REQ")), c.fuente);
}

INSTANTIATE_TEST_SUITE_P(Casos, FirmaRealModo, ::testing::ValuesIn(kCasosModo),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Each file put in ENVIO, by the program (the information file, the
// requirement copy) and by the signing library (the signed file), is synced
// to the disk right before the rename that puts it in place, and the folder
// right after it, so that after a power cut the name holds the earlier file
// or the new one whole.
TEST_F(FirmaReal, EachFileIsSyncedBeforeItsRenameAndTheFolderAfter) {
    HastaFinaliza();
    const std::string programa = Objeto(reinterpret_cast<const void*>(&Objeto));
    std::vector<Llamada> llamadas;
    {
        Llamadas vigia;
        FinalizaFirmado();
        llamadas = vigia.llamadas;
    }
    const std::string envio = QFile::encodeName(QDir(Ruta("ENVIO")).canonicalPath()).toStdString();
    auto carpeta = [](const std::string& ruta) {
        return QFile::encodeName(QFileInfo(QFile::decodeName(ruta.c_str())).dir().canonicalPath()).toStdString();
    };
    auto nombre = [](const std::string& ruta) { return ruta.substr(ruta.rfind('/') + 1); };
    auto quien = [&programa](const std::string& objeto) {
        if (objeto == programa) return std::string("program");
        if (EsLaBiblioteca(objeto)) return std::string("library");
        return objeto;
    };
    const Llamada ninguna{Llamada::Rename, "(none)", {}, {}};
    auto texto = [](const Llamada& l) { return (l.que == Llamada::Sync ? "fsync " : "rename ") + l.ruta; };
    std::vector<std::string> puestos;
    for (size_t i = 0; i < llamadas.size(); ++i) {
        const Llamada& r = llamadas[i];
        if (r.que != Llamada::Rename || carpeta(r.ruta) != envio) continue;
        const std::string que = quien(r.objeto) + " " + nombre(r.ruta);
        SCOPED_TRACE(que);
        puestos.push_back(que);
        const std::string temporal = nombre(r.desde);
        EXPECT_EQ(temporal.rfind("." + nombre(r.ruta) + ".kuptol-", 0), 0u) << temporal;
        const Llamada& antes = i > 0 ? llamadas[i - 1] : ninguna;
        EXPECT_TRUE(antes.que == Llamada::Sync && antes.ruta == envio + "/" + temporal && antes.objeto == r.objeto)
            << "the call before the rename: " << texto(antes);
        const Llamada& despues = i + 1 < llamadas.size() ? llamadas[i + 1] : ninguna;
        EXPECT_TRUE(despues.que == Llamada::Sync && despues.ruta == envio && despues.objeto == r.objeto)
            << "the call after the rename: " << texto(despues);
    }
    // The library signs the information file under its temporary name, and
    // the program puts the signed file in place.
    const std::string firmado = "library .1234.txt.kuptol-";
    for (std::string& p : puestos)
        if (p.rfind(firmado, 0) == 0 && p.size() == firmado.size() + 6) p = firmado + "XXXXXX";
    EXPECT_EQ(puestos, (std::vector<std::string>{"program AAAA800101AB1.REQ", "library .1234.txt.kuptol-XXXXXX",
                                                 "program 1234.txt"}));
}

// ------------------------------------------------------------ requirement copies that would take another's place

// A stored mandatary: his mandate type and his requirement file, by a path
// under the program's folder; the file is made there, or a link to
// `enlazaA` (a hard one when `duro`).
struct Requerido {
    int mandato;
    const char* ruta;
    const char* enlazaA = nullptr;
    bool duro = false;
};

struct CasoCopia {
    const char* nombre;
    std::vector<Requerido> mandatarios;
    int numero;
    const char* mensaje;   // %1 and %2: the paths of the mandataries `a` and `b`
    int a, b;
};

// %3: the name of the second file.
const char* const kMismoNombre =
    "Los archivos de requerimiento %1 y %2 se copiarían a ENVIO con el mismo nombre, %3, y uno "
    "reemplazaría al otro. Dé a cada mandatario un archivo de requerimiento de nombre distinto.";
const char* const kNombreDelPrograma =
    "El archivo de requerimiento %1 se copiaría a ENVIO como %2, el nombre de un archivo del programa. Cambie el "
    "nombre del archivo de requerimiento y vuelva a elegirlo.";
const char* const kBaseDeDatos =
    "El archivo de requerimiento %1 es la base de datos del programa y no se copia a ENVIO. Elija el archivo de "
    "requerimiento del mandatario.";
const char* const kDentroDeEnvio =
    "El archivo de requerimiento %1 está dentro de la carpeta ENVIO. Elija el archivo original del mandatario, fuera "
    "de ENVIO.";

const CasoCopia kCasosCopia[] = {
    // Two mandataries' files of one name: a type 2 gets no copy, and one file
    // named twice (by two paths) is one copy.
    {"TwoFilesOfOneName",
     {{2, "req/GOMA750315XY2/requerimiento.req"},
      {1, "req/PEGJ800101AB1/requerimiento.req"},
      {3, "req/PEGJ800101AB1/./requerimiento.req"},
      {3, "req/ROTL9003033Z1/requerimiento.req"}},
     58, kMismoNombre, 1, 3},
    // A file system that folds case (a USB stick, a shared folder) takes
    // names that differ only in case for one.
    {"TwoNamesThatDifferInCase",
     {{1, "req/PEGJ800101AB1/requerimiento.req"}, {3, "req/ROTL9003033Z1/REQUERIMIENTO.REQ"}},
     58, kMismoNombre, 0, 1},
    {"TheInformationFilesName", {{1, "req/AAAA800101AB1.REQ"}, {3, "req/1234.txt"}}, 58, kNombreDelPrograma, 1, -1},
    {"TheInformationFilesNameInCapitals", {{1, "req/1234.TXT"}}, 58, kNombreDelPrograma, 0, -1},
    {"TheHandOffsName", {{3, "req/Borra.txt"}}, 58, kNombreDelPrograma, 0, -1},
    {"TheHandOffsNameInCapitals", {{3, "req/BORRA.TXT"}}, 58, kNombreDelPrograma, 0, -1},
    {"TheDatabaseThroughEnvio", {{1, "ENVIO/../kuptol.mdb"}}, 75, kBaseDeDatos, 0, -1},
    {"AHardLinkToTheDatabase", {{3, "req/AAAA800101AB1.REQ", "../kuptol.mdb", true}}, 75, kBaseDeDatos, 0, -1},
    {"ALinkToTheDatabase", {{1, "req/AAAA800101AB1.REQ", "../kuptol.mdb"}}, 75, kBaseDeDatos, 0, -1},
    {"AFileInsideEnvio", {{1, "ENVIO/AAAA800101AB1.REQ"}}, 75, kDentroDeEnvio, 0, -1},
    {"ALinkIntoEnvio", {{1, "req/AAAA800101AB1.REQ", "../ENVIO/notas.txt"}}, 75, kDentroDeEnvio, 0, -1},
};

void PrintTo(const CasoCopia& c, std::ostream* os) { *os << c.nombre; }

class CopiaRechazada : public ConArchivo, public ::testing::WithParamInterface<CasoCopia> {};

// Before anything is written, "Finaliza" refuses requirement copies that
// would take one another's place in ENVIO or the place of the program's own
// files, and requirements that are the program's database or a file of
// ENVIO, naming the files: ENVIO stays byte for byte (the file signed
// earlier, the earlier copy, the user's file and the temporary file of a run
// cut short), or is not made where there was none; nothing is signed and
// nothing is reported as done.
TEST_P(CopiaRechazada, StopsFinalizaBeforeAnythingIsWritten) {
    const CasoCopia& c = GetParam();
    IniciaAgente();
    FirmaLib::Biblioteca() = Falsa("firma_graba");
    QDir().mkpath(Ruta("ENVIO"));
    Guarda(Info(), "501|1234|firmado antes\r\nFIRMA|QUJD\r\n");
    Guarda(Ruta("ENVIO/AAAA800101AB1.REQ"), "REQ de antes");
    Guarda(Ruta("ENVIO/notas.txt"), "NOTAS");
    Guarda(Ruta("ENVIO/.1234.txt.kuptol-a8Zk3Q"), "A MEDIAS");
    QStringList rutas;
    bool enEnvio = false;   // the case needs a file in ENVIO
    for (size_t i = 0; i < c.mandatarios.size(); ++i) {
        const Requerido& r = c.mandatarios[i];
        const QString ruta = Ruta(QString::fromUtf8(r.ruta));
        rutas << ruta;
        enEnvio = enEnvio || QString::fromUtf8(r.ruta).startsWith("ENVIO/") ||
                  (r.enlazaA && QString::fromUtf8(r.enlazaA).contains("ENVIO/"));
        if (!QFileInfo::exists(ruta)) {
            QDir().mkpath(QFileInfo(ruta).path());
            if (!r.enlazaA) {
                Guarda(ruta, "REQ " + QByteArray::number(int(i)));
            } else if (r.duro) {
                ASSERT_EQ(::link(QFile::encodeName(QFileInfo(ruta).dir().filePath(r.enlazaA)).constData(),
                                 QFile::encodeName(ruta).constData()),
                          0);
            } else {
                ASSERT_EQ(::symlink(r.enlazaA, QFile::encodeName(ruta).constData()), 0);
            }
        }
        const QString curp = QStringLiteral("M%1AA800101MDFZTN01").arg(QChar(u'A' + int(i)));
        Db().Execute("insert into Mandatarios (CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento, "
                     "Acreditacion, Operando) values (?, ?, 'ANA', 'RUIZ', 'SOTO', ?, ?, 1, 1)",
                     {curp, curp.left(13), r.mandato, ruta});
    }
    QString mensaje = QString::fromUtf8(c.mensaje).arg(rutas.value(c.a));
    if (c.b >= 0) mensaje = mensaje.arg(rutas.value(c.b), QFileInfo(rutas.value(c.b)).fileName());
    else if (c.numero == 58) mensaje = mensaje.arg(QFileInfo(rutas.value(c.a)).fileName());
    mensaje = QStringLiteral(" %1 ").arg(c.numero) + mensaje +
              " No se generó ningún archivo y ENVIO quedó como estaba";

    for (const bool hayEnvio : {true, false}) {
        if (!hayEnvio && enEnvio) continue;
        SCOPED_TRACE(hayEnvio ? "ENVIO with files" : "no ENVIO");
        if (!hayEnvio) ASSERT_TRUE(QDir(Ruta("ENVIO")).removeRecursively());
        const std::string antes = FotoDe(Ruta("ENVIO"));
        estado().shown.clear();
        Llave();
        EXPECT_EQ(Genera(), 0);
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[1].text.toStdString(), mensaje.toStdString());
        EXPECT_EQ(Mostrados()[1].title, "Mensaje");
        EXPECT_EQ(Mostrados()[1].icon, plat::Icono::Informacion);
        EXPECT_EQ(QFileInfo::exists(Ruta("ENVIO")), hayEnvio);
        EXPECT_EQ(FotoDe(Ruta("ENVIO")), antes);
        EXPECT_EQ(LlamadasGrabadas(), 0);
        EXPECT_EQ(gEstadoFirma, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, CopiaRechazada, ::testing::ValuesIn(kCasosCopia),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A requirement file that is no regular file (a FIFO, a folder) is refused
// before anything is written, naming it and its mandatary, and never waited
// on.
TEST_F(ConArchivo, ARequirementThatIsNoRegularFileIsRefusedWithoutAWait) {
    IniciaAgente();
    FirmaLib::Biblioteca() = Falsa("firma_graba");
    const QString ruta = Ruta("req/AAAA800101AB1.REQ");
    QDir().mkpath(Ruta("req"));
    Db().Execute("insert into Mandatarios (CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento, "
                 "Acreditacion, Operando) values ('AAAA800101MDFZTN01', 'AAAA800101AB1', 'ANA', 'RUIZ', 'SOTO', 1, ?, "
                 "1, 1)",
                 {ruta});
    const struct {
        const char* que;
        std::function<void()> pon;
    } casos[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0644), 0); }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(ruta)); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ::unlink(QFile::encodeName(ruta).constData());
        ::rmdir(QFile::encodeName(ruta).constData());
        ASSERT_NO_FATAL_FAILURE(c.pon());
        estado().shown.clear();
        Llave();
        SinEsperarEn(ruta, [this] { EXPECT_EQ(Genera(), 0); });
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[1].text.toStdString(),
                  (" 75 El archivo de requerimiento " + ruta +
                   " del mandatario ANA RUIZ SOTO (CURP AAAA800101MDFZTN01) no es un archivo normal. Elija el archivo "
                   "de requerimiento del mandatario. No se generó ningún archivo y ENVIO quedó como estaba")
                      .toStdString());
        EXPECT_FALSE(QFileInfo::exists(Ruta("ENVIO")));
        EXPECT_EQ(LlamadasGrabadas(), 0);
    }
}

}  // namespace
