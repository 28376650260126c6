#pragma once

class SceneObject;

namespace DanfelHub {
class SoundManagement;

// Gives the loop object the game's sound: the sound manager's custom clips
// in cue order, the event hooks and the music player.
void AddSoundDesign(SceneObject* loop, SoundManagement& sound);
}  // namespace DanfelHub
