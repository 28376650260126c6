#include <string>
#include <tuple>
#include <utility>

#include "game/boot/boot_layout.h"
#include "game/art/palette.h"
#include "game/builder_kit/boot_ui.h"
#include "game/boot/panel_fit.h"
#include "game/boot/title_logo.h"
#include "game/economy/base_button_controller.h"
#include "game/extras/coin_area.h"
#include "game/level/start_button_controller.h"
#include "game/level_builder/close_on_click.h"
#include "game/level_builder/level_layout.h"
#include "game/level_builder/level_parts.h"
#include "game/level_builder/reference_card.h"
#include "game/ui/ui_controller.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

namespace LevelBuild {

namespace {

namespace L = LevelLayout;


Image* Panel(const std::string& name, Transform* parent, Vec2 centre, Vec2 size, const Color& color) {
    return BootUi::Panel(name, parent, BootUi::kCentre, centre, size, color);
}

Text* Label(const std::string& name, Transform* parent, Vec2 centre, const std::string& text, int size) {
    return BootUi::Label(name, parent, BootUi::kCentre, centre, {600.f, 90.f}, text, size, Art::Palette::kInk);
}

// A small grey caption naming the figure under it.
Text* Caption(const std::string& name, Transform* parent, Vec2 centre, const std::string& text) {
    return BootUi::Label(name, parent, BootUi::kCentre, centre, {600.f, 50.f}, text, 34, Color(0.45f, 0.45f, 0.5f, 1.f));
}

// The level's coin display: the coin total, shown by the finish step while
// the income is credited. The loop's menus show the coins before that, so
// it starts hidden.
std::pair<SceneObject*, Text*> MoneyUI(Transform* panel) {
    // A row of the level-end panel rather than a second coin box beside the
    // loop's own: the coins counting up, under their caption.
    Image* back = BootUi::Panel("Money UI", panel, BootUi::kBottomCentre, {0.f, 40.f}, {600.f, 110.f},
                                Color(0.3f, 0.3f, 0.36f, 1.f));
    back->SetRaycastTarget(false);
    Caption("Coins Caption", &back->transform(), {0.f, 30.f}, "Coins")->SetColor(Color(1.f, 0.85f, 0.3f, 1.f));
    Text* amount = BootUi::Label("Money Text", &back->transform(), BootUi::kCentre, {0.f, -18.f}, {600.f, 70.f}, "0", 52,
                                 Color::White());
    back->sceneObject()->AddComponent<CoinArea>()->coinText.Reset(amount);
    back->sceneObject()->SetActive(false);
    return {back->sceneObject(), amount};
}

// The level-start screen: its start button, under the "Tap Start to play"
// prompt, starts the run, and the screen closes once it is pressed, so a run
// is started (and reported) once.
SceneObject* StartScreen(Transform* canvas) {
    SceneObject* screen = BootUi::Stretch("Level Start Screen", canvas);
    // The game's name on the wall, under the top bar.
    BootBuild::TitleLogo(&screen->transform(), BootUi::kTopCentre, {0.f, -230.f}, Color(0.25f, 0.24f, 0.3f, 1.f), 0.8f);
    Text* prompt = BootUi::Label("Tap To Play", &screen->transform(), BootUi::kBottomCentre,
                                 {0.f, BootLayout::kTapToPlayFromBottom}, {800.f, 120.f}, "Tap Start to play", 60,
                                 Color(0.25f, 0.24f, 0.3f, 1.f));
    prompt->SetFont(BootUi::kDisplayFont);
    prompt->SetRaycastTarget(false);
    Button* start = BootUi::TextButton("Start Button", &screen->transform(), BootUi::kBottomCentre,
                                       {0.f, BootLayout::kStartButtonFromBottom - BootLayout::kStartButtonSize.y / 2.f},
                                       BootLayout::kStartButtonSize, "Start", Color(0.2f, 0.7f, 0.35f, 1.f));
    start->sceneObject()->AddComponent<StartButtonController>();
    start->sceneObject()->AddComponent<CloseOnClick>()->_target.Reset(screen);
    // The shop, under the start button.
    Button* shop = BootUi::TextButton("Shop Button", &screen->transform(), BootUi::kBottomCentre,
                                      {0.f, BootLayout::kShopButtonFromBottom}, BootLayout::kShopButtonSize, "Shop",
                                      Color(0.95f, 0.6f, 0.1f, 1.f));
    shop->sceneObject()->AddComponent<BaseButtonController>();
    return screen;
}

// The level-end panel: budget, accuracy and income, each under its caption,
// filled in by the finish step, and the coins they bring.
void LevelEndUI(Transform* canvas, LevelScreens& screens) {
    screens.levelEndUI = SceneObject::Create("Level End UI", canvas);
    screens.panel = Panel("Panel", &screens.levelEndUI->transform(), {0.f, 100.f}, {700.f, 720.f}, Color(0.98f, 0.96f, 0.92f, 1.f));
    screens.panel->SetRaycastTarget(false);
    FitToScreen(screens.panel->sceneObject(), true);
    // A soft drop shadow lifts the panel off a white wall.
    auto* shadow = screens.panel->sceneObject()->AddComponent<Shadow>();
    shadow->SetEffectColor(Color(0.15f, 0.12f, 0.2f, 0.25f));
    shadow->SetEffectDistance({10.f, -14.f});
    Transform* panel = &screens.panel->transform();
    Caption("Budget Caption", panel, {0.f, 295.f}, "Level budget");
    screens.budgetText = Label("Budget Text", panel, {0.f, 235.f}, "$0", 56);
    Caption("Accuracy Caption", panel, {0.f, 150.f}, "Accuracy");
    screens.accuracyText = Label("Accuracy Text", panel, {0.f, 80.f}, "0%", 72);
    screens.netIncomeText = Label("Net Income Text", panel, {0.f, -70.f}, "$0", 56);
    // Under the figure, so it shows with it once the reward is counted.
    Caption("Reward Caption", &screens.netIncomeText->transform(), {0.f, 60.f}, "Reward");
    std::tie(screens.moneyUI, screens.moneyText) = MoneyUI(panel);
    screens.levelEndUI->SetActive(false);
}

}  // namespace

LevelScreens Screens(RigParts& parts, Sprite* reference) {
    const float wallAspect = parts.setup.wallSize.y / parts.setup.wallSize.x;
    Transform* canvas = &parts.canvas->transform();
    LevelScreens screens;

    screens.marker = Panel("Marker", canvas, {0.f, 0.f}, {80.f, 80.f}, Color(1.f, 0.35f, 0.2f, 1.f));
    screens.marker->SetRaycastTarget(false);
    screens.marker->sceneObject()->SetActive(false);

    // The reference picture, in the menu beside the done button, where it
    // hides nothing of the wall (all of which is judged); it shows from the
    // level-start screen on.
    Transform* menuArea = parts.toolMenu->parent();
    screens.levelImage = BootUi::Panel("Level Image", menuArea, BootUi::kCentre, L::kLevelImageCentre,
                                       {L::kLevelImageWidth, L::kLevelImageWidth * wallAspect}, Color::White());
    screens.levelImage->SetRaycastTarget(false);
    screens.levelImage->SetSprite(reference);

    LevelEndUI(canvas, screens);
    // Framed, and a tap shows it large over everything else of the level.
    MakeReferenceCard(screens.levelImage, canvas);

    // The tool menu stays hidden under the start screen until gameplay
    // starts; the shop and the store screens join when the level has them.
    auto* ui = SceneObject::Create("UI Controller", &parts.root->transform())->AddComponent<UIController>();
    ui->_levelStartUI.Reset(StartScreen(canvas));
    ui->_levelUI.Reset(parts.toolMenu->sceneObject());
    return screens;
}

}  // namespace LevelBuild
