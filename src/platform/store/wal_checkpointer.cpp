/*
 * Runs passive checkpoints on a background thread with its own connection to the file. Request
 * sets a flag and wakes the thread, which repeats checkpoints until the log is fully copied, then
 * sleeps until the next request. While the thread runs, the mutex guards the two flags; the error
 * and the count are atomics, read without it.
 */
#include "platform/store/wal_checkpointer.h"

#include <sqlite3.h>

#include <chrono>

void WalCheckpointer::Request(const std::string& file) {
    {
        std::lock_guard lock(_mutex);
        _requested = true;
    }
    if (!_thread.joinable()) {
        _stopping = false;
        _thread = std::thread(&WalCheckpointer::Run, this, file);
    }
    _wake.notify_one();
}

void WalCheckpointer::Stop() {
    if (!_thread.joinable()) return;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
    _requested = false;
}

void WalCheckpointer::Run(std::string file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        _lastError = db ? sqlite3_errcode(db) : SQLITE_CANTOPEN;
        sqlite3_close_v2(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    bool stopping = false;
    while (!stopping) {
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _requested || _stopping; });
            // Stopping wins over a pending request, which is then dropped.
            if (_stopping) break;
            _requested = false;
        }
        // Passive: never waits for or blocks the game's own connection. The
        // log only starts over once a checkpoint has caught up with every
        // write, so keep going (with pauses, not to crowd the writer) until then.
        while (true) {
            int logFrames = 0, doneFrames = 0;
            int code = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &doneFrames);
            ++_checkpoints;
            if (code != SQLITE_OK && code != SQLITE_BUSY) _lastError = code;
            // With 120 log frames and 80 copied the loop goes on; an error or SQLITE_BUSY ends it
            // until the next request.
            if (code != SQLITE_OK || doneFrames >= logFrames) break;
            std::unique_lock lock(_mutex);
            // True only when stopping; a new request does not cut the pause short.
            if (_wake.wait_for(lock, std::chrono::milliseconds(10), [this] { return _stopping; })) {
                stopping = true;
                break;
            }
        }
    }
    sqlite3_close_v2(db);
}
