/*
 * Builds the loop's canvas and two of its menus, the main menu and the in-game overlay. Both menus
 * are made closed and filled from the same two pieces, a coin area and a level label, so each has
 * its own copy. The functions return what the caller needs for wiring the menus together.
 */
#include "game/art/hud_art.h"
#include "game/art/palette.h"
#include "game/boot/boot_layout.h"
#include "game/boot/boot_parts.h"
#include "game/builder_kit/boot_ui.h"
#include "game/core/in_game_ui.h"
#include "game/core/main_menu_ui.h"
#include "game/extras/coin_area.h"
#include "game/extras/level_no_writer.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace BootBuild {

namespace L = BootLayout;
using namespace BootUi;

namespace {


// A full-screen menu of the ring; closed until the ring opens it.
SceneObject* Menu(const std::string& name, Transform* canvas) {
    SceneObject* menu = Stretch(name, canvas);
    menu->SetActive(false);
    return menu;
}

}  // namespace

// Returns the transform rather than the canvas, ready to be the parent of the menus.
Transform* LoopCanvas(SceneObject* loop) {
    SceneObject* o = SceneObject::Create("Loop Canvas", &loop->transform());
    auto* canvas = o->AddComponent<Canvas>();
    // Above the level's own screens.
    canvas->SetSortingOrder(10);
    return &o->transform();
}

SceneObject* CoinArea(Transform* menu) {
    Image* back = Panel("Coin Area", menu, kTopRight, {-L::kMargin, -L::kMargin}, L::kCoinAreaSize, Art::Palette::kHudPill);
    // The icon's 12 + 86 and the amount's 200 + 20 units come to 318, which just fits the pill's
    // 320. Widening either one means widening kCoinAreaSize.
    Image* coin = Panel("Coin Icon", &back->transform(), {0.f, 0.5f}, {12.f, 0.f}, {86.f, 86.f}, Color::White());
    coin->SetSprite(Art::CoinIconSprite());
    coin->SetRaycastTarget(false);
    Text* amount = Label("Coin Text", &back->transform(), {1.f, 0.5f}, {-20.f, 0.f}, {200.f, 100.f}, "0", 56, Art::Palette::kHudText);
    amount->SetAlignment(TextAnchor::MiddleRight);
    // The leading :: picks the global component class; inside this namespace the plain name means
    // this function.
    back->sceneObject()->AddComponent<::CoinArea>()->coinText.Reset(amount);
    return back->sceneObject();
}

SceneObject* LevelLabel(Transform* menu) {
    // On a pill like the coins', so white letters read on a white wall too.
    Image* pill = Panel("Level Pill", menu, kTopCentre, {0.f, -L::kMargin}, L::kLevelPillSize, Art::Palette::kHudPill);
    pill->SetRaycastTarget(false);
    Text* label = Caption("Level Text", &pill->transform(), "Level 1", 60, Art::Palette::kHudText);
    label->SetFont(kDisplayFont);
    label->sceneObject()->AddComponent<LevelNoWriter>();
    // Gives back the text's object, not the pill around it.
    return label->sceneObject();
}

// Hands the settings button back through the reference, and gives the coin area to the menu as its
// _money.
DF::Loader::MainMenuUI* MainMenu(Transform* canvas, SceneObject*& settingsButton) {
    SceneObject* menu = Menu("Main Menu", canvas);
    auto* mainMenu = menu->AddComponent<DF::Loader::MainMenuUI>();
    mainMenu->_money.Reset(CoinArea(&menu->transform()));
    LevelLabel(&menu->transform());
    settingsButton = TextButton("Settings Button", &menu->transform(), kTopLeft, {L::kMargin, -L::kMargin},
                                L::kSettingsButtonSize, "=", Art::Palette::kHudPill)
                         ->sceneObject();
    StoreButton(&menu->transform());
    return mainMenu;
}

// Unlike the main menu, the overlay keeps no reference to its coin area.
DF::Loader::InGameUI* InGameOverlay(Transform* canvas) {
    SceneObject* menu = Menu("In Game UI", canvas);
    auto* overlay = menu->AddComponent<DF::Loader::InGameUI>();
    CoinArea(&menu->transform());
    LevelLabel(&menu->transform());
    return overlay;
}

}  // namespace BootBuild
