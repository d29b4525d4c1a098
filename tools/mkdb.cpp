// Builds kuptol.mdb: runs the schema script and loads the three catalogues
// from their CSV files (UTF-8, one header line, double-quoted fields may hold
// commas).
//   mkdb <schema.sql> <data folder> <output file>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits at commas outside double quotes. The quote marks themselves are dropped, a doubled quote
// inside quotes gives one quote, and a CR outside quotes is skipped. Example: a,"b, ""c""",d gives
// a | b, "c" | d. An empty line gives one empty field.
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cur += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// SQLITE_DONE counts as success, so the step that ends an insert passes the same check as prepare
// and exec.
bool Check(sqlite3* db, int rc, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE) return true;
    std::cerr << "mkdb: " << what << ": " << sqlite3_errmsg(db) << "\n";
    return false;
}

// Loads one CSV file; kinds holds 'i' (whole number) or 't' (text) per column.
bool Load(sqlite3* db, const std::string& file, const std::string& table, const std::string& kinds) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "mkdb: cannot read " << file << "\n";
        return false;
    }
    std::string sql = "insert into " + table + " values(";
    // One placeholder per kind, e.g. "tit" gives insert into MpioDeleg values(?,?,?).
    for (size_t i = 0; i < kinds.size(); ++i) sql += i ? ",?" : "?";
    sql += ")";
    sqlite3_stmt* st = nullptr;
    if (!Check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), table.c_str())) return false;
    std::string line;
    // The first line is dropped as the header, whatever it holds.
    std::getline(in, line);  // header
    int n = 0;
    while (std::getline(in, line)) {
        // Blank lines, the lone CR of a CRLF file among them, are skipped, not rejected.
        if (line.empty() || line == "\r") continue;
        const auto f = SplitCsv(line);
        // A wrong field count stops the whole load, and main then discards the build.
        if (f.size() != kinds.size()) {
            std::cerr << "mkdb: " << file << ": bad line: " << line << "\n";
            sqlite3_finalize(st);
            return false;
        }
        // One statement is reset and rebound for each row. SQLITE_TRANSIENT makes SQLite copy the
        // text, since f dies at the end of the iteration.
        sqlite3_reset(st);
        for (size_t i = 0; i < f.size(); ++i) {
            if (kinds[i] == 'i')
                sqlite3_bind_int64(st, static_cast<int>(i) + 1, std::stoll(f[i]));
            else
                sqlite3_bind_text(st, static_cast<int>(i) + 1, f[i].c_str(), -1, SQLITE_TRANSIENT);
        }
        if (!Check(db, sqlite3_step(st), file.c_str())) {
            sqlite3_finalize(st);
            return false;
        }
        ++n;
    }
    sqlite3_finalize(st);
    // A file with a header and no rows counts as a failure, so no catalogue comes out empty.
    return n > 0;
}

// The date columns are declared with the collation FECHA, which the
// program's connection provides; building the file compares no dates, so any
// collation of that name serves here.
int Binaria(void*, int n1, const void* p1, int n2, const void* p2) {
    // Compares bytes over the shorter length, and then the shorter value sorts first: "2020" comes
    // before "20201".
    const int c = std::memcmp(p1, p2, static_cast<size_t>(n1 < n2 ? n1 : n2));
    return c != 0 ? c : n1 - n2;
}

// Every whole-number column keeps whole numbers: after each insert, a
// fractional value becomes the whole number that the program's platform makes
// of it, halves going to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2,
// 12.7 -> 13). round() takes halves away from zero, so a half goes to
// 2 * round(x / 2).
bool AgregaEnteros(sqlite3* db) {
    std::vector<std::string> tablas;
    sqlite3_stmt* st = nullptr;
    // The table names are all read and the statement finalized before any trigger is created, so
    // no read of sqlite_master is open while the schema changes.
    if (!Check(db, sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table'", -1, &st, nullptr),
               "tables"))
        return false;
    while (sqlite3_step(st) == SQLITE_ROW) tablas.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& tabla : tablas) {
        std::vector<std::string> enteros;
        // Only columns declared INTEGER, in any case, qualify; a column declared INT or BIGINT
        // gets no rounding.
        if (!Check(db, sqlite3_prepare_v2(db, "select name from pragma_table_info(?) where upper(type) = 'INTEGER'",
                                          -1, &st, nullptr),
                   tabla.c_str()))
            return false;
        sqlite3_bind_text(st, 1, tabla.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            enteros.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        // A table without such columns gets no trigger.
        if (enteros.empty()) continue;
        std::string cuando, valores;
        for (const std::string& c : enteros) {
            cuando += (cuando.empty() ? "" : " or ") + ("typeof(new." + c + ") = 'real'");
            // Trace for -2.5: -2.5 - cast(-2.5 as integer) = -2.5 - (-2) = -0.5, which matches, so
            // the value becomes 2 * cast(round(-1.25) as integer) = 2 * -1 = -2.
            valores += (valores.empty() ? "" : ", ") + c + " = case when " + c + " - cast(" + c +
                       " as integer) in (0.5, -0.5) then 2 * cast(round(" + c + " / 2) as integer) else cast(round(" +
                       c + ") as integer) end";
        }
        // For a table T with integer columns a and b this reads: create trigger T_Enteros after
        // insert on T when typeof(new.a) = 'real' or typeof(new.b) = 'real' begin update T set a =
        // ..., b = ... where rowid = new.rowid; end. The trigger fires only on inserts, and then
        // rounds every integer column of that row.
        const std::string sql = "create trigger " + tabla + "_Enteros after insert on " + tabla + " when " + cuando +
                                " begin update " + tabla + " set " + valores + " where rowid = new.rowid; end";
        if (!Check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), tabla.c_str())) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: mkdb <schema.sql> <data folder> <output file>\n";
        return 2;
    }
    const std::string schemaFile = argv[1], data = argv[2], out = argv[3];
    std::ifstream s(schemaFile);
    std::stringstream schema;
    schema << s.rdbuf();
    // The file is built under out.tmp and gets its final name only after the commit, so a failed
    // run leaves no partial output. A leftover from an earlier run is removed first.
    const std::string tmp = out + ".tmp";
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::cerr << "mkdb: cannot create " << tmp << "\n";
        return 1;
    }
    // Registered before the schema runs, since the schema's tables name FECHA.
    sqlite3_create_collation(db, "FECHA", SQLITE_UTF8, nullptr, Binaria);
    char* err = nullptr;
    // The schema, the triggers and the rows all go into one transaction; closing without commit
    // drops them.
    bool ok = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, schema.str().c_str(), nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) std::cerr << "mkdb: schema: " << (err ? err : "") << "\n";
    sqlite3_free(err);
    // The triggers come before the catalogues, so their rows are rounded too; the first step that
    // fails skips all the rest.
    ok = ok && AgregaEnteros(db) && Load(db, data + "/entfed.csv", "EntFed", "tt") &&
         Load(db, data + "/mpiodeleg.csv", "MpioDeleg", "tit") &&
         Load(db, data + "/aduanas.csv", "Aduanas", "it") &&
         sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    // On any failure, a failed rename included, the temporary file is removed and the exit code is
    // 1, where bad usage gives 2.
    if (!ok || std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
