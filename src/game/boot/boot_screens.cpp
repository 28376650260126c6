#include "game/boot/boot_layout.h"
#include "game/art/palette.h"
#include "game/boot/boot_parts.h"
#include "game/builder_kit/boot_ui.h"
#include "game/boot/loading_line.h"
#include "game/boot/panel_fit.h"
#include "game/boot/title_logo.h"
#include "game/extras/loading_animation.h"
#include "game/extras/loading_bar.h"
#include "game/extras/sound_music_switch.h"
#include "game/extras/transition.h"
#include "game/extras/ui_settings.h"
#include "game/extras/ui_toggle.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen_transition_effect.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace BootBuild {

namespace L = BootLayout;
using namespace BootUi;

namespace {


}  // namespace

Sprite* SolidSprite(const std::string& name, const Color& color) {
    AssetLibrary& library = AssetLibrary::Current();
    if (auto* existing = library.Find<Sprite>(name)) return existing;
    auto* texture = library.Create<Texture>(name + " Texture", 8, 8, ToRgba8(color));
    return library.Create<Sprite>(name, texture, Vec4(0.f, 0.f, 8.f, 8.f));
}

SceneObject* SettingsPanel(Transform* canvas, SceneObject* settingsButton) {
    Image* panel = Panel("Settings Panel", canvas, kCentre, {0.f, 0.f}, L::kSettingsPanelSize, Color(0.97f, 0.95f, 0.9f, 1.f));
    FitToScreen(panel->sceneObject(), true);
    Transform* t = &panel->transform();
    Label("Settings Title", t, kTopCentre, {0.f, -50.f}, {600.f, 110.f}, "Settings", 72, Art::Palette::kInk)->SetFont(kDisplayFont);
    const Color on{0.2f, 0.7f, 0.35f, 1.f};
    Button* sound = TextButton("Sound Button", t, kCentre, {-245.f, 40.f}, {220.f, 200.f}, "Sound", Art::Palette::kWhite);
    Button* music = TextButton("Music Button", t, kCentre, {0.f, 40.f}, {220.f, 200.f}, "Music", Art::Palette::kWhite);
    Button* haptic = TextButton("Haptic Button", t, kCentre, {245.f, 40.f}, {220.f, 200.f}, "Haptics", Art::Palette::kWhite);
    Button* close = TextButton("Close Button", t, kBottomCentre, {0.f, 60.f}, {400.f, 130.f}, "Close", Art::Palette::kInk);

    // The pictures tell on from off: the button's image takes them.
    auto* settings = panel->sceneObject()->AddComponent<UISettings>();
    settings->soundButton.Reset(sound);
    settings->hapticButton.Reset(haptic);
    settings->soundOpenSprite.Reset(SolidSprite("Sound On", on));
    settings->soundCloseSprite.Reset(SolidSprite("Sound Off", Color(0.55f, 0.55f, 0.55f, 1.f)));
    settings->hapticOpenSprite.Reset(SolidSprite("Haptic On", on));
    settings->hapticCloseSprite.Reset(SolidSprite("Haptic Off", Color(0.55f, 0.55f, 0.55f, 1.f)));
    auto* musicSwitch = panel->sceneObject()->AddComponent<DanfelHub::SoundMusicSwitch>();
    musicSwitch->musicButton.Reset(music);
    musicSwitch->musicOpenSprite.Reset(settings->soundOpenSprite.get());
    musicSwitch->musicCloseSprite.Reset(settings->soundCloseSprite.get());
    panel->sceneObject()->SetActive(false);

    auto* toggle = settingsButton->AddComponent<UIToggle>();
    toggle->settingsPanel.Reset(panel->sceneObject());
    toggle->closeButton.Reset(close);
    return panel->sceneObject();
}

SceneObject* TransitionPanel(const std::string& name, Transform* parent, bool startCovered) {
    SceneObject* o = Stretch(name, parent);
    // The panel's own image is the fade layer.
    Image* fade = o->AddComponent<Image>();
    // Square to the screen's corners: an image without a picture is drawn rounded.
    fade->SetSprite(SolidSprite("Cover Fill", Art::Palette::kWhite));
    fade->SetColor(Art::Palette::kCurtain);
    fade->SetAlpha(startCovered ? 1.f : 0.f);
    // The fit scales a holder every frame; the logo inside keeps its own
    // scale for the zoom (fitted directly, the zoom was overwritten each frame).
    SceneObject* holder = Element(name + " Logo Fit", &o->transform(), kCentre, {0.f, 0.f}, {360.f, 360.f});
    FitToScreen(holder, false);
    Image* logo = Panel(name + " Logo", &holder->transform(), kCentre, {0.f, 0.f}, {360.f, 360.f}, Art::Palette::kWhite);
    logo->SetRaycastTarget(false);
    logo->SetEnabled(false);
    SceneObject* crack = Stretch(name + " Dissolve", &o->transform());
    auto* effect = crack->AddComponent<ScreenTransitionEffect>();
    effect->color = Art::Palette::kCurtain;
    crack->SetActive(false);
    auto* transition = o->AddComponent<Transition>();
    transition->logo.Reset(logo);
    transition->transitionEffect.Reset(effect);
    // The loading screen switches its own on; the ring's waits for a request.
    o->SetActive(startCovered);
    return o;
}

SceneObject* LoadingScreen(Transform* canvas) {
    SceneObject* screen = Stretch("Loading Screen", canvas);
    // First child: the transition that uncovers the game once the bar is full.
    TransitionPanel("Loading Transition", &screen->transform(), true);

    Image* back = Panel("Loading Bar Back", &screen->transform(), kCentre, {0.f, L::kLoadingBarFromCentre},
                        L::kLoadingBarSize, Color(1.f, 1.f, 1.f, 0.2f));
    FitToScreen(back->sceneObject(), false);
    Image* bar = Panel("Loading Bar", &back->transform(), {0.f, 0.5f}, {0.f, 0.f}, L::kLoadingBarSize,
                       Color(1.f, 0.55f, 0.1f, 1.f));
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.f);

    // The dots start where the word ends; the line keeps the two centred
    // together by the widths the font draws them at.
    Text* text = Label("Loading Text", &screen->transform(), kCentre, {-300.f, L::kLoadingBarFromCentre - 110.f},
                       {600.f, 100.f}, "Loading", 56, Art::Palette::kWhite);
    text->SetAlignment(TextAnchor::MiddleRight);
    text->SetFont(kDisplayFont);
    Text* dots = Label("Loading Dots", &text->transform(), {1.f, 0.5f}, {0.f, 0.f}, {100.f, 100.f}, "", 56, Art::Palette::kWhite);
    dots->SetFont(kDisplayFont);
    dots->rectTransform()->SetPivot({0.f, 0.5f});
    dots->SetAlignment(TextAnchor::MiddleLeft);
    text->sceneObject()->AddComponent<LoadingAnimation>()->loadingDots.Reset(dots);
    auto* line = text->sceneObject()->AddComponent<LoadingLine>();
    line->word.Reset(text);
    line->dots.Reset(dots);

    // The game's name over the bar, clear of it on the shortest screen.
    SceneObject* title = TitleLogo(&screen->transform(), kCentre, {0.f, 260.f}, Art::Palette::kWhite);

    auto* loading = screen->AddComponent<LoadingBar>();
    loading->titleLogo.Reset(title);
    loading->loadingBar.Reset(bar);
    loading->loadingText.Reset(text->sceneObject());
    return screen;
}

}  // namespace BootBuild
