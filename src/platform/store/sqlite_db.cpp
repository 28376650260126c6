/*
 * Wraps SQLite connections and prepared statements in owning objects whose failures come back as
 * codes, false or empty values. A connection is opened first and prepares statements; each
 * statement is then bound, stepped, read column by column and reset before its next run. Except
 * for the column readers, calls on an empty statement or closed connection do not reach SQLite. A
 * failed open keeps no handle, so its code and message are stored in the connection object.
 */
#include "platform/store/sqlite_db.h"

#include <sqlite3.h>

#include <cctype>
#include <utility>

SqliteStatement::~SqliteStatement() {
    if (_stmt) sqlite3_finalize(_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _db(std::exchange(other._db, nullptr)), _stmt(std::exchange(other._stmt, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-move would finalize the statement and then keep the dead pointer.
    if (this != &other) {
        if (_stmt) sqlite3_finalize(_stmt);
        _db = std::exchange(other._db, nullptr);
        _stmt = std::exchange(other._stmt, nullptr);
    }
    return *this;
}

void SqliteStatement::Reset() {
    if (!_stmt) return;
    // sqlite3_reset keeps the bindings, hence the second call: a parameter not bound again is NULL
    // in the next run, not the old value.
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
}

bool SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the caller's view may die.
    return _stmt && sqlite3_bind_text64(_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
                        SQLITE_OK;
}

bool SqliteStatement::BindInt(int index, std::int64_t value) {
    return _stmt && sqlite3_bind_int64(_stmt, index, value) == SQLITE_OK;
}

bool SqliteStatement::BindDouble(int index, double value) {
    return _stmt && sqlite3_bind_double(_stmt, index, value) == SQLITE_OK;
}

int SqliteStatement::Step() { return _stmt ? sqlite3_step(_stmt) : SQLITE_MISUSE; }

// This and the other column readers need a current row, so the last Step must have returned
// SQLITE_ROW.
int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(_stmt, column); }

std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(_stmt, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(_stmt, column); }

std::string SqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(_stmt, column);
    // Asked for after the text, since fetching the text may convert the value and change its size;
    // the size also keeps embedded zero bytes.
    int size = sqlite3_column_bytes(_stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

bool SqliteDb::Open(const std::string& path, bool readOnly) {
    Close();
    _openError.clear();
    _openCode = 0;
    sqlite3* db = nullptr;
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOFOLLOW;
    if (path.starts_with("file:")) flags |= SQLITE_OPEN_URI;
    int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails; its message must be copied
        // before the close frees it.
        _openCode = db ? sqlite3_extended_errcode(db) : code;
        _openError = db ? sqlite3_errmsg(db) : SqliteCodeText(code);
        if (db) sqlite3_close_v2(db);
        return false;
    }
    // Report damaged files as errors instead of letting SQLite guess at them.
    sqlite3_extended_result_codes(db, 1);
    _db = db;
    return true;
}

bool SqliteDb::OpenSnapshot(const std::string& path) {
    // A URI, so the path is escaped: '?' and '#' in a folder name are not options.
    std::string uri = "file:";
    const char* hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            // Each byte is escaped on its own, as two hex digits: '?' is 0x3F and becomes %3F.
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return Open(uri + "?immutable=1", true);
}

void SqliteDb::Close() {
    if (_db) {
        // close_v2 defers the close until every statement is finalized, so an
        // out-of-order teardown cannot leak the connection.
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

int SqliteDb::Exec(const char* sql) {
    if (!_db) return SQLITE_MISUSE;
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
}

SqliteStatement SqliteDb::Prepare(const char* sql) {
    if (!_db) return {};
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        if (stmt) sqlite3_finalize(stmt);
        return {};
    }
    return SqliteStatement(_db, stmt);
}

std::string SqliteDb::error() const {
    if (!_db) return _openError.empty() ? "not open" : _openError;
    return sqlite3_errmsg(_db);
}

bool IsDamagedCode(int code) {
    // Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string SqliteCodeText(int code) { return sqlite3_errstr(code); }
