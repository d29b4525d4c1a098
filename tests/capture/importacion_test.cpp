// Import of the previous generation's export at start-up.
#include "capture/Ajustes.h"
#include "capture/Edicion.h"
#include "capture/startup/Globales.h"
#include "platform/Conversion.h"
#include "support/Prueba.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <map>

using namespace prueba;
using Vs = std::vector<std::string>;

namespace {

const QStringList kTablas = {"AA", "Domicilios_AA", "Mandatarios", "Domicilios_MM",
                             "Aduanas_MM", "Pedimentos_MM", "Historico_AA"};

const QString kSinAgente = QString::fromUtf8(
    "El archivo Recupera.txt de la versión anterior de KUPTOL no contiene los datos del Agente Aduanal; "
    "no se importó ningún dato");
const QString kSinVersion = QString::fromUtf8("No hay una versión anterior de KUPTOL en su computadora");

// The agent's record and two addresses: what every failing export starts with.
const QStringList kInicio = {
    "\"Exportacion KUPTOL 2\"",
    "\"AA|1234|JOSE|PENA|NUNEZ|PENJ600101AB1|PENJ600101HDFXXX01|0|47\"",
    "\"Domicilios_AA|1234|1|09|15|AV. INSURGENTES|1602||CENTRO|06000|5555|\"",
    "\"Domicilios_AA|1234|2|15|106|HIDALGO|12||CENTRO|50000|722|\"",
    "\"Mandatarios|1234|GARM700312MDFRRR05|GARM700312XY2|MARIA|GARCIA|RAMIREZ|\"",
};

class Importacion : public Prueba {
protected:
    QString Anterior() const { return Ruta("KUPTOL"); }

    // Lays out the previous generation's folder with the source of the export
    // (CR LF lines in Windows-1252) and the exporter in the program folder.
    void Prepara(const QStringList& lineas, bool conExportador = true) {
        PreparaBytes(plat::ToAnsi(lineas.join("\r\n") + "\r\n"), conExportador);
    }
    void PreparaBytes(const QByteArray& fuente, bool conExportador = true) {
        QDir().mkpath(Anterior());
        ajustes().carpetaAnterior = Anterior();
        QFile f(QDir(Anterior()).filePath("Recupera.fuente"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(fuente);
        f.close();
        if (conExportador) PoneExportador();
    }
    void PoneExportador() {
        QFile::remove(Ruta("Trovik"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TROVIK_EXE), Ruta("Trovik")));
        QFile::setPermissions(Ruta("Trovik"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The import alone, on the database opened as the start-up opens it.
    void Importa() {
        if (!gBaseDatos.IsOpen()) gBaseDatos.Open(Ruta("kuptol.mdb"));
        if (!main_) main_ = std::make_unique<frmMain>();
        main_->Viejo_KUPTOL();
    }
    // Another start of the whole program.
    bool ArrancaDeNuevo() {
        main_.reset();
        ReiniciaGlobales();
        return Arranca();
    }

    std::map<std::string, long> Cuentas() {
        std::map<std::string, long> out;
        for (const QString& t : kTablas) out[t.toStdString()] = Cuenta(t);
        return out;
    }
    static std::map<std::string, long> Esperadas(std::initializer_list<std::pair<const std::string, long>> no_cero) {
        std::map<std::string, long> out;
        for (const QString& t : kTablas) out[t.toStdString()] = 0;
        for (const auto& [t, n] : no_cero) out[t] = n;
        return out;
    }

    // Every row of a table in insertion order, every column by position, with
    // its kind: n: number, t: text, d: date, null.
    std::vector<std::string> Filas(const QString& tabla) {
        std::vector<std::string> out;
        plat::Recordset rs = Db().OpenRecordset("select * from " + tabla + " order by rowid");
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList fila;
            for (int c = 0; c < rs.FieldCount(); ++c) fila << Describe(rs.Fields(c));
            out.push_back(fila.join(" ").toStdString());
        }
        return out;
    }
    static Vs Std(const QStringList& l) {
        Vs out;
        for (const QString& s : l) out.push_back(s.toStdString());
        return out;
    }
    static QString Describe(const QVariant& v) {
        if (v.isNull()) return "null";
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            return "n:" + QString::number(v.toLongLong());
        case QMetaType::QDate:
            return "d:" + v.toDate().toString("yyyy-MM-dd");
        default:
            return "t:'" + v.toString() + "'";
        }
    }
    // The columns that the schema upgrade adds, empty after an import.
    static std::string Agregadas(int n) {
        std::string out;
        if (!kEdicion30)
            for (int i = 0; i < n; ++i) out += " null";
        return out;
    }

    void EnLaCarpetaDelPrograma() {
        EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath().toStdString(),
                  QFileInfo(Carpeta()).canonicalFilePath().toStdString());
    }
    // The start-up went on to the end: the main window on step 1.
    void SiguioElArranque() {
        ASSERT_NE(Main(), nullptr);
        EXPECT_EQ(Main()->Paso, 1);
        EXPECT_TRUE(Main()->frAA->isVisibleTo(Main()));
        EXPECT_TRUE(Main()->cmdSiguiente->isEnabled());
    }
};

// A whole export as the previous generation writes it: every tag, accented
// names, records in double quotes, one of them holding a comma.
TEST_F(Importacion, StartUpTakesOverEveryRecordOfAnExport) {
    Prepara({
        "\"KUPTOL 2.1 Exportación, 15/03/2005\"",
        "\"AA|1234|JOSÉ|PEÑA|NÚÑEZ|PENJ600101AB1|PENJ600101HDFXXX01|0|47\"",
        "\"Domicilios_AA|1234|1|09|15|AV. INSURGENTES SUR|1602|4B|CRÉDITO CONSTRUCTOR|03940|55 5555 0101|55 5555 0102\"",
        "\"Domicilios_AA|1234|2|15|106|CALLE HIDALGO, ESQ. JUÁREZ|12||CENTRO|50000|722 215 0000|\"",
        "\"Mandatarios|1234|GARM700312MDFRRR05|GARM700312XY2|MARÍA|GARCÍA|RAMÍREZ|\"",
        "\"Mandatarios|1234|LOPJ650820HJCPRN07|LOPJ650820AB3|JUAN|LÓPEZ|PEÑA|1\"",
        "\"Domicilios_MM|1234|GARM700312MDFRRR05|09|15|DR. VÉRTIZ|800||NARVARTE|03020|55 5519 2222|\"",
        "\"Domicilios_MM|1234|LOPJ650820HJCPRN07|15|106|MORELOS|5|A|SAN JUAN|50010|722 100 1000|722 100 1001\"",
        "\"Aduanas_MM|1234|GARM700312MDFRRR05|47\"",
        "\"Aduanas_MM|1234|GARM700312MDFRRR05|20\"",
        "\"Pedimentos_MM|1234|GARM700312MDFRRR05|47|0470001234|2000-12-31\"",
        "\"Pedimentos_MM|1234|GARM700312MDFRRR05|20|0200005678|2000-03-05\"",
        "\"Historico_AA|1234|RFC|CURP|NOMBRE|AP|AM\"",
        "\"800|1111111|1|\"",
    });
    // An older exporter of that name in the folder is replaced.
    QFile viejo(QDir(Anterior()).filePath("Trovik"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("no es un programa");
    viejo.close();

    ASSERT_TRUE(Arranca());
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    SiguioElArranque();
    EnLaCarpetaDelPrograma();

    // The exporter was copied, started there by its bare name and waited for.
    ASSERT_EQ(estado().started.size(), 1u);
    EXPECT_EQ(estado().started[0].program.toStdString(), QDir(Anterior()).filePath("Trovik").toStdString());
    EXPECT_EQ(QFileInfo(estado().started[0].workDir).canonicalFilePath(), QFileInfo(Anterior()).canonicalFilePath());
    EXPECT_TRUE(estado().started[0].wait);
    EXPECT_TRUE(QFileInfo(QDir(Anterior()).filePath("Recupera.txt")).isFile());

    EXPECT_EQ(Filas("AA"),
              Vs({std::string("n:1234 t:'JOSÉ' t:'PEÑA' t:'NÚÑEZ' t:'PENJ600101AB1' "
                                             "t:'PENJ600101HDFXXX01' n:0 n:47") +
                           Agregadas(5)}));
    EXPECT_EQ(Filas("Domicilios_AA"),
              Vs({std::string("n:1 t:'09' n:15 t:'AV. INSURGENTES SUR' t:'1602' t:'4B' "
                                             "t:'CRÉDITO CONSTRUCTOR' t:'03940' t:'55 5555 0101' t:'55 5555 0102'"),
                           std::string("n:2 t:'15' n:106 t:'CALLE HIDALGO, ESQ. JUÁREZ' t:'12' t:'' "
                                             "t:'CENTRO' t:'50000' t:'722 215 0000' t:''")}));
    EXPECT_EQ(Filas("Mandatarios"),
              Vs({std::string("t:'GARM700312MDFRRR05' t:'GARM700312XY2' t:'MARÍA' t:'GARCÍA' "
                                             "t:'RAMÍREZ' n:1 t:'' n:0 n:2") +
                               Agregadas(1),
                           std::string("t:'LOPJ650820HJCPRN07' t:'LOPJ650820AB3' t:'JUAN' t:'LÓPEZ' "
                                             "t:'PEÑA' n:2 t:'' n:0 n:2") +
                               Agregadas(1)}));
    EXPECT_EQ(Filas("Domicilios_MM"),
              Vs({std::string("t:'GARM700312MDFRRR05' t:'09' n:15 t:'DR. VÉRTIZ' t:'800' t:'' "
                                             "t:'NARVARTE' t:'03020' t:'55 5519 2222' t:'' n:1"),
                           std::string("t:'LOPJ650820HJCPRN07' t:'15' n:106 t:'MORELOS' t:'5' t:'A' "
                                             "t:'SAN JUAN' t:'50010' t:'722 100 1000' t:'722 100 1001' n:1")}));
    EXPECT_EQ(Filas("Aduanas_MM"),
              Vs({"t:'GARM700312MDFRRR05' n:47", "t:'GARM700312MDFRRR05' n:20"}));
    // The same day, never with day and month swapped.
    EXPECT_EQ(Filas("Pedimentos_MM"),
              Vs({"t:'GARM700312MDFRRR05' n:47 t:'0470001234' d:2000-12-31",
                           "t:'GARM700312MDFRRR05' n:20 t:'0200005678' d:2000-03-05"}));
    EXPECT_EQ(Cuenta("Historico_AA"), 0);
    EXPECT_EQ(Cuenta("Periodos_H_AA"), 0);
    EXPECT_EQ(Cuenta("Periodos_H_MM"), 0);

    // The agent is stored now: the next start takes nothing over again.
    ASSERT_TRUE(ArrancaDeNuevo());
    EXPECT_EQ(estado().started.size(), 1u);
    EXPECT_EQ(Cuenta("AA"), 1);
    EXPECT_EQ(Cuenta("Mandatarios"), 2);
    EXPECT_EQ(Cuenta("Pedimentos_MM"), 2);
}

// How the items of the file become records, and which records count.
TEST_F(Importacion, ReadingRulesOfTheExport) {
    const QString aa = "AA|1|A|B|C|R|CU|0|47";
    const QString aduana = "Aduanas_MM|1|CU|47";
    struct Caso {
        const char* nombre;
        QByteArray fuente;
        std::map<std::string, long> cuentas;
    };
    const auto ansi = [](const QStringList& l) { return plat::ToAnsi(l.join("\r\n")); };
    const Caso casos[] = {
        // Tags are compared exactly; other tables are not taken.
        {"unknown tags",
         ansi({"cabecera", aa, "aa|2|X|Y|Z|R|CU|0|47", "ADUANAS_MM|1|CU|47", "Aduanas_MM |1|CU|47",
               "Historico_AA|1|R|CU|N|P|M", "Periodos_H_MM|1|CU|47|1|2000-01-01|2000-02-01", "", aduana, "800",
               ""}),
         Esperadas({{"AA", 1}, {"Aduanas_MM", 1}})},
        // No record "800": read up to the end, with or without a last line end
        // and with blanks after the last item.
        {"no 800", ansi({"cabecera", aa, aduana, aduana}), Esperadas({{"AA", 1}, {"Aduanas_MM", 2}})},
        {"no 800, line end", ansi({"cabecera", aa, aduana, ""}), Esperadas({{"AA", 1}, {"Aduanas_MM", 1}})},
        {"no 800, blanks", ansi({"cabecera", aa, aduana, "   "}), Esperadas({{"AA", 1}, {"Aduanas_MM", 1}})},
        // Whatever follows "800" is no part of the export.
        {"after 800", ansi({"cabecera", aa, aduana, "800|1111111|1|", aduana, "AA|2|X|Y|Z|R|CU|0|47", ""}),
         Esperadas({{"AA", 1}, {"Aduanas_MM", 1}})},
        // The first item is the header even when it looks like a record, and
        // several items on one line are records each.
        {"header and items on one line",
         ansi({"\"Aduanas_MM|1|CU|1\"," + aa + ",\"" + aduana + "\"," + aduana, "800"}),
         Esperadas({{"AA", 1}, {"Aduanas_MM", 2}})},
        // The agent's record may come last.
        {"agent last", ansi({"cabecera", aduana, aduana, aa, "800"}), Esperadas({{"AA", 1}, {"Aduanas_MM", 2}})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const QString& t : kTablas) Db().Execute("delete from " + t);
        estado().shown.clear();
        PreparaBytes(c.fuente);
        Importa();
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        EXPECT_EQ(Cuentas(), c.cuentas);
        EnLaCarpetaDelPrograma();
    }
}

// Unquoted, a comma ends the item: the fax stops there and " EXT 2" becomes a
// record of its own, whose tag no table has.
TEST_F(Importacion, UnquotedCommaCutsTheLastField) {
    PreparaBytes(plat::ToAnsi("cabecera\r\nAA|1|A|B|C|R|CU|0|47\r\n"
                              "Domicilios_AA|1|1|09|15|CALLE|1||COL|06000|5555|5556, EXT 2\r\n800\r\n"));
    Importa();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Filas("Domicilios_AA"),
              Vs({"n:1 t:'09' n:15 t:'CALLE' t:'1' t:'' t:'COL' t:'06000' t:'5555' t:'5556'"}));
}

TEST_F(Importacion, StoredAgentMeansNothingIsDone) {
    Db().Execute("insert into AA (Patente, Nombre, ApPaterno, ApMaterno, RFC, CURP, Autorizacion, Adscripcion) "
                 "values (1234, 'JUAN', 'PEREZ', 'LOPEZ', 'PELJ700101AB1', 'PELJ700101HDFRPN01', 0, 47)");
    // Without the folder: not even its test (no message).
    Importa();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // With a full previous generation in place: nothing copied, started or read.
    Prepara(kInicio);
    Importa();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(estado().started.empty());
    EXPECT_FALSE(QFileInfo::exists(QDir(Anterior()).filePath("Trovik")));
    EXPECT_FALSE(QFileInfo::exists(QDir(Anterior()).filePath("Recupera.txt")));
    EXPECT_EQ(Cuentas(), Esperadas({{"AA", 1}}));
}

TEST_F(Importacion, MissingPreviousGenerationIsToldOnce) {
    PoneExportador();
    ASSERT_TRUE(Arranca());
    ASSERT_FALSE(Mostrados().empty());
    EXPECT_EQ(Mostrados()[0].text.toStdString(), kSinVersion.toStdString());
    EXPECT_EQ(Mostrados()[0].title, "Mensaje");
    EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
    EXPECT_EQ(Mostrados()[0].buttons, plat::Botones::Aceptar);
    EXPECT_EQ(Textos().count(kSinVersion), 1);
    EXPECT_TRUE(estado().started.empty());
    EXPECT_EQ(Cuentas(), Esperadas({}));
    SiguioElArranque();
}

// Every failure shows the standard failure message, which names the record,
// and leaves the database as it was: the import is one transaction. The
// current folder comes back and the start-up goes on.
TEST_F(Importacion, FailuresLeaveTheDatabaseAsItWas) {
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        const char* mensaje;   // how the failure message begins
        const char* registro;  // how it names the record, when one failed
    };
    const auto conInicio = [this](QStringList mas) -> std::function<void()> {
        return [this, mas] { Prepara(kInicio + mas); };
    };
    const QStringList despues = {"\"Aduanas_MM|1234|GARM700312MDFRRR05|47\"", "\"800\""};
    const Caso casos[] = {
        {"exporter missing", [this] { Prepara(kInicio, false); }, " 53 ", nullptr},
        {"exporter cannot start",
         [this] {
             Prepara(kInicio);
             QFile::setPermissions(Ruta("Trovik"), QFile::ReadOwner | QFile::WriteOwner);
         },
         " 53 ", nullptr},
        {"exporter wrote nothing",
         [this] {
             Prepara(kInicio);
             QFile::remove(QDir(Anterior()).filePath("Recupera.fuente"));
         },
         " 53 ", nullptr},
        {"short record", conInicio(QStringList{"\"Domicilios_MM|1234|GARM700312MDFRRR05|09|15|CALLE|1\""} + despues),
         " 9 Faltan campos.", "Registro 5 de Recupera.txt: \"Domicilios_MM|1234|GARM700312MDFRRR05|09|15|CALLE|1\""},
        {"record without fields", conInicio(QStringList{"\"Aduanas_MM|1234\""} + despues), " 9 ",
         "Registro 5 de Recupera.txt: \"Aduanas_MM|1234\""},
        {"bad mandate kind", conInicio(QStringList{"\"Mandatarios|1234|C2|R2|N|P|M|2\""} + despues),
         " 5 Tipo de mandatario no válido (\"2\").", "Registro 5 de Recupera.txt: \"Mandatarios|1234|C2|R2|N|P|M|2\""},
        {"number that is none", conInicio(QStringList{"\"Aduanas_MM|1234|GARM700312MDFRRR05|4 7\""} + despues),
         " 13 No coinciden los tipos (\"4 7\").", "Registro 5 de"},
        {"empty number", conInicio(QStringList{"\"Domicilios_MM|1234|C|09||CALLE|1||COL|06000|5555|\""} + despues),
         " 13 ", "Registro 5 de"},
        {"name too long",
         conInicio(QStringList{"\"Mandatarios|1234|C2|R2|MARIA DE LOS ANGELES GUADALUPE|P|M|\""} + despues),
         " 3421 ", "Registro 5 de Recupera.txt: \"Mandatarios|1234|C2|R2|MARIA DE LOS ANGELES GUADALUPE|P|M|\""},
        {"no such date", conInicio(QStringList{"\"Pedimentos_MM|1234|C|47|1|2000-02-30\""} + despues), " 3421 ",
         "Registro 5 de"},
        // The last record fails: the ones before it are undone as well.
        {"last record", conInicio(QStringList{"\"Aduanas_MM|1234|C|47\"", "\"Aduanas_MM|1234|C|X\""}),
         " 13 ", "Registro 6 de Recupera.txt: \"Aduanas_MM|1234|C|X\""},
        {"agent's patente no number",
         [this] {
             Prepara({"cabecera", "\"Aduanas_MM|1234|C|47\"",
                        "\"AA|12A4|JOSE|PENA|NUNEZ|PENJ600101AB1|PENJ600101HDFXXX01|0|47\"", "\"Aduanas_MM|1|C|47\""});
         },
         " 13 ", "Registro 2 de Recupera.txt: \"AA|12A4|"},
        {"agent's record short", [this] { Prepara({"cabecera", "AA|1234|JOSE|PENA", "800"}); },
         " 9 ", "Registro 1 de Recupera.txt: \"AA|1234|JOSE|PENA\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const QString& t : kTablas) Db().Execute("delete from " + t);
        QFile::remove(QDir(Anterior()).filePath("Recupera.txt"));
        QFile::remove(Ruta("Trovik"));
        QDir::setCurrent(QDir::tempPath());
        main_.reset();
        ReiniciaGlobales();
        estado().shown.clear();
        c.prepara();
        ASSERT_TRUE(Arranca());
        // The import runs first in the start-up: its message comes first.
        ASSERT_FALSE(Mostrados().empty());
        const QString texto = Mostrados()[0].text;
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.mensaje))) << texto.toStdString();
        if (c.registro) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(c.registro))) << texto.toStdString();
        }
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
        EXPECT_EQ(Cuentas(), Esperadas({}));
        EnLaCarpetaDelPrograma();
        SiguioElArranque();
    }
}

// A refused value leaves AA empty, so the next start runs the import again;
// a state key exported with a blank ("09 ") is no refused value.
TEST_F(Importacion, NextStartTriesAgainAfterAFailure) {
    const QStringList resto = {
        "\"Domicilios_MM|1234|GARM700312MDFRRR05|09 |15|DR. VERTIZ|800||NARVARTE|03020|5555|\"",
        "\"Aduanas_MM|1234|GARM700312MDFRRR05|47\"",
    };
    Prepara(kInicio + resto + QStringList{"\"Aduanas_MM|1234|GARM700312MDFRRR05|4X\"", "800"});
    ASSERT_TRUE(Arranca());
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Mostrados()[0].text.toStdString(),
              " 13 No coinciden los tipos (\"4X\"). Registro 7 de Recupera.txt: "
              "\"Aduanas_MM|1234|GARM700312MDFRRR05|4X\"");
    EXPECT_EQ(Cuentas(), Esperadas({}));

    // The export is mended; the next start takes it over whole.
    estado().shown.clear();
    Prepara(kInicio + resto + QStringList{"800"});
    ASSERT_TRUE(ArrancaDeNuevo());
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Cuentas(), Esperadas({{"AA", 1}, {"Domicilios_AA", 2}, {"Mandatarios", 1}, {"Domicilios_MM", 1},
                                    {"Aduanas_MM", 1}}));
    EXPECT_EQ(Valor("select EntFed from Domicilios_MM").toString(), "09 ");
    EXPECT_EQ(estado().started.size(), 2u);
}

// A field of a megabyte: the message quotes a short excerpt, clearly cut.
TEST_F(Importacion, HugeFieldIsQuotedShort) {
    const QString enorme(1 << 20, u'9');
    const QString nombre = QString(1 << 20, u'N');
    const struct {
        const char* nombre;
        QString registro;
        const char* mensaje;
    } casos[] = {
        {"number", "\"Aduanas_MM|1234|C|" + enorme + "X\"", " 13 "},
        {"name", "\"Mandatarios|1234|C2|R2|" + nombre + "|P|M|\"", " 3421 "},
        {"kind", "\"Mandatarios|1234|C2|R2|N|P|M|" + nombre + "\"", " 5 "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        estado().shown.clear();
        Prepara(kInicio + QStringList{c.registro, "800"});
        Importa();
        ASSERT_EQ(Mostrados().size(), 1u);
        const QString texto = Mostrados()[0].text;
        EXPECT_TRUE(texto.startsWith(c.mensaje)) << texto.left(300).toStdString();
        EXPECT_LT(texto.size(), 400) << texto.left(600).toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8("…\" (%1 caracteres en total)").arg(c.registro.size() - 2)))
            << texto.toStdString();
        EXPECT_EQ(Cuentas(), Esperadas({}));
    }
}

// Control characters in an exported text are refused: a NUL would hide the
// rest of a name from its length limit, a TAB would split a list's cells.
TEST_F(Importacion, ControlCharactersAreRefused) {
    const QByteArray inicio = "cabecera\r\nAA|1234|JOSE|PENA|NUNEZ|R|C|0|47\r\n";
    const struct {
        const char* nombre;
        QByteArray registro;
        int codigo;
    } casos[] = {
        {"NUL in a name", QByteArray("Mandatarios|1|C2|R2|JOSE") + '\0' + QByteArray(84, 'X') + "|P|M|\r\n", 0},
        {"TAB in a street", "Domicilios_AA|1|1|09|15|CALLE\tUNO|1||COL|06000|5555|\r\n", 9},
        {"line end inside quotes", "\"Domicilios_AA|1|1|09|15|CALLE\r\nUNO|1||COL|06000|5555|\"\r\n", 13},
        {"DEL in a name", "Mandatarios|1|C2|R2|JOSE\x7F|P|M|\r\n", 127},
        {"NUL in the agent's name", QByteArray("AA|1234|JO") + '\0' + "SE|PENA|NUNEZ|R|C|0|47\r\n", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        estado().shown.clear();
        PreparaBytes(inicio + c.registro + "800\r\n");
        Importa();
        ASSERT_EQ(Mostrados().size(), 1u);
        const QString texto = Mostrados()[0].text;
        EXPECT_TRUE(texto.startsWith(QStringLiteral(" 3421 "))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("control %1 ").arg(c.codigo))) << texto.toStdString();
        for (QChar ch : texto) EXPECT_FALSE(ch.unicode() < 0x20 || ch.unicode() == 0x7F) << texto.toStdString();
        EXPECT_EQ(Cuentas(), Esperadas({}));
    }
}

// An export without the agent's record would be taken over again at every
// start (AA stays empty); it is refused before anything is stored.
TEST_F(Importacion, ExportWithoutTheAgentIsRefusedAtEveryStart) {
    const QStringList sinAgente = {
        "cabecera",
        "\"Domicilios_AA|1234|1|09|15|AV. INSURGENTES|1602||CENTRO|06000|5555|\"",
        "\"Mandatarios|1234|GARM700312MDFRRR05|GARM700312XY2|MARIA|GARCIA|RAMIREZ|\"",
        "\"Aduanas_MM|1234|GARM700312MDFRRR05|47\"",
        "\"800\"",
        "\"AA|1234|JOSE|PENA|NUNEZ|PENJ600101AB1|PENJ600101HDFXXX01|0|47\"",
    };
    Prepara(sinAgente);
    for (int arranque = 1; arranque <= 2; ++arranque) {
        SCOPED_TRACE(arranque);
        ASSERT_TRUE(ArrancaDeNuevo());
        ASSERT_FALSE(Mostrados().empty());
        EXPECT_EQ(Mostrados().front().text.toStdString(), kSinAgente.toStdString());
        EXPECT_EQ(Mostrados().front().title, "Mensaje");
        EXPECT_EQ(Mostrados().front().icon, plat::Icono::Informacion);
        EXPECT_EQ(Textos().count(kSinAgente), arranque);
        EXPECT_EQ(Cuentas(), Esperadas({}));
        EnLaCarpetaDelPrograma();
        SiguioElArranque();
    }
    // Empty export files are refused the same way.
    for (const QByteArray& vacio : {QByteArray(), QByteArray("cabecera\r\n"), QByteArray("cabecera\r\n800\r\n")}) {
        estado().shown.clear();
        PreparaBytes(vacio);
        Importa();
        EXPECT_EQ(Textos().join(" | ").toStdString(), kSinAgente.toStdString());
        EXPECT_EQ(Cuentas(), Esperadas({}));
    }
}

// After a refused start, a corrected export is taken over exactly once, also
// into a database that the start before has upgraded.
TEST_F(Importacion, CorrectedExportIsTakenOverOnceAtTheNextStart) {
    Prepara({"cabecera", "\"Aduanas_MM|1234|GARM700312MDFRRR05|47\"",
             "\"AA|1234|JOSE|PENA|NUNEZ|PENJ600101AB1|PENJ600101HDFXXX01|0|4X\"", "800"});
    ASSERT_TRUE(Arranca());
    ASSERT_FALSE(Mostrados().empty());
    EXPECT_TRUE(Mostrados()[0].text.startsWith(" 13 ")) << Mostrados()[0].text.toStdString();
    EXPECT_EQ(Cuentas(), Esperadas({}));

    estado().shown.clear();
    Prepara(kInicio + QStringList{"\"Aduanas_MM|1234|GARM700312MDFRRR05|47\"", "800"});
    ASSERT_TRUE(ArrancaDeNuevo());
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Cuentas(), Esperadas({{"AA", 1}, {"Domicilios_AA", 2}, {"Mandatarios", 1}, {"Aduanas_MM", 1}}));
    EXPECT_EQ(Filas("AA"), Vs({"n:1234 t:'JOSE' t:'PENA' t:'NUNEZ' t:'PENJ600101AB1' "
                                        "t:'PENJ600101HDFXXX01' n:0 n:47" +
                                        Agregadas(5)}));

    ASSERT_TRUE(ArrancaDeNuevo());
    EXPECT_EQ(Cuentas(), Esperadas({{"AA", 1}, {"Domicilios_AA", 2}, {"Mandatarios", 1}, {"Aduanas_MM", 1}}));
}

TEST_F(Importacion, ConvInsertSplitsFieldsAndKeepsTheRest) {
    main_ = std::make_unique<frmMain>();
    struct Caso {
        QString entr;
        int po;
        int campos;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"AA|1|A|B", 3, 2, {"1", "A", "B"}},
        {"AA|1|A|B|C|D", 3, 2, {"1", "A", "B|C|D"}},  // the rest, bars and all
        {"T|x|| |", 4, 2, {"", " ", ""}},              // no trimming, empty fields
        {"T|x|1", 4, 0, {"1"}},
        {"T|x||", 4, 1, {"", ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entr.toStdString());
        EXPECT_EQ(Std(main_->Conv_Insert(c.entr, c.po, c.campos)), Std(c.esperado));
    }
    for (const auto& [entr, po, campos] : {std::tuple{"AA|1|A", 3, 2}, std::tuple{"AA", 3, 0}}) {
        SCOPED_TRACE(entr);
        EXPECT_THROW(main_->Conv_Insert(entr, po, campos), plat::Error);
    }
}

}  // namespace

namespace {

// Not a test: a manual measure of the import of a large export, against the
// floor of the sqlite3 command line inserting the same rows in one
// transaction. Run with --gtest_also_run_disabled_tests --gtest_filter=*Medida*.
TEST_F(Importacion, DISABLED_MedidaDe100000Registros) {
    constexpr int kRegistros = 100000;
    QStringList lineas = {"cabecera", "AA|1234|JOSE|PENA|NUNEZ|PENJ600101AB1|PENJ600101HDFXXX01|0|47",
                          "Domicilios_AA|1234|1|09|15|AV. INSURGENTES|1602||CENTRO|06000|5555|"};
    QStringList sql = {"begin;",
                       "insert into AA (Patente, Nombre, ApPaterno, ApMaterno, RFC, CURP, Autorizacion, Adscripcion) "
                       "values (1234, 'JOSE', 'PENA', 'NUNEZ', 'PENJ600101AB1', 'PENJ600101HDFXXX01', 0, 47);",
                       "insert into Domicilios_AA values (1, '09', 15, 'AV. INSURGENTES', '1602', '', 'CENTRO', "
                       "'06000', '5555', '');"};
    for (int i = 0; lineas.size() - 1 < kRegistros; ++i) {
        const QString curp = QStringLiteral("GARM%1MDFRRR05").arg(i, 6, 10, QChar(u'0'));
        lineas << QStringLiteral("Mandatarios|1234|%1|GARM700312XY2|MARIA|GARCIA|RAMIREZ|").arg(curp)
               << QStringLiteral("Domicilios_MM|1234|%1|09|15|DR. VERTIZ|800||NARVARTE|03020|5555|").arg(curp)
               << QStringLiteral("Aduanas_MM|1234|%1|47").arg(curp)
               << QStringLiteral("Pedimentos_MM|1234|%1|47|0470001234|2000-12-31").arg(curp);
        sql << QStringLiteral("insert into Mandatarios (CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, "
                              "Requerimiento, Acreditacion, Operando) values ('%1', 'GARM700312XY2', 'MARIA', "
                              "'GARCIA', 'RAMIREZ', 1, '', 0, 2);").arg(curp)
            << QStringLiteral("insert into Domicilios_MM values ('%1', '09', 15, 'DR. VERTIZ', '800', '', "
                              "'NARVARTE', '03020', '5555', '', 1);").arg(curp)
            << QStringLiteral("insert into Aduanas_MM values ('%1', 47);").arg(curp)
            << QStringLiteral("insert into Pedimentos_MM values ('%1', 47, '0470001234', '2000-12-31');").arg(curp);
    }
    lineas << "800";
    sql << "commit;";

    // The floor: the command line on a copy of the same empty database.
    const QString copia = Ruta("piso.mdb");
    ASSERT_TRUE(QFile::copy(Ruta("kuptol.mdb"), copia));
    QProcess sqlite;
    QElapsedTimer reloj;
    reloj.start();
    sqlite.start("sqlite3", {copia});
    ASSERT_TRUE(sqlite.waitForStarted());
    sqlite.write((sql.join('\n') + '\n').toUtf8());
    sqlite.closeWriteChannel();
    ASSERT_TRUE(sqlite.waitForFinished(-1));
    const qint64 piso = reloj.elapsed();
    EXPECT_TRUE(sqlite.readAllStandardError().isEmpty());

    Prepara(lineas);
    reloj.restart();
    Importa();
    const qint64 importacion = reloj.elapsed();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    const long filas = Cuenta("Mandatarios") + Cuenta("Domicilios_MM") + Cuenta("Aduanas_MM") +
                       Cuenta("Pedimentos_MM") + Cuenta("AA") + Cuenta("Domicilios_AA");
    EXPECT_EQ(filas, lineas.size() - 2);
    std::printf("%ld records: import %lld ms, sqlite3 floor %lld ms, ratio %.2f\n", filas,
                static_cast<long long>(importacion), static_cast<long long>(piso),
                piso > 0 ? double(importacion) / double(piso) : 0.0);
}

}  // namespace
