// The information file: its records byte for byte in each edition, the
// requirement copies, and what happens when the user declines or the writing
// fails.
#include "Archivo.h"
#include "support/NombresEnvio.h"

#include "capture/Edicion.h"
#include "platform/Conversion.h"

#include <QRegularExpression>
#include <sys/stat.h>

using namespace prueba;

namespace {

const char* const kSufijo = kEdicion == 40 ? "40" : kEdicion == 35 ? "35" : "30";

QByteArray Esperado(const QString& nombre) {
    return Contenido(QStringLiteral(KUPTOL_SOURCE_DIR "/tests/capture/esperados/") + nombre + "_" + kSufijo + ".txt");
}

class Archivo : public ConArchivo {
protected:
    // Requirement files of the mandataries of types 1, 2 and 3.
    QString Req(const QString& rfc) { return Ruta("req/" + rfc + ".REQ"); }
    void Requerimientos() {
        QDir().mkpath(Ruta("req"));
        for (const char* rfc : {"AAAA800101AB1", "CCCC820303EF3"}) Guarda(Req(rfc), QByteArray("REQ ") + rfc);
    }

    void Mandatario(const QString& curp, const QString& rfc, const QString& nombre, const QString& paterno,
                    const QString& materno, int mandato, int acreditacion, int operando) {
        Db().Execute("insert into Mandatarios (CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento, "
                     "Acreditacion, Operando) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {curp, rfc, nombre, paterno, materno, mandato, Req(rfc), acreditacion, operando});
    }
    void MandatarioTipo2() {
        Mandatario("BBBB810202HDFZTN02", "BBBB810202CD2", QString::fromUtf8("BETO"), QString::fromUtf8("DÍAZ"),
                   QString::fromUtf8("NUÑEZ"), 2, 1, 0);
    }

    // A full agent: two addresses, a mandatary of each type with addresses,
    // offices and a declaration, two past representatives with a period and
    // a period of a mandatary with another agent.
    void AgenteCompleto() {
        IniciaAgente();
        Requerimientos();
        if (!kEdicion30) Db().Execute("update AA set Aduana1 = 16, NoAduanasAut = 1");
        const QVariant nulo;
        Db().Execute("insert into Domicilios_AA values (1, '09', 15, ?, '10', ?, 'CENTRO', '06000', '5550001', "
                     "'5550002')",
                     {QString::fromUtf8("AV. MÉXICO 5"), nulo});
        Db().Execute("insert into Domicilios_AA values (2, '14', 39, ?, '3', 'B', 'OBLATOS', '44100', '5550003', ?)",
                     {QString::fromUtf8("CALLE PIÑA"), nulo});
        Mandatario("AAAA800101MDFZTN01", "AAAA800101AB1", "ANA", "RUIZ", "SOTO", 1, 0, 1);
        MandatarioTipo2();
        Mandatario("CCCC820303MDFZTN03", "CCCC820303EF3", "CARLA", "LUNA", "MAR", 3, 0, 2);
        Db().Execute("insert into Domicilios_MM values ('AAAA800101MDFZTN01', '09', 15, 'CALLE 1', '1', ?, 'COL', "
                     "'06000', '1', '2', 1)",
                     {nulo});
        Db().Execute("insert into Domicilios_MM values ('BBBB810202HDFZTN02', '14', 39, 'CALLE 2', '2', 'A', "
                     "'COL2', '44100', '3', ?, 2)",
                     {nulo});
        Db().Execute("insert into Aduanas_MM values ('AAAA800101MDFZTN01', 20)");
        Db().Execute("insert into Aduanas_MM values ('AAAA800101MDFZTN01', 16)");
        Db().Execute("insert into Pedimentos_MM values ('AAAA800101MDFZTN01', 20, '0001234', ?)",
                     {plat::Fecha("15/12/2000")});
        Db().Execute("insert into Historico_AA values ('EEEE700101AB1', 'EEEE700101HDFRPN05', 'ELENA', 'GOMEZ', "
                     "'RIOS')");
        Db().Execute("insert into Historico_AA values ('FFFF700101CD2', 'FFFF700101CD2', 'FELIPE', 'ORTIZ', ?)",
                     {nulo});
        Db().Execute("insert into Periodos_H_AA values ('EEEE700101HDFRPN05', 20, ?, ?)",
                     {plat::Fecha("01/02/1995"), plat::Fecha("31/12/1999")});
        Db().Execute("insert into Periodos_H_MM values ('BBBB810202HDFZTN02', 16, 15, ?, ?)",
                     {plat::Fecha("01/03/2001"), plat::Fecha("15/01/2004")});
    }

    // Runs the step to its end with the answer-0 library; the file is signed
    // by a library that adds nothing, so what is left is the body.
    void GeneraFirmado() {
        Llave();
        EXPECT_EQ(Genera(), 1);
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero el archivo "));
    }

    void EsFallaEstandar(const plat::test::Mensaje& m, int numero) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral(" %1 ").arg(numero))) << m.text.toStdString();
        EXPECT_EQ(m.title, "Mensaje");
        EXPECT_EQ(m.icon, plat::Icono::Informacion);
    }
};

// ------------------------------------------------------------ the format

TEST_F(Archivo, EmptyDatabaseGivesHeaderVersionMandatariesFillerAndClosing) {
    ASSERT_TRUE(Arranca());
    gPatente = "1234";
    M()->txtPatente->setText("1234");
    estado().shown.clear();
    GeneraFirmado();
    EXPECT_EQ(Contenido(Info()), Esperado("vacio"));
    EXPECT_EQ(Envio(), QStringList{"1234.txt"});
}

TEST_F(Archivo, FullAgentWithHistoryBlockByteForByte) {
    AgenteCompleto();
    GeneraFirmado();
    EXPECT_EQ(Contenido(Info()), Esperado("completo"));
    // Types 1 and 3 get their requirement file beside it; type 2 does not.
    EXPECT_EQ(Envio(), (QStringList{"1234.txt", "AAAA800101AB1.REQ", "CCCC820303EF3.REQ"}));
    EXPECT_EQ(Contenido(Ruta("ENVIO/AAAA800101AB1.REQ")), "REQ AAAA800101AB1");
}

TEST_F(Archivo, HistoryBlockWithEmptyTablesWritesItsTwoFillers) {
    IniciaAgente();
    MandatarioTipo2();
    GeneraFirmado();
    EXPECT_EQ(Contenido(Info()), Esperado("rellenos"));
}

TEST_F(Archivo, WithoutAType2MandataryNoHistoryLineIsWritten) {
    AgenteCompleto();
    Db().Execute("delete from Mandatarios where Mandato = 2");
    GeneraFirmado();
    // The full file without the type-2 mandatary's record and the history block.
    QList<QByteArray> esperadas = Esperado("completo").split('\n');
    esperadas.erase(std::remove_if(esperadas.begin(), esperadas.end(),
                                   [](const QByteArray& l) {
                                       return l.startsWith("Historico_AA|") || l.startsWith("Periodos_H_") ||
                                              l.contains("|BBBB810202CD2|");
                                   }),
                    esperadas.end());
    EXPECT_EQ(Contenido(Info()), esperadas.join('\n'));
    EXPECT_TRUE(Contenido(Info()).contains("Pedimentos_MM|1234|AAAA800101MDFZTN01|20|0001234|2000-12-15\r\n"
                                           "800|1111111|1|\r\n"));
}

// A "|" or a line end inside a stored text would add fields or records to the
// authority's file: they are written as blanks, and every other row is
// written as it is.
TEST_F(Archivo, SeparatorsInsideStoredTextsKeepTheRecordsWhole) {
    AgenteCompleto();
    Db().Execute("update Domicilios_AA set Calle = 'CALLE 5|B', Colonia = ? where Tipo_Dom = 2",
                 {QStringLiteral("OBLA\r\nTOS")});
    Db().Execute("update Mandatarios set Nombre = 'ANA|MARIA' where Mandato = 1");
    Db().Execute("update Historico_AA set ApMaterno = ? where RFC = 'EEEE700101AB1'", {QStringLiteral("RI\nOS")});
    GeneraFirmado();

    QList<QByteArray> esperadas = Esperado("completo").split('\n');
    for (QByteArray& l : esperadas) {
        if (l.startsWith("Domicilios_AA|1234|2|")) l = "Domicilios_AA|1234|2|14|39|CALLE 5 B|3|B|OBLA  TOS|44100|5550003|\r";
        if (l.startsWith("Mandatarios|1234|AAAA")) l.replace("|ANA|", "|ANA MARIA|");
        if (l.startsWith("Historico_AA|1234|EEEE")) l.replace("|RIOS", "|RI OS");
    }
    EXPECT_EQ(Contenido(Info()), esperadas.join('\n'));
}

// Values that another program stored against the columns' rules. A number
// field holds a whole number and a date field a date as yyyy-mm-dd, or the
// writing stops with the standard failure message naming the table and the
// column, and the earlier file stays as it was. Control characters inside a
// text are written as blanks.
struct CasoValor {
    const char* nombre;
    const char* sql;
    const char* tabla;     // null: written; else the column that stops it
    const char* columna;
    const char* antes;     // in the written file, this line part...
    const char* despues;   // ...reads so
};

const CasoValor kCasosValor[] = {
    {"NumeroEnorme", "update Aduanas_MM set NoAduana = 1e300 where NoAduana = 16", "Aduanas_MM", "NoAduana", nullptr, nullptr},
    {"NumeroInfinito", "update Aduanas_MM set NoAduana = 9e999 where NoAduana = 16", "Aduanas_MM", "NoAduana", nullptr, nullptr},
    {"NumeroConDecimales", "update Periodos_H_MM set Patente_MM = 15.5", "Periodos_H_MM", "Patente_MM", nullptr, nullptr},
    {"TextoEnNumero", "update Domicilios_AA set MDeleg = 'abc' where Tipo_Dom = 1", "Domicilios_AA", "MDeleg", nullptr, nullptr},
    {"NulEnNumero", "update Mandatarios set Operando = char(0) where Mandato = 3", "Mandatarios", "Operando", nullptr, nullptr},
    {"BlobEnNumero", "update AA set Adscripcion = x'00'", "AA", "Adscripcion", nullptr, nullptr},
    {"FechaInexistente", "update Pedimentos_MM set FechPedimento = '2004-02-30'", "Pedimentos_MM", "FechPedimento", nullptr, nullptr},
    {"FechaConHora", "update Periodos_H_AA set FechaFin = '2004-01-15 10:30:00'", "Periodos_H_AA", "FechaFin", nullptr, nullptr},
    {"NumeroEnFecha", "update Periodos_H_MM set FechaIni = 20010301", "Periodos_H_MM", "FechaIni", nullptr, nullptr},
    {"TextoEnFecha", "update Periodos_H_AA set FechaIni = 'ayer'", "Periodos_H_AA", "FechaIni", nullptr, nullptr},
    // Written, in the form the file asks for.
    {"FechaDiaMesAnio", "update Pedimentos_MM set FechPedimento = '15/12/2000'", nullptr, nullptr, "|2000-12-15",
     "|2000-12-15"},
    {"ControlesEnUnNombre",
     "update Mandatarios set Nombre = 'A' || char(26) || 'N' || char(11) || char(12) || char(27) || 'A' || "
     "char(9) || 'M' || char(0) || char(127) || 'X' where Mandato = 1",
     nullptr, nullptr, "|ANA|RUIZ|", "|A N   A M  X|RUIZ|"},
    {"ControlesFueraDeAscii",
     "update Historico_AA set ApMaterno = 'Ñ' || char(133) || char(27) || 'O' where RFC = 'EEEE700101AB1'",
     nullptr, nullptr, "|GOMEZ|RIOS\r\n", "|GOMEZ|\xD1  O\r\n"},
};

void PrintTo(const CasoValor& c, std::ostream* os) { *os << c.nombre; }

class ArchivoValor : public Archivo, public ::testing::WithParamInterface<CasoValor> {};

TEST_P(ArchivoValor, IsWrittenInItsFieldsFormOrStopsTheStep) {
    const CasoValor& c = GetParam();
    AgenteCompleto();
    QDir().mkpath(Ruta("ENVIO"));
    Guarda(Info(), "501|1234|ANTERIOR\r\n");
    Db().Execute("pragma ignore_check_constraints = on");
    Db().Execute(QString::fromUtf8(c.sql));
    ASSERT_EQ(Db().RecordsAffected(), 1);
    if (c.tabla) {
        FirmaLib::Biblioteca() = Falsa("firma_graba");
        Llave();
        EXPECT_EQ(Genera(), 0);
        ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Mostrados()[1].text,
                  QString::fromUtf8(" 3421 Error de conversión de tipo de datos (tabla %1, columna %2)")
                      .arg(QString::fromUtf8(c.tabla), QString::fromUtf8(c.columna)));
        EsFallaEstandar(Mostrados()[1], 3421);
        EXPECT_EQ(LlamadasGrabadas(), 0);
        EXPECT_EQ(Contenido(Info()), "501|1234|ANTERIOR\r\n");
        for (const QString& f : Envio()) EXPECT_TRUE(f == "1234.txt" || f.endsWith(".REQ")) << f.toStdString();
        return;
    }
    GeneraFirmado();
    QByteArray esperado = Esperado("completo");
    ASSERT_TRUE(esperado.contains(c.antes));
    esperado.replace(c.antes, c.despues);
    EXPECT_EQ(Contenido(Info()), esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, ArchivoValor, ::testing::ValuesIn(kCasosValor),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ------------------------------------------------------------ the steps

TEST_F(Archivo, DecliningTheQuestionWritesNothing) {
    IniciaAgente();
    Responde(plat::Respuesta::Cancelar);
    EXPECT_EQ(M()->Genera_archivo(), 0);
    ASSERT_EQ(Mostrados().size(), 1u);
    const auto& m = Mostrados()[0];
    EXPECT_EQ(m.text, "¿DESEA GENERAR EL ARCHIVO DE INFORMACION? PARA ESTA OPERACION DEBE USAR EL ARCHIVO LLAVE "
                      "DEL AGENTE ADUANAL. ");
    EXPECT_EQ(m.title, "Mensaje");
    EXPECT_EQ(m.icon, plat::Icono::Exclamacion);
    EXPECT_EQ(m.buttons, plat::Botones::AceptarCancelar);
    EXPECT_EQ(estado().modalShown, std::vector<QString>{"frmInicio"});
    EXPECT_FALSE(QFileInfo::exists(Ruta("ENVIO")));
}

TEST_F(Archivo, CancellingTheKeyDialogWritesNothing) {
    IniciaAgente();
    Modal([](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdCancelar")); });
    EXPECT_EQ(Genera(), 0);
    EXPECT_EQ(gRespLlave, "C");
    EXPECT_EQ(Mostrados().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(Ruta("ENVIO")));
}

TEST_F(Archivo, RunningTwiceReplacesTheFileAndOverwritesTheCopies) {
    AgenteCompleto();
    QDir().mkpath(Ruta("ENVIO"));
    Guarda(Info(), QByteArray(5000, 'x'));
    Guarda(Ruta("ENVIO/AAAA800101AB1.REQ"), "OLD");
    GeneraFirmado();
    EXPECT_EQ(Contenido(Info()), Esperado("completo"));
    EXPECT_EQ(Contenido(Ruta("ENVIO/AAAA800101AB1.REQ")), "REQ AAAA800101AB1");

    Guarda(Req("AAAA800101AB1"), "REQ NUEVO");
    Db().Execute("delete from Historico_AA where RFC = 'FFFF700101CD2'");
    estado().shown.clear();
    GeneraFirmado();
    EXPECT_EQ(Contenido(Ruta("ENVIO/AAAA800101AB1.REQ")), "REQ NUEVO");
    EXPECT_FALSE(Contenido(Info()).contains("FELIPE"));
    EXPECT_EQ(Envio(), (QStringList{"1234.txt", "AAAA800101AB1.REQ", "CCCC820303EF3.REQ"}));
}

// What writes cut short left in ENVIO (a kill while the file was signed or a
// requirement file copied): the next run removes the regular files named as
// the temporary files of the files it writes there and nothing else. A
// person's look-alike names stay; so do a link of such a name and what it
// leads to, a folder and a FIFO.
TEST_F(Archivo, TheNextRunRemovesStaleTemporaryFilesAndNothingElse) {
    enum class Tipo { Archivo, Enlace, Carpeta, Fifo };
    struct Caso {
        const char* nombre;
        Tipo tipo;
        bool queda;
    };
    std::vector<Caso> casos = {
        // The copies of the other stored requirement files, whatever the
        // mandatary's type now.
        {".CCCC820303EF3.REQ.kuptol-x1Y2z3", Tipo::Archivo, false},
        {".BBBB810202CD2.REQ.kuptol-b2B2b2", Tipo::Archivo, false},
        {"CCCC820303EF3.REQ.copia1", Tipo::Archivo, true},
        {"AAAA800101AB1.REQ.L1nk00", Tipo::Enlace, true},
        // Not regular files, though named like one.
        {".1234.txt.kuptol-L1nk00", Tipo::Enlace, true},
        {".AAAA800101AB1.REQ.kuptol-D1r000", Tipo::Carpeta, true},
        {".1234.txt.kuptol-F1f000", Tipo::Fifo, true},
    };
    for (const NombreEnEnvio& n : kNombresEnEnvio) casos.push_back({n.nombre, Tipo::Archivo, n.queda});
    AgenteCompleto();
    QDir().mkpath(Ruta("ENVIO"));
    QDir().mkpath(Ruta("fuera"));
    Guarda(Ruta("fuera/destino.txt"), "DESTINO");
    for (const Caso& c : casos) {
        const QString ruta = Ruta("ENVIO/" + QString::fromUtf8(c.nombre));
        switch (c.tipo) {
        case Tipo::Archivo:
            Guarda(ruta, c.nombre);
            break;
        case Tipo::Enlace:
            ASSERT_TRUE(QFile::link(Ruta("fuera/destino.txt"), ruta));
            break;
        case Tipo::Carpeta:
            ASSERT_TRUE(QDir().mkpath(ruta));
            Guarda(ruta + "/dentro.txt", "DENTRO");
            break;
        case Tipo::Fifo:
            ASSERT_EQ(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
            break;
        }
    }

    GeneraFirmado();
    QStringList quedan = {"1234.txt", "AAAA800101AB1.REQ", "CCCC820303EF3.REQ"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QFileInfo f(Ruta("ENVIO/" + QString::fromUtf8(c.nombre)));
        EXPECT_EQ(f.exists() || f.isSymLink(), c.queda);
        if (c.queda) quedan << QString::fromUtf8(c.nombre);
        if (c.queda && c.tipo == Tipo::Archivo) {
            EXPECT_EQ(Contenido(f.filePath()).toStdString(), c.nombre);
        }
        if (c.tipo == Tipo::Enlace) {
            EXPECT_EQ(f.symLinkTarget(), Ruta("fuera/destino.txt"));
        }
        if (c.tipo == Tipo::Carpeta) {
            EXPECT_EQ(Contenido(f.filePath() + "/dentro.txt"), "DENTRO");
        }
    }
    EXPECT_EQ(Contenido(Ruta("fuera/destino.txt")), "DESTINO");
    EXPECT_EQ(Contenido(Info()), Esperado("completo"));
    quedan.sort();
    EXPECT_EQ(QDir(Ruta("ENVIO"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
                  .join(' ')
                  .toStdString(),
              quedan.join(' ').toStdString());
}

// A requirement file that was moved, or a mandatary of type 3 without one,
// stops the step before anything is written, naming the file and its
// mandatary: ENVIO stays as it was (or is not made), an earlier information
// file and copy included, and nothing is signed.
TEST_F(Archivo, AMissingRequirementFileStopsTheStepBeforeAnythingIsWritten) {
    AgenteCompleto();
    const struct {
        const char* que;
        const char* requerimiento;  // stored for the mandatary CARLA LUNA MAR
        const char* mensaje;
    } casos[] = {
        {"a moved file", "req/CCCC820303EF3.REQ",
         " 53 No se encontró el archivo de requerimiento %1 del mandatario CARLA LUNA MAR (CURP "
         "CCCC820303MDFZTN03). Vuelva a elegirlo en los datos del mandatario. No se generó ningún archivo y ENVIO "
         "quedó como estaba"},
        {"no file", "",
         " 53 No se encontró el archivo de requerimiento del mandatario CARLA LUNA MAR (CURP CCCC820303MDFZTN03): no "
         "tiene uno. Elíjalo en los datos del mandatario. No se generó ningún archivo y ENVIO quedó como estaba"},
    };
    QFile::remove(Req("CCCC820303EF3"));
    FirmaLib::Biblioteca() = Falsa("firma_graba");
    for (const auto& c : casos) {
        const QString requerimiento = *c.requerimiento ? Ruta(c.requerimiento) : QString();
        Db().Execute("update Mandatarios set Requerimiento = ? where CURP = 'CCCC820303MDFZTN03'", {requerimiento});
        for (const bool anterior : {false, true}) {
            SCOPED_TRACE(std::string(c.que) + (anterior ? ", with an earlier file" : ", without an earlier file"));
            QDir(Ruta("ENVIO")).removeRecursively();
            if (anterior) {
                QDir().mkpath(Ruta("ENVIO"));
                Guarda(Info(), "501|1234|ANTERIOR\r\n");
                Guarda(Ruta("ENVIO/AAAA800101AB1.REQ"), "REQ ANTERIOR");
            }
            const std::string antes = FotoDe(Ruta("ENVIO"));
            estado().shown.clear();
            Llave();
            EXPECT_EQ(Genera(), 0);
            ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
            EsFallaEstandar(Mostrados()[1], plat::ErrFileNotFound);
            EXPECT_EQ(Mostrados()[1].text.toStdString(),
                      QString::fromUtf8(c.mensaje).arg(requerimiento).toStdString());
            EXPECT_EQ(LlamadasGrabadas(), 0);
            EXPECT_EQ(QFileInfo::exists(Ruta("ENVIO")), anterior);
            EXPECT_EQ(FotoDe(Ruta("ENVIO")), antes);
        }
    }
}

TEST_F(Archivo, AnEnvioThatCannotBeMadeStopsTheStep) {
    IniciaAgente();
    Guarda(Ruta("ENVIO"), "no es una carpeta");
    Llave();
    EXPECT_EQ(Genera(), 0);
    ASSERT_EQ(Mostrados().size(), 2u);
    EsFallaEstandar(Mostrados()[1], plat::ErrPathFileAccess);
    EXPECT_EQ(Contenido(Ruta("ENVIO")), "no es una carpeta");
}

}  // namespace
