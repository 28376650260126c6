/*
 * Plays through shop visits and checks the looks, buttons, coins and stored levels that result.
 * MakeShop takes one stored level per stuff; a visit is then opened, a stuff is tapped to preview
 * its next look, and the upgrade button pays for it. The manager is in one of two states, browsing
 * with a button on every stuff that can still grow, or previewing a single stuff. An upgrade, a
 * second tap and closing the shop all have to lead back out of the preview.
 */
#include <gtest/gtest.h>

#include "game/core/central.h"
#include "game/economy/base_button_controller.h"
#include "game/economy/shop_test_scene.h"

using DanfelHub::Central;
using DF::Core::GamePrefs;

namespace {

TEST_F(ShopTest, AStuffShowsTheLookOfItsStoredLevel) {
    // The stored -1 is read as level 0 and the stored 7 as level 3, while 0 to 3 pass unchanged.
    MakeShop({-1, 0, 1, 2, 3, 7});
    struct Case {
        int stuff, level;
    };
    for (auto c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 3}}) {
        SCOPED_TRACE(c.stuff);
        ShopStuff* s = stuffs[c.stuff];
        EXPECT_EQ(s->Level(), c.level);
        EXPECT_EQ(s->CurrentStuff(), Look(s, c.level));
        // Just one of the four looks may be on, so a look left over from another level fails too.
        for (int look = 0; look < 4; ++look) EXPECT_EQ(Look(s, look)->activeSelf(), look == c.level) << look;
        EXPECT_TRUE(NormalShown(s, c.level));
        EXPECT_FALSE(PreviewShown(s, c.level));
        // The anchor is the first look at whatever level, so the button's place does not move when
        // the stuff is upgraded.
        EXPECT_EQ(s->UpgradeButtonReferance(), &Look(s, 0)->transform());
    }
    EXPECT_TRUE(log.Contains("is not 0 to 3")) << "a stored level out of range is reported";
}

TEST_F(ShopTest, APreviewShowsTheNextLookAndEnds) {
    MakeShop({1});
    ShopStuff* s = stuffs[0];
    s->ShowPreview(true);
    // The current look's normal view is its first child; it has to give way so that the two looks
    // do not overlap.
    EXPECT_FALSE(Look(s, 1)->transform().GetChild(0)->sceneObject()->activeSelf()) << "the current look's normal view hides";
    EXPECT_TRUE(PreviewShown(s, 2));
    EXPECT_FALSE(NormalShown(s, 2));
    s->ShowPreview(false);
    EXPECT_TRUE(NormalShown(s, 1));
    EXPECT_FALSE(Look(s, 2)->activeSelf());
    // A preview is display only and must leave the level as it was.
    EXPECT_EQ(s->Level(), 1);
}

TEST_F(ShopTest, OpeningGivesAButtonToEachStuffBelowTheLastLevel) {
    int enters = 0;
    ShopManager::OnEnterShop.Add([&] { ++enters; });
    // The middle stuff is already at level 3, so two buttons are expected, for the first and third
    // stuff in that order.
    MakeShop({0, 3, 2});
    BaseButtonController* base = SceneObject::Create("Shop Button")->AddComponent<BaseButtonController>();
    // The visit is opened through the button on the map here, while the other tests call OpenShop
    // directly.
    base->SpawnPlayer();
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_EQ(enters, 1);
    ASSERT_EQ(Buttons().size(), 2u);
    EXPECT_EQ(Buttons()[0]->Stuff(), stuffs[0]);
    EXPECT_EQ(Buttons()[1]->Stuff(), stuffs[2]);
    EXPECT_EQ(ButtonOf(stuffs[1]), nullptr) << "a stuff at level 3 gets no button";
    EXPECT_FALSE(UpgradeShown());
}

TEST_F(ShopTest, TappingAButtonPreviewsAndShowsThePrice) {
    struct Case {
        int coins;
        bool interactable;
    };
    // 250 coins are exactly the price of leaving level 1, and 249 are one short. The preview and
    // the price show in both cases; what differs is whether the upgrade can be pressed.
    for (auto c : {Case{250, true}, Case{249, false}}) {
        SCOPED_TRACE(c.coins);
        GamePrefs::SetGameCoin(c.coins);
        // The shop is built in the first round and kept for the second, so that round also shows
        // that a reopened shop looks at the coins afresh.
        if (!manager) MakeShop({0, 1, 0});
        manager->OpenShop();
        ClickStuff(stuffs[1]);
        EXPECT_TRUE(ButtonOf(stuffs[1])->IsClick());
        EXPECT_TRUE(PreviewShown(stuffs[1], 2));
        ASSERT_EQ(Buttons().size(), 1u) << "only the previewed stuff's button stays";
        EXPECT_TRUE(UpgradeShown());
        EXPECT_EQ(PriceLabel(), "$ 250");
        EXPECT_EQ(manager->_upgradeButton->interactable(), c.interactable);
        // The tapped button turns grey to mark the preview, and must be white again once it ends.
        EXPECT_EQ(ButtonOf(stuffs[1])->sceneObject()->GetComponent<Image>()->color(), Color(0.5f, 0.5f, 0.5f, 1.f));

        ClickStuff(stuffs[1]);  // a second tap ends the preview
        EXPECT_FALSE(UpgradeShown());
        EXPECT_EQ(Buttons().size(), 3u);
        EXPECT_TRUE(NormalShown(stuffs[1], 1));
        EXPECT_FALSE(Look(stuffs[1], 2)->activeSelf());
        EXPECT_EQ(ButtonOf(stuffs[1])->sceneObject()->GetComponent<Image>()->color(), Color(1.f, 1.f, 1.f, 1.f));
        manager->CloseShop();
        // The frame clears away the buttons of this visit before the next one counts its own.
        engine.RunFrames(1, kDt);
    }
}

// The coins are spent at once, so the new level is stored at once too: a
// game killed before the shop set is unloaded keeps both.
TEST_F(ShopTest, AnUpgradeSpendsThePriceOfItsLevelAndStoresTheLevelAtOnce) {
    // Leaving level 1 costs 250, so 50 of the 300 coins must remain.
    GamePrefs::SetGameCoin(300);
    MakeShop({0, 1, 0});
    manager->OpenShop();
    ClickStuff(stuffs[1]);
    Click(manager->_upgradeButton.get());

    EXPECT_EQ(Central::GetIncome(), 50);
    EXPECT_EQ(stuffs[1]->Level(), 2);
    EXPECT_EQ(Stored("ShopStuff_Stuff1"), 2) << "written at the upgrade, not at destruction";
    EXPECT_TRUE(NormalShown(stuffs[1], 2));
    EXPECT_FALSE(Look(stuffs[1], 1)->activeSelf());
    EXPECT_FALSE(UpgradeShown()) << "the upgrade ends the preview";
    EXPECT_EQ(Buttons().size(), 3u);
    EXPECT_FALSE(ButtonOf(stuffs[1])->IsClick());
    // The character in the shop is told to react through the trigger of this name.
    EXPECT_TRUE(manager->_shopPlayer->GetTrigger("Looking"));
    ASSERT_NE(manager->CreatedParticle(), nullptr);
    const Vec3 burst = manager->CreatedParticle()->transform().position();
    const Vec3 anchor = stuffs[1]->UpgradeButtonReferance()->position();
    EXPECT_NEAR(burst.x, anchor.x, 1e-4f);
    // The burst takes x and z from the stuff's anchor but is placed on the ground, at height 0.
    EXPECT_NEAR(burst.y, 0.f, 1e-4f);
    EXPECT_NEAR(burst.z, anchor.z, 1e-4f);
}

TEST_F(ShopTest, TheLastUpgradeRemovesTheButtonAndShowsTheOthers) {
    // The coins match the price of the last step exactly, so spending down to 0 has to be allowed.
    GamePrefs::SetGameCoin(500);
    MakeShop({0, 2, 1});
    manager->OpenShop();
    ClickStuff(stuffs[1]);
    EXPECT_EQ(PriceLabel(), "$ 500");
    Click(manager->_upgradeButton.get());
    // The upgraded stuff reached level 3 and loses its button for good; the frame lets the removal
    // finish before the buttons are counted.
    engine.RunFrames(1, kDt);
    EXPECT_EQ(stuffs[1]->Level(), 3);
    EXPECT_EQ(Stored("ShopStuff_Stuff1"), 3);
    EXPECT_EQ(ButtonOf(stuffs[1]), nullptr);
    EXPECT_EQ(Buttons().size(), 2u);
    EXPECT_FALSE(UpgradeShown());
    EXPECT_EQ(Central::GetIncome(), 0);
}

TEST_F(ShopTest, ARefusedSpendUpgradesNothing) {
    GamePrefs::SetGameCoin(100);
    MakeShop({0});
    manager->OpenShop();
    ClickStuff(stuffs[0]);
    // The button was enabled when the stuff was tapped, before the pending spend below. The click
    // therefore gets through, and the refusal has to come from the spending itself.
    ASSERT_TRUE(manager->_upgradeButton->interactable());
    GamePrefs::SetCollectedCoin(-50);  // a spend not yet committed
    Click(manager->_upgradeButton.get());
    EXPECT_EQ(stuffs[0]->Level(), 0);
    // Neither the store nor the coins may change, or a refused purchase would leave one half of
    // the trade done.
    EXPECT_EQ(Stored("ShopStuff_Stuff0"), 0);
    EXPECT_EQ(GamePrefs::GameCoin(), 100);
}

TEST_F(ShopTest, ClosingTheShopEndsAPreview) {
    int exits = 0;
    ShopManager::OnExitShop.Add([&] { ++exits; });
    MakeShop({0, 1});
    manager->OpenShop();
    ClickStuff(stuffs[1]);
    // The preview must be running first, or its end would not be tested by closing the shop.
    ASSERT_TRUE(PreviewShown(stuffs[1], 2));
    Click(manager->_backButton.get());
    engine.RunFrames(1, kDt);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(content->childCount(), 0) << "the buttons are gone";
    EXPECT_TRUE(NormalShown(stuffs[1], 1));
    EXPECT_FALSE(Look(stuffs[1], 2)->activeSelf());
    EXPECT_FALSE(UpgradeShown());

    manager->OpenShop();
    // Both stuffs are below level 3, so both get a button. A preview carried over from the last
    // visit would leave just one.
    EXPECT_EQ(Buttons().size(), 2u) << "a new visit starts browsing";
    EXPECT_FALSE(ButtonOf(stuffs[1])->IsClick());
}

TEST_F(ShopTest, AStuffStoresItsLevelWhenDestroyed) {
    MakeShop({1});
    // The key is removed first, so the 1 read at the end can only have been written by the
    // destruction.
    SettingsStore::Instance().DeleteKey("ShopStuff_Stuff0");
    Destroy(stuffs[0]->sceneObject());
    engine.RunFrames(1, kDt);
    EXPECT_EQ(Stored("ShopStuff_Stuff0"), 1);
}

}  // namespace
