#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Folds the write-ahead log back into the settings file on a thread of its
// own. A checkpoint syncs the file to disk, which can take milliseconds on
// slow storage; doing it here keeps that off the frame that wrote the value.
class WalCheckpointer {
public:
    WalCheckpointer() = default;
    ~WalCheckpointer() { Stop(); }
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint of `file`; starts the thread on first use. Never blocks.
    void Request(const std::string& file);
    // Waits for a running checkpoint and ends the thread.
    void Stop();

    // The last failure code of a checkpoint (0 when none); reading clears it.
    int TakeLastError() { return _lastError.exchange(0); }
    int checkpoints() const { return _checkpoints.load(); }

private:
    void Run(std::string file);

    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _requested = false;
    [[maybe_unused]] bool _stopping = false;  // the page's single-threaded checkpointer has no thread to stop
    std::atomic<int> _lastError{0};
    std::atomic<int> _checkpoints{0};
};
