#include "platform/store/settings_store.h"

#include <sqlite3.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/log/log.h"
#include "platform/store/sqlite_db.h"
#include "platform/store/wal_checkpointer.h"

namespace {

// Marks a file as ours, so a database of some other program is not mistaken for it.
constexpr int kApplicationId = 0x54505354;  // "TPST"
constexpr int kSchemaVersion = 1;
// The log is folded into the file once it holds this many pages (4 KiB each).
constexpr int kCheckpointPages = 1000;

// `value` has no declared type on purpose: that column keeps exactly what was
// bound (integer, real or text) instead of converting text that looks numeric.
constexpr const char* kSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1414550356;"
    "PRAGMA user_version = 1;";
static_assert(kApplicationId == 1414550356);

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

// Moves the file and its companions (log, shared index, old journal) aside
// under one new name, keeping them for whoever wants to look at them.
// Returns the new name of the file, or empty when it could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string& error) {
    std::string base = ".broken-" + Timestamp();
    std::filesystem::path aside = WithSuffix(file, base);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = WithSuffix(file, base + "-" + std::to_string(n));
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = WithSuffix(file, companion);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(aside, companion), ec);
        // A companion left behind would be read into the fresh file; drop it.
        if (ec) std::filesystem::remove(from, ec);
    }
    return aside;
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

struct SettingsStore::Connection {
    SqliteDb db;
    SqliteStatement get, set, has, remove, removeAll, all;
    std::string path;
    int nextCheckpointAt = kCheckpointPages;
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

namespace {

// Reads one integer pragma; a damaged file shows up here as an error code.
int PragmaInt(SqliteDb& db, const char* sql, int& code) {
    SqliteStatement stmt = db.Prepare(sql);
    if (!stmt) {
        code = sqlite3_errcode(db.handle());
        return 0;
    }
    code = stmt.Step();
    if (code != SQLITE_ROW) return 0;
    code = SQLITE_OK;
    return static_cast<int>(stmt.ColumnInt(0));
}

// The reason the open file is not a usable store, or empty when it is one.
std::string ValidateOrCreate(SqliteDb& db, bool& damaged) {
    damaged = true;
    int code = SQLITE_OK;
    int tables = PragmaInt(db, "SELECT count(*) FROM sqlite_schema", code);
    if (code != SQLITE_OK) return db.error();

    SqliteStatement check = db.Prepare("PRAGMA quick_check");
    if (!check) return db.error();
    code = check.Step();
    if (code != SQLITE_ROW) return db.error();
    std::string verdict = check.ColumnText(0);
    if (verdict != "ok") return "integrity check failed: " + verdict;
    check = {};

    int appId = PragmaInt(db, "PRAGMA application_id", code);
    if (code != SQLITE_OK) return db.error();
    int version = PragmaInt(db, "PRAGMA user_version", code);
    if (code != SQLITE_OK) return db.error();

    if (tables == 0 && appId == 0 && version == 0) {
        code = db.Exec(kSchema);
        if (code != SQLITE_OK) {
            damaged = IsDamagedCode(code);
            return "cannot create the table: " + db.error();
        }
        damaged = false;
        return {};
    }
    if (appId != kApplicationId) return "not a settings file (application id " + std::to_string(appId) + ")";
    if (version != kSchemaVersion) return "unknown schema version " + std::to_string(version);

    SqliteStatement columns = db.Prepare("SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    if (!columns) return db.error();
    std::string names;
    while ((code = columns.Step()) == SQLITE_ROW) names += columns.ColumnText(0) + ",";
    if (code != SQLITE_DONE) return db.error();
    if (names != "key,kind,value,") return "wrong schema (prefs columns: " + names + ")";
    damaged = false;
    return {};
}

}  // namespace

SettingsStore::SettingsStore() { OpenMemory(); }

SettingsStore::~SettingsStore() = default;

SettingsStore& SettingsStore::Instance() {
    static SettingsStore store;
    return store;
}

void SettingsStore::OpenMemory() {
    _connection.reset();
    _file.clear();
    auto connection = std::make_unique<Connection>();
    connection->path = ":memory:";
    bool damaged = false;
    if (!connection->db.Open(":memory:") || !ValidateOrCreate(connection->db, damaged).empty() ||
        !connection->PrepareStatements()) {
        Log::Error("Settings store: cannot create the in-memory store: " + connection->db.error());
        return;
    }
    _connection = std::move(connection);
}

SettingsStore::OpenResult SettingsStore::OpenFile(const std::filesystem::path& file, std::string& reason) {
    _connection.reset();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        reason = "cannot create its folder: " + ec.message();
        return OpenResult::Failed;
    }
    bool existed = std::filesystem::exists(file, ec);

    auto connection = std::make_unique<Connection>();
    connection->path = file.string();
    SqliteDb& db = connection->db;
    if (!db.Open(connection->path)) {
        reason = db.error();
        // An existing file we cannot even open is unreadable; a missing one
        // means the folder is not writable, and moving nothing would not help.
        return existed ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (sqlite3_db_readonly(db.handle(), "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db.handle(), 200);

    bool damaged = false;
    reason = ValidateOrCreate(db, damaged);
    if (!reason.empty()) {
        int code = sqlite3_errcode(db.handle()) & 0xff;
        // Another process holding the file is not damage; leave the file alone.
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return OpenResult::Failed;
        return damaged ? OpenResult::Damaged : OpenResult::Failed;
    }

    // A write is in the log when it returns (a killed process keeps it); the
    // log is synced only when it is folded into the file, never on the write.
    SqliteStatement mode = db.Prepare("PRAGMA journal_mode=WAL");
    if (!mode || mode.Step() != SQLITE_ROW || mode.ColumnText(0) != "wal") {
        reason = "cannot switch to write-ahead logging: " + db.error();
        return OpenResult::Failed;
    }
    mode = {};
    // No journal_size_limit: cutting the log file back happens inside the write
    // that starts the log over, and truncating megabytes stalls that write.
    if (db.Exec("PRAGMA synchronous=NORMAL") != SQLITE_OK || !connection->PrepareStatements()) {
        reason = db.error();
        return OpenResult::Failed;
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
    if (result == OpenResult::Damaged) return ReplaceDamaged(file, reason);
    if (result != OpenResult::Ok) {
        Log::Error("Settings store: cannot open " + file.string() + " (" + reason +
                   "); settings are kept in memory only");
        OpenMemory();
        return false;
    }
    return true;
}

bool SettingsStore::ReplaceDamaged(const std::filesystem::path& file, const std::string& reason) {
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
               ", starting a fresh store");
    std::string openReason;
    if (OpenFile(file, openReason) != OpenResult::Ok) {
        Log::Error("Settings store: cannot open " + file.string() + " (" + openReason +
                   "); settings are kept in memory only");
        OpenMemory();
        return false;
    }
    return true;
}

void SettingsStore::Close() {
    if (_connection && !_file.empty()) {
        _connection->checkpointer.Stop();
        if (int code = _connection->checkpointer.TakeLastError())
            Log::Warning("Settings store: folding the log into " + _file.string() + " failed: " + SqliteCodeText(code));
    }
    // Closing the last connection folds the log into the file and removes it.
    OpenMemory();
}

bool SettingsStore::IsOpen() const { return !_file.empty() && _connection; }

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
    } else {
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

// The value in columns `kind` and `kind + 1` of the statement's row; empty
// for a kind the store does not know.
std::optional<decltype(StoredValue::value)> ColumnValue(SqliteStatement& row, int kind) {
    switch (static_cast<StoredKind>(row.ColumnInt(kind))) {
        case StoredKind::Int: return static_cast<int>(row.ColumnInt(kind + 1));
        case StoredKind::Float: return static_cast<float>(row.ColumnDouble(kind + 1));
        case StoredKind::String: return row.ColumnText(kind + 1);
    }
    return std::nullopt;
}

// The stored value when it is of kind T, else the default.
template <class T>
T ValueOr(const std::optional<StoredValue>& stored, T def) {
    const T* value = stored ? std::get_if<T>(&stored->value) : nullptr;
    return value ? *value : std::move(def);
}

}  // namespace

std::optional<StoredValue> SettingsStore::Read(std::string_view key) const {
    if (!_connection) return std::nullopt;
    int code = SQLITE_OK;
    SqliteStatement& get = _connection->get;
    std::optional<StoredValue> stored;
    if (FindRow(get, key, code)) {
        if (auto value = ColumnValue(get, 0)) stored = StoredValue{std::string(key), std::move(*value)};
    }
    get.Reset();
    Check(code, "reading a value");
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
        if (!_connection) return false;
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
        if (Check(code, "writing a value")) return true;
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
    if (!_connection) return;
    SqliteStatement& remove = _connection->remove;
    remove.Reset();
    remove.BindText(1, key);
    int code = remove.Step();
    remove.Reset();
    Check(code, "deleting a key");
}

void SettingsStore::DeleteAll() {
    if (!_connection) return;
    SqliteStatement& removeAll = _connection->removeAll;
    removeAll.Reset();
    int code = removeAll.Step();
    removeAll.Reset();
    Check(code, "deleting every key");
}

std::vector<StoredValue> SettingsStore::All() const {
    std::vector<StoredValue> values;
    if (!_connection) return values;
    SqliteStatement& all = _connection->all;
    all.Reset();
    int code;
    while ((code = all.Step()) == SQLITE_ROW) {
        StoredValue entry;
        entry.key = all.ColumnText(0);
        if (auto value = ColumnValue(all, 1)) entry.value = std::move(*value);
        values.push_back(std::move(entry));
    }
    all.Reset();
    if (!Check(code, "listing the keys")) values.clear();
    return values;
}

nlohmann::json SettingsStore::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const StoredValue& entry : All()) {
        std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
    }
    return out;
}
