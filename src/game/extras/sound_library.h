#pragma once
#include <array>

class AssetLibrary;
class AudioClip;

namespace DanfelHub {

// The game's own sounds beyond the engine's defaults, in the order the
// sound manager's custom clips hold them (the index a cue plays).
enum class SoundCue {
    TapeLaid,      // a strip pressed onto the wall
    TapeTorn,      // the strip torn off the roll
    TapeUndo,      // the last strip taken back
    Fill,          // the brush dipped full
    StencilPress,  // a stencil pressed on
    Rip,           // the tape ripped off the wall
    CountTick,     // one step of the accuracy count-up
    Win,
    Fail,
    Purchase,      // a store item bought
    Upgrade,       // a shop stuff or a start upgrade raised
    Refused,       // a tap on something the coins do not reach yet
    Popup,         // the level popup opening
    PanelWin,      // the win panel coming up over the map
    PanelFail,     // the fail panel coming up
    Coin,          // the first coin of a bale; the ones after it climb from here
    Count = Coin + 12,  // a step for each of a bale's twelve coins
};
inline constexpr int kCoinSteps = static_cast<int>(SoundCue::Count) - static_cast<int>(SoundCue::Coin);

// The two music loops, by their names in the asset library.
inline constexpr const char* kMapMusic = "music_map";
inline constexpr const char* kLevelMusic = "music_level";

namespace SoundLibrary {
// Adds every cue and both loops to the library unless it holds them
// already (the loops take a while to render).
void Register(AssetLibrary& library);
// The library's name of a cue's clip.
const char* CueName(SoundCue cue);
AudioClip* Clip(AssetLibrary& library, SoundCue cue);
}  // namespace SoundLibrary

// Plays a cue through the scene's sound manager. Sound is decoration here:
// without a manager, or one that lacks the cue, nothing plays and nothing is
// logged (a test scene has no sound manager).
void PlayCue(SoundCue cue);
// The coin cue for the n-th coin of a bale (0 = first), rising a step a coin.
void PlayCoin(int n);

}  // namespace DanfelHub
