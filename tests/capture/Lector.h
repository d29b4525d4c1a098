#pragma once
// Another program on the same kuptol.mdb, and what the file itself holds.
#include "platform/Db.h"

#include <QString>

namespace prueba {

// Another program reading the file inside a transaction (a viewer, a backup,
// the command line after "begin; select ..."): while it lasts, a commit
// cannot write.
class Lector {
public:
    explicit Lector(const QString& path) {
        db_.Open(path);
        db_.Execute("begin");
        db_.OpenRecordset("select count(*) from Mandatarios");
    }
    // The reader lets go.
    void Termina() {
        if (db_.IsOpen()) db_.Execute("rollback");
        db_.Close();
    }

private:
    plat::Database db_;
};

// The first column of a query's first row, read through a connection of its
// own opened now: what the file holds, not what a connection inside a
// transaction sees.
inline QVariant EnArchivo(const QString& path, const QString& sql) {
    plat::Database fresca;
    fresca.Open(path);
    plat::Recordset rs = fresca.OpenRecordset(sql);
    return rs.EOF_() ? QVariant() : rs.Fields(0);
}

// Nobody holds a lock on the file: another program starts writing at once.
inline bool ArchivoLibre(const QString& path) {
    plat::Database otra;
    otra.Open(path);
    try {
        otra.Execute("begin exclusive");
    } catch (const plat::Error&) {
        return false;
    }
    otra.Execute("rollback");
    return true;
}

}  // namespace prueba
