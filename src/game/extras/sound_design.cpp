/*
 * Sets up the sound of a loop object in one call. The clips are registered in the asset library
 * first, because the cue list and the music tracks are then looked up there by name.
 */
#include "game/extras/sound_design.h"

#include "game/extras/sound_events.h"
#include "game/extras/sound_library.h"
#include "game/extras/sound_management.h"
#include "game/extras/sound_music.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"

namespace DanfelHub {

void AddSoundDesign(SceneObject* loop, SoundManagement& sound) {
    AssetLibrary& library = AssetLibrary::Current();
    SoundLibrary::Register(library);
    sound.customAudioClips.clear();
    // PlayCue uses the cue's number as the index into this list, so the list is cleared first and
    // filled in enum order.
    for (int i = 0; i < static_cast<int>(SoundCue::Count); ++i)
        sound.customAudioClips.emplace_back(SoundLibrary::Clip(library, static_cast<SoundCue>(i)));
    loop->AddComponent<SoundEvents>();
    auto* music = loop->AddComponent<SoundMusic>();
    music->_mapMusic.Reset(library.Find<AudioClip>(kMapMusic));
    music->_levelMusic.Reset(library.Find<AudioClip>(kLevelMusic));
}

}  // namespace DanfelHub
