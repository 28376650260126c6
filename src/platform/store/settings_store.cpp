#include "platform/store/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/settings_file_check.h"
#include "platform/store/sqlite_db.h"
#include "platform/store/wal_checkpointer.h"

namespace {

// The log is folded into the file once it holds this many pages (4 KiB each).
constexpr int kCheckpointPages = 1000;

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// A rename that never replaces what is already there, so a second breakage
// cannot overwrite the copy the first one set aside.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, int& error) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    error = errno;
    return false;
}

// Moves the file and its companions (log, shared index, old journal) aside
// under one new name, keeping them for whoever wants to look at them.
// Returns the new name of the file, or empty when it could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string& error) {
    std::string base = ".broken-" + Timestamp();
    std::filesystem::path aside = WithSuffix(file, base);
    int code = 0;
    for (int n = 2; !RenameNoReplace(file, aside, code); ++n) {
        if (code != EEXIST || n > 1000) {
            error = std::strerror(code);
            return {};
        }
        aside = WithSuffix(file, base + "-" + std::to_string(n));
    }
    std::error_code ec;
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = WithSuffix(file, companion);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        // A companion left behind would be read into the fresh file; drop it.
        if (!RenameNoReplace(from, WithSuffix(aside, companion), code)) std::filesystem::remove(from, ec);
    }
    return aside;
}

// The file and its companions must be plain files: SQLite would follow a
// link planted beside the saves, and a folder or a pipe in their place
// cannot be a save at all (a pipe would even hang the open).
std::string CheckPlainFiles(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path path = WithSuffix(file, suffix);
        std::error_code ec;
        auto status = std::filesystem::symlink_status(path, ec);
        if (ec || !std::filesystem::exists(status)) continue;
        if (std::filesystem::is_symlink(status)) return path.string() + " is a symbolic link";
        if (!std::filesystem::is_regular_file(status)) return path.string() + " is not a plain file";
    }
    return {};
}

// The file's path with its folders resolved. SQLite, asked not to follow a
// link to the file, refuses a link anywhere in the path; a data folder (or
// a home) reached through a link is the player's own choice and must work.
// The file's own name stays as given, so a link in its place is still refused.
std::filesystem::path WithFoldersResolved(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::filesystem::path resolved = std::filesystem::canonical(folder, ec);
    return ec ? file : resolved / file.filename();
}

// Copies every page of `from` into `to` in one step; false leaves `to` partly
// written, so the caller must not use it.
bool CopyDatabase(SqliteDb& to, SqliteDb& from) {
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup) return false;
    bool done = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    return done;
}

}  // namespace

const char* ToString(StoredKind kind) {
    switch (kind) {
        case StoredKind::Int: return "int";
        case StoredKind::Float: return "float";
        case StoredKind::String: return "string";
    }
    return "int";
}

// One write of a frame, kept until the frame commits: if the file cannot
// take the frame, the copy in memory gets it all the same.
struct FrameWrite {
    enum class Op { Set, Delete, DeleteAll } op = Op::Set;
    StoredValue value;
};

struct SettingsStore::Connection {
    SqliteDb db;
    std::vector<FrameWrite> frameWrites;
    SqliteStatement get, set, has, remove, removeAll, all;
    std::string path;
    int nextCheckpointAt = kCheckpointPages;
    // Keys whose stored value was reported as out of range (once each).
    std::set<std::string> reported;
    // A failing write is logged once, not on every frame, until one works again.
    bool writesFailing = false;
    // Declared last so it stops before the statements and the file close.
    WalCheckpointer checkpointer;

    bool PrepareStatements() {
        get = db.Prepare("SELECT kind, value FROM prefs WHERE key = ?1");
        set = db.Prepare(
            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        has = db.Prepare("SELECT 1 FROM prefs WHERE key = ?1");
        remove = db.Prepare("DELETE FROM prefs WHERE key = ?1");
        removeAll = db.Prepare("DELETE FROM prefs");
        all = db.Prepare("SELECT key, kind, value FROM prefs ORDER BY key");
        return get && set && has && remove && removeAll && all;
    }
};

SettingsStore::SettingsStore() { OpenMemory(); }

SettingsStore::~SettingsStore() { CommitFrame(); }

SettingsStore& SettingsStore::Instance() {
    static SettingsStore store;
    return store;
}

bool SettingsStore::OpenMemory(SqliteDb* copyFrom) {
    _connection.reset();
    _file.clear();
    auto connection = std::make_unique<Connection>();
    connection->path = ":memory:";
    bool copied = false;
    if (connection->db.Open(":memory:") && copyFrom) {
        copied = CopyDatabase(connection->db, *copyFrom);
        // A half copy is worse than none: start from an empty store instead.
        if (!copied) connection->db.Open(":memory:");
    }
    auto usable = [&] {
        return connection->db.IsOpen() && CheckSettingsFile(connection->db).verdict == SettingsFileVerdict::Ok &&
               connection->PrepareStatements();
    };
    if (!usable() && copied) {
        // The copy's table is not one the store can write: play from an empty store.
        copied = false;
        connection = std::make_unique<Connection>();
        connection->path = ":memory:";
        connection->db.Open(":memory:");
    }
    if (!copied && !usable()) {
        Log::Error("Settings store: cannot create the in-memory store: " + connection->db.error());
        return false;
    }
    _connection = std::move(connection);
    return copied;
}

SettingsStore::OpenResult SettingsStore::OpenFile(const std::filesystem::path& file, std::string& reason) {
    _connection.reset();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        reason = "cannot create its folder: " + ec.message();
        return OpenResult::Unusable;
    }
    reason = CheckPlainFiles(file);
    if (!reason.empty()) return OpenResult::Unusable;
    auto connection = std::make_unique<Connection>();
    // Made private before SQLite opens it; the log and index beside it take
    // the file's permissions.
    MakeFilePrivate(file);  // quiet: the open below says what is wrong

    connection->path = WithFoldersResolved(file).string();
    SqliteDb& db = connection->db;
    if (!db.Open(connection->path)) {
        reason = db.error();
        // Opening reads nothing yet: a failure here is about handles or
        // rights, never about what the file holds.
        return IsDamagedCode(db.openCode()) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    if (sqlite3_db_readonly(db.handle(), "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unusable;
    }
    sqlite3_busy_timeout(db.handle(), 200);

    SettingsFileCheck check = CheckSettingsFile(db);
    reason = check.reason;
    switch (check.verdict) {
        case SettingsFileVerdict::Ok: break;
        case SettingsFileVerdict::Damaged: return check.rowsReadable ? OpenResult::Misshapen : OpenResult::Damaged;
        case SettingsFileVerdict::Foreign: return OpenResult::Damaged;
        case SettingsFileVerdict::Newer: return OpenResult::Newer;
        case SettingsFileVerdict::Unusable: return OpenResult::Unusable;
    }
    if (check.badRows > 0)
        Log::Warning("Settings store: " + std::to_string(check.badRows) + " row(s) of " + file.string() +
                     " hold a kind this game does not know; they read as missing and the rest is kept");

    // A write is in the log when its frame commits (a killed process keeps
    // it); the log is synced only when it is folded into the file, never on
    // the write.
    SqliteStatement mode = db.Prepare("PRAGMA journal_mode=WAL");
    if (!mode || mode.Step() != SQLITE_ROW || mode.ColumnText(0) != "wal") {
        reason = "cannot switch to write-ahead logging: " + db.error();
        return OpenResult::Unusable;
    }
    mode = {};
    // No journal_size_limit: cutting the log file back happens inside the write
    // that starts the log over, and truncating megabytes stalls that write.
    if (db.Exec("PRAGMA synchronous=NORMAL") != SQLITE_OK || !connection->PrepareStatements()) {
        reason = db.error();
        return OpenResult::Unusable;
    }
    // Checkpoints run on their own thread (see OnWalCommit), not inside a write.
    sqlite3_wal_hook(db.handle(), &SettingsStore::WalHook, this);

    _connection = std::move(connection);
    _file = file;
    return OpenResult::Ok;
}

bool SettingsStore::Open(const std::filesystem::path& file) {
    Close();
    std::string reason;
    OpenResult result = OpenFile(file, reason);
    switch (result) {
        case OpenResult::Ok: return true;
        case OpenResult::Damaged: return ReplaceDamaged(file, reason);
        case OpenResult::Misshapen: return ReplaceDamaged(file, reason, true);
        case OpenResult::Newer:
            Log::Error("Settings store: " + file.string() + " is not opened: " + reason +
                       ". It is left as it is; settings are kept in memory only for this run");
            OpenMemory();
            return false;
        case OpenResult::Unusable: break;
    }
    // The file may well be fine: leave it untouched, and play on with a copy
    // of what it holds when it can still be read, so the player's coins stay
    // in view. Nothing is written to it this run.
    bool copied = CopyFile(file);
    Log::Error("Settings store: cannot use " + file.string() + " (" + reason + "); it is left as it is and " +
               (copied ? "its values are read, but settings are kept in memory only for this run"
                       : "settings are kept in memory only for this run"));
    return false;
}

bool SettingsStore::OpenCopy(const std::filesystem::path& file) {
    Close();
    return CopyFile(file);
}

bool SettingsStore::CopyFile(const std::filesystem::path& file) {
    SqliteDb source;
    auto readable = [&] { return CheckSettingsFile(source, false).verdict == SettingsFileVerdict::Ok; };
    const std::string path = WithFoldersResolved(file).string();
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    const auto logStatus = std::filesystem::symlink_status(WithSuffix(file, "-wal"), ec);
    // The file itself must be a plain one; a log beside it that is no plain
    // file (a folder, a link) holds nothing SQLite could read anyway.
    const bool logUsable = std::filesystem::is_regular_file(logStatus);
    bool canRead = std::filesystem::is_regular_file(status) &&
                   ((CheckPlainFiles(file).empty() && source.Open(path, true) && readable()) ||
                    // Without a usable log beside it the file alone is the whole save.
                    (!logUsable && source.OpenSnapshot(path) && readable()));
    return OpenMemory(canRead ? &source : nullptr);
}

bool SettingsStore::ReplaceDamaged(const std::filesystem::path& file, const std::string& reason, bool carryOver) {
    _connection.reset();
    _file.clear();
    std::string moveError;
    std::filesystem::path aside = SetAside(file, moveError);
    if (aside.empty()) {
        Log::Error("Settings store: " + file.string() + " is damaged (" + reason + ") and cannot be set aside (" +
                   moveError + "); settings are kept in memory only");
        OpenMemory();
        return false;
    }
    Log::Error("Settings store: " + file.string() + " is damaged (" + reason + "); set aside as " + aside.string() +
               ", starting a fresh store" + (carryOver ? " with its values" : ""));
    std::string openReason;
    if (OpenFile(file, openReason) != OpenResult::Ok) {
        Log::Error("Settings store: cannot open " + file.string() + " (" + openReason +
                   "); settings are kept in memory only");
        OpenMemory();
        return false;
    }
    if (carryOver) CarryOver(aside);
    return true;
}

void SettingsStore::CarryOver(const std::filesystem::path& aside) {
    SqliteDb& db = _connection->db;
    SqliteStatement attach = db.Prepare("ATTACH DATABASE ?1 AS old");
    int code = attach && attach.BindText(1, WithFoldersResolved(aside).string()) ? attach.Step() : SQLITE_MISUSE;
    attach = {};
    int carried = 0;
    if (code == SQLITE_DONE) {
        // One commit: the fresh file has all the values or none. Of two rows
        // with one key (the lost key let them in) the later one holds.
        code = db.Exec("BEGIN IMMEDIATE");
        if (code == SQLITE_OK)
            code = db.Exec(
                "INSERT OR REPLACE INTO main.prefs (key, kind, value) SELECT key, kind, value FROM old.prefs"
                " WHERE key IS NOT NULL AND kind IN (0, 1, 2) ORDER BY rowid");
        if (code == SQLITE_OK) carried = sqlite3_changes(db.handle());
        if (code == SQLITE_OK) code = db.Exec("COMMIT");
        if (code != SQLITE_OK && InTransaction()) db.Exec("ROLLBACK");
        db.Exec("DETACH DATABASE old");
    }
    if (code != SQLITE_OK && code != SQLITE_DONE) {
        Log::Error("Settings store: the values of " + aside.string() + " cannot be carried over (" + db.error() +
                   "); the fresh store starts empty");
        return;
    }
    Log::Info("Settings store: " + std::to_string(carried) + " value(s) carried over from " + aside.string());
}

void SettingsStore::Close() {
    CommitFrame();
    if (_connection && !_file.empty()) {
        _connection->checkpointer.Stop();
        if (int code = _connection->checkpointer.TakeLastError())
            Log::Warning("Settings store: folding the log into " + _file.string() + " failed: " + SqliteCodeText(code));
    }
    // Closing the last connection folds the log into the file and removes it.
    OpenMemory();
}

bool SettingsStore::IsOpen() const { return !_file.empty() && _connection; }

void SettingsStore::BeginFrame() { ++_frameDepth; }

void SettingsStore::EndFrame() {
    if (_frameDepth > 0 && --_frameDepth > 0) return;
    CommitFrame();
}

bool SettingsStore::InTransaction() const {
    return _connection && _connection->db.IsOpen() && sqlite3_get_autocommit(_connection->db.handle()) == 0;
}

bool SettingsStore::BeginWrite() {
    if (!_connection) return false;
    if (_frameDepth == 0 || InTransaction()) return true;
    return Check(_connection->db.Exec("BEGIN"), "starting the frame's writes");
}

void SettingsStore::CommitFrame() {
    if (!InTransaction()) return;
    int code = _connection->db.Exec("COMMIT");
    if (code == SQLITE_OK) {
        _connection->writesFailing = false;
        _connection->frameWrites.clear();
        return;
    }
    if (IsDamagedCode(code) || _file.empty()) {
        Check(code, "saving the frame's writes");
        if (InTransaction()) _connection->db.Exec("ROLLBACK");
        if (_connection) _connection->frameWrites.clear();
        return;
    }
    // The file cannot take the frame (a full disk, a lost folder). It keeps
    // every frame before this one whole; the game plays on from a copy in
    // memory that has this frame too, so what the player just earned stays
    // in view, and nothing more is written this run. A failed commit may have
    // rolled the frame back already, so the copy is made of the last saved
    // state and the frame's writes are done again on it.
    std::string message = _connection->db.error();
    std::filesystem::path file = _file;
    SqliteDb& source = _connection->db;
    if (InTransaction()) source.Exec("ROLLBACK");
    std::vector<FrameWrite> frame = std::move(_connection->frameWrites);
    auto memory = std::make_unique<Connection>();
    memory->path = ":memory:";
    bool copied = memory->db.Open(":memory:") && CopyDatabase(memory->db, source);
    Log::Error("Settings store: saving to " + file.string() + " failed (" + message +
               "); it keeps everything up to the last frame saved, and settings are kept in memory only for the rest "
               "of this run");
    _connection->checkpointer.Stop();
    if (copied && memory->PrepareStatements()) {
        _connection = std::move(memory);
        _file.clear();
    } else {
        OpenMemory();
    }
    auto hook = std::move(onWrite);  // the frame's writes were seen once already
    onWrite = nullptr;
    for (const FrameWrite& write : frame) {
        switch (write.op) {
            case FrameWrite::Op::Set: Write(write.value.key, write.value); break;
            case FrameWrite::Op::Delete: DeleteKey(write.value.key); break;
            case FrameWrite::Op::DeleteAll: DeleteAll(); break;
        }
    }
    onWrite = std::move(hook);
}

int SettingsStore::WalHook(void* self, sqlite3*, const char*, int pages) {
    static_cast<SettingsStore*>(self)->OnWalCommit(pages);
    return SQLITE_OK;
}

void SettingsStore::OnWalCommit(int pages) {
    if (!_connection) return;
    if (int code = _connection->checkpointer.TakeLastError())
        Log::Warning("Settings store: folding the log into " + _file.string() + " failed: " + SqliteCodeText(code));
    // One request per step of growth: asking on every commit would keep the
    // checkpointer syncing without pause and slow every write beside it. The
    // log starts over (fewer pages) once a checkpoint has folded it all in.
    if (pages < kCheckpointPages) {
        _connection->nextCheckpointAt = kCheckpointPages;
    } else if (pages >= _connection->nextCheckpointAt) {
        _connection->nextCheckpointAt = pages + kCheckpointPages;
        _connection->checkpointer.Request(_connection->path);
    }
}

void SettingsStore::Recover(const std::string& reason) const {
    // Reads are const for the game, but a file found damaged mid-run must
    // still be replaced so later writes are kept.
    auto* self = const_cast<SettingsStore*>(this);
    if (_file.empty()) {
        Log::Error("Settings store: the in-memory store failed (" + reason + "); starting it afresh");
        self->OpenMemory();
        return;
    }
    std::filesystem::path file = _file;  // a copy: replacing the file clears _file
    self->ReplaceDamaged(file, reason);
}

bool SettingsStore::Check(int code, const char* what) const {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return true;
    std::string message = _connection ? _connection->db.error() : SqliteCodeText(code);
    if (IsDamagedCode(code)) {
        Recover(std::string(what) + ": " + message);
    } else if (!_connection || !_connection->writesFailing) {
        // A full disk fails every frame's save the same way; say it once.
        if (_connection) _connection->writesFailing = true;
        Log::Error(std::string("Settings store: ") + what + " failed: " + message);
    }
    return false;
}

namespace {

// Runs the cached lookup for `key`; returns true with the statement on its row.
bool FindRow(SqliteStatement& get, std::string_view key, int& code) {
    get.Reset();
    get.BindText(1, key);
    code = get.Step();
    return code == SQLITE_ROW;
}

std::string NumberText(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The value in columns `kind` and `kind + 1` of the statement's row, read as
// the nearest value of its kind; empty for a kind the store does not know or
// a value that is no number. `note` says what was off, for the log.
std::optional<decltype(StoredValue::value)> ColumnValue(SqliteStatement& row, int kind, std::string& note) {
    int type = row.ColumnType(kind + 1);
    bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    switch (row.ColumnInt(kind)) {
        case static_cast<int>(StoredKind::Int): {
            if (type == SQLITE_INTEGER) {
                std::int64_t value = row.ColumnInt(kind + 1);
                if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
                int nearest = value > 0 ? INT_MAX : INT_MIN;
                note = "holds " + std::to_string(value) + ", beyond an int; read as " + std::to_string(nearest);
                return nearest;
            }
            if (type == SQLITE_FLOAT) {
                double value = row.ColumnDouble(kind + 1);
                double nearest = std::trunc(std::clamp(value, double(INT_MIN), double(INT_MAX)));
                if (nearest != value)
                    note = "holds " + NumberText(value) + " as an int; read as " + NumberText(nearest);
                return static_cast<int>(nearest);
            }
            note = "holds no number for its int kind; read as missing";
            return std::nullopt;
        }
        case static_cast<int>(StoredKind::Float): {
            if (!numeric) {
                note = "holds no number for its float kind; read as missing";
                return std::nullopt;
            }
            double value = row.ColumnDouble(kind + 1);
            double nearest = std::clamp(value, double(-FLT_MAX), double(FLT_MAX));
            if (nearest != value) note = "holds " + NumberText(value) + ", beyond a float; read as " + NumberText(nearest);
            return static_cast<float>(nearest);
        }
        case static_cast<int>(StoredKind::String):
            if (type == SQLITE_NULL) {
                note = "holds no text for its string kind; read as missing";
                return std::nullopt;
            }
            return row.ColumnText(kind + 1);
    }
    note = "has the unknown kind " + std::to_string(row.ColumnInt(kind)) + "; read as missing";
    return std::nullopt;
}

// The stored value when it is of kind T, else the default.
template <class T>
T ValueOr(const std::optional<StoredValue>& stored, T def) {
    const T* value = stored ? std::get_if<T>(&stored->value) : nullptr;
    return value ? *value : std::move(def);
}

}  // namespace

void SettingsStore::ReportValue(std::string_view key, const std::string& note) const {
    if (note.empty() || !_connection) return;
    if (!_connection->reported.emplace(key).second) return;
    Log::Warning("Settings store: key \"" + std::string(key) + "\" " + note);
}

std::optional<StoredValue> SettingsStore::Read(std::string_view key) const {
    if (!_connection) return std::nullopt;
    int code = SQLITE_OK;
    SqliteStatement& get = _connection->get;
    std::optional<StoredValue> stored;
    std::string note;
    if (FindRow(get, key, code)) {
        if (auto value = ColumnValue(get, 0, note)) stored = StoredValue{std::string(key), std::move(*value)};
    }
    get.Reset();
    Check(code, "reading a value");
    ReportValue(key, note);
    return stored;
}

int SettingsStore::GetInt(std::string_view key, int def) const { return ValueOr(Read(key), def); }

float SettingsStore::GetFloat(std::string_view key, float def) const { return ValueOr(Read(key), def); }

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    return ValueOr(Read(key), std::string(def));
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!_connection) return false;
    SqliteStatement& has = _connection->has;
    has.Reset();
    has.BindText(1, key);
    int code = has.Step();
    has.Reset();
    Check(code, "looking up a key");
    return code == SQLITE_ROW;
}

bool SettingsStore::Write(std::string_view key, const StoredValue& value) {
    // Two tries: the first may find the file damaged and replace it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!BeginWrite()) return false;
        if (onWrite) onWrite(key);
        SqliteStatement& set = _connection->set;
        set.Reset();
        set.BindText(1, key);
        set.BindInt(2, static_cast<int>(value.kind()));
        switch (value.kind()) {
            case StoredKind::Int: set.BindInt(3, std::get<int>(value.value)); break;
            case StoredKind::Float: set.BindDouble(3, std::get<float>(value.value)); break;
            case StoredKind::String: set.BindText(3, std::get<std::string>(value.value)); break;
        }
        int code = set.Step();
        set.Reset();
        if (Check(code, "writing a value")) {
            if (InTransaction()) _connection->frameWrites.push_back({FrameWrite::Op::Set, StoredValue{std::string(key), value.value}});
            // Nearly always empty; checked first so a write copies no key.
            if (!_connection->reported.empty()) _connection->reported.erase(std::string(key));
            if (_frameDepth == 0) _connection->writesFailing = false;
            return true;
        }
        if (!IsDamagedCode(code)) return false;
    }
    return false;
}

void SettingsStore::SetInt(std::string_view key, int value) { Write(key, StoredValue{{}, value}); }

void SettingsStore::SetFloat(std::string_view key, float value) { Write(key, StoredValue{{}, value}); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, StoredValue{{}, std::string(value)});
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (!BeginWrite()) return;
    SqliteStatement& remove = _connection->remove;
    remove.Reset();
    remove.BindText(1, key);
    int code = remove.Step();
    remove.Reset();
    if (Check(code, "deleting a key") && InTransaction())
        _connection->frameWrites.push_back({FrameWrite::Op::Delete, StoredValue{std::string(key), 0}});
}

void SettingsStore::DeleteAll() {
    if (!BeginWrite()) return;
    SqliteStatement& removeAll = _connection->removeAll;
    removeAll.Reset();
    int code = removeAll.Step();
    removeAll.Reset();
    if (Check(code, "deleting every key") && InTransaction())
        _connection->frameWrites.push_back({FrameWrite::Op::DeleteAll, {}});
}

std::vector<StoredValue> SettingsStore::All() const {
    std::vector<StoredValue> values;
    if (!_connection) return values;
    SqliteStatement& all = _connection->all;
    all.Reset();
    int code;
    std::vector<std::pair<std::string, std::string>> notes;
    while ((code = all.Step()) == SQLITE_ROW) {
        StoredValue entry;
        entry.key = all.ColumnText(0);
        std::string note;
        auto value = ColumnValue(all, 1, note);
        if (!note.empty()) notes.emplace_back(entry.key, note);
        if (!value) continue;
        entry.value = std::move(*value);
        values.push_back(std::move(entry));
    }
    all.Reset();
    if (!Check(code, "listing the keys")) values.clear();
    for (const auto& [key, note] : notes) ReportValue(key, note);
    return values;
}

nlohmann::json SettingsStore::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const StoredValue& entry : All()) {
        std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
    }
    return out;
}
