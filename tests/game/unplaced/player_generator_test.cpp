/*
 * Checks a generator of random nicknames and flags and the static Player calls that reach it
 * through its registered instance. Activation splits the nickname asset into lines, appends them
 * to names already on the component and registers the generator. Without a generator, or with
 * empty lists, the calls return empty values and the problem is logged.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../extras/extras_test_fixture.h"
#include "game/unplaced/player.h"
#include "game/unplaced/player_generator.h"
#include "platform/object/asset.h"

namespace {

using DanfelHub::Player;
using DanfelHub::PlayerGenerator;

class PlayerGeneratorTest : public ExtrasTest {
protected:
    PlayerGenerator* AddGenerator(const std::string& nicknames, int flagCount) {
        SceneObject* o = Inactive("Players");
        auto* generator = o->AddComponent<PlayerGenerator>();
        generator->nicknameAsset = AssetLibrary::Current().Create<TextAsset>("Nicknames", nicknames);
        for (int i = 0; i < flagCount; ++i)
            generator->flags.emplace_back(AssetLibrary::Current().Create<Sprite>("Flag" + std::to_string(i)));
        o->SetActive(true);
        return generator;
    }
};

// The result has one name more than the text has line feeds, so a trailing line feed adds an empty
// name and an empty text gives one empty name. A carriage return stays part of its name.
TEST_F(PlayerGeneratorTest, SplitsTheNicknamesAtLineFeedsOnly) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"Ace\nBolt\nCrow", {"Ace", "Bolt", "Crow"}},
        {"Ace\n\nCrow\n", {"Ace", "", "Crow", ""}},
        {"Ace\r\nBolt", {"Ace\r", "Bolt"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlayerGenerator::SplitLines(c.text), c.names);
    }
}

TEST_F(PlayerGeneratorTest, AppendsTheAssetToTheSceneNamesAndRegisters) {
    SceneObject* o = Inactive("Players");
    auto* generator = o->AddComponent<PlayerGenerator>();
    generator->nicknames = {"Scene"};
    generator->nicknameAsset = AssetLibrary::Current().Create<TextAsset>("Nicknames", "Ace\nBolt");
    o->SetActive(true);
    EXPECT_EQ(generator->nicknames, (std::vector<std::string>{"Scene", "Ace", "Bolt"}));
    EXPECT_EQ(PlayerGenerator::Instance.get(), generator);
}

TEST_F(PlayerGeneratorTest, RandomPlayersDrawEveryNameAndFlag) {
    auto* generator = AddGenerator("Ace\nBolt\nCrow", 2);
    std::set<std::string> names;
    std::set<Sprite*> flags;
    // With three equally likely names, the chance that 200 draws miss a given one is (2/3)^200,
    // about 1e-35, so the random test is stable in practice.
    for (int i = 0; i < 200; ++i) {
        auto player = Player::GetRandomPlayer();
        names.insert(player.playerName);
        flags.insert(player.flag.get());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Ace", "Bolt", "Crow"}));
    EXPECT_EQ(flags.size(), 2u);
    // Compares addresses: a player carries the listed sprite itself and not a copy.
    EXPECT_TRUE(flags.count(generator->flags[0].get()));
}

TEST_F(PlayerGeneratorTest, WithoutAGeneratorTheFacadeReportsAndGivesNothing) {
    EXPECT_EQ(Player::GetRandomPlayerName(), "");
    EXPECT_EQ(Player::GetRandomFlag(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no PlayerGenerator"));
}

TEST_F(PlayerGeneratorTest, EmptyListsGiveEmptyPlayers) {
    // Added to an active object with no asset, so the missing list is reported at once, before any
    // player is asked for.
    SceneObject::Create("Players")->AddComponent<PlayerGenerator>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no nickname list"));
    auto player = Player::GetRandomPlayer();
    EXPECT_EQ(player.playerName, "");
    EXPECT_FALSE(player.flag);
}

}  // namespace
