#pragma once
#include <filesystem>

// A folder for a demo's, an autoplay's or a bake's saves, gone when the run
// ends, so none of them ever touches the player's own progress.
class TemporaryFolder {
public:
    // Empty path() when none could be made.
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
