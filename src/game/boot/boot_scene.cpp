#include "game/boot/boot_scene.h"

#include "game/boot/boot_parts.h"
#include "game/core/end_game_ui.h"
#include "game/core/game_settings.h"
#include "game/core/in_game_ui.h"
#include "game/core/load_game_scene.h"
#include "game/core/main_menu_ui.h"
#include "game/core/morvane_init.h"
#include "game/core/remote.h"
#include "game/core/scene_based_loop.h"
#include "game/core/the_loop.h"
#include "game/core/ui_loop.h"
#include "game/extras/escape_key.h"
#include "game/extras/sound_design.h"
#include "game/extras/sound_management.h"
#include "game/map/game_scene.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/default_clips.h"
#include "platform/haptics/haptic_receiver.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace {

void AddFeedback(SceneObject* loop) {
    // The settings look for a haptics receiver as soon as they are created.
    loop->AddComponent<HapticReceiver>();
    AssetLibrary& library = AssetLibrary::Current();
    DefaultClips::Register(library);
    loop->AddComponent<AudioSource>();
    auto* sound = loop->AddComponent<DanfelHub::SoundManagement>();
    sound->buttonClickSound.Reset(library.Find<AudioClip>(DefaultClips::kClick));
    sound->coinCollectSound.Reset(library.Find<AudioClip>(DefaultClips::kCoin));
    DanfelHub::AddSoundDesign(loop, *sound);
}

}  // namespace

void BuildBootScene(Scene& /*scene*/) {
    using namespace BootBuild;
    // Set up while inactive, as a scene file is read; the creation steps run
    // when it is switched on at the end.
    SceneObject* loop = SceneObject::Create("The Loop");
    loop->SetActive(false);

    auto* settings = loop->AddComponent<DF::Core::GameSettings>();
    // The win panel waits for the bale: its coins have all but landed on the
    // character 1.8 s after the win (the way back to the map, then the
    // bale's flight), and a panel up sooner hides them.
    settings->winPanelDelay = 1.8f;
    settings->failPanelDelay = 1.f;
    settings->transitionLogo.Reset(SolidSprite("Transition Logo", Color(1.f, 0.55f, 0.1f, 1.f)));
    settings->showLogs = true;
    AddFeedback(loop);
    loop->AddComponent<DF::Core::Remote>();
    loop->AddComponent<DF::Core::MorvaneInit>();
    loop->AddComponent<EscapeKey>();

    loop->AddComponent<DF::Loader::LoadGameScene>();
    auto* looper = loop->AddComponent<DF::Looper::SceneBasedLoop>();
    looper->mainLevel.levelScene = kBootSceneName;
    // One level content for every level: the map, whose zones create them.
    looper->levelList.push_back({kGameSceneName});

    auto* ring = loop->AddComponent<DF::Loader::UI_Loop>();
    ring->useTransition = true;

    Transform* canvas = LoopCanvas(loop);
    SceneObject* settingsButton = nullptr;
    ring->uILoop.emplace_back(MainMenu(canvas, settingsButton));
    ring->uILoop.emplace_back(InGameOverlay(canvas));
    // The end of a level opens it over the map; its panels' buttons step the
    // ring back to the main menu without loading the map again.
    ring->uILoop.emplace_back(EndGameScreen(canvas));
    StoreScreen(canvas);
    SettingsPanel(canvas, settingsButton);
    LoadingScreen(canvas);
    // Last, so it covers everything else while it plays.
    ring->transitionPanel.Reset(TransitionPanel("Transition Panel", canvas, false));

    loop->SetActive(true);
    // The loop asks for the first level as it is created; everything that
    // listens for that load (the loading bar, the menu ring) is on by now.
    loop->AddComponent<DF::Core::TheLoop>();
}

void RegisterBootScenes(SceneManager& scenes) {
    scenes.Register(kBootSceneName, [](Scene& scene) {
        BuildBootScene(scene);
        return true;
    });
}
