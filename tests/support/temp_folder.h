/*
 * Gives a test its own folder on disk for as long as the object lives.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        _path = std::filesystem::temp_directory_path() /
                ("tapepaint-test-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing, which in a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::filesystem::path p = _path / name;
        // The name may contain subfolders, which a file stream does not create itself.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p;
    }

private:
    std::filesystem::path _path;
};
