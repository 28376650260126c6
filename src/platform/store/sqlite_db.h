#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement that finalizes itself. Parameters are always bound,
// never spliced into the SQL text, because keys come from outside.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : _db(db), _stmt(stmt) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    explicit operator bool() const { return _stmt != nullptr; }

    // Clears the previous run and its bindings so the cached statement can be reused.
    void Reset();
    bool BindText(int index, std::string_view text);
    bool BindInt(int index, std::int64_t value);
    bool BindDouble(int index, double value);

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();

    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _stmt = nullptr;
};

// One open connection; closes on destruction.
class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb() { Close(); }
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Opens (and creates) the file, or an in-memory database when `path` is
    // ":memory:". A symbolic link in place of the file is refused: a link
    // planted in the data folder must not send the saves elsewhere. On
    // failure the reason is in error() and the code in openCode().
    bool Open(const std::string& path, bool readOnly = false);
    // Opens a file for reading only, as a snapshot that nothing else changes
    // while it is read (no locks, no shared index): for a save in a folder
    // this run may not write to, when no write-ahead log is beside it.
    bool OpenSnapshot(const std::string& path);
    void Close();
    bool IsOpen() const { return _db != nullptr; }

    // Runs SQL text that takes no outside input. Returns the SQLite result code.
    int Exec(const char* sql);
    // Prepares a statement that may be kept and reused; empty on failure.
    SqliteStatement Prepare(const char* sql);

    // The message of the last failure on this connection.
    std::string error() const;
    int openCode() const { return _openCode; }
    sqlite3* handle() const { return _db; }

private:
    sqlite3* _db = nullptr;
    std::string _openError;
    int _openCode = 0;
};

// True for the codes that mean the file itself is damaged or not a database.
bool IsDamagedCode(int code);
std::string SqliteCodeText(int code);
