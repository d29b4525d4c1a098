#include "platform/Db.h"
#include "capture/Lector.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace plat;

namespace {

class Motor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("t.mdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KUPTOL_DB_PATH), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        db.Open(path);
    }
    int Numero(const std::function<void()>& f) {
        try {
            f();
        } catch (const Error& e) {
            EXPECT_FALSE(e.Description.isEmpty());
            return e.Number;
        }
        return 0;
    }
    QTemporaryDir dir;
    QString path;
    Database db;
};

TEST_F(Motor, TheThreeFailuresCallersTellApart) {
    EXPECT_EQ(Numero([&] { db.OpenRecordset("select * from Versiones"); }), ErrTableNotFound);
    EXPECT_EQ(Numero([&] { db.Execute("insert into NoExiste values(1)"); }), ErrTableNotFound);
    Recordset rs = db.OpenRecordset("select * from EntFed");
    EXPECT_EQ(Numero([&] { rs.Fields(2); }), ErrItemNotFound);
    EXPECT_EQ(Numero([&] { rs.Fields(-1); }), ErrItemNotFound);
    Recordset empty = db.OpenRecordset("select * from AA");
    EXPECT_TRUE(empty.EOF_());
    EXPECT_EQ(Numero([&] { empty.MoveFirst(); }), ErrNoCurrentRecord);
    EXPECT_EQ(Numero([&] { empty.MoveLast(); }), ErrNoCurrentRecord);
    EXPECT_EQ(Numero([&] { empty.Fields(0); }), ErrNoCurrentRecord);
}

TEST_F(Motor, RecordSetWalksRowsInOrder) {
    Recordset rs = db.OpenRecordset("select * from EntFed");
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.Fields(0).toString(), "01");
    EXPECT_EQ(rs.Fields(1).toString(), "Aguascalientes");
    long n = 0;
    while (!rs.EOF_()) {
        ++n;
        rs.MoveNext();
    }
    EXPECT_EQ(n, 32);
    rs.MoveLast();
    EXPECT_EQ(rs.Fields(0).toString(), "32");
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(0).toString(), "01");
    Recordset ordered = db.OpenRecordset("select * from aduanas order by aduana");
    EXPECT_TRUE(ordered.Fields(1).toString().startsWith("ACAPULCO"));
}

TEST_F(Motor, NullAndNamesWithoutRegardToCase) {
    db.Execute("insert into aa (PATENTE, nombre) values (?, ?)", {3001, "JUAN"});
    Recordset rs = db.OpenRecordset("select * from Aa where patente = ?", {3001});
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.Fields(0).toInt(), 3001);
    EXPECT_TRUE(rs.Fields(2).isNull());
    EXPECT_EQ(rs.FieldCount(), 8);
}

TEST_F(Motor, BoundValuesNeverChangeTheStatement) {
    const QString evil = "X'); delete from EntFed; --";
    db.Execute("insert into Domicilios_AA (Tipo_Dom, Calle) values (?, ?)", {1, evil});
    EXPECT_EQ(db.OpenRecordset("select count(*) from EntFed").Fields(0).toInt(), 32);
    EXPECT_EQ(db.OpenRecordset("select Calle from Domicilios_AA").Fields(0).toString(), evil);
}

TEST_F(Motor, RefusedValuesFailTheWholeStatement) {
    // A patente that does not read as a number, a name longer than its box.
    EXPECT_NE(Numero([&] { db.Execute("insert into AA (Patente) values (?)", {"12AB"}, true); }), 0);
    EXPECT_NE(Numero([&] { db.Execute("insert into AA (Nombre) values (?)", {QString(26, 'A')}, true); }), 0);
    EXPECT_EQ(db.OpenRecordset("select count(*) from AA").Fields(0).toInt(), 0);
    // Digits typed as text are stored as the number.
    db.Execute("insert into AA (Patente) values (?)", {"0012"}, true);
    EXPECT_EQ(db.OpenRecordset("select Patente from AA").Fields(0).toInt(), 12);
}

TEST_F(Motor, DatesGoInAsDayMonthYearAndComeBackAsDates) {
    db.Execute("insert into Pedimentos_MM values (?, ?, ?, ?)", {"C", 1, "P1", Fecha("09/03/2000")});
    db.Execute("insert into Pedimentos_MM values (?, ?, ?, ?)", {"C", 1, "P2", Fecha("31/12/1999")});
    Recordset rs = db.OpenRecordset("select * from Pedimentos_MM order by FechPedimento");
    EXPECT_EQ(rs.Fields(3).toDate(), QDate(1999, 12, 31));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(3).toDate(), QDate(2000, 3, 9));
    // Text that is no date never reaches a date column.
    EXPECT_NE(Numero([&] { db.Execute("insert into Pedimentos_MM values ('C', 1, 'P', ?)", {"31/02/2000"}); }), 0);
}

TEST_F(Motor, OpeningWhatIsNoDatabaseFails) {
    Database other;
    EXPECT_NE(Numero([&] { other.Open(dir.filePath("missing.mdb")); }), 0);
    QFile junk(dir.filePath("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_NE(Numero([&] { other.Open(dir.filePath("junk.mdb")); }), 0);
    EXPECT_FALSE(other.IsOpen());
}

}  // namespace

TEST_F(Motor, OneActionIsWrittenWholeOrNotAtAll) {
    db.Execute("insert into EntFed values ('90', 'Antes')");
    {
        Transaccion t(db);
        db.Execute("delete from EntFed where cveEntFed = '90'");
        db.Execute("insert into EntFed values ('91', 'Nuevo')");
        EXPECT_NE(Numero([&] { db.Execute("insert into NoExiste values (1)"); }), 0);
    }  // not committed: everything since the start is undone
    EXPECT_FALSE(db.OpenRecordset("select * from EntFed where cveEntFed = '90'").EOF_());
    EXPECT_TRUE(db.OpenRecordset("select * from EntFed where cveEntFed = '91'").EOF_());
    EXPECT_EQ(db.Nivel(), 0);

    {
        Transaccion outer(db);
        {
            Transaccion inner(db);
            db.Execute("insert into EntFed values ('92', 'Dentro')");
            inner.Commit();
        }
        db.Execute("insert into EntFed values ('93', 'Fuera')");
        outer.Commit();
    }
    Database other;
    other.Open(path);
    EXPECT_EQ(other.OpenRecordset("select count(*) from EntFed where cveEntFed in ('92', '93')").Fields(0).toInt(), 2);
}

namespace {

// A query run before and after the schema changed sees the columns as they
// are now (the upgrade adds columns between the import and the loading).
TEST_F(Motor, QueryRunAgainSeesAddedColumns) {
    db.Execute("insert into AA (Patente) values (1)");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(db.OpenRecordset("select * from AA").FieldCount(), 8);
    }
    db.Execute("delete from AA");
    EXPECT_EQ(db.OpenRecordset("select * from AA").FieldCount(), 8);
    db.Execute("alter table AA add Aduana1 smallint", {}, true);
    db.Execute("insert into AA (Patente, Aduana1) values (1, 2)");
    Recordset rs = db.OpenRecordset("select * from AA");
    EXPECT_EQ(rs.FieldCount(), 9);
    EXPECT_EQ(rs.Fields(8).toInt(), 2);
    db.Execute("delete from AA");
    db.Execute("alter table AA add Aduana2 smallint", {}, true);
    EXPECT_EQ(db.OpenRecordset("select * from AA").FieldCount(), 10);  // no row: the columns all the same
}

// Another program holding the file locked: at the opening as in a save, the
// failure is a lock, with one number and one text.
TEST_F(Motor, LockedFileIsReportedAsALock) {
    Database other;
    other.Open(path);
    other.Execute("begin exclusive");
    Error alAbrir(0, {}), alGuardar(0, {});
    Database next;
    try {
        next.Open(path);
    } catch (const Error& e) {
        alAbrir = e;
    }
    try {
        db.Execute("insert into AA (Patente) values (?)", {1}, true);
    } catch (const Error& e) {
        alGuardar = e;
    }
    other.Execute("rollback");
    EXPECT_EQ(alAbrir.Number, 3260) << alAbrir.Description.toStdString();
    EXPECT_EQ(alGuardar.Number, 3260) << alGuardar.Description.toStdString();
    EXPECT_EQ(alAbrir.Description, alGuardar.Description);
    EXPECT_FALSE(next.IsOpen());
    // Once the other program lets go, the file opens.
    next.Open(path);
    EXPECT_TRUE(next.IsOpen());
}

// Whole-number columns store the whole number that the platform's conversion
// gives (halves to the even neighbour), whether a number or a text brought
// the fraction; what is stored is what is loaded.
TEST_F(Motor, WholeNumberColumnsTakeWholeNumbers) {
    const struct {
        QVariant bound;
        long long stored;
    } cases[] = {
        {QString(".5"), 0}, {0.5, 0},   {1.5, 2},   {2.5, 2},   {QString("12.7"), 13}, {12.2, 12},
        {-1.5, -2},         {-2.5, -2}, {-0.7, -1}, {3.5, 4},   {QString("0012"), 12}, {4000, 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound.toString().toStdString());
        db.Execute("delete from AA");
        db.Execute("insert into AA (Patente, Nombre, Autorizacion, Adscripcion) values (?, 'X', 0, ?)",
                   {c.bound, c.bound}, true);
        Recordset rs = db.OpenRecordset("select Patente, Adscripcion, Autorizacion, typeof(Patente) from AA");
        EXPECT_EQ(rs.Fields(0), QVariant(c.stored));
        EXPECT_EQ(rs.Fields(1), QVariant(c.stored));
        EXPECT_EQ(rs.Fields(2), QVariant(0LL));
        EXPECT_EQ(rs.Fields(3).toString(), "integer");
        // The stored value finds the row as the number it is.
        EXPECT_FALSE(db.OpenRecordset("select * from AA where Patente = ?", {c.stored}).EOF_());
    }
    db.Execute("insert into Periodos_H_MM values ('C', ?, ?, ?, ?)",
               {QString("46.5"), 2.5, Fecha("01/01/2000"), Fecha("02/01/2000")});
    Recordset rs = db.OpenRecordset("select Patente_MM, NoAduana from Periodos_H_MM");
    EXPECT_EQ(rs.Fields(0), QVariant(2LL));
    EXPECT_EQ(rs.Fields(1), QVariant(46LL));
}

// A NUL inside a text would hide the rest of it from the length limit.
TEST_F(Motor, LimitsCountEveryCharacter) {
    const QString nul(QChar(0));
    for (const QString& nombre : {QStringLiteral("JOSE") + nul + QString(84, u'X'), QStringLiteral("A") + nul,
                                  nul}) {
        EXPECT_EQ(Numero([&] { db.Execute("insert into AA (Nombre) values (?)", {nombre}, true); }), 3421);
        EXPECT_EQ(Numero([&] { db.Execute("insert into Domicilios_MM (Calle) values (?)", {nombre}, true); }), 3421);
    }
    EXPECT_EQ(db.OpenRecordset("select count(*) from AA").Fields(0).toInt(), 0);
    // The state key has no limit of its own; the other limits stay.
    db.Execute("insert into Domicilios_AA (Tipo_Dom, EntFed) values (1, ?)", {"09 "}, true);
    db.Execute("insert into Domicilios_MM (CURP, EntFed) values ('C', ?)", {"ESTADO DE MEXICO"}, true);
    EXPECT_EQ(db.OpenRecordset("select EntFed from Domicilios_AA").Fields(0).toString(), "09 ");
    EXPECT_EQ(Numero([&] { db.Execute("insert into Domicilios_AA (CP) values (?)", {"060000"}, true); }), 3421);
    EXPECT_EQ(Numero([&] { db.Execute("insert into Domicilios_AA (EntFed) values (?)", {"0" + nul}, true); }), 3421);
}

// A value that a column refuses is told as the user can mend it: 3421, the
// column and its table, the value handed over (quoted, cut when long, a NUL
// shown as "?") and what the column takes; in an insertion as in an update.
// Where the statement hands over no value for the column by a marker, the
// engine's own words stay. Nothing is stored either way.
TEST_F(Motor, ARefusedValueIsNamedWithItsColumn) {
    const QString nul(QChar(0));
    const struct {
        const char* sql;
        QVariantList valores;
        const char* descripcion;
    } casos[] = {
        {"insert into Aduanas_MM (CURP, NoAduana) values (?, ?)", {"C", ""},
         "El campo NoAduana de la tabla Aduanas_MM no acepta un valor vacío: solo acepta números."},
        {"insert into Periodos_H_MM (CURP, NoAduana, Patente_MM, FechaIni, FechaFin) values (?, ?, ?, ?, ?)",
         {"C", 20, "12AB", Fecha("01/01/2005"), Fecha("31/12/2005")},
         "El campo Patente_MM de la tabla Periodos_H_MM no acepta el valor \"12AB\": solo acepta números."},
        {"insert into Periodos_H_AA (CURP, NoAduana, FechaIni, FechaFin) values (?, 20, ?, ?)",
         {"C", Fecha("01/01/2005"), Fecha("31/02/2005")},
         "El campo FechaFin de la tabla Periodos_H_AA no acepta el valor \"31/02/2005\": solo acepta fechas."},
        {"insert into Mandatarios (CURP, Requerimiento) values (?, ?)", {"C", "/" + QString(120, u'x')},
         "El campo Requerimiento de la tabla Mandatarios no acepta el valor \"/xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
         "xxxxxxxxxxxxxxxxxxxxx…\" (121 caracteres en total): acepta a lo más 100 caracteres."},
        {"insert into AA (Nombre) values (?)", {"JO" + nul + "SE"},
         "El campo Nombre de la tabla AA no acepta el valor \"JO?SE\": no acepta el carácter nulo."},
        {"update AA set Nombre = ?, Adscripcion = ? where Patente = ?", {"JOSE", "VEINTE", 1},
         "El campo Adscripcion de la tabla AA no acepta el valor \"VEINTE\": solo acepta números."},
        {"insert into Aduanas_MM (CURP, NoAduana) values ('C', 'X')", {},
         "Error de conversión de tipo de datos (CHECK constraint failed: typeof(NoAduana) IN ('integer', 'real', "
         "'null'))."},
    };
    db.Execute("insert into AA (Patente, Nombre) values (1, 'ANA')");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        try {
            db.Execute(QString::fromUtf8(c.sql), c.valores);
            ADD_FAILURE() << "stored";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number, 3421);
            EXPECT_EQ(e.Description.toStdString(), c.descripcion);
        }
    }
    for (const char* tabla : {"Aduanas_MM", "Periodos_H_MM", "Periodos_H_AA", "Mandatarios"})
        EXPECT_EQ(db.OpenRecordset(QStringLiteral("select count(*) from ") + tabla).Fields(0).toInt(), 0) << tabla;
    EXPECT_EQ(db.OpenRecordset("select Patente, Nombre, Adscripcion from AA").Fields(1).toString(), "ANA");
}

// A date handed over as plain "dd/mm/yyyy" text finds, orders and deletes
// the rows of that date, as a date wrapped by Fecha does.
TEST_F(Motor, PlainTextDatesCompareAsDates) {
    db.Execute("insert into Periodos_H_AA values ('C', 47, ?, ?)", {Fecha("05/12/2000"), Fecha("31/01/2001")});
    db.Execute("insert into Periodos_H_AA values ('C', 20, ?, ?)", {Fecha("10/01/1999"), Fecha("12/05/2000")});
    const auto cuenta = [&](const QString& where, const QVariantList& params) {
        return db.OpenRecordset("select count(*) from Periodos_H_AA where " + where, params).Fields(0).toInt();
    };
    EXPECT_EQ(cuenta("FechaIni = ?", {"05/12/2000"}), 1);
    EXPECT_EQ(cuenta("FechaIni = ?", {Fecha("05/12/2000")}), 1);
    EXPECT_EQ(cuenta("FechaIni = ?", {"2000-12-05"}), 1);
    EXPECT_EQ(cuenta("FechaIni = ?", {"12/05/2000"}), 0);  // day and month never swapped
    EXPECT_EQ(cuenta("FechaIni <= ? and FechaFin >= ?", {"01/03/2000", "01/03/2000"}), 1);
    EXPECT_EQ(cuenta("FechaFin > ?", {"31/12/2000"}), 1);
    EXPECT_EQ(cuenta("? = FechaFin", {"12/05/2000"}), 1);
    Recordset orden = db.OpenRecordset("select NoAduana from Periodos_H_AA order by FechaFin");
    EXPECT_EQ(orden.Fields(0).toInt(), 20);
    db.Execute("delete from Periodos_H_AA where CURP = ? and NoAduana = ? and FechaIni = ? and FechaFin = ?",
               {"C", 47, "05/12/2000", "31/01/2001"});
    EXPECT_EQ(db.RecordsAffected(), 1);
    EXPECT_EQ(cuenta("1", {}), 1);
}

TEST_F(Motor, RowsReadInPlaceComeInOrderWithTheirKinds) {
    db.Execute("insert into Aduanas_MM values ('A', 20)");
    db.Execute("insert into Aduanas_MM values (?, ?)", {QVariant(), 16.0});
    db.Execute("insert into Pedimentos_MM values ('B', 7, ?, ?)", {QString::fromUtf8("Ñ|1"), Fecha("15/01/2004")});
    QStringList vistas;
    db.Recorre("select * from Aduanas_MM", [&](const Fila& f) {
        EXPECT_EQ(f.FieldCount(), 2);
        vistas << (f.TipoDe(0) == Fila::Tipo::Nulo ? QStringLiteral("~") : QString::fromUtf8(f.Utf8(0)));
        EXPECT_EQ(f.TipoDe(1), Fila::Tipo::Entero);
        vistas << QString::number(f.Entero(1));
        EXPECT_EQ(Numero([&] { f.TipoDe(2); }), ErrItemNotFound);
    });
    EXPECT_EQ(vistas, QStringList({"A", "20", "~", "16"}));
    db.Recorre("select * from Pedimentos_MM where NoAduana = ?", [&](const Fila& f) {
        EXPECT_EQ(f.TipoDe(2), Fila::Tipo::Texto);
        EXPECT_EQ(QString::fromUtf8(f.Utf8(2)), QString::fromUtf8("Ñ|1"));
        EXPECT_EQ(f.Utf8(3), "2004-01-15");
    }, {7});
    EXPECT_EQ(Numero([&] { db.Recorre("select * from NoExiste", [](const Fila&) {}); }), ErrTableNotFound);
}

}  // namespace

namespace {

using prueba::ArchivoLibre;
using prueba::Lector;

int CuentaEnArchivo(const QString& path, const QString& sql) { return prueba::EnArchivo(path, sql).toInt(); }

// A commit that fails leaves the connection out of any transaction and the
// file as it was; the next action commits for real.
TEST_F(Motor, FailedCommitUndoesTheActionAndTheNextOneCommits) {
    const QString cuenta = "select count(*) from EntFed where cveEntFed in ('90', '91')";
    for (bool anidada : {false, true}) {
        SCOPED_TRACE(anidada);
        db.Execute("delete from EntFed where cveEntFed in ('90', '91')");
        Lector lector(path);
        Error fallo(0, {});
        {
            Transaccion t(db);
            db.Execute("insert into EntFed values ('90', 'Primera')");
            if (anidada) {
                Transaccion dentro(db);
                db.Execute("insert into EntFed values ('91', 'Dentro')");
                dentro.Commit();
            }
            try {
                t.Commit();
            } catch (const Error& e) {
                fallo = e;
            }
        }
        EXPECT_EQ(fallo.Number, 3260) << fallo.Description.toStdString();
        EXPECT_EQ(db.Nivel(), 0);
        // The program's own connection no longer sees the rows either.
        EXPECT_EQ(db.OpenRecordset(cuenta).Fields(0).toInt(), 0);
        lector.Termina();
        EXPECT_TRUE(ArchivoLibre(path)) << "the connection still holds the file";
        EXPECT_EQ(CuentaEnArchivo(path, cuenta), 0);
        {
            Transaccion t(db);
            db.Execute("insert into EntFed values ('90', 'Segunda')");
            t.Commit();
        }
        EXPECT_EQ(CuentaEnArchivo(path, cuenta), 1);
        EXPECT_TRUE(ArchivoLibre(path));
    }
}

// A rollback that ends the engine's transaction under an open outer level
// leaves nothing to commit: the outer commit fails instead of storing the
// statements that follow one by one.
TEST_F(Motor, TransactionEndedUnderAnOuterLevelCannotBeCommitted) {
    db.Execute("delete from EntFed where cveEntFed in ('90', '91')");
    Error fallo(0, {});
    try {
        Transaccion t(db);
        db.Execute("insert into EntFed values ('90', 'Antes')");
        db.Execute("rollback");  // the engine's transaction ends behind the levels' back
        db.Execute("insert into EntFed values ('91', 'Suelta')");
        t.Commit();
    } catch (const Error& e) {
        fallo = e;
    }
    EXPECT_NE(fallo.Number, 0);
    EXPECT_EQ(db.Nivel(), 0);
    EXPECT_EQ(CuentaEnArchivo(path, "select count(*) from EntFed where cveEntFed in ('90', '91')"), 0);
    // A stale engine transaction with no level open is ended by the next one.
    db.Execute("begin");
    db.Execute("insert into EntFed values ('91', 'Olvidada')");
    {
        Transaccion t(db);
        db.Execute("insert into EntFed values ('90', 'Nueva')");
        t.Commit();
    }
    EXPECT_EQ(CuentaEnArchivo(path, "select count(*) from EntFed where cveEntFed = '90'"), 1);
    EXPECT_EQ(CuentaEnArchivo(path, "select count(*) from EntFed where cveEntFed = '91'"), 0);
    EXPECT_TRUE(ArchivoLibre(path));
}

}  // namespace
