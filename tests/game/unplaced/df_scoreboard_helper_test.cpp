/*
 * Checks how a scoreboard fills itself, ranks the player among random opponents and animates the
 * player's row. The fixture starts a player generator with four nicknames and one flag, then
 * builds the table inactive, wires its rows and league, and activates it, which does the filling
 * and ranking. The ranking reads the stored game score, so a test that cares about the player's
 * rank stores the score before it activates the table. Hiding and showing the table again is part
 * of the behaviour under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../extras/extras_test_fixture.h"
#include "game/core/game_prefs.h"
#include "game/unplaced/df_scoreboard_helper.h"
#include "game/unplaced/player_generator.h"
#include "platform/object/asset.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"

namespace {

using DF::Helpers::DF_ScoreboardHelper;
using DF::Helpers::DF_ScoreboardItem;
using DF::Helpers::LeagueContainer;
using DF::Helpers::ScoreboarItemContainer;

class ScoreboardTest : public ExtrasTest {
protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        // Stays inactive until the nicknames and the flag are set, so the generator finds them
        // when activation starts it.
        SceneObject* players = Inactive("Players");
        auto* generator = players->AddComponent<DanfelHub::PlayerGenerator>();
        generator->nicknameAsset = AssetLibrary::Current().Create<TextAsset>("Nicknames", "Ace\nBolt\nCrow\nDove");
        generator->flags.emplace_back(AssetLibrary::Current().Create<Sprite>("Flag"));
        players->SetActive(true);
    }

    // The Image on the row object itself is separate from the leader and flag images on its
    // children; GetComponent on the row reaches the background.
    static DF_ScoreboardItem* AddRow(const std::string& name, Transform* parent) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<Image>();  // background
        auto* row = o->AddComponent<DF_ScoreboardItem>();
        row->leaderImage = SceneObject::Create("Leader", &o->transform())->AddComponent<Image>();
        row->rankText = SceneObject::Create("Rank", &o->transform())->AddComponent<Text>();
        row->playerNameText = SceneObject::Create("Name", &o->transform())->AddComponent<Text>();
        row->scoreText = SceneObject::Create("Score", &o->transform())->AddComponent<Text>();
        row->flag = SceneObject::Create("Flag", &o->transform())->AddComponent<Image>();
        return row;
    }

    // A table of `rows` rows over one league; created (and shown) at once.
    DF_ScoreboardHelper* AddTable(int rows, LeagueContainer league) {
        table = Inactive("Scoreboard");
        auto* helper = table->AddComponent<DF_ScoreboardHelper>();
        SceneObject* contentObject = SceneObject::Create("Content", &table->transform());
        list = SceneObject::Create("List", &contentObject->transform());
        layout = list->AddComponent<VerticalLayoutGroup>();
        for (int k = 0; k < rows; ++k) helper->scoreboardItems.emplace_back(AddRow("Row" + std::to_string(k), &list->transform()));
        // Parented to the table and not to the list, so the vertical layout does not place it and
        // it can move freely over the rows.
        helper->floatingPlayerItem = AddRow("Floating", &table->transform());
        helper->leagueNameText = SceneObject::Create("League", &table->transform())->AddComponent<Text>();
        helper->content = &contentObject->transform();
        helper->leagues.push_back(league);
        table->SetActive(true);
        return helper;
    }

    // Builds one ranking entry by hand, for tests that replace the random table with known names,
    // scores and ranks.
    static std::shared_ptr<ScoreboarItemContainer> Entry(const std::string& name, int score, int rank) {
        auto e = std::make_shared<ScoreboarItemContainer>();
        e->playerNameText = name;
        e->scoreText = score;
        e->rankText = rank;
        return e;
    }

    SceneObject* table = nullptr;
    SceneObject* list = nullptr;
    VerticalLayoutGroup* layout = nullptr;
};

// The band depends on the index: with a range of 0 to 900, indices 0 to 3 draw from the lowest
// third, 4 to 6 from the middle and 7 and 8 from the top.
TEST_F(ScoreboardTest, RandomScoresRiseInThreeBandsOfTheFirstLeague) {
    auto* helper = AddTable(5, LeagueContainer{"Bronze", Vec2(0.f, 900.f), 9});
    struct Band {
        int first, last;
        float low, high;
    };
    const LeagueContainer other{"Gold", Vec2(0.f, 9000.f), 9};  // its range is not used
    for (auto band : {Band{0, 3, 0.f, 300.f}, Band{4, 6, 300.f, 600.f}, Band{7, 8, 600.f, 900.f}}) {
        for (int i = band.first; i <= band.last; ++i) {
            SCOPED_TRACE(i);
            // The scores are random, so the bounds are checked over many draws. Both ends count as
            // inside, so 300 is valid in the first band and in the second.
            for (int draw = 0; draw < 50; ++draw) {
                int score = helper->GetRandomScore(i, other);
                EXPECT_GE(score, static_cast<int>(band.low));
                EXPECT_LE(score, static_cast<int>(band.high));
            }
        }
    }
}

// Nine opponents plus the player make ten entries, sorted by falling score with ranks counted from
// 1.
TEST_F(ScoreboardTest, CreationRanksEveryoneWithThePlayerOnce) {
    DF::Core::GamePrefs::SetGameScore(450);
    auto* helper = AddTable(5, LeagueContainer{"Bronze", Vec2(0.f, 900.f), 9});
    EXPECT_EQ(helper->leagueNameText->text(), "Bronze");
    EXPECT_EQ(DF_ScoreboardHelper::instance.get(), helper);
    auto& entries = helper->scoreboardItemContainer;
    ASSERT_EQ(entries.size(), 10u);
    int players = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->rankText, static_cast<int>(i) + 1);
        if (i > 0) {
            // Equal scores are allowed, since two random draws may coincide.
            EXPECT_GE(entries[i - 1]->scoreText, entries[i]->scoreText);
        }
        if (entries[i]->playerNameText == "Me") {
            ++players;
            EXPECT_EQ(entries[i]->scoreText, 450) << "shown with the stored score";
            EXPECT_EQ(helper->myRank, entries[i]->rankText);
        }
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(helper->myScore, 450);
}

// With five rows, the cases up to rank 6 show ranks 1 to 5. In the later cases the window ends at
// the player, so it begins at rank - 4: rank 7 shows 3 to 7, and rank 12 shows 8 to 12.
TEST_F(ScoreboardTest, RowsShowTheTopOrTheRanksEndingAtThePlayer) {
    auto* helper = AddTable(5, LeagueContainer{"Bronze", Vec2(0.f, 900.f), 3});
    struct Case {
        int myRank;
        int firstShownRank;
    };
    for (auto c : {Case{1, 1}, Case{4, 1}, Case{6, 1}, Case{7, 3}, Case{10, 6}, Case{12, 8}}) {
        SCOPED_TRACE(c.myRank);
        // Replaces the random entries. A score of 1000 - rank is unique, so a row's score text
        // tells which rank it shows: "997" is rank 3.
        helper->scoreboardItemContainer.clear();
        for (int rank = 1; rank <= 12; ++rank)
            helper->scoreboardItemContainer.push_back(
                Entry(rank == c.myRank ? "Me" : "P" + std::to_string(rank), 1000 - rank, rank));
        helper->myRank = c.myRank;
        // Reads both the entries and myRank, so both must be set before the call.
        helper->GetNearList();
        for (int k = 0; k < 5; ++k) {
            int rank = c.firstShownRank + k;
            EXPECT_EQ(helper->scoreboardItems[k]->scoreText->text(), std::to_string(1000 - rank)) << k;
        }
        ASSERT_TRUE(helper->tempPlayerItem);
        // At rank 6 the player is in none of the five rows, so there only the presence of the item
        // is checked, not which row it is.
        if (c.myRank > DF_ScoreboardHelper::kTopRanks) {
            EXPECT_EQ(helper->tempPlayerItem.get(), helper->scoreboardItems[4].get()) << "the player in the bottom row";
        }
        EXPECT_EQ(helper->playerItemCurrentLocation.get(), &helper->tempPlayerItem->transform());
    }
}

TEST_F(ScoreboardTest, FirstPlaceWearsTheLeaderBadge) {
    auto* helper = AddTable(2, LeagueContainer{"Bronze", Vec2(0.f, 900.f), 3});
    DF_ScoreboardItem* row = helper->scoreboardItems[0].get();
    ScoreboarItemContainer first;
    first.rankText = 1;
    first.playerNameText = "Ace";
    first.scoreText = 77;
    row->FillTheScoreboardItem(first);
    EXPECT_TRUE(row->leaderImage->sceneObject()->activeSelf());
    EXPECT_FALSE(row->rankText->sceneObject()->activeSelf());
    EXPECT_EQ(row->playerNameText->text(), "Ace");
    EXPECT_EQ(row->scoreText->text(), "77");

    // The same row is filled again, because rows are reused: a fill must also undo the badge left
    // by an earlier first place.
    first.rankText = 2;
    row->FillTheScoreboardItem(first);
    EXPECT_FALSE(row->leaderImage->sceneObject()->activeSelf());
    EXPECT_TRUE(row->rankText->sceneObject()->activeSelf());
    EXPECT_EQ(row->rankText->text(), "2");
}

// The player's row is found by the name "Me" and not by myRank. Here myRank points at Bolt in the
// third row, yet the second row is taken.
TEST_F(ScoreboardTest, AnOpponentNamedMeIsTakenForThePlayersRow) {
    auto* helper = AddTable(3, LeagueContainer{"Bronze", Vec2(0.f, 900.f), 3});
    helper->scoreboardItemContainer = {Entry("Ace", 30, 1), Entry("Me", 20, 2), Entry("Bolt", 10, 3)};
    helper->myRank = 3;
    // Cleared so that a row found during activation cannot satisfy the check below.
    helper->tempPlayerItem.Reset();
    helper->GetNearList();
    EXPECT_EQ(helper->tempPlayerItem.get(), helper->scoreboardItems[1].get());
}

// Two opponents and the player give three entries for six rows, so the last row has nothing to
// show. Its background is disabled and its name hidden.
TEST_F(ScoreboardTest, ShortTableLeavesSpareRowsEmpty) {
    auto* helper = AddTable(6, LeagueContainer{"Bronze", Vec2(0.f, 900.f), 2});
    DF_ScoreboardItem* spare = helper->scoreboardItems[5].get();
    EXPECT_FALSE(spare->sceneObject()->GetComponent<Image>()->enabled());
    EXPECT_FALSE(spare->playerNameText->sceneObject()->activeSelf());
}

TEST_F(ScoreboardTest, ShowingAgainRollsThePlayerRowToItsNewPlace) {
    DF::Core::GamePrefs::SetGameScore(0);
    auto* helper = AddTable(5, LeagueContainer{"Bronze", Vec2(0.f, 900.f), 9});
    engine.RunFrames(300);  // the first roll ends
    int lowRank = helper->myRank;
    EXPECT_EQ(lowRank, 10) << "no score: last place";

    // The score changes while the table is hidden, so only the new activation can pick it up. 2000
    // beats the league's top of 900, which makes the player first.
    table->SetActive(false);
    DF::Core::GamePrefs::SetGameScore(2000);
    table->SetActive(true);
    EXPECT_EQ(helper->myRank, 1);
    DF_ScoreboardItem* floating = helper->floatingPlayerItem.get();
    EXPECT_EQ(floating->rankText->text(), "1");
    EXPECT_TRUE(layout->enabled());

    Run(0.85f);  // lifted out and scaled up: the list shakes with its layout off
    EXPECT_FALSE(layout->enabled());
    EXPECT_NEAR(floating->transform().localScale().x, 1.24f, 1e-3f);
    EXPECT_EQ(helper->tempPlayerItem.get(), helper->scoreboardItems[0].get());
    // The real row hides its name while the floating row stands in for it, otherwise the player
    // would appear twice.
    EXPECT_FALSE(helper->tempPlayerItem->playerNameText->sceneObject()->activeSelf());

    // The shakes take 50 * 0.03 = 1.5 s and had begun by 0.85 s, so they end by 2.35 s at the
    // latest; this step reaches 2.45 s.
    Run(1.6f);  // 50 shakes of 0.03 s are over
    EXPECT_TRUE(layout->enabled());
    Run(1.5f);  // flown to the new place and scaled back
    EXPECT_NEAR(floating->transform().localScale().x, 1.f, 1e-3f);
    // Read after the layout is back on, when the list has settled and the row's position is the
    // one to land on.
    Vec3 target = helper->playerItemCurrentLocation->position();
    EXPECT_NEAR(glm::length(floating->transform().position() - target), 0.f, 1e-2f);
}

// A first place when the table is hidden moves the helper to the next league. Silver has four
// opponents, so five entries show that the ten Bronze entries were replaced and not added to.
TEST_F(ScoreboardTest, LeaderMovesOnToAFreshTableWhenHidden) {
    DF::Core::GamePrefs::SetGameScore(5000);
    LeagueContainer bronze{"Bronze", Vec2(0.f, 900.f), 9};
    auto* helper = AddTable(5, bronze);
    // Added after activation, which is early enough because the move happens on hiding.
    helper->leagues.push_back(LeagueContainer{"Silver", Vec2(0.f, 900.f), 4});
    EXPECT_EQ(helper->myRank, 1);
    table->SetActive(false);
    EXPECT_EQ(helper->leagueNameText->text(), "Silver");
    auto& entries = helper->scoreboardItemContainer;
    EXPECT_EQ(entries.size(), 5u);
    int players = 0;
    for (auto& e : entries) players += e->playerNameText == "Me";
    EXPECT_EQ(players, 1);
}

// No rows, texts or content are wired either, so the helper has to stop before it uses them, both
// at activation and in the frames that follow.
TEST_F(ScoreboardTest, NoLeaguesIsReportedAndShowsNothing) {
    table = Inactive("Scoreboard");
    auto* helper = table->AddComponent<DF_ScoreboardHelper>();
    table->SetActive(true);
    engine.RunFrames(5);
    EXPECT_TRUE(helper->scoreboardItemContainer.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no leagues"));
}

}  // namespace
