/*
 * Pins down where the game keeps its data, which permissions its files get and who may hold the
 * folder. Each test works inside its own StoreTestFolder, so paths, links and modes are set up
 * there and not in the player's real home. Environment variables and the umask belong to the whole
 * process, so the tests that change them put them back. Refusals are judged both by the returned
 * result and by what is left on disk afterwards.
 */
#include "platform/store/data_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/log/log.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store/settings_store.h"
#include "store_test_folder.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied into a string first, because the
    // pointer from getenv may stop being valid once setenv or unsetenv runs.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    // Empty optional means the variable was not set, which the destructor must tell apart from set
    // to an empty string.
    std::optional<std::string> _old;
};

TEST(DataFolder, FollowsXdgDataHomeThenHome) {
    StoreTestFolder root;
    std::filesystem::path xdg = root.path() / "xdg";
    std::filesystem::path home = root.path() / "home";
    // HOME is replaced for the whole test, so the fallback cases below create their folders under
    // root.
    ScopedEnv homeEnv("HOME", home.c_str());
    {
        ScopedEnv env("XDG_DATA_HOME", xdg.c_str());
        EXPECT_EQ(DefaultDataFolder(), xdg / "tapepaint");
        EXPECT_TRUE(std::filesystem::is_directory(xdg / "tapepaint"));
    }
    // Unset, empty and relative values all count as no XDG_DATA_HOME, and the folder falls back to
    // .local/share under HOME.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        SCOPED_TRACE(unusable ? unusable : "unset");
        ScopedEnv env("XDG_DATA_HOME", unusable);
        EXPECT_EQ(DefaultDataFolder(), home / ".local" / "share" / "tapepaint");
        EXPECT_TRUE(std::filesystem::is_directory(home / ".local" / "share" / "tapepaint"));
    }
    EXPECT_EQ(SettingsFileIn(xdg).parent_path(), xdg);
}

mode_t ModeOf(const std::filesystem::path& p) {
    // Zeroed so that a missing file reads as mode 0, which matches none of the expected modes.
    // lstat describes a link itself, not its target.
    struct stat info {};
    lstat(p.c_str(), &info);
    return info.st_mode & 0777;
}

// Saves are the player's alone, even when the game starts with umask 000.
TEST(DataFolder, SavesArePrivateWhateverTheUmask) {
    StoreTestFolder root;
    // With umask 0 nothing is masked off, so the modes checked below come from the store's own
    // code.
    mode_t old = umask(0);
    std::filesystem::path folder = root.path() / "share" / "tapepaint";
    ASSERT_TRUE(EnsureDataFolder(folder));
    ASSERT_TRUE(PrepareDataFile(folder / "analytics.jsonl"));
    {
        // The -wal and -shm files are checked while the store is open, since SQLite normally
        // removes them when the last connection closes.
        SettingsStore store;
        ASSERT_TRUE(store.Open(SettingsFileIn(folder)));
        store.SetInt("Coin-DF", 1);
        EXPECT_EQ(ModeOf(folder / "settings.db-wal"), 0600u);
        EXPECT_EQ(ModeOf(folder / "settings.db-shm"), 0600u);
    }
    umask(old);
    EXPECT_EQ(ModeOf(root.path() / "share"), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / "analytics.jsonl"), 0600u);
    EXPECT_EQ(ModeOf(SettingsFileIn(folder)), 0600u);

    // A file left readable by others is made private.
    chmod((folder / "analytics.jsonl").c_str(), 0666);
    ASSERT_TRUE(PrepareDataFile(folder / "analytics.jsonl"));
    EXPECT_EQ(ModeOf(folder / "analytics.jsonl"), 0600u);
}

TEST(DataFolder, ALinkPlantedInTheFolderIsNeverFollowed) {
    StoreTestFolder root;
    std::filesystem::path target = root.path() / "elsewhere.txt";
    std::ofstream(target) << "not the game's";
    std::filesystem::create_symlink(target, root.path() / "analytics.jsonl");
    std::filesystem::create_symlink(target, root.path() / "settings.db");
    // 0644 differs from the 0600 given to data files, so tightening the target through the link
    // would show.
    chmod(target.c_str(), 0644);
    LogCapture log;
    EXPECT_FALSE(PrepareDataFile(root.path() / "analytics.jsonl"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "it is a symbolic link"));
    SettingsStore store;
    EXPECT_FALSE(store.Open(SettingsFileIn(root.path())));
    store.SetInt("Coin-DF", 1);
    std::ifstream in(target);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not the game's");
    EXPECT_EQ(ModeOf(target), 0644u) << "the link's target keeps its rights";
}

// One game per data folder: a second one is told why it cannot have it; once
// the first lets go (or ends, a kill included) the folder is free again.
TEST(DataFolderLock, OneGameAtATimeHoldsTheFolder) {
    StoreTestFolder root;
    DataFolderLock first, second;
    EXPECT_EQ(first.Take(root.path()), "");
    EXPECT_EQ(second.Take(root.path()), "another TapePaint is playing on this data folder");
    EXPECT_FALSE(second.held());
    EXPECT_EQ(ModeOf(DataFolderLock::FileIn(root.path())), 0600u);
    first.Release();
    EXPECT_EQ(second.Take(root.path()), "");
    EXPECT_TRUE(second.held());
    second.Release();

    // A link planted in place of the lock is not followed.
    std::filesystem::remove(DataFolderLock::FileIn(root.path()));
    // The link's target does not exist, so opening through it with creation would make "elsewhere"
    // appear.
    std::filesystem::create_symlink(root.path() / "elsewhere", DataFolderLock::FileIn(root.path()));
    EXPECT_NE(first.Take(root.path()), "");
    EXPECT_FALSE(std::filesystem::exists(root.path() / "elsewhere"));
}

}  // namespace
