#pragma once
#include <filesystem>
#include <memory>

#include "platform/store/data_folder_lock.h"

class JsonLinesSdkSink;

// Keeps a run's saves (settings store, analytics file) in the data folder
// while it lives; in memory, with a warning, when the folder cannot be used.
class SaveFolder {
public:
    explicit SaveFolder(const std::filesystem::path& chosen);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

private:
    DataFolderLock _lock;  // first made, last gone: held until the store is closed
    std::shared_ptr<JsonLinesSdkSink> _analyticsFile;
    int _sinkId = -1;
};
