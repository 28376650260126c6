#pragma once
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

// A fresh folder per test under the system temp folder, removed afterwards.
class StoreTestFolder {
public:
    StoreTestFolder() {
        std::random_device seed;
        _path = std::filesystem::temp_directory_path() /
                ("tapepaint-store-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(_path);
    }
    ~StoreTestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// A raw connection for writing files the store did not make.
class SqliteDbForTest {
public:
    explicit SqliteDbForTest(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &_db); }
    ~SqliteDbForTest() { sqlite3_close(_db); }
    void Exec(const char* sql) { sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
};
