#include "platform/Db.h"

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
