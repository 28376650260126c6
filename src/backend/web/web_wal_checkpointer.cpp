// The page's checkpointer. The page has a single thread and its settings
// file lives in memory until the page copies it into the browser's storage,
// so there is neither a thread to fold the log on nor a slow sync to keep
// off the frame: a request folds the log at once, passively, on the game's
// own connection. (The file is held in exclusive locking mode there, since
// the browser's file system has no shared memory for the log's index, so a
// second connection could not read it.) The connection is found by its
// path: the web build's link routes SQLite's open and close through here.
#include "platform/store/wal_checkpointer.h"

#include <sqlite3.h>

#include <map>
#include <string>

namespace {

// Open connections by the path they were opened with; the page's few.
std::multimap<std::string, sqlite3*>& Connections() {
    static std::multimap<std::string, sqlite3*> open;
    return open;
}

void Forget(sqlite3* db) {
    auto& open = Connections();
    for (auto it = open.begin(); it != open.end(); ++it)
        if (it->second == db) {
            open.erase(it);
            return;
        }
}

}  // namespace

extern "C" {
int __real_sqlite3_open_v2(const char* path, sqlite3** db, int flags, const char* vfs);
int __real_sqlite3_close_v2(sqlite3* db);
int __real_sqlite3_close(sqlite3* db);

int __wrap_sqlite3_open_v2(const char* path, sqlite3** db, int flags, const char* vfs) {
    const int code = __real_sqlite3_open_v2(path, db, flags, vfs);
    if (db && *db && path) Connections().emplace(path, *db);
    return code;
}

int __wrap_sqlite3_close_v2(sqlite3* db) {
    Forget(db);
    return __real_sqlite3_close_v2(db);
}

int __wrap_sqlite3_close(sqlite3* db) {
    Forget(db);
    return __real_sqlite3_close(db);
}
}

void WalCheckpointer::Request(const std::string& file) {
    auto it = Connections().find(file);
    if (it == Connections().end()) return;
    int logFrames = 0, doneFrames = 0;
    const int code = sqlite3_wal_checkpoint_v2(it->second, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &doneFrames);
    ++_checkpoints;
    if (code != SQLITE_OK && code != SQLITE_BUSY) _lastError = code;
}

void WalCheckpointer::Stop() { _requested = false; }

void WalCheckpointer::Run(std::string) {}
