/*
 * Checks the buying of starting upgrades. An area keeps its level and cost factor in the settings
 * store under its name, asks the base cost times the factor, and enables its button when the coins
 * cover that price. The fixture wires the coin events itself: a spend becomes pending coins, the
 * coin display commits them, and the change makes the areas check their buttons again. Stored
 * levels, factors and the starting coins must be set before AddPanel, because activation reads
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../extras/extras_test_fixture.h"
#include "game/core/central.h"
#include "game/core/danfel_event_handler.h"
#include "game/core/game_prefs.h"
#include "game/extras/coin_area.h"
#include "game/unplaced/start_upgrades.h"
#include "game/unplaced/starting_upgrade_area.h"
#include "platform/haptics/haptics.h"
#include "platform/scene/find.h"
#include "platform/ui/text.h"

namespace {

using DanfelHub::StartUpgrades;
using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;

class StartUpgradesTest : public ExtrasTest {
protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        // The coin road of the loop: a spend becomes pending coins and a
        // realtime change asks the coin display to commit them.
        DanfelEventHandler::OnCollectCoin.Add([](int coins, bool realtime) {
            GamePrefs::SetCollectedCoin(GamePrefs::CollectedCoin() + coins);
            if (realtime) DanfelEventHandler::OnUpdateCoinText.Raise();
        });
        SceneObject::Create("Coins")->AddComponent<CoinArea>();
        // Records the name with the level reached, so the first purchase of Speed appears as
        // "Speed 2".
        StartUpgrades::OnUpgradePurchased.Add(
            [this](const StartingUpgradeArea::DTO& dto) { purchases.push_back(dto.upgradeName + " " + std::to_string(dto.upgradeNo)); });
    }

    // A panel with one upgrade button per (name, cost, multiplier).
    // An area named `hidden` is switched off in the scene.
    void AddPanel(const std::vector<UpgradeArea>& areas, const std::string& hidden = "") {
        SceneObject* panel = Inactive("StartUpgrades");
        panel->AddComponent<StartUpgrades>();
        for (const auto& a : areas) {
            SceneObject* o = SceneObject::Create(a.upgradeName, &panel->transform());
            // The fixture does not assign myUpgradeButton, which the tests use later, so the
            // Button is already on the object when the area is added.
            o->AddComponent<Button>();
            auto* area = o->AddComponent<StartingUpgradeArea>();
            area->upgradeArea = a;
            area->upgradeNameText = SceneObject::Create("Name", &o->transform())->AddComponent<Text>();
            area->costText = SceneObject::Create("Cost", &o->transform())->AddComponent<Text>();
            area->currentUpgradeNoText = SceneObject::Create("Level", &o->transform())->AddComponent<Text>();
            area->notEnoughMoneyImage = SceneObject::Create("NotEnough", &o->transform());
            // Hidden areas are listed too, so after one call upgrades[i] matches areas[i].
            upgrades.push_back(area);
            // Switched off before the panel is activated, so the area does not start and does not
            // register.
            if (a.upgradeName == hidden) o->SetActive(false);
        }
        panel->SetActive(true);
    }

    static float Factor(const std::string& name) {
        return SettingsStore::Instance().GetFloat(std::string(StartingUpgradeArea::kUpgradeCostKey) + name);
    }

    std::vector<StartingUpgradeArea*> upgrades;
    std::vector<std::string> purchases;
};

// The keys are written out in full, so a change to the stored names, which would lose saved
// levels, shows up here.
TEST_F(StartUpgradesTest, FirstStartStoresLevelOneAndFactorOne) {
    AddPanel({UpgradeArea{"Speed", nullptr, 100, 1.5f}});
    auto& store = SettingsStore::Instance();
    EXPECT_EQ(store.GetInt("_UPGRADE_NO_Speed"), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("_UPGRADE_COST_Speed"), 1.f);
    EXPECT_EQ(upgrades[0]->upgradeNameText->text(), "Speed");
    EXPECT_EQ(upgrades[0]->costText->text(), "100");
    EXPECT_EQ(upgrades[0]->currentUpgradeNoText->text(), "1");
}

// The factor grows unrounded and only the price is rounded: 337.5 is shown as 338, and the next
// price is 100 * 5.0625 = 506.25, shown as 506. Growing from the rounded 338 would give 507.
TEST_F(StartUpgradesTest, PricesGrowByTheMultiplierAndRoundHalvesToEven) {
    GamePrefs::SetGameCoin(10000);
    AddPanel({UpgradeArea{"Speed", nullptr, 100, 1.5f}});
    StartingUpgradeArea* speed = upgrades[0];
    Button* button = speed->myUpgradeButton.get();
    const std::vector<std::string> shown{"100", "150", "225", "338", "506"};
    int spent = 0;
    // Stops one short of the end: four prices are paid and the fifth is only shown. Together they
    // cost 100 + 150 + 225 + 338 = 813.
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(speed->costText->text(), shown[i]);
        spent += std::stoi(shown[i]);
        Click(button);
        // The committed balance has already changed when the click returns, because the coin
        // display commits the spend inside the event.
        EXPECT_EQ(GamePrefs::GameCoin(), 10000 - spent) << "the rounded price is spent";
        EXPECT_EQ(speed->GetUpgradeLevel(), static_cast<int>(i) + 2);
        // Three purchases in, the stored factor is 1.5^3; its price "338" is the next step's check.
        if (i == 2) { EXPECT_NEAR(Factor("Speed"), 3.375f, 1e-5f); }
    }
    EXPECT_EQ(speed->costText->text(), shown.back());
    EXPECT_NEAR(Factor("Speed"), 5.0625f, 1e-5f);
    EXPECT_EQ(purchases, (std::vector<std::string>{"Speed 2", "Speed 3", "Speed 4", "Speed 5"}));
    EXPECT_EQ(Haptics::PlayedNames().size(), 4u);
}

// The button shows buyable exactly when the spend of the shown price would
// go through: committed plus pending coins against the rounded price.
TEST_F(StartUpgradesTest, TheButtonAgreesWithTheSpend) {
    // The sum of both amounts decides: 20 committed with -15 pending leaves 5, too little for 10,
    // while 5 and 5 reach it exactly.
    struct Case {
        const char* name;
        int committed, pending;
        bool affordable;
    };
    // Factor 1.05 of 10: 10.5, shown and spent as 10 (halves to even).
    const Case cases[] = {
        {"exactly the shown price", 10, 0, true},
        {"one short", 9, 0, false},
        {"an earlier spend still pending", 20, -15, false},
        {"a credit still pending", 5, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the seeding below; it removes the level, factor and coins left by the
        // case before.
        SettingsStore::Instance().DeleteAll();
        SettingsStore::Instance().SetFloat("_UPGRADE_COST_Paint", 1.05f);
        GamePrefs::SetGameCoin(c.committed);
        GamePrefs::SetCollectedCoin(c.pending);
        // Emptied so that upgrades[0] and the purchase count belong to this case.
        upgrades.clear();
        purchases.clear();
        AddPanel({UpgradeArea{"Paint", nullptr, 10, 2.f}});
        StartingUpgradeArea* paint = upgrades[0];
        EXPECT_EQ(paint->costText->text(), "10");
        EXPECT_EQ(paint->myUpgradeButton->interactable(), c.affordable);
        EXPECT_EQ(paint->notEnoughMoneyImage->activeSelf(), !c.affordable);
        // What the button showed is what a press does.
        paint->OnClickMe();
        EXPECT_EQ(purchases.size(), c.affordable ? 1u : 0u);
        // The balance drops by the shown price exactly when it bought, and never below zero.
        EXPECT_EQ(GamePrefs::GameCoin() + GamePrefs::CollectedCoin(), c.committed + c.pending - (c.affordable ? 10 : 0));
        EXPECT_GE(GamePrefs::GameCoin() + GamePrefs::CollectedCoin(), 0);
    }
}

// A pending change that no coin display commits re-checks the button too.
TEST_F(StartUpgradesTest, APendingChangeReChecksTheButton) {
    FindByName("Coins")->SetActive(false);  // nothing commits
    AddPanel({UpgradeArea{"Speed", nullptr, 10, 2.f}});
    Button* button = upgrades[0]->myUpgradeButton.get();
    EXPECT_FALSE(button->interactable());
    // Nothing is committed, but 0 + 15 pending covers the price of 10, so the button turns on.
    DanfelHub::Central::SetIncome(15, true);
    EXPECT_EQ(GamePrefs::GameCoin(), 0) << "still pending";
    EXPECT_TRUE(button->interactable());
    DanfelHub::Central::SpendIncome(10);
    EXPECT_FALSE(button->interactable()) << "5 left, 20 asked";
}

// A level already in the store is kept at start: Reach stays at 4 while Speed, with nothing
// stored, begins at 1.
TEST_F(StartUpgradesTest, LevelsAreFoundByName) {
    SettingsStore::Instance().SetInt("_UPGRADE_NO_Reach", 4);
    AddPanel({UpgradeArea{"Speed", nullptr, 100, 1.5f}, UpgradeArea{"Reach", nullptr, 50, 2.f},
              UpgradeArea{"Hidden", nullptr, 10, 2.f}},
             "Hidden");
    EXPECT_EQ(StartUpgrades::_upgrades.size(), 2u) << "only active areas register";
    // 0 means not registered, for a hidden area as for an unknown name; it cannot be mistaken for
    // a real level, since those begin at 1.
    EXPECT_EQ(StartUpgrades::GetUpgradeLevel("Hidden"), 0);
    EXPECT_EQ(StartUpgrades::GetUpgradeLevel("Speed"), 1);
    EXPECT_EQ(StartUpgrades::GetUpgradeLevel("Reach"), 4);
    EXPECT_EQ(StartUpgrades::GetUpgradeLevel("Nothing"), 0);
    EXPECT_EQ(upgrades[1]->currentUpgradeNoText->text(), "4");
}

// One purchase has to update the other area as well: the 70 coins left no longer cover Speed at
// 100.
TEST_F(StartUpgradesTest, ACoinChangeReChecksEveryButton) {
    GamePrefs::SetGameCoin(120);
    AddPanel({UpgradeArea{"Speed", nullptr, 100, 1.5f}, UpgradeArea{"Reach", nullptr, 50, 2.f}});
    EXPECT_TRUE(upgrades[0]->myUpgradeButton->interactable());
    EXPECT_TRUE(upgrades[1]->myUpgradeButton->interactable());

    Click(upgrades[1]->myUpgradeButton.get());  // 50 spent, 70 left; Reach now costs 100
    EXPECT_EQ(GamePrefs::GameCoin(), 70);
    EXPECT_FALSE(upgrades[0]->myUpgradeButton->interactable());
    // Reach must take its new price before the check, as 70 coins would still cover the old price
    // of 50.
    EXPECT_FALSE(upgrades[1]->myUpgradeButton->interactable()) << "checked against the new price";
    EXPECT_TRUE(upgrades[1]->notEnoughMoneyImage->activeSelf());
}

TEST_F(StartUpgradesTest, NoPurchaseWithoutCoinsOrWithAStaleLabel) {
    GamePrefs::SetGameCoin(99);
    AddPanel({UpgradeArea{"Speed", nullptr, 100, 1.5f}});
    StartingUpgradeArea* speed = upgrades[0];
    speed->OnClickMe();  // the button is off, but a direct call must not buy either
    EXPECT_EQ(speed->GetUpgradeLevel(), 1);
    EXPECT_EQ(GamePrefs::GameCoin(), 99);

    // Now the coins are ample, so only the label that no longer matches the upgrade's name can
    // stop the purchase.
    GamePrefs::SetGameCoin(500);
    speed->upgradeNameText->SetText("Something else");
    speed->OnClickMe();
    EXPECT_EQ(speed->GetUpgradeLevel(), 1);
    EXPECT_TRUE(purchases.empty());
    // Haptics belong to a completed purchase, so the two refused calls play none.
    EXPECT_TRUE(Haptics::PlayedNames().empty());
}

}  // namespace
