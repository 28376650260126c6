#pragma once
#include <filesystem>
#include <string>

// Held by the one game that plays on a data folder. A second game on the
// same folder would read and write the same keys between the first one's
// frames, and each would overwrite what the other counted; it plays from a
// copy of the saves instead. The kernel releases the lock whenever the
// process ends, a kill included, so a crash never leaves the folder locked.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `folder`; empty when taken, else why not.
    std::string Take(const std::filesystem::path& folder);
    void Release();
    bool held() const { return _fd >= 0; }

    // The file the lock is held on.
    static std::filesystem::path FileIn(const std::filesystem::path& folder) { return folder / "tapepaint.lock"; }

private:
    int _fd = -1;
};
