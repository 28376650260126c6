#pragma once
#include <sqlite3.h>

#include <filesystem>

#include "support/temp_folder.h"

// A fresh folder per test, removed afterwards.
using StoreTestFolder = TempFolder;

// A raw connection for writing files the store did not make.
class SqliteDbForTest {
public:
    explicit SqliteDbForTest(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &_db); }
    ~SqliteDbForTest() { sqlite3_close(_db); }
    void Exec(const char* sql) { sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
};
