/*
 * Plays the coin reward through from level earning to income. The earning and an accuracy rate
 * give a reward, which is split over the twelve coins of a bale when MapController::OnOpeningMap
 * is raised; after a wait the coins fly to the character, and a touch raises Money::OnCollected,
 * which adds to the income and shows a rising label. The last coin raises OnCollectedAllMoneys.
 * The spawner has to be set up before the map event, since the bale is made while that event is
 * raised. The events are static, so a spawner left over from one case could still answer in the
 * next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/core/central.h"
#include "game/economy/money_test_scene.h"
#include "game/map/map_controller.h"
#include "platform/loop/time.h"
#include "platform/scene/find.h"

using DanfelHub::Central;

namespace {

// Reads the coins in child order, so a test can see which ones took the remainder as well as the
// sum. Every child must carry a Money, and coins already collected are missing from the result.
std::vector<int> Values(SceneObject* bale) {
    std::vector<int> values;
    for (int i = 0; i < bale->transform().childCount(); ++i)
        values.push_back(bale->transform().GetChild(i)->sceneObject()->GetComponent<Money>()->Value());
    return values;
}

TEST_F(MoneyTest, TheRewardIsSplitOverTheCoinsAndAddsUp) {
    struct Case {
        float rate;
        int earning;
        std::vector<int> values;
    };
    // 87.5 % of 120 is 105, and 105 over 12 coins is 8 each with 9 left, so the first nine coins
    // hold 9 and the last three 8: 81 + 24 = 105.
    const std::vector<int> n9(9, 9), n3(3, 8);
    std::vector<int> split105 = n9;
    split105.insert(split105.end(), n3.begin(), n3.end());
    // 30 % of 50 is 15: one for each coin and 3 over, which go to the first three. An earning of 0
    // with a passing rate still gives a full bale, of coins worth 0.
    for (const auto& c : {Case{87.5f, 120, split105}, Case{100.f, 120, std::vector<int>(12, 10)},
                          Case{50.f, 0, std::vector<int>(12, 0)}, Case{30.f, 50, {2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " % of " << c.earning);
        MakeSpawner(c.rate, c.earning);
        MapController::OnOpeningMap.Raise();
        ASSERT_NE(Bale(), nullptr);
        EXPECT_EQ(Values(Bale()), c.values);
        EXPECT_EQ(spawner->_decreaseAmount, 0) << "nothing of the remainder is left for the next bale";
        Destroy(Bale());
        // The old spawner goes and a frame runs before the next one is made, so that the next
        // OnOpeningMap is answered by one spawner.
        Destroy(spawner->sceneObject());
        engine.RunFrames(1, kDt);
    }
}

// An earning at the int limit: the reward stays at the limit instead of
// wrapping to a debt, and the coins still add up to it.
TEST_F(MoneyTest, AnEarningNearTheIntLimitPaysItsRewardInFull) {
    struct Case {
        float rate;
        int earning;
        long long reward;
    };
    // The expected rewards are those of single precision: the float nearest to INT_MAX, and to
    // INT_MAX - 5, is 2^31. Half of it is 1073741824, while the whole is one above the int range
    // and has to be held at INT_MAX.
    for (const auto& c : {Case{100.f, INT_MAX, INT_MAX}, Case{100.f, INT_MAX - 5, INT_MAX}, Case{50.f, INT_MAX, 1073741824},
                          Case{99.f, 2000000000, 1980000000}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " % of " << c.earning);
        MakeSpawner(c.rate, c.earning);
        MapController::OnOpeningMap.Raise();
        ASSERT_NE(Bale(), nullptr);
        const std::vector<int> values = Values(Bale());
        for (int v : values) EXPECT_GE(v, 0);
        // Summed as long long, so coins that add up to too much show as a wrong total instead of
        // overflowing the sum.
        EXPECT_EQ(std::accumulate(values.begin(), values.end(), 0LL), c.reward);
        // First minus last is the widest gap because the remainder goes to the front coins:
        // INT_MAX over 12 leaves 7, so seven coins are worth one more.
        EXPECT_LE(values.front() - values.back(), 1) << "the remainder goes one coin each";
        Destroy(Bale());
        Destroy(spawner->sceneObject());
        engine.RunFrames(1, kDt);
    }
}

TEST_F(MoneyTest, TheBaleSitsAtThePanelWithOnlyItsHeading) {
    MakeSpawner(100.f, 120);
    MapController::OnOpeningMap.Raise();
    ASSERT_NE(Bale(), nullptr);
    const Transform& t = Bale()->transform();
    EXPECT_NEAR(t.position().x, 4.f, 1e-4f);
    EXPECT_NEAR(t.position().y, MoneySpawner::kBaleHeight, 1e-4f);
    EXPECT_NEAR(t.position().z, 2.f, 1e-4f);
    EXPECT_NEAR(t.localEulerAngles().x, 0.f, 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().z, 0.f, 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().y, panel->transform().eulerAngles().y, 1e-3f);
}

// Coins wait 0.75 s, then leave one after another 0.07 s apart, and a coin
// still flying ends 2 above the character.
TEST_F(MoneyTest, CoinsFlyOneAfterAnotherAfterTheSpawn) {
    // A character without a collider: no coin is collected, each lands.
    player = SceneObject::Create("Player");
    player->SetTag("Player");
    player->transform().SetPosition({-30.f, -20.f, 0.f});
    MakeSpawner(100.f, 120);
    MapController::OnOpeningMap.Raise();
    const float spawnedAt = Time::time();
    SceneObject* bale = Bale();
    std::vector<Vec3> start;
    for (int i = 0; i < kCoins; ++i) start.push_back(bale->transform().GetChild(i)->position());
    // -1 marks a coin that has not left yet; the first frame in which its position differs at all
    // from the start sets its time, so a waiting coin must stay exactly still.
    std::vector<float> leftAt(kCoins, -1.f);
    for (int frame = 0; frame < 250; ++frame) {
        engine.Step(kDt);
        for (int i = 0; i < kCoins; ++i)
            if (leftAt[i] < 0.f && bale->transform().GetChild(i)->position() != start[i])
                leftAt[i] = Time::time() - spawnedAt;
    }
    for (int i = 0; i < kCoins; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(leftAt[i], 0.f);
        // Coin 0 leaves at 0.75 s and coin 11 at 0.75 + 11 * 0.07 = 1.52 s. A departure is only
        // seen after a whole step, hence the tolerance of one and a half frames.
        EXPECT_NEAR(leftAt[i], MoneySpawner::kFlightDelay + i * MoneySpawner::kCoinInterval, 1.5f * kDt);
        Vec3 end = bale->transform().GetChild(i)->position();
        Vec3 want = player->transform().position() + Vec3(0.f, 2.f, 0.f);
        EXPECT_NEAR(glm::length(end - want), 0.f, 1e-3f);
    }
    EXPECT_NEAR(leftAt[kCoins - 1] - leftAt[0], 0.77f, 1.5f * kDt);
}

TEST_F(MoneyTest, CoinsPayOnTouchAndLeaveLabels) {
    MakePlayer({-3.f, 0.f, 0.f});
    MakeSpawner(87.5f, 120);
    int all = 0;
    MoneySpawner::OnCollectedAllMoneys.Add([&] { ++all; });
    std::vector<Money::DTO> collected;
    Money::OnCollected.Add([&](const Money::DTO& dto) { collected.push_back(dto); });
    MapController::OnOpeningMap.Raise();
    // 0.7 s ends just before the 0.75 s wait does, so even the first coin is still in the bale.
    Run(0.7f);
    EXPECT_TRUE(collected.empty()) << "no coin pays before it reaches the character";
    Run(1.3f);

    ASSERT_EQ(collected.size(), 12u);
    EXPECT_EQ(Central::GetIncome(), 105);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(Bale()->transform().childCount(), 0) << "the coins are gone, the bale stays";

    std::map<std::string, int> labels;
    for (WorldText* label : FindObjectsOfType<WorldText>())
        if (label->sceneObject()->activeInHierarchy()) ++labels[label->text];
    // The same split of 105 as above, read from the labels: nine of $9 and three of $8.
    EXPECT_EQ(labels, (std::map<std::string, int>{{"$8", 3}, {"$9", 9}}));
    for (WorldText* label : FindObjectsOfType<WorldText>()) {
        if (!label->sceneObject()->activeInHierarchy()) continue;
        EXPECT_GT(label->transform().position().y, collected.front().moneyPos.y) << "the labels rise";
    }

    // A thirteenth coin does not end the bale again.
    Money::OnCollected.Raise(Money::DTO{Vec3(0.f), 1});
    EXPECT_EQ(all, 1);
}

TEST_F(MoneyTest, LabelsGoBackToThePoolOpaqueAndAreReused) {
    Money::OnCollected.Raise(Money::DTO{Vec3(1.f, 0.5f, 2.f), 9});
    ASSERT_EQ(pool->transform().childCount(), 1);
    WorldText* label = pool->transform().GetChild(0)->sceneObject()->GetComponent<WorldText>();
    EXPECT_EQ(label->text, "$9");
    // The label starts 1 above the place where the coin was collected, 0.5 + 1.
    EXPECT_NEAR(label->transform().position().y, 1.5f, 1e-4f);
    engine.RunFrames(100, kDt);
    EXPECT_LT(label->color.a, 1.f);
    EXPECT_GT(label->transform().position().y, 1.5f);
    engine.RunFrames(105, kDt);
    EXPECT_FALSE(label->sceneObject()->activeSelf()) << "faded out and back in the pool";
    // The alpha is back at 1 although the label faded out, otherwise its next use would start
    // invisible.
    EXPECT_EQ(label->color.a, 1.f);
    EXPECT_NEAR(label->transform().position().y, MoneyTextPool::kRiseTo, 1e-3f);
    EXPECT_EQ(pool->idleCount(), 1u);

    Money::OnCollected.Raise(Money::DTO{Vec3(0.f), 0});
    EXPECT_EQ(pool->transform().childCount(), 1) << "the same label again";
    EXPECT_TRUE(label->sceneObject()->activeSelf());
    EXPECT_EQ(label->text, "$0");
}

TEST_F(MoneyTest, AFailSpawnsNothingAndKeepsTheCount) {
    for (float rate : {0.f, 24.9f}) {
        SCOPED_TRACE(rate);
        MakeSpawner(rate, 120);
        // A count other than 0 shows whether a failed level resets it.
        spawner->_collectedMoneyCount = 5;
        MapController::OnOpeningMap.Raise();
        Run(1.5f);
        EXPECT_EQ(Bale(), nullptr);
        EXPECT_EQ(spawner->_collectedMoneyCount, 5);
        Destroy(spawner->sceneObject());
        engine.RunFrames(1, kDt);
    }
    EXPECT_EQ(Central::GetIncome(), 0);
}

// Without a scored level the accuracy calculator reads a fail.
TEST_F(MoneyTest, AnUnscoredLevelReadsAsAFail) {
    SceneObject* o = Inactive("Money Spawner");
    auto* plain = o->AddComponent<MoneySpawner>();
    // The references are set while the object is inactive, so they are in place when the spawner
    // is switched on.
    plain->_moneyBaleTemplate.Reset(baleTemplate);
    plain->_accuracyCalculator.Reset(SceneObject::Create("Accuracy")->AddComponent<AccuracyCalculatorManager>());
    o->SetActive(true);
    LevelLoad(120);
    // The earning and the coin count are taken over even so; it is the failing rate that keeps the
    // bale away.
    EXPECT_EQ(plain->_moneyAmount, 120);
    EXPECT_EQ(plain->_moneyCount, 12);
    MapController::OnOpeningMap.Raise();
    EXPECT_EQ(plain->SpawnedBale(), nullptr);
}

}  // namespace
