/*
 * Drives Escape through a booted game and checks which panel it closes or opens. The first test
 * runs a table of cases on one running game: each opens its panel, confirms it shows, presses
 * Escape and confirms the level start screen is back. The second wins a level and lets Escape
 * leave the win panel.
 */
#include <functional>

#include "boot_test_fixture.h"
#include "game/economy/shop_manager.h"
#include "game/economy/store_ui_controller.h"
#include "game/level_builder/autoplay_bot.h"
#include "platform/ui/button.h"

namespace {

// The search includes inactive objects, so a closed store is still found and the active check
// gives the answer.
bool StoreShows() {
    auto* store = FindObjectOfType<StoreUIController>(true);
    return store && store->sceneObject()->activeInHierarchy();
}
// Asks the panel the manager holds, since the manager's own object says nothing about whether the
// shop is open.
bool ShopShows() {
    auto* shop = FindObjectOfType<ShopManager>(true);
    return shop && shop->_shop && shop->_shop->activeInHierarchy();
}

// A failed ASSERT here leaves only this helper; the calling test runs on.
void Click(const std::string& buttonName) {
    SceneObject* o = FindByName(buttonName);
    ASSERT_NE(o, nullptr) << buttonName;
    auto* b = o->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << buttonName;
    b->PointerPressed();
    b->PointerReleased(true);
}

// Escape on the level-start screen: what is open closes, as its own back
// button would close it; with nothing open the settings panel opens.
TEST_F(BootTest, EscapeClosesWhatIsOpenElseOpensTheSettings) {
    StartGame();
    AutoplayBot bot({[](const InputEvent& e) { InputSystem::Current().Scripted().Queue(e); },
                     [this] {
                         engine->Step(kStep);
                         return true;
                     }},
                    kStep);
    ASSERT_TRUE(bot.WaitForStartButton(30.f));
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<bool()> shows;
        bool openedByEscape;
    };
    const Case cases[] = {
        {"nothing open: the settings panel opens, and Escape closes it", [] {}, [] { return Shown("Settings Panel"); }, true},
        {"the store", [] { Click("Store Button"); }, StoreShows, false},
        {"the shop", [] { FindObjectOfType<ShopManager>(true)->OpenShop(); }, ShopShows, false},
    };
    // Cases share one game, so each must end with everything closed or the next starts wrong.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        Run(0.5f);
        if (c.openedByEscape) {
            EXPECT_FALSE(c.shows());
            Key(::Key::Escape);
        }
        EXPECT_TRUE(c.shows());
        Key(::Key::Escape);
        Run(0.6f);
        EXPECT_FALSE(c.shows());
        EXPECT_FALSE(Shown("Settings Panel")) << "closing one thing opens nothing else";
        EXPECT_TRUE(Shown("Level Start Screen"));
    }
}

// The win panel over the map goes on with its next button.
TEST_F(BootTest, EscapeOnTheWinPanelGoesOnAsItsNextButton) {
    StartGame();
    Run(2.f);
    Tap({540.f, 1500.f});  // the level's start button
    Key(::Key::W);        // the development key wins the level
    // The panel appears only after a delay, so Escape must come later.
    Run(4.f);
    ASSERT_TRUE(Shown("Win Panel"));
    Key(::Key::Escape);
    Run(2.f);
    EXPECT_FALSE(Shown("Win Panel"));
    EXPECT_FALSE(Shown("Settings Panel"));
}

}  // namespace
