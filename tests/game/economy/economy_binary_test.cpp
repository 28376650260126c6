#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/sqlite_db.h"
#include "support/spawned_game.h"
#include "support/temp_folder.h"

// The economy through the built binary from a fresh data folder, driven by
// committed scripts: a won level's coins fly to the character and pay the
// reward; the store sells the second brush, which is the brush of the next
// level; the shop upgrades the sofa; and a game killed (SIGKILL) right
// after keeps all of it when it starts again.

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(TP_SOURCE_DIR) / "tests" / "game" / "economy";

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays a script to its end; the report, or null when the run failed.
nlohmann::json Play(const std::string& script, const fs::path& data, const fs::path& folder) {
    const fs::path report = folder / (script + ".json");
    const std::string command = std::string(TAPEPAINT_BIN) + " --headless --script " + (kScripts / script).string() +
                                " --report " + report.string() + " --data-dir " + data.string() + " > " +
                                (folder / (script + ".out")).string() + " 2>&1";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command << "\n" << Read(folder / (script + ".out"));
        return nullptr;
    }
    std::ifstream in(report);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// The reward a "Coins: a bale of 12 coins worth N ..." line names; -1 when none.
int BaleWorth(const std::string& text) {
    const std::string mark = "coins worth ";
    const size_t at = text.find(mark);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + mark.size());
}

std::vector<std::string> LogTexts(const nlohmann::json& report) {
    std::vector<std::string> texts;
    for (const auto& line : report["log"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
        EXPECT_NE(line["level"], "warning") << line["text"];
        texts.push_back(line["text"]);
    }
    return texts;
}

// A stored integer as the game's file holds it right now, read beside the
// running game; empty while there is no such key (or no file yet).
std::optional<long long> StoredNow(const fs::path& file, const char* key) {
    if (!fs::exists(file)) return std::nullopt;
    SqliteDb db;
    if (!db.Open(file.string(), true)) return std::nullopt;
    SqliteStatement get = db.Prepare("SELECT value FROM prefs WHERE key = ?1");
    if (!get || !get.BindText(1, key) || get.Step() != 100 /* SQLITE_ROW */) return std::nullopt;
    return get.ColumnInt(0);
}

}  // namespace

// A won level greets the player with the bale: twelve coins that fly to the
// character and, touching it, pay the level's reward into the balance.
TEST(EconomyBinary, AWonLevelsCoinsPayTheRewardAsTheyTouchTheCharacter) {
    TempFolder dir;
    const nlohmann::json r = Play("economy_coins.script", dir.path() / "data", dir.path());
    ASSERT_TRUE(r.is_object());
    int worth = -1, collectedAll = 0;
    for (const std::string& text : LogTexts(r)) {
        if (BaleWorth(text) >= 0) worth = BaleWorth(text);
        if (text == "Coins: all 12 coins of the bale collected") ++collectedAll;
    }
    ASSERT_GT(worth, 200) << "the first level, won nearly perfectly, is worth most of its 250";
    EXPECT_EQ(collectedAll, 1);
    // Nothing else paid: the development key's win skips the finish screen.
    EXPECT_EQ(r["prefs"]["Coin-DF"], worth) << "the balance grew by the reward";
    EXPECT_EQ(r["prefs"]["CollectedCoin-DF"], 0);
    int touches = 0;
    for (const auto& preset : r["haptics"]) touches += preset == "MediumImpact";
    EXPECT_EQ(touches, 12) << "one for each coin touched";
}

// The whole road, then the kill: the restarted game has the coins left, the
// second brush owned and in use, and the sofa upgraded.
TEST(EconomyBinary, AKilledGameKeepsTheCoinsTheBrushAndTheStuffLevel) {
    TempFolder dir;
    const fs::path data = dir.path() / "data";
    const fs::path out = dir.path() / "road.out";
    const fs::path script = kScripts / "economy_road.script";
    // The game writes each log line out at once, so what it printed before
    // the kill is in the file. Started directly (no preload such as
    // stdbuf's, which the address sanitizer refuses), the kill reaches it.
    const std::vector<std::string> args = {TAPEPAINT_BIN, "--headless", "--script", script.string(), "--data-dir",
                                           data.string()};
    const pid_t pid = SpawnGame(args, out);
    ASSERT_GT(pid, 0);

    // The script's last mark is the score (T), saved after the level was
    // painted; the game is killed as soon as the file has it.
    const fs::path file = data / "settings.db";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool marked = false, ended = false;
    int status = 0;
    while (!marked && !ended && std::chrono::steady_clock::now() < deadline) {
        marked = StoredNow(file, "GameScore-DF").value_or(0) > 0;
        // A game that ended by itself will never reach the mark: no waiting out the deadline.
        ended = !marked && waitpid(pid, &status, WNOHANG) == pid;
        if (!marked && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(marked) << "the road never reached its last mark:\n" << Read(out);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game was killed, not ended";

    // What the killed run did, as it printed it.
    const std::string printed = Read(out);
    const int worth = BaleWorth(printed);
    ASSERT_GT(worth, 200) << printed;
    for (const char* says : {"Coins: all 12 coins of the bale collected", "Map: Level2 started",
                             "Store: BrushStoreItem 2 is on the tool"})
        EXPECT_NE(printed.find(says), std::string::npos) << says << "\n" << printed;

    const nlohmann::json r = Play("economy_restart.script", data, dir.path());
    ASSERT_TRUE(r.is_object());
    LogTexts(r);  // the restart finds its saves whole: no error, nothing set aside
    const nlohmann::json& prefs = r["prefs"];
    // The bale's reward and two development credits of 100, less the brush
    // ($250) and the sofa's first upgrade ($100).
    EXPECT_EQ(prefs["Coin-DF"], worth + 200 - 250 - 100) << prefs.dump();
    EXPECT_EQ(prefs["CollectedCoin-DF"], 0);
    EXPECT_EQ(prefs["BrushStoreItem_Purchased_2"], 1);
    EXPECT_EQ(prefs["BrushStoreItem_Selected_2"], 1);
    EXPECT_EQ(prefs["BrushStoreItem_Selected_1"], 0);
    EXPECT_EQ(prefs["BrushStoreItem_SelectedItem_"], 1);
    EXPECT_EQ(prefs["ShopStuff_Sofa"], 1);
    EXPECT_EQ(prefs.value("ShopStuff_Lamp", 0), 0) << "only what was upgraded moved on";
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".broken"), std::string::npos) << entry.path();
}
