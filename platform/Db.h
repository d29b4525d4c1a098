#pragma once
// Database engine services over SQLite: one connection, record sets that are
// read in order and by position, and statements executed one at a time.
#include "Error.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QByteArrayView>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

// A date handed to the engine. Dates travel as "dd/mm/yyyy" text; the engine
// keeps them as ISO text so that they sort and compare as dates, and a date
// column reads back as a QDate.
QVariant Fecha(const QString& ddmmyyyy);

// The rows of one query, read at once. Fields are addressed by position from 0;
// a column without value reads as a null QVariant.
class Recordset {
public:
    Recordset() = default;

    bool EOF_() const { return rows_.empty() || pos_ >= static_cast<long>(rows_.size()); }
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    // The field at a position of the current row. Throws 3265 for a position
    // outside the columns, 3021 when there is no current row.
    QVariant Fields(int position) const;
    int FieldCount() const { return static_cast<int>(columns_.size()); }
    long RecordCount() const { return static_cast<long>(rows_.size()); }
    void Close();
    bool IsOpen() const { return open_; }

private:
    friend class Database;
    std::vector<QString> columns_;
    std::vector<std::vector<QVariant>> rows_;
    long pos_ = 0;
    bool open_ = false;
};

// One row of a query, read in place by Database::Recorre: fields by position
// from 0, as the engine holds them, with no value made of them. Valid only
// during the call that hands it over.
class Fila {
public:
    enum class Tipo { Nulo, Entero, Real, Texto };
    int FieldCount() const { return columnas_; }
    // The kind of value at a position; throws 3265 outside the columns.
    Tipo TipoDe(int position) const;
    qlonglong Entero(int position) const;
    double Real(int position) const;
    // The stored text in UTF-8 (a number's text form for a number).
    QByteArrayView Utf8(int position) const;

private:
    friend class Database;
    Fila(sqlite3_stmt* st, int columnas) : st_(st), columnas_(columnas) {}
    sqlite3_stmt* st_;
    int columnas_;
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file for reading and writing. Throws on failure.
    void Open(const QString& path);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    QString Path() const { return path_; }

    // Runs a query; values are bound to the "?" markers in order.
    Recordset OpenRecordset(const QString& sql, const QVariantList& params = {});

    // Runs a query and hands its rows one at a time, in the order in which
    // OpenRecordset would hold them, keeping none: for readers that go once
    // through many rows.
    void Recorre(const QString& sql, const std::function<void(const Fila&)>& cadaFila,
                 const QVariantList& params = {});

    // Runs a statement. Every statement is applied whole or not at all; with
    // failOnError a failure is reported (thrown), without it the failure of
    // the statement is reported too, so that no failure passes unseen. A
    // value that a column's check refuses fails with 3421, whose description
    // names the column, its table, the value handed over for it by its "?"
    // marker and what the column takes.
    void Execute(const QString& sql, const QVariantList& params = {}, bool failOnError = false);

    // Rows changed by the last Execute.
    int RecordsAffected() const { return affected_; }

    // Transactions nest; the outermost commit writes them all. A commit that
    // fails undoes the whole transaction and leaves the connection out of
    // any, holding no lock; so does the outermost rollback.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int Nivel() const { return nivel_; }

private:
    struct Stmt;
    void Prepare(Stmt& s, const QString& sql, const QVariantList& params);
    [[noreturn]] void Fail(int rc) const;
    bool EnTransaccion() const;
    void TerminaTransaccion();
    static Error TransaccionAnulada();
    sqlite3* db_ = nullptr;
    // Statements prepared once and run again with new values: a long run of
    // one insert (an import) compiles its checks and triggers only once.
    QHash<QString, sqlite3_stmt*> preparadas_;
    QString path_;
    int affected_ = 0;
    int nivel_ = 0;
};

// The statements of one user action, applied together or not at all:
//
//     plat::Transaccion t(gBaseDatos);
//     gBaseDatos.Execute(...);   // a failure throws; t rolls everything back
//     t.Commit();
class Transaccion {
public:
    explicit Transaccion(Database& db);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    void Commit();

private:
    Database& db_;
    bool abierta_ = true;
};

}  // namespace plat
