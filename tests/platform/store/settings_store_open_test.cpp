#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/log/log.h"
#include "platform/store/settings_file_check.h"
#include "platform/store/settings_store.h"
#include "platform/store/sqlite_db.h"
#include "store_test_folder.h"

// What the store does with a save it cannot use. Only real damage may set a
// file aside; every other fault leaves it exactly as it was, is logged, and
// the game plays on, so the player's next normal run finds everything.

namespace fs = std::filesystem;

namespace {

// A missing or unreadable file gives an empty string, the same as an empty file.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A short stand-in for a file's bytes, so a failure does not print pages.
size_t Digest(const fs::path& file) { return std::hash<std::string>{}(Bytes(file)); }

int CountSetAside(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".broken") != std::string::npos) ++n;
    return n;
}

// Runs `body` in a child process (for faults that change the process: its
// file handle limit, its file size limit, its user) and returns its exit code.
int InChild(const std::function<int()>& body) {
    // A gtest failure inside the child would not reach the parent's results, so the body must
    // report through its return value. _exit skips the exit handlers and stream buffers copied
    // from the parent. Only the low 8 bits survive, so the value must lie in 0 to 255. A child
    // killed by a signal gives 100 plus the signal's number, for example 109 for SIGKILL.
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Relies on Linux's /proc. With handles 0, 1 and 2 open, the listing shows four entries and the
// result is 3.
int OpenFileHandles() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
    return n - 1;  // the listing's own handle
}

// The outcome a faulty run reports from the child, one bit each.
enum : int { kOpened = 1, kCoinsInView = 2, kLogged = 4, kWroteNothing = 8 };

class SettingsStoreOpen : public testing::Test {
protected:
    // Closing matters: the tests then meet a file at rest, with no connection of ours still
    // holding it. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Coin-DF", 500);
        store.SetInt("LevelNo-DF", 3);
        store.SetString("InventoryJson", "{\"datas\":[]}");
        store.Close();
        healthy = Bytes(file);
    }

    // A run under the fault: opens, reads the coins, tries to play a frame
    // that writes, and says what it saw.
    static int FaultyRun(const fs::path& file, const char* expectedLog) {
        // Must exist before Open, because that is where some of the expected errors are logged.
        LogCapture log;
        SettingsStore store;
        int seen = store.Open(file) ? kOpened : 0;
        // Read even when Open failed: a save that cannot be written may still give its values, as
        // in the read-only case.
        if (store.GetInt("Coin-DF") == 500) seen |= kCoinsInView;
        store.BeginFrame();
        // Both writes differ from the healthy save (500 coins, no CollectedCoin-DF), so anything
        // that leaked to disk shows up in the next normal run.
        store.SetInt("Coin-DF", 900);
        store.SetInt("CollectedCoin-DF", 0);
        store.EndFrame();
        store.Close();
        if (log.Contains(LogLevel::Error, expectedLog)) seen |= kLogged;
        return seen | kWroteNothing;
    }

    StoreTestFolder folder;
    // Initialised from folder, so it must stay declared after it.
    fs::path file = folder.path() / "settings.db";
    std::string healthy;
};

TEST_F(SettingsStoreOpen, FaultsThatAreNotDamageLeaveTheSaveUntouched) {
    struct Case {
        const char* name;
        std::function<int(const fs::path&)> run;  // the faulty run; returns what it saw
        int expected;                            // bits the faulty run must see
        std::function<void(const fs::path&)> clear = nullptr;  // the fault goes away
    };
    const std::vector<Case> cases = {
        {"too few file handles",
         [](const fs::path& f) {
             return InChild([&] {
                 rlimit limit{static_cast<rlim_t>(OpenFileHandles()), static_cast<rlim_t>(OpenFileHandles())};
                 setrlimit(RLIMIT_NOFILE, &limit);
                 return FaultyRun(f, "left as it is");
             });
         },
         kLogged},
        {"a full disk from the start",
         [](const fs::path& f) {
             return InChild([&] {
                 signal(SIGXFSZ, SIG_IGN);
                 rlimit limit{0, 0};
                 setrlimit(RLIMIT_FSIZE, &limit);
                 return FaultyRun(f, "left as it is");
             });
         },
         kLogged},
        {"a disk that fills up during play",
         [](const fs::path& f) {
             return InChild([&] {
                 LogCapture log;
                 SettingsStore store;
                 if (!store.Open(f)) return 0;
                 signal(SIGXFSZ, SIG_IGN);
                 rlimit limit{0, 0};
                 setrlimit(RLIMIT_FSIZE, &limit);
                 for (int frame = 0; frame < 3; ++frame) {
                     store.BeginFrame();
                     store.SetInt("Coin-DF", 900 + frame);
                     store.SetInt("CollectedCoin-DF", 0);
                     store.EndFrame();
                 }
                 int seen = kOpened;
                 // Play goes on in memory with every frame, the failed one
                 // included; the failure is said once.
                 if (store.GetInt("Coin-DF") == 902 && store.HasKey("CollectedCoin-DF") && !store.IsOpen())
                     seen |= kCoinsInView;
                 if (log.Count(LogLevel::Error) == 1 && log.Contains(LogLevel::Error, "kept in memory only for the rest"))
                     seen |= kLogged;
                 store.Close();
                 return seen;
             });
         },
         kOpened | kCoinsInView | kLogged},
        {"a read-only folder",
         [](const fs::path& f) {
             chmod(f.parent_path().c_str(), 0555);
             chmod(f.c_str(), 0444);
             int seen = InChild([&] {
                 // Root writes anywhere; the player does not.
                 if (getuid() == 0 && setuid(65534) != 0) return 0;
                 return FaultyRun(f, "its values are read");
             });
             chmod(f.parent_path().c_str(), 0700);
             chmod(f.c_str(), 0600);
             return seen;
         },
         kCoinsInView | kLogged},
        {"the log file is a folder",
         [](const fs::path& f) {
             fs::create_directory(f.string() + "-wal");
             return FaultyRun(f, "settings.db-wal is not a plain file");
         },
         // The file beside it is whole and readable: the player's coins show.
         kCoinsInView | kLogged, [](const fs::path& f) { fs::remove(f.string() + "-wal"); }},
        {"the log file is a link",
         [](const fs::path& f) {
             fs::create_symlink("/dev/null", f.string() + "-wal");
             return FaultyRun(f, "settings.db-wal is a symbolic link");
         },
         kCoinsInView | kLogged, [](const fs::path& f) { fs::remove(f.string() + "-wal"); }},
        {"the file is a link",
         [](const fs::path& f) {
             fs::rename(f, f.string() + ".real");
             fs::create_symlink(f.string() + ".real", f);
             return FaultyRun(f, "is a symbolic link");
         },
         kLogged,
         [](const fs::path& f) {
             fs::remove(f);
             fs::rename(f.string() + ".real", f);
         }},
        {"a newer game's file",
         [](const fs::path& f) {
             { SqliteDbForTest(f).Exec("PRAGMA user_version = 2;"); }
             return FaultyRun(f, "written by a newer version of the game");
         },
         kLogged, [](const fs::path& f) { SqliteDbForTest(f).Exec("PRAGMA user_version = 1;"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = Digest(file);
        int seen = c.run(file) & ~kWroteNothing;
        EXPECT_EQ(seen & c.expected, c.expected) << "saw " << seen;
        if (!(c.expected & kOpened)) { EXPECT_FALSE(seen & kOpened) << "the faulty run opened the file"; }
        if (c.clear) c.clear(file);
        EXPECT_EQ(CountSetAside(folder.path()), 0);
        if (std::string(c.name) != "a newer game's file") { EXPECT_EQ(Digest(file), before) << "the file was changed"; }

        // The next normal run finds everything.
        LogCapture log;
        SettingsStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("Coin-DF"), 500);
        EXPECT_EQ(store.GetInt("LevelNo-DF"), 3);
        EXPECT_FALSE(store.HasKey("CollectedCoin-DF"));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        store.Close();
    }
}

TEST_F(SettingsStoreOpen, ARowOfAnUnknownKindIsSkippedAndTheRestPlays) {
    {
        SqliteDbForTest raw(file);
        // Switches off CHECK constraints for this connection only, so a kind they would refuse can
        // still be inserted.
        raw.Exec("PRAGMA ignore_check_constraints = 1; INSERT INTO prefs VALUES ('Future', 7, 'x');");
    }
    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a kind this game does not know"));
    EXPECT_EQ(store.GetInt("Coin-DF"), 500);
    EXPECT_EQ(store.GetInt("Future", -1), -1);
    EXPECT_EQ(store.All().size(), 3u);
    EXPECT_EQ(CountSetAside(folder.path()), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Opening a pipe for reading waits until someone opens the other end, so the file's type has to be
// looked at first.
TEST_F(SettingsStoreOpen, APipeInPlaceOfTheFileDoesNotHangTheStart) {
    fs::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    LogCapture log;
    SettingsStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a plain file"));
    EXPECT_TRUE(fs::is_fifo(file));
}

TEST_F(SettingsStoreOpen, ASecondBreakageKeepsTheFirstSetAsideCopy) {
    std::vector<std::string> damaged;
    for (int round = 0; round < 2; ++round) {
        std::string garbage = "round " + std::to_string(round) + std::string(5000, 'x');
        std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
        damaged.push_back(garbage);
        LogCapture log;
        SettingsStore store;
        EXPECT_TRUE(store.Open(file));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "set aside as"));
        store.Close();
    }
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with("settings.db.broken-")) kept.push_back(Bytes(entry.path()));
    // Directory order is unspecified. Sorting matches damaged, whose texts begin "round 0" and
    // "round 1"; an overwritten first copy would leave one entry instead of two.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, damaged);
}

// A link among the folders of the path is the player's own set-up (a data
// folder or a home reached through a link): the store follows it and saves.
// Only a link in place of the store's own file is refused.
TEST_F(SettingsStoreOpen, FoldersReachedThroughALinkAreFollowed) {
    const fs::path real = folder.path() / "real";
    fs::create_directories(real / "data");
    fs::create_directory_symlink(real, folder.path() / "l");
    fs::create_directory_symlink(real / "data", folder.path() / "direct");
    fs::create_directory_symlink("real", folder.path() / "relative");  // relative to the link's folder
    for (const fs::path& linked : {folder.path() / "l" / "data" / "settings.db", folder.path() / "direct" / "settings.db",
                                   folder.path() / "relative" / "data" / "settings.db"}) {
        SCOPED_TRACE(linked);
        {
            LogCapture log;
            SettingsStore store;
            ASSERT_TRUE(store.Open(linked));
            EXPECT_TRUE(store.IsOpen());
            store.SetInt("Coin-DF", store.GetInt("Coin-DF") + 100);
            store.Close();
            EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << log.lines().front().text;
        }
        SettingsStore again;
        ASSERT_TRUE(again.Open(real / "data" / "settings.db"));
        EXPECT_GT(again.GetInt("Coin-DF"), 0) << "saved in the real folder";
    }
    SettingsStore again;
    ASSERT_TRUE(again.Open(real / "data" / "settings.db"));
    EXPECT_EQ(again.GetInt("Coin-DF"), 300) << "each run through a link saved";
}

// A table that lost its primary key cannot take the store's writes, though
// every row reads: the file is set aside as it was, and a fresh file starts
// with its values (of two rows with one key, the later one).
TEST_F(SettingsStoreOpen, ATableThatLostItsKeyIsReplacedKeepingItsValues) {
    for (const char* table : {"CREATE TABLE prefs (key TEXT, kind INTEGER, value);",
                              // Rules that refuse a kind the game writes, its key still primary.
                              "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER CHECK (kind IN (1, 2)), value);"}) {
        SCOPED_TRACE(table);
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
        {
            SqliteDbForTest raw(file);
            raw.Exec(table);
            raw.Exec(
                "PRAGMA ignore_check_constraints = 1;"
                "INSERT OR REPLACE INTO prefs VALUES ('Coin-DF', 0, 100), ('LevelNo-DF', 0, 3), ('Coin-DF', 0, 4097),"
                " ('InventoryJson', 2, '{\"datas\":[]}'), ('PERCENTAGE_VALUE', 1, 0.5), (NULL, 0, 1);"
                "PRAGMA application_id = 1414550356; PRAGMA user_version = 1;");
        }
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            LogCapture log;
            SettingsStore store;
            ASSERT_TRUE(store.Open(file));
            EXPECT_TRUE(store.IsOpen());
            EXPECT_EQ(store.GetInt("Coin-DF"), 4097 + run);
            EXPECT_EQ(store.GetInt("LevelNo-DF"), 3);
            EXPECT_EQ(store.GetString("InventoryJson"), "{\"datas\":[]}");
            EXPECT_FLOAT_EQ(store.GetFloat("PERCENTAGE_VALUE"), 0.5f);
            store.SetInt("Coin-DF", store.GetInt("Coin-DF") + 1);
            EXPECT_EQ(store.GetInt("Coin-DF"), 4098 + run) << "the fresh file takes writes";
            store.Close();
            // Said once, on the start that found it; the next start is clean.
            EXPECT_EQ(log.Count(LogLevel::Error), run == 0 ? 1 : 0);
            if (run == 0) {
                EXPECT_TRUE(log.Contains(LogLevel::Error, "no longer its primary key") ||
                            log.Contains(LogLevel::Error, "the table's rules were changed"));
            }
            EXPECT_EQ(CountSetAside(folder.path()), 1) << "the file as it was is kept";
        }
    }
}

// A disk that fills up in the middle of play: the frame the file could not
// take is still the one the game plays on, so the coins just earned show.
TEST_F(SettingsStoreOpen, TheFrameADiskFullRefusesStaysInPlay) {
    const int seen = InChild([&] {
        SettingsStore store;
        if (!store.Open(file)) return 1;
        store.SetInt("Coin-DF", 3997);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{0, 0};
        setrlimit(RLIMIT_FSIZE, &limit);
        store.BeginFrame();
        store.SetInt("Coin-DF", store.GetInt("Coin-DF") + 100);
        store.SetInt("CollectedCoin-DF", 0);
        store.DeleteKey("LevelNo-DF");
        store.EndFrame();
        int result = 0;
        if (store.IsOpen()) result |= 2;
        if (store.GetInt("Coin-DF") != 4097) result |= 4;
        if (!store.HasKey("CollectedCoin-DF") || store.HasKey("LevelNo-DF")) result |= 8;
        if (store.GetString("InventoryJson").empty()) result |= 16;
        return result;
    });
    EXPECT_EQ(seen, 0) << "1: not opened, 2: still on the file, 4: coins, 8: the frame's other writes, 16: older values";
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("Coin-DF"), 3997) << "the file keeps the last frame it took";
    EXPECT_EQ(store.GetInt("LevelNo-DF"), 3);
}

// The first start makes the table and marks the file as the game's in one
// commit: a game killed between two of its steps leaves an empty file, which
// the next start makes again, never a table the next start would set aside.
TEST_F(SettingsStoreOpen, AKillDuringTheFirstStartLeavesAFileTheNextStartUses) {
    for (int killAtCommit = 1; killAtCommit <= 3; ++killAtCommit) {
        SCOPED_TRACE(killAtCommit);
        fs::remove(file);
        const int status = InChild([&] {
            SqliteDb db;
            if (!db.Open(file.string())) return 1;
            // Killed as the commit after killAtCommit - 1 finished ones starts.
            static int commits;
            commits = 0;
            static int killAt;
            killAt = killAtCommit;
            sqlite3_commit_hook(db.handle(), [](void*) {
                if (++commits == killAt) raise(SIGKILL);
                return 0;
            }, nullptr);
            return CheckSettingsFile(db).verdict == SettingsFileVerdict::Ok ? 0 : 2;
        });
        EXPECT_TRUE(status == 0 || status == 100 + SIGKILL) << status;
        LogCapture log;
        SettingsStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Coin-DF", 7);
        store.Close();
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.lines().front().text;
        EXPECT_EQ(CountSetAside(folder.path()), 0);
    }
}

}  // namespace
