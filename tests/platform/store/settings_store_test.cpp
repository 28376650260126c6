/*
 * Exercises the store's whole contract: typed values, defaults, deletion, reopening, crash
 * survival, damaged files, the fallback to memory and frame transactions. A store works in memory
 * until Open succeeds and again after Close, so tests that need no file skip Open. Persistence is
 * checked by closing one store and opening another on the same path. Where a test needs content
 * the store would not write itself, it goes in through a raw SQLite connection or plain bytes,
 * while the store is closed.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/store/stored_value.h"
#include "store_test_folder.h"

namespace {

// gtest builds a new fixture for each test, so no file carries over from one test to the next.
class SettingsStoreTest : public testing::Test {
protected:
    StoreTestFolder folder;
    std::filesystem::path file = folder.path() / "settings.db";
};

TEST_F(SettingsStoreTest, KeepsEachKindAndOverwrites) {
    // The same steps run against both backings, so the memory store cannot drift from the file
    // store in behaviour.
    for (bool onFile : {false, true}) {
        SCOPED_TRACE(onFile ? "file" : "memory");
        SettingsStore store;
        if (onFile) {
            ASSERT_TRUE(store.Open(file));
        }
        EXPECT_EQ(store.IsOpen(), onFile);

        store.SetInt("LevelNo-DF", 3);
        store.SetFloat("Volume", 0.1f);
        store.SetString("InventoryJson", "{\"datas\":[]}");
        EXPECT_EQ(store.GetInt("LevelNo-DF"), 3);
        // Exact comparison is right here: a float widened to a double and narrowed again keeps its
        // value, even 0.1f.
        EXPECT_EQ(store.GetFloat("Volume"), 0.1f);
        EXPECT_EQ(store.GetString("InventoryJson"), "{\"datas\":[]}");

        store.SetInt("LevelNo-DF", -7);
        EXPECT_EQ(store.GetInt("LevelNo-DF"), -7);
        // A write of another kind replaces the key's kind as well as its value.
        store.SetString("Volume", "loud");
        // The key still exists but now holds text, so the float read falls back to the default
        // passed in.
        EXPECT_EQ(store.GetFloat("Volume", 9.f), 9.f);
        EXPECT_EQ(store.GetString("Volume"), "loud");
        store.DeleteAll();
        EXPECT_TRUE(store.All().empty());
    }
}

// No conversion takes place between kinds, not even from 12 to 12.0. The store is not opened, so
// this runs in memory.
TEST_F(SettingsStoreTest, ReadingAsAnotherKindGivesTheDefault) {
    SettingsStore store;
    store.SetInt("i", 12);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "12");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("s", -1), -1);  // text that looks like a number stays text
    EXPECT_EQ(store.GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(store.GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(store.GetString("i", "def"), "def");
    EXPECT_EQ(store.GetString("f", "def"), "def");
    // With no default passed, a missing key reads as 0, 0.f or an empty string.
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("s"), "12");
}

TEST_F(SettingsStoreTest, HasAndDeleteKeys) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("Coin-DF"));
    // Zero is also what a missing key reads as, so only HasKey can tell the two apart.
    store.SetInt("Coin-DF", 0);
    store.SetInt("GameScore-DF", 5);
    EXPECT_TRUE(store.HasKey("Coin-DF"));
    store.DeleteKey("Coin-DF");
    // Deleting a key that does not exist does nothing.
    store.DeleteKey("never-written");
    EXPECT_FALSE(store.HasKey("Coin-DF"));
    EXPECT_EQ(store.GetInt("Coin-DF", 4), 4);
    EXPECT_TRUE(store.HasKey("GameScore-DF"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("GameScore-DF"));
}

TEST_F(SettingsStoreTest, KeysAreDataNeverSql) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    // Pasted into a statement, the quote would end the literal and the rest would run as SQL.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    // The length is given because a plain C string would stop at the NUL and become "a". A store
    // that cut keys there would mix this one up with "a", and the count below would be 2 instead
    // of 3.
    const std::string withNul("a\0b", 3);
    store.SetString(hostile, "still here");
    store.SetInt(withNul, 1);
    store.SetInt("a", 2);
    EXPECT_EQ(store.GetString(hostile), "still here");
    EXPECT_EQ(store.GetInt(withNul), 1);
    EXPECT_EQ(store.GetInt("a"), 2);
    EXPECT_EQ(store.All().size(), 3u);
}

TEST_F(SettingsStoreTest, ReopenKeepsValuesAndListsThemAll) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("b", 1);
        store.SetFloat("c", -0.25f);
        store.SetString("a", "text");
        store.Close();
        EXPECT_FALSE(store.IsOpen());
        EXPECT_FALSE(store.HasKey("b"));  // back in an empty memory store
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    // Written as b, c, a but listed by key, so the order does not depend on the order of writing.
    std::vector<StoredValue> expected = {{"a", std::string("text")}, {"b", 1}, {"c", -0.25f}};
    EXPECT_EQ(store.All(), expected);
    // -0.25 is exact in binary, so the stored float equals the double in the expected JSON. A
    // value such as 0.1 would not.
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"a", "text"}, {"b", 1}, {"c", -0.25}}));
    EXPECT_EQ(store.file(), file);
}

TEST_F(SettingsStoreTest, OpenCreatesTheFolder) {
    std::filesystem::path nested = folder.path() / "a" / "b" / "settings.db";
    SettingsStore store;
    ASSERT_TRUE(store.Open(nested));
    store.SetInt("k", 1);
    EXPECT_TRUE(std::filesystem::exists(nested));
}

// The process is killed the moment the write returns: no close, no exit
// handlers. The value must be in the file (its write-ahead log) already.
TEST_F(SettingsStoreTest, WriteSurvivesAKilledProcess) {
    // The child reports through this pipe once its writes have returned, so the kill cannot come
    // too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Forked before any store is opened, as a SQLite connection must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SettingsStore store;
        bool opened = store.Open(file);
        store.SetInt("LevelNo-DF", 41);
        // Overwrites 41, so the reopened store must show the last write and not merely some
        // earlier one.
        store.SetInt("LevelNo-DF", 42);
        store.SetFloat("f", 1.5f);
        store.SetString("InventoryJson", "{\"datas\":[1]}");
        char byte = opened ? 'y' : 'n';
        [[maybe_unused]] auto written = write(ready[1], &byte, 1);
        while (true) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 instead of waiting forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before the file is opened
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(byte, 'y');

    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("LevelNo-DF"), 42);
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    EXPECT_EQ(store.GetString("InventoryJson"), "{\"datas\":[1]}");
    // Recovering the log after a kill is normal work, not damage, so no error may be logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Writes far past the point where the log is folded into the file on its
// own thread, then checks nothing was lost on the way.
TEST_F(SettingsStoreTest, LongBurstsKeepEveryValue) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file));
        // Each of the 50 keys is written 60 times. k7 gets 7, 57 and so on up to 2957, which is
        // the 2950 + k expected below.
        for (int i = 0; i < 3000; ++i) store.SetInt("k" + std::to_string(i % 50), i);
        store.Close();
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));  // folded in on close
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    for (int k = 0; k < 50; ++k) EXPECT_EQ(store.GetInt("k" + std::to_string(k)), 2950 + k);
}

// Unlike a plain count, this returns the paths, and it matches only names made from settings.db.
std::vector<std::filesystem::path> SetAsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("settings.db.broken-")) found.push_back(entry.path());
    return found;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = 0) {
    // Opening for both reading and writing keeps the existing bytes, so a patch in the middle
    // leaves the rest alone. This mode fails if the file does not exist.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    // Output alone creates the file. It would also truncate an existing one, so it is only the
    // second try.
    if (!out) out.open(file, std::ios::out | std::ios::binary);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndPlayGoesOn) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const auto& f) { WriteBytes(f, std::string(5000, '\x5a') + "not a database"); }},
        {"pages overwritten",
         [](const auto& f) {
             SettingsStore good;
             good.Open(f);
             // At least 20,000 bytes of values, so the file reaches well beyond the range
             // overwritten next.
             for (int i = 0; i < 200; ++i) good.SetString("key" + std::to_string(i), std::string(100, 'v'));
             good.Close();
             // Overwrites bytes 4096 to 12287. SQLite's header is the first 100 bytes and stays
             // intact, so the file still looks like a database and the damage shows only when its
             // pages are read.
             WriteBytes(f, std::string(8192, '\x01'), 4096);
         }},
        {"foreign database",
         [](const auto& f) {
             SqliteDbForTest foreign(f);
             // A sound database, but without the prefs table.
             foreign.Exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1);");
         }},
        {"wrong columns",
         [](const auto& f) {
             SqliteDbForTest foreign(f);
             // The table has the right name but a single column. Version 1 keeps the file from
             // passing for a newer game's save, which would be left in place instead of set aside.
             foreign.Exec("CREATE TABLE prefs (k TEXT); PRAGMA application_id = 1414550356; PRAGMA user_version = 1;");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy set aside by the previous case would otherwise make the count below 2.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        c.damage(file);

        LogCapture log;
        SettingsStore store;
        EXPECT_TRUE(store.Open(file));
        EXPECT_TRUE(store.IsOpen());
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "set aside as"));
        ASSERT_EQ(SetAsideFiles(folder.path()).size(), 1u);

        // A fresh store in place of the damaged one, and it keeps what it gets.
        EXPECT_TRUE(store.All().empty());
        store.SetInt("LevelNo-DF", 2);
        store.Close();
        // The same object is opened again after Close, now on the replacement file.
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("LevelNo-DF"), 2);
        // Still one error after two opens: the replacement opens without complaint, and the path
        // and "set aside as" stood in the same message.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

// A failed Open still leaves a usable store, so callers can go on reading and writing without
// checking its result.
TEST_F(SettingsStoreTest, UnusableFolderFallsBackToMemory) {
    // A plain file where the folder should be: the store cannot be created.
    std::filesystem::path blocker = folder.path() / "blocker";
    WriteBytes(blocker, "x");
    LogCapture log;
    SettingsStore store;
    EXPECT_FALSE(store.Open(blocker / "settings.db"));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "settings are kept in memory only"));
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_TRUE(std::filesystem::is_regular_file(blocker));  // nothing moved or removed
}

TEST_F(SettingsStoreTest, InstanceIsOneStore) {
    SettingsStore& store = SettingsStore::Instance();
    EXPECT_EQ(&store, &SettingsStore::Instance());
    store.SetInt("InstanceIsOneStore", 5);
    EXPECT_EQ(SettingsStore::Instance().GetInt("InstanceIsOneStore"), 5);
    // The instance lives as long as the process, so the key would otherwise be visible to later
    // tests.
    store.DeleteKey("InstanceIsOneStore");
}

}  // namespace

namespace {

// Values written by other means (an older build, a hand edit) that the key's
// kind cannot hold read as the nearest one it can, with one warning per key.
TEST_F(SettingsStoreTest, OutOfRangeNumbersReadAsTheNearestValue) {
    {
        // Opened and closed once only to create the table that the raw inserts need.
        SettingsStore store;
        ASSERT_TRUE(store.Open(file));
        store.Close();
        SqliteDbForTest raw(file);
        // Columns are key, kind and value; kind 0 is read as an int and 1 as a float.
        // 1099511627783 is 2^40 + 7, so merely keeping the low 32 bits would give 7 rather than
        // the largest int.
        raw.Exec(
            "INSERT INTO prefs VALUES ('big', 0, 1099511627783), ('low', 0, -1099511627783),"
            " ('huge', 0, 1e300), ('frac', 0, 2.75), ('text', 0, 'seven'), ('fine', 0, 12),"
            " ('wide', 1, -1e300), ('float', 1, 0.5);");
    }
    struct Case {
        const char* key;
        // A double holds every 32-bit int exactly, so the cast back loses nothing.
        double expected;
        bool warned;
    };
    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    // Numbers out of range stop at the int limits and 2.75 loses its fraction. Text has no nearest
    // number, so it gives the caller's default, -1.
    for (auto c : {Case{"big", 2147483647, true}, Case{"low", -2147483648.0, true}, Case{"huge", 2147483647, true},
                   Case{"frac", 2, true}, Case{"text", -1, true}, Case{"fine", 12, false}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), static_cast<int>(c.expected));
        // The quoted key ties the warning to this row and not to another one's.
        EXPECT_EQ(log.Contains(LogLevel::Warning, std::string("\"") + c.key + "\""), c.warned);
    }
    EXPECT_EQ(store.GetFloat("wide"), -FLT_MAX);
    EXPECT_EQ(store.GetFloat("float"), 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"wide\" holds -1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "beyond a float"));
    // Once per key, however often the game reads it.
    int before = log.Count(LogLevel::Warning);
    for (int i = 0; i < 10; ++i) store.GetInt("big");
    EXPECT_EQ(log.Count(LogLevel::Warning), before);
    // A value the game writes again is in range and says nothing more.
    store.SetInt("big", 5);
    EXPECT_EQ(store.GetInt("big"), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning), before);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A frame's writes are one transaction: the frame reads them back at once,
// another connection sees none of them until the frame ends.
TEST_F(SettingsStoreTest, AFramesWritesAreCommittedTogetherAtItsEnd) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    // Written outside a frame, so both are committed at once and the other connection can see them
    // below.
    store.SetInt("Coin-DF", 250);
    store.SetInt("CollectedCoin-DF", 250);
    store.BeginFrame();
    store.SetInt("Coin-DF", 500);
    store.SetInt("CollectedCoin-DF", 0);
    EXPECT_EQ(store.GetInt("Coin-DF"), 500);
    // Opens a second store on each call, so it reads what is committed at that moment. This has to
    // work while the first store is in the middle of a frame.
    auto otherSees = [&] {
        SettingsStore other;
        EXPECT_TRUE(other.Open(file));
        return std::make_pair(other.GetInt("Coin-DF"), other.GetInt("CollectedCoin-DF"));
    };
    // The old pair must appear whole. Seeing (500, 250) would mean the coins had been added
    // without the collected ones being cleared.
    EXPECT_EQ(otherSees(), std::make_pair(250, 250));
    store.EndFrame();
    EXPECT_EQ(otherSees(), std::make_pair(500, 0));
}

}  // namespace
