#pragma once
#include <string>

class SqliteDb;

// What opening a settings file found. Only `Damaged` lets the store move the
// file aside: every other failure (too few file handles, a full disk, a
// read-only folder, a file of a newer game) leaves it exactly as it is, so
// the next normal run finds everything.
enum class SettingsFileVerdict {
    Ok,
    Damaged,    // not a database, or its pages fail the integrity check
    Foreign,    // a database, but another program's: ours must not write into it
    Newer,      // made by a newer version of the game; refused, kept untouched
    Unusable,   // the file may be fine; this run cannot use it
};

struct SettingsFileCheck {
    SettingsFileVerdict verdict = SettingsFileVerdict::Ok;
    std::string reason;
    // Rows that break the table's rules (an unknown kind): read as missing.
    int badRows = 0;
    // Damaged in its form only (the table lost its key): the pages are sound
    // and every row reads, so a fresh file can take the values over.
    bool rowsReadable = false;
};

// The schema version this build writes and reads.
inline constexpr int kSettingsSchemaVersion = 1;

// Checks an open connection, creating the table in an empty file. With
// `create` false an empty file is reported as unusable (a read-only copy).
SettingsFileCheck CheckSettingsFile(SqliteDb& db, bool create = true);
