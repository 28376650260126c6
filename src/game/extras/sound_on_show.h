#pragma once
#include "game/extras/sound_library.h"
#include "platform/object/component.h"

namespace DanfelHub {

// Plays a cue each time its object is shown: a panel coming up.
class SoundOnShow : public Component {
public:
    int _cue = 0;  // a SoundCue
    FIELDS(_cue)

    void SetCue(SoundCue cue) { _cue = static_cast<int>(cue); }
    void OnEnable() override { PlayCue(static_cast<SoundCue>(_cue)); }
};

}  // namespace DanfelHub
