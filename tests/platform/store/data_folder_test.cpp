#include "platform/store/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "store_test_folder.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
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
    std::optional<std::string> _old;
};

TEST(DataFolder, FollowsXdgDataHomeThenHome) {
    StoreTestFolder root;
    std::filesystem::path xdg = root.path() / "xdg";
    std::filesystem::path home = root.path() / "home";
    ScopedEnv homeEnv("HOME", home.c_str());
    {
        ScopedEnv env("XDG_DATA_HOME", xdg.c_str());
        EXPECT_EQ(DefaultDataFolder(), xdg / "tapepaint");
        EXPECT_TRUE(std::filesystem::is_directory(xdg / "tapepaint"));
    }
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        SCOPED_TRACE(unusable ? unusable : "unset");
        ScopedEnv env("XDG_DATA_HOME", unusable);
        EXPECT_EQ(DefaultDataFolder(), home / ".local" / "share" / "tapepaint");
        EXPECT_TRUE(std::filesystem::is_directory(home / ".local" / "share" / "tapepaint"));
    }
    EXPECT_EQ(SettingsFileIn(xdg).parent_path(), xdg);
}

}  // namespace
