#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/store/stored_value.h"

class SqliteDb;

// The key-value settings store: int, float and string values in one SQLite
// file. A key holds one value of one kind; reading it as another kind gives
// the default, and a stored number beyond its kind's range reads as the
// nearest one it can hold (logged once per key).
//
// Every read goes to the file. The writes of one engine frame are one
// transaction, committed at the end of the frame: a killed process keeps
// every frame before it whole and never half of one (a coin commit writes
// two keys). Writes outside a frame are committed when they return. The log
// is not synced on the commit (a power cut may lose the last moments, never
// the file).
//
// Only real damage (not a database, pages failing the integrity check) sets
// the file aside for a fresh one; a file this run cannot use (too few file
// handles, a full disk, a read-only folder, a newer game's file) is left
// exactly as it is, and play goes on in memory, from a copy of its values
// when they can be read. Until Open is called, and after Close, the store
// lives in memory. Main thread only. Nothing here throws.
class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The engine's one store.
    static SettingsStore& Instance();

    // Opens (or creates) the file, creating its folder. Returns false when no
    // file could be used; the store then runs in memory and an error is logged.
    bool Open(const std::filesystem::path& file);
    // Plays in memory from a copy of what the file holds (nothing is ever
    // written to it): for a file that another running game is using. False
    // when nothing could be read; the store is then empty.
    bool OpenCopy(const std::filesystem::path& file);
    // Folds the log into the file and goes back to an empty in-memory store.
    void Close();
    bool IsOpen() const;

    // The engine's frame brackets: writes in between are committed together
    // by the outermost EndFrame (the frame's own reads see them at once).
    void BeginFrame();
    void EndFrame();

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every key in key order.
    std::vector<StoredValue> All() const;
    // Every key as one JSON object, key -> value (for reports and dumps).
    nlohmann::json ToJson() const;

    // Called just before each value is written, with its key: lets a test
    // stop the process at a chosen write, or a tool trace the writes.
    std::function<void(std::string_view key)> onWrite;

    // The open file; empty while in memory.
    const std::filesystem::path& file() const { return _file; }

private:
    struct Connection;
    // Misshapen: damaged in its form only; its rows can be carried over.
    enum class OpenResult { Ok, Damaged, Misshapen, Newer, Unusable };

    OpenResult OpenFile(const std::filesystem::path& file, std::string& reason);
    // An empty in-memory store, or a copy of `copyFrom`; true when copied.
    bool OpenMemory(SqliteDb* copyFrom = nullptr);
    // An in-memory copy of the file's values when they can be read; true when copied.
    bool CopyFile(const std::filesystem::path& file);
    bool InTransaction() const;
    // Opens the frame's transaction on its first write; false without a store.
    bool BeginWrite();
    void CommitFrame();
    void ReportValue(std::string_view key, const std::string& note) const;
    // Recovers from a damaged file (sets it aside, starts a fresh one, else
    // falls back to memory); false when the store ended up in memory.
    bool ReplaceDamaged(const std::filesystem::path& file, const std::string& reason, bool carryOver = false);
    // Copies the rows of the set-aside file into the fresh one, in one commit.
    void CarryOver(const std::filesystem::path& aside);
    // The key's value, empty when the key is missing (or the read failed).
    std::optional<StoredValue> Read(std::string_view key) const;
    bool Write(std::string_view key, const StoredValue& value);
    bool Check(int code, const char* what) const;
    void Recover(const std::string& reason) const;
    void OnWalCommit(int pages);
    static int WalHook(void* self, struct sqlite3* db, const char* name, int pages);

    mutable std::unique_ptr<Connection> _connection;
    std::filesystem::path _file;
    int _frameDepth = 0;
};
