#include "Db.h"

#include "Conversion.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <optional>
#include <sqlite3.h>

namespace plat {

namespace {

constexpr const char* kIsoDate = "yyyy-MM-dd";

// The engine's failures as the program knows them.
Error Traduce(int rc, const QString& message) {
    if (message.startsWith(QLatin1String("no such table")))
        return Error(ErrTableNotFound,
                     QStringLiteral("No se encontró la tabla o consulta (%1).").arg(message));
    if (message.startsWith(QLatin1String("duplicate column name")))
        return Error(3380, QStringLiteral("El campo ya existe en la tabla (%1).").arg(message));
    if (message.contains(QLatin1String("already exists")))
        return Error(3010, QStringLiteral("La tabla ya existe (%1).").arg(message));
    if (message.startsWith(QLatin1String("no such column")))
        return Error(3061, QStringLiteral("Campo desconocido (%1).").arg(message));
    if ((rc & 0xFF) == SQLITE_CONSTRAINT)
        return Error(3421, QStringLiteral("Error de conversión de tipo de datos (%1).").arg(message));
    if ((rc & 0xFF) == SQLITE_READONLY || (rc & 0xFF) == SQLITE_PERM)
        return Error(3051, QStringLiteral("No se puede escribir en la base de datos (%1).").arg(message));
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        return Error(3260, QStringLiteral("La base de datos está bloqueada (%1).").arg(message));
    if ((rc & 0xFF) == SQLITE_CANTOPEN || (rc & 0xFF) == SQLITE_NOTADB)
        return Error(3024, QStringLiteral("No se puede abrir la base de datos (%1).").arg(message));
    if (message.contains(QLatin1String("syntax error")))
        return Error(3075, QStringLiteral("Error de sintaxis (%1).").arg(message));
    return Error(3146, QStringLiteral("Falla del motor de base de datos (%1).").arg(message));
}

// The value that a statement hands over for a column by a "?" marker, and
// the table it writes: "insert into T (a, b) values (?, ?)" or "update T set
// a = ?, b = ? where ...". False when it hands over none for that column.
bool ValorDeColumna(const QString& sql, const QString& columna, const QVariantList& params, QString& tabla,
                    QVariant& valor) {
    static const QRegularExpression insercion(
        QStringLiteral("^\\s*insert\\s+into\\s+(\\w+)\\s*\\(([^)]*)\\)\\s*values\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cambio(
        QStringLiteral("^\\s*update\\s+(\\w+)\\s+set\\s+(.*?)(?:\\s+where\\s.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The columns written and the expression given for each, in order.
    QStringList columnas, expresiones;
    if (const QRegularExpressionMatch m = insercion.match(sql); m.hasMatch()) {
        tabla = m.captured(1);
        columnas = m.captured(2).split(u',');
        expresiones = m.captured(3).split(u',');
    } else if (const QRegularExpressionMatch u = cambio.match(sql); u.hasMatch()) {
        tabla = u.captured(1);
        for (const QString& asignacion : u.captured(2).split(u',')) {
            const qsizetype igual = asignacion.indexOf(u'=');
            columnas << asignacion.left(igual);
            expresiones << (igual < 0 ? QString() : asignacion.mid(igual + 1));
        }
    }
    if (columnas.size() != expresiones.size()) return false;
    qsizetype marcador = 0;  // the "?" markers before the column's
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        const QString expresion = expresiones[i].trimmed();
        if (columnas[i].trimmed().compare(columna, Qt::CaseInsensitive) == 0) {
            if (expresion != QLatin1String("?") || marcador >= params.size()) return false;
            valor = params[marcador];
            return true;
        }
        marcador += expresion.count(u'?');
    }
    return false;
}

// A value that a column's check refused, told so that the user knows what to
// mend: the column and its table, the value handed over, and what the column
// takes. The engine names only the check ("CHECK constraint failed:
// typeof(NoAduana) IN (...)"); the table and the value come from the
// statement. None when the check or the value cannot be told.
std::optional<Error> Rechazo(const QString& message, const QString& sql, const QVariantList& params) {
    static const QLatin1String kCheck("CHECK constraint failed: ");
    // The first column named inside the check's parentheses.
    static const QRegularExpression columnaDelCheck(
        QStringLiteral("\\(\\s*(?:CAST\\s*\\(\\s*)?([A-Za-z_]\\w*)"));
    static const QRegularExpression largo(QStringLiteral("length\\(\\w+\\)\\s*<=\\s*(\\d+)"));
    if (!message.startsWith(kCheck)) return std::nullopt;
    const QString check = message.mid(kCheck.size());
    const QRegularExpressionMatch c = columnaDelCheck.match(check);
    if (!c.hasMatch()) return std::nullopt;
    const QString columna = c.captured(1);
    QString tabla;
    QVariant valor;
    if (!ValorDeColumna(sql, columna, params, tabla, valor)) return std::nullopt;
    const QString texto = valor.typeId() == QMetaType::QDate ? FormatoDMA(valor.toDate()) : valor.toString();
    QString toma;
    if (check.contains(QLatin1String("typeof(")))
        toma = QStringLiteral("solo acepta números");
    else if (check.contains(QLatin1String("date(")))
        toma = QStringLiteral("solo acepta fechas");
    else if (texto.contains(QChar(0)))
        toma = QStringLiteral("no acepta el carácter nulo");
    else if (const QRegularExpressionMatch l = largo.match(check); l.hasMatch())
        toma = QStringLiteral("acepta a lo más %1 caracteres").arg(l.captured(1));
    else
        return std::nullopt;
    const QString cual =
        texto.isEmpty() ? QStringLiteral("un valor vacío") : QStringLiteral("el valor ") + Extracto(texto);
    return Error(3421,
                 QStringLiteral("El campo %1 de la tabla %2 no acepta %3: %4.").arg(columna, tabla, cual, toma));
}

void Bind(sqlite3_stmt* st, int index, const QVariant& v) {
    if (v.isNull() || !v.isValid()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        sqlite3_bind_int64(st, index, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, index, v.toDouble());
        return;
    case QMetaType::QDate: {
        const QByteArray iso = v.toDate().toString(QLatin1String(kIsoDate)).toUtf8();
        sqlite3_bind_text(st, index, iso.constData(), iso.size(), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(st, index, text.constData(), text.size(), SQLITE_TRANSIENT);
        return;
    }
    }
}

// The collation of the date columns. A date is kept as "yyyy-mm-dd"; one
// handed over as "dd/mm/yyyy" text compares as that same date, so a plain
// text date finds its rows in a where as a wrapped one does.
QByteArray FormaDeFecha(const QByteArray& text) {
    if (!text.contains('/')) return text;
    const QDate d = CDate(QString::fromUtf8(text));
    return d.isValid() ? d.toString(QLatin1String(kIsoDate)).toUtf8() : text;
}

int ComparaFechas(void*, int n1, const void* p1, int n2, const void* p2) {
    const QByteArray a = FormaDeFecha(QByteArray::fromRawData(static_cast<const char*>(p1), n1));
    const QByteArray b = FormaDeFecha(QByteArray::fromRawData(static_cast<const char*>(p2), n2));
    const int c = std::memcmp(a.constData(), b.constData(), static_cast<size_t>(std::min(a.size(), b.size())));
    if (c != 0) return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool EsColumnaFecha(const char* decl) {
    if (!decl) return false;
    const QByteArray d = QByteArray(decl).toUpper();
    return d.startsWith("DATE");
}

QVariant Lee(sqlite3_stmt* st, int col, bool fecha) {
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, col));
    default: {
        const QString text = QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(st, col)), sqlite3_column_bytes(st, col));
        if (fecha) {
            const QDate d = CDate(text);
            if (d.isValid()) return QVariant(d);
        }
        return QVariant(text);
    }
    }
}

}  // namespace

QVariant Fecha(const QString& ddmmyyyy) {
    const QDate d = CDate(ddmmyyyy);
    return d.isValid() ? QVariant(d) : QVariant(ddmmyyyy);
}

void Recordset::MoveFirst() {
    if (rows_.empty()) throw Error(ErrNoCurrentRecord, QStringLiteral("No hay registro activo."));
    pos_ = 0;
}

void Recordset::MoveNext() {
    if (EOF_()) throw Error(ErrNoCurrentRecord, QStringLiteral("No hay registro activo."));
    ++pos_;
}

void Recordset::MoveLast() {
    if (rows_.empty()) throw Error(ErrNoCurrentRecord, QStringLiteral("No hay registro activo."));
    pos_ = static_cast<long>(rows_.size()) - 1;
}

QVariant Recordset::Fields(int position) const {
    if (position < 0 || position >= FieldCount())
        throw Error(ErrItemNotFound, QStringLiteral("Elemento no encontrado en esta colección."));
    if (EOF_()) throw Error(ErrNoCurrentRecord, QStringLiteral("No hay registro activo."));
    return rows_[pos_][position];
}

void Recordset::Close() {
    rows_.clear();
    columns_.clear();
    pos_ = 0;
    open_ = false;
}

Database::~Database() { Close(); }

void Database::Open(const QString& path) {
    Close();
    if (!QFileInfo(path).isFile())
        throw Error(3024, QStringLiteral("No se encontró el archivo '%1'.").arg(path));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("sin memoria");
        sqlite3_close(db);
        throw Error(3024, QStringLiteral("No se puede abrir el archivo '%1' (%2).").arg(path, msg));
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_create_collation(db, "FECHA", SQLITE_UTF8, nullptr, ComparaFechas);
    // A file that is not a database shows itself at the first read; a file
    // that another program holds locked, as a lock.
    const int leido = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (leido != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        const int motivo = leido & 0xFF;
        if (motivo == SQLITE_NOTADB || motivo == SQLITE_CORRUPT)
            throw Error(3343, QStringLiteral("Formato de base de datos no reconocido '%1' (%2).").arg(path, msg));
        throw Traduce(leido, msg);
    }
    db_ = db;
    path_ = path;
}

void Database::Close() {
    for (sqlite3_stmt* st : std::as_const(preparadas_)) sqlite3_finalize(st);
    preparadas_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    nivel_ = 0;
}

// Savepoints nest, and releasing the outermost one commits. The engine's own
// state is the truth: while a level is open the engine must be inside a
// transaction, and with none open it must be out of any (autocommit).
bool Database::EnTransaccion() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void Database::BeginTrans() {
    if (!db_) throw Error(3420, QStringLiteral("El objeto no es válido o no está establecido."));
    // A transaction that the engine still holds with none of ours open would
    // swallow this one; it holds nothing of value, so it goes.
    if (nivel_ == 0 && EnTransaccion()) TerminaTransaccion();
    if (nivel_ > 0 && !EnTransaccion()) throw TransaccionAnulada();
    Execute(QStringLiteral("savepoint kuptol%1").arg(nivel_));
    ++nivel_;
}

void Database::CommitTrans() {
    if (nivel_ == 0) return;
    // The engine undid the work already (a failure ended its transaction):
    // there is nothing to commit, and saying so is the only honest answer.
    if (!EnTransaccion()) throw TransaccionAnulada();
    try {
        Execute(QStringLiteral("release savepoint kuptol%1").arg(nivel_ - 1));
    } catch (const Error&) {
        // The outermost commit failed (another program reads the file, the
        // disk is full): the whole action is undone at once, so that the
        // connection holds no lock and the next action starts afresh. The
        // level stays open until its Rollback closes it.
        if (nivel_ == 1) TerminaTransaccion();
        throw;
    }
    --nivel_;
    if (nivel_ == 0 && EnTransaccion()) {
        TerminaTransaccion();
        throw TransaccionAnulada();
    }
}

void Database::Rollback() {
    if (nivel_ == 0 || !db_) return;
    --nivel_;
    if (!EnTransaccion()) return;  // nothing left to undo
    if (nivel_ == 0) {
        TerminaTransaccion();
        return;
    }
    const QByteArray sql = QStringLiteral("rollback to savepoint kuptol%1; release savepoint kuptol%1")
                               .arg(nivel_)
                               .toUtf8();
    // A savepoint that cannot be undone takes the whole transaction with it;
    // the outer levels then find it gone and fail.
    if (sqlite3_exec(db_, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) TerminaTransaccion();
}

// Ends the engine's transaction for real, whatever it holds.
void Database::TerminaTransaccion() {
    if (!EnTransaccion()) return;
    sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
    if (EnTransaccion()) {
        // A statement left running keeps the transaction: every one is reset.
        for (sqlite3_stmt* st = sqlite3_next_stmt(db_, nullptr); st; st = sqlite3_next_stmt(db_, st))
            sqlite3_reset(st);
        sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
    }
}

Error Database::TransaccionAnulada() {
    return Error(3034, QStringLiteral("La transacción fue anulada; no se guardó ningún cambio de la operación."));
}

Transaccion::Transaccion(Database& db) : db_(db) { db_.BeginTrans(); }

Transaccion::~Transaccion() {
    if (abierta_) db_.Rollback();
}

void Transaccion::Commit() {
    db_.CommitTrans();
    abierta_ = false;
}

void Database::Fail(int rc) const {
    throw Traduce(rc, db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("sin conexión"));
}

// A statement of the cache, lent for one run: afterwards it is reset, so that
// it holds no lock and no value.
struct Database::Stmt {
    sqlite3_stmt* st = nullptr;
    ~Stmt() {
        if (!st) return;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

void Database::Prepare(Stmt& s, const QString& sql, const QVariantList& params) {
    if (!db_) throw Error(3420, QStringLiteral("El objeto no es válido o no está establecido."));
    sqlite3_stmt* st = preparadas_.value(sql);
    if (!st) {
        constexpr int kMaximo = 64;
        if (preparadas_.size() >= kMaximo) {
            for (sqlite3_stmt* viejo : std::as_const(preparadas_)) sqlite3_finalize(viejo);
            preparadas_.clear();
        }
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db_, text.constData(), text.size(), &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            Fail(rc);
        }
        preparadas_.insert(sql, st);
    }
    s.st = st;
    for (int i = 0; i < params.size(); ++i) Bind(st, i + 1, params[i]);
}

Recordset Database::OpenRecordset(const QString& sql, const QVariantList& params) {
    Stmt s;
    Prepare(s, sql, params);
    // The columns are read after the first step: a kept statement is compiled
    // again there when the schema has changed since (a column added).
    int rc = sqlite3_step(s.st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(rc);
    Recordset rs;
    const int n = sqlite3_column_count(s.st);
    std::vector<bool> fecha(n);
    for (int c = 0; c < n; ++c) {
        rs.columns_.push_back(QString::fromUtf8(sqlite3_column_name(s.st, c)));
        fecha[c] = EsColumnaFecha(sqlite3_column_decltype(s.st, c));
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(s.st)) {
        std::vector<QVariant> row(n);
        for (int c = 0; c < n; ++c) row[c] = Lee(s.st, c, fecha[c]);
        rs.rows_.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Fail(rc);
    rs.open_ = true;
    return rs;
}

Fila::Tipo Fila::TipoDe(int position) const {
    if (position < 0 || position >= columnas_)
        throw Error(ErrItemNotFound, QStringLiteral("Elemento no encontrado en esta colección."));
    switch (sqlite3_column_type(st_, position)) {
    case SQLITE_NULL:
        return Tipo::Nulo;
    case SQLITE_INTEGER:
        return Tipo::Entero;
    case SQLITE_FLOAT:
        return Tipo::Real;
    default:
        return Tipo::Texto;
    }
}

qlonglong Fila::Entero(int position) const { return sqlite3_column_int64(st_, position); }

double Fila::Real(int position) const { return sqlite3_column_double(st_, position); }

QByteArrayView Fila::Utf8(int position) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st_, position));
    return QByteArrayView(text, sqlite3_column_bytes(st_, position));
}

void Database::Recorre(const QString& sql, const std::function<void(const Fila&)>& cadaFila,
                       const QVariantList& params) {
    Stmt s;
    Prepare(s, sql, params);
    // As in OpenRecordset, the columns are counted after the first step.
    int rc = sqlite3_step(s.st);
    const Fila fila(s.st, sqlite3_column_count(s.st));
    for (; rc == SQLITE_ROW; rc = sqlite3_step(s.st)) cadaFila(fila);
    if (rc != SQLITE_DONE) Fail(rc);
}

void Database::Execute(const QString& sql, const QVariantList& params, bool /*failOnError*/) {
    // A statement of an action whose transaction the engine already ended
    // would be stored alone, outside it.
    if (nivel_ > 0 && db_ && !EnTransaccion()) throw TransaccionAnulada();
    Stmt s;
    Prepare(s, sql, params);
    int rc;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        // A value a column refused is named with the column.
        if ((rc & 0xFF) == SQLITE_CONSTRAINT)
            if (std::optional<Error> e = Rechazo(QString::fromUtf8(sqlite3_errmsg(db_)), sql, params)) throw *e;
        Fail(rc);
    }
    affected_ = sqlite3_changes(db_);
}

}  // namespace plat
