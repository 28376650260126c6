#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/store/stored_value.h"

// The key-value settings store: int, float and string values in one SQLite
// file. A key holds one value of one kind; reading it as another kind gives
// the default. Every read goes to the file and every write is in the file's
// write-ahead log when it returns, so a killed process keeps it; the log is
// not synced on the write (a power cut may lose the last moments, never the
// file). A damaged file is set aside and play goes on with a fresh one.
// Until Open is called, and after Close, the store lives in memory.
// Main thread only. Nothing here throws.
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
    // Folds the log into the file and goes back to an empty in-memory store.
    void Close();
    bool IsOpen() const;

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

    // The open file; empty while in memory.
    const std::filesystem::path& file() const { return _file; }

private:
    struct Connection;
    enum class OpenResult { Ok, Damaged, Failed };

    OpenResult OpenFile(const std::filesystem::path& file, std::string& reason);
    void OpenMemory();
    // Recovers from a damaged file (sets it aside, starts a fresh one, else
    // falls back to memory); false when the store ended up in memory.
    bool ReplaceDamaged(const std::filesystem::path& file, const std::string& reason);
    // The key's value, empty when the key is missing (or the read failed).
    std::optional<StoredValue> Read(std::string_view key) const;
    bool Write(std::string_view key, const StoredValue& value);
    bool Check(int code, const char* what) const;
    void Recover(const std::string& reason) const;
    void OnWalCommit(int pages);
    static int WalHook(void* self, struct sqlite3* db, const char* name, int pages);

    mutable std::unique_ptr<Connection> _connection;
    std::filesystem::path _file;
};
