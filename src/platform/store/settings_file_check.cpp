#include "platform/store/settings_file_check.h"

#include <sqlite3.h>

#include "platform/store/sqlite_db.h"

namespace {

// Marks a file as ours, so a database of some other program is not mistaken for it.
constexpr int kApplicationId = 0x54505354;  // "TPST"

// `value` has no declared type on purpose: that column keeps exactly what was
// bound (integer, real or text) instead of converting text that looks numeric.
// The table as this game has always made it; SQLite keeps the text as given,
// so a file whose table reads otherwise had its rules changed.
constexpr const char* kTable =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value"
    ") WITHOUT ROWID";
// The marks that make the file the game's own, of this schema.
constexpr const char* kMarks =
    "PRAGMA application_id = 1414550356;"
    "PRAGMA user_version = 1;";
// The schema text repeats the id in decimal; this ties the constant to that number, since a
// mismatch would make new files look foreign on their next opening.
static_assert(kApplicationId == 1414550356);

SettingsFileCheck Fail(SqliteDb& db, int code, const std::string& what) {
    SettingsFileCheck check;
    check.verdict = IsDamagedCode(code) ? SettingsFileVerdict::Damaged : SettingsFileVerdict::Unusable;
    check.reason = what + ": " + db.error();
    return check;
}

// Reads one integer pragma or count; `code` is SQLITE_OK or the failure.
int QueryInt(SqliteDb& db, const char* sql, int& code) {
    SqliteStatement stmt = db.Prepare(sql);
    if (!stmt) {
        code = sqlite3_extended_errcode(db.handle());
        return 0;
    }
    code = stmt.Step();
    // A query that yields no row leaves SQLITE_DONE in `code`, so callers comparing with SQLITE_OK
    // treat it as a failure, not as a zero.
    if (code != SQLITE_ROW) return 0;
    code = SQLITE_OK;
    return static_cast<int>(stmt.ColumnInt(0));
}

// A row-level complaint of the integrity check (a value the table's own
// rules refuse) is not damage: the pages are sound and every other row reads.
bool IsRowComplaint(const std::string& line) {
    return line.starts_with("CHECK constraint failed") || line.starts_with("NULL value in") ||
           line.starts_with("NOT NULL constraint failed");
}

}  // namespace

SettingsFileCheck CheckSettingsFile(SqliteDb& db, bool create) {
    int code = SQLITE_OK;
    int tables = QueryInt(db, "SELECT count(*) FROM sqlite_schema", code);
    if (code != SQLITE_OK) return Fail(db, code, "reading the schema");

    SettingsFileCheck result;
    SqliteStatement check = db.Prepare("PRAGMA quick_check");
    if (!check) return Fail(db, sqlite3_extended_errcode(db.handle()), "checking the file");
    std::string structural;
    while ((code = check.Step()) == SQLITE_ROW) {
        std::string line = check.ColumnText(0);
        if (line == "ok") continue;
        if (IsRowComplaint(line)) {
            ++result.badRows;
        } else if (structural.empty()) {
            structural = line;
        }
    }
    if (code != SQLITE_DONE) return Fail(db, code, "checking the file");
    check = {};
    if (!structural.empty()) {
        result.verdict = SettingsFileVerdict::Damaged;
        result.reason = "integrity check failed: " + structural;
        return result;
    }

    int appId = QueryInt(db, "PRAGMA application_id", code);
    if (code != SQLITE_OK) return Fail(db, code, "reading the file's owner");
    int version = QueryInt(db, "PRAGMA user_version", code);
    if (code != SQLITE_OK) return Fail(db, code, "reading the file's version");

    if (tables == 0 && appId == 0 && version == 0) {
        if (!create) {
            result.verdict = SettingsFileVerdict::Unusable;
            result.reason = "the file is empty";
            return result;
        }
        // One transaction: a game killed while it makes its first file leaves
        // an empty file (made again next time), never a table without its
        // owner's mark, which would read as another program's database.
        code = db.Exec("BEGIN IMMEDIATE");
        if (code == SQLITE_OK) code = db.Exec(kTable);
        if (code == SQLITE_OK) code = db.Exec(kMarks);
        if (code == SQLITE_OK) code = db.Exec("COMMIT");
        if (code != SQLITE_OK) {
            SettingsFileCheck failed = Fail(db, code, "cannot create the table");
            if (sqlite3_get_autocommit(db.handle()) == 0) db.Exec("ROLLBACK");
            return failed;
        }
        return result;
    }
    if (appId != kApplicationId) {
        result.verdict = SettingsFileVerdict::Foreign;
        result.reason = "not a settings file (application id " + std::to_string(appId) + ")";
        return result;
    }
    if (version > kSettingsSchemaVersion) {
        result.verdict = SettingsFileVerdict::Newer;
        result.reason = "it was written by a newer version of the game (schema " + std::to_string(version) +
                        ", this one reads " + std::to_string(kSettingsSchemaVersion) + ")";
        return result;
    }
    if (version != kSettingsSchemaVersion) {
        result.verdict = SettingsFileVerdict::Damaged;
        result.reason = "unknown schema version " + std::to_string(version);
        return result;
    }

    SqliteStatement columns = db.Prepare("SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    if (!columns) return Fail(db, sqlite3_extended_errcode(db.handle()), "reading the table");
    std::string names;
    while ((code = columns.Step()) == SQLITE_ROW) names += columns.ColumnText(0) + ",";
    if (code != SQLITE_DONE) return Fail(db, code, "reading the table");
    if (names != "key,kind,value,") {
        result.verdict = SettingsFileVerdict::Damaged;
        result.reason = "wrong schema (prefs columns: " + names + ")";
        return result;
    }
    // The store writes by key (insert or update): a table whose key is no
    // longer its primary key cannot take a write, though every row still reads.
    int keyIsPrimary = QueryInt(db, "SELECT pk FROM pragma_table_info('prefs') WHERE name = 'key'", code);
    if (code != SQLITE_OK) return Fail(db, code, "reading the table");
    if (keyIsPrimary != 1) {
        result.verdict = SettingsFileVerdict::Damaged;
        result.reason = "the table's key is no longer its primary key";
        result.rowsReadable = true;
        return result;
    }
    // Any other change to the table's rules (a kind it no longer accepts)
    // would refuse the game's writes the same way.
    SqliteStatement definition = db.Prepare("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if (!definition) return Fail(db, sqlite3_extended_errcode(db.handle()), "reading the table");
    code = definition.Step();
    if (code != SQLITE_ROW) return Fail(db, code, "reading the table");
    if (definition.ColumnText(0) != kTable) {
        result.verdict = SettingsFileVerdict::Damaged;
        result.reason = "the table's rules were changed";
        result.rowsReadable = true;
    }
    return result;
}
