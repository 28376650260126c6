#include <string>
#include <tuple>
#include <utility>

#include "game/boot/boot_layout.h"
#include "game/boot/boot_ui.h"
#include "game/extras/coin_area.h"
#include "game/level/start_button_controller.h"
#include "game/levels/close_on_click.h"
#include "game/levels/level_layout.h"
#include "game/levels/level_parts.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace LevelBuild {

namespace {

namespace L = LevelLayout;

const Color kInk{0.15f, 0.15f, 0.15f, 1.f};

Image* Panel(const std::string& name, Transform* parent, Vec2 centre, Vec2 size, const Color& color) {
    return BootUi::Panel(name, parent, BootUi::kCentre, centre, size, color);
}

Text* Label(const std::string& name, Transform* parent, Vec2 centre, const std::string& text, int size) {
    return BootUi::Label(name, parent, BootUi::kCentre, centre, {600.f, 90.f}, text, size, kInk);
}

// The level's coin display: the coin total, shown by the finish step while
// the income is credited. The loop's menus show the coins before that, so
// it starts hidden.
std::pair<SceneObject*, Text*> MoneyUI(Transform* canvas) {
    Image* back = BootUi::Panel("Money UI", canvas, BootUi::kTopRight, L::kMoneyUiFromCorner, L::kMoneyUiSize,
                                Color(0.f, 0.f, 0.f, 0.35f));
    back->SetRaycastTarget(false);
    Text* amount = BootUi::Label("Money Text", &back->transform(), BootUi::kCentre, {0.f, 0.f}, L::kMoneyUiSize, "0", 56,
                                 Color::White());
    back->sceneObject()->AddComponent<CoinArea>()->coinText.Reset(amount);
    back->sceneObject()->SetActive(false);
    return {back->sceneObject(), amount};
}

// The level-start screen: its start button, under the loop's "Tap Start to
// play" prompt where the loop's layout puts it, starts the run, and the screen
// closes once it is pressed, so a run is started (and reported) once.
void StartScreen(Transform* canvas) {
    SceneObject* screen = BootUi::Stretch("Level Start Screen", canvas);
    Button* start = BootUi::TextButton("Start Button", &screen->transform(), BootUi::kBottomCentre,
                                       {0.f, BootLayout::kStartButtonFromBottom - BootLayout::kStartButtonSize.y / 2.f},
                                       BootLayout::kStartButtonSize, "Start", Color(0.2f, 0.7f, 0.35f, 1.f));
    start->sceneObject()->AddComponent<StartButtonController>();
    start->sceneObject()->AddComponent<CloseOnClick>()->_target.Reset(screen);
}

// The level-end panel: budget, accuracy and income, filled in by the finish step.
void LevelEndUI(Transform* canvas, LevelScreens& screens) {
    screens.levelEndUI = SceneObject::Create("Level End UI", canvas);
    screens.panel = Panel("Panel", &screens.levelEndUI->transform(), {0.f, 100.f}, {700.f, 500.f}, Color(1.f, 1.f, 1.f, 0.9f));
    screens.panel->SetRaycastTarget(false);
    Transform* panel = &screens.panel->transform();
    screens.budgetText = Label("Budget Text", panel, {0.f, 150.f}, "$0", 60);
    screens.accuracyText = Label("Accuracy Text", panel, {0.f, 0.f}, "0%", 72);
    screens.netIncomeText = Label("Net Income Text", panel, {0.f, -150.f}, "$0", 60);
    screens.levelEndUI->SetActive(false);
}

}  // namespace

LevelScreens Screens(WorkbenchParts& parts, Sprite* reference) {
    const float wallAspect = parts.setup.wallSize.y / parts.setup.wallSize.x;
    Transform* canvas = &parts.canvas->transform();
    LevelScreens screens;

    // The screen cover between the map's marker flight and the wall.
    const Color cover(0.2f, 0.2f, 0.25f, 1.f);
    screens.coverLeft = Panel("Cover Left", canvas, {-270.f, 0.f}, {540.f, 1920.f}, cover);
    screens.coverRight = Panel("Cover Right", canvas, {270.f, 0.f}, {540.f, 1920.f}, cover);

    screens.marker = Panel("Marker", canvas, {0.f, 0.f}, {80.f, 80.f}, Color(1.f, 0.35f, 0.2f, 1.f));
    screens.marker->SetRaycastTarget(false);
    screens.marker->sceneObject()->SetActive(false);

    // The reference picture, on the right under the coin displays, where it
    // hides no part of the scored block; it shows from the level-start screen on.
    screens.levelImage = BootUi::Panel("Level Image", canvas, BootUi::kTopRight, L::kLevelImageFromCorner,
                                       {L::kLevelImageWidth, L::kLevelImageWidth * wallAspect}, Color::White());
    screens.levelImage->SetRaycastTarget(false);
    screens.levelImage->SetSprite(reference);

    std::tie(screens.moneyUI, screens.moneyText) = MoneyUI(canvas);
    LevelEndUI(canvas, screens);

    StartScreen(canvas);
    return screens;
}

}  // namespace LevelBuild
