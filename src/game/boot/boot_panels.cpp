#include <string>

#include "game/boot/boot_layout.h"
#include "game/art/palette.h"
#include "game/boot/boot_parts.h"
#include "game/builder_kit/boot_ui.h"
#include "game/boot/panel_fit.h"
#include "game/core/end_game_ui.h"
#include "game/extras/fail_panel_controller.h"
#include "game/extras/fail_replay_pass.h"
#include "game/extras/level_complete_show.h"
#include "game/extras/level_no_writer.h"
#include "game/extras/panel_texts.h"
#include "game/extras/win_panel_control.h"
#include "game/extras/win_panel_map_pass.h"
#include "game/extras/sound_on_show.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

namespace BootBuild {

namespace L = BootLayout;
using namespace BootUi;

namespace {


Image* CentredPanel(const std::string& name, Transform* screen) {
    Image* panel = Panel(name, screen, kCentre, {0.f, 0.f}, L::kPanelSize, Art::Palette::kPanel);
    FitToScreen(panel->sceneObject(), true);
    auto* shadow = panel->sceneObject()->AddComponent<Shadow>();
    shadow->SetEffectColor(Color(0.15f, 0.12f, 0.2f, 0.25f));
    shadow->SetEffectDistance({10.f, -14.f});
    // What the panel says goes to the log as it shows.
    panel->sceneObject()->AddComponent<PanelTexts>();
    // Shown by the end-game screen after its delay.
    panel->sceneObject()->SetActive(false);
    return panel;
}

Button* BottomButton(const std::string& name, Transform* panel, const std::string& caption, const Color& color,
                     bool active) {
    // The layout value is the height of the button's centre, but a bottom anchor is also the
    // pivot, so the position wanted is the bottom edge. Half the height comes off: a centre at 150
    // with a height of 100 gives 100.
    Button* button = TextButton(name, panel, kBottomCentre, {0.f, L::kPanelButtonFromBottom - L::kPanelButtonSize.y / 2.f},
                                L::kPanelButtonSize, caption, color);
    button->sceneObject()->SetActive(active);
    return button;
}

// Seven level boxes, the middle one (the level just won) large; each fades
// toward the ends of the row. Next slides the row one box to the left.
void LevelCompleteRow(Transform* panel) {
    SceneObject* row = Element("Level Complete Show", panel, kCentre, {0.f, L::kLevelRowFromCentre},
                               {L::kLevelBoxPitch * LevelCompleteShow::kBoxCount, 160.f});
    auto* show = row->AddComponent<LevelCompleteShow>();
    const float alphas[LevelCompleteShow::kBoxCount] = {0.f, 0.3f, 0.55f, 1.f, 0.85f, 0.55f, 0.3f};
    for (int i = 0; i < LevelCompleteShow::kBoxCount; ++i) {
        const bool current = i == 3;
        // One colour for every box: the slide hands each box its left
        // neighbour's scale and fades, never its colour, so the level moved
        // into the middle must already wear the middle's.
        Image* box = Panel("Level Box " + std::to_string(i), &row->transform(), kCentre,
                           {(i - 3) * L::kLevelBoxPitch, 0.f}, L::kLevelBoxSize, Art::Palette::kGreen);
        box->SetAlpha(alphas[i]);
        box->SetRaycastTarget(false);
        if (current) box->transform().SetLocalScale(Vec3(1.25f));
        Text* label = Caption("Level Box Text " + std::to_string(i), &box->transform(), current ? "OK" : "", 44,
                              current ? Color(1.f, 1.f, 1.f, 1.f) : Color(0.1f, 0.3f, 0.15f, 1.f));
        label->SetAlpha(alphas[i]);
        show->textsList.emplace_back(label);
    }
}

SceneObject* WinPanel(Transform* screen) {
    Image* panel = CentredPanel("Win Panel", screen);
    Transform* t = &panel->transform();
    Label("Win Title", t, kTopCentre, {0.f, -60.f}, {800.f, 120.f}, "Level Complete!", 76, Art::Palette::kGreen)->SetFont(kDisplayFont);
    // The level just won, under the title.
    Text* won = Label("Won Level Text", t, kTopCentre, {0.f, -190.f}, {600.f, 80.f}, "Level 1", 52, Art::Palette::kInk);
    won->SetFont(kDisplayFont);
    won->sceneObject()->AddComponent<LevelNoWriter>()->negativeOne = true;
    LevelCompleteRow(t);
    Button* next = BottomButton("Next Button", t, "Next", Art::Palette::kGreen, false);
    // What a rewarded pass pays is not settled; the button stays hidden.
    Button* rewarded = BottomButton("Rewarded Next Button", t, "Next x2", Color(0.95f, 0.6f, 0.1f, 1.f), false);
    panel->sceneObject()->AddComponent<WinPanelControl>();
    panel->sceneObject()->AddComponent<DanfelHub::SoundOnShow>()->SetCue(DanfelHub::SoundCue::PanelWin);
    auto* pass = panel->sceneObject()->AddComponent<WinPanelMapPass>();
    pass->nextButton.Reset(next);
    pass->rwNextButton.Reset(rewarded);
    return panel->sceneObject();
}

SceneObject* FailPanel(Transform* screen) {
    Image* panel = CentredPanel("Fail Panel", screen);
    Transform* t = &panel->transform();
    Label("Fail Title", t, kTopCentre, {0.f, -60.f}, {800.f, 120.f}, "Level Failed", 80, Art::Palette::kRed)->SetFont(kDisplayFont);
    Label("Fail Hint", t, kCentre, {0.f, L::kLevelRowFromCentre}, {760.f, 200.f}, "Mask the edges before you paint!", 48, Art::Palette::kInk);
    Button* restart = BottomButton("Restart Button", t, "Try Again", Art::Palette::kRed, false);
    panel->sceneObject()->AddComponent<FailPanelController>();
    panel->sceneObject()->AddComponent<DanfelHub::SoundOnShow>()->SetCue(DanfelHub::SoundCue::PanelFail);
    panel->sceneObject()->AddComponent<FailReplayPass>()->restartButton.Reset(restart);
    return panel->sceneObject();
}

}  // namespace

DF::Loader::EndGameUI* EndGameScreen(Transform* canvas) {
    SceneObject* menu = Stretch("End Game UI", canvas);
    menu->SetActive(false);
    // The dim layer keeps taps off the map while a panel is up; square to
    // the screen's corners (an image without a picture is drawn rounded).
    Image* dim = menu->AddComponent<Image>();
    dim->SetSprite(SolidSprite("Cover Fill", Color(1.f, 1.f, 1.f, 1.f)));
    dim->SetColor(Color(0.f, 0.f, 0.f, 0.45f));
    auto* screen = menu->AddComponent<DF::Loader::EndGameUI>();
    CoinArea(&menu->transform());
    screen->WinPanel.Reset(WinPanel(&menu->transform()));
    screen->FailPanel.Reset(FailPanel(&menu->transform()));
    return screen;
}

}  // namespace BootBuild
