/*
 * Publishes the component as Instance when it awakes, then applies the stored haptics and sound
 * switches. Both option methods are static and touch only the running state; storing a changed
 * switch is left to the caller.
 */
#include "game/core/game_settings.h"

#include "game/core/game_prefs.h"
#include "platform/audio/audio_system.h"
#include "platform/haptics/haptic_receiver.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/scene/find.h"
#include "platform/ui/text.h"

namespace DF::Core {

void GameSettings::Awake() {
    Instance = this;
    // The stored value and status both mean "off" when set: a stored 1 becomes true, which
    // disables haptics here and pauses audio below.
    HapticOption(GamePrefs::HapticStatus() != 0);
    SoundOption(GamePrefs::SoundStatus() != 0);
}

void GameSettings::HapticOption(bool status) {
    if (auto* receiver = FindObjectOfType<HapticReceiver>(true)) {
        receiver->SetHapticsEnabled(!status);
        return;
    }
    // Without a receiver the stored switch must still hold, so it goes to
    // the haptics facility itself.
    Log::Warning("No HapticReceiver in the loaded scenes; the haptics switch is set directly.");
    Haptics::SetEnabled(!status);
}

void GameSettings::SoundOption(bool status) { AudioListener::SetPause(status); }

void GameSettings::ChangeAllFonts() {
    // Overwrites whatever font each label had; labels outside this object's subtree keep theirs.
    for (Text* text : sceneObject()->GetComponentsInChildren<Text>(true)) text->SetFont(gameFont);
}

}  // namespace DF::Core

REGISTER_COMPONENT_AS(DF::Core::GameSettings, "GameSettings");
