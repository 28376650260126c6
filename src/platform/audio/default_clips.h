#pragma once

class AssetLibrary;
class AudioClip;

// The game's built-in sounds, made by the synth and added to the asset
// library under these names: "click" (a button), "splash" (paint landing),
// "knock" (a tape node pressed on), "brushing_loop" (a brush at work, loops),
// "tape_unrolling_loop" (the tape machine running, loops), "coin" (a coin
// picked up). Names already in the library are left as they are.
namespace DefaultClips {
inline constexpr const char* kClick = "click";
inline constexpr const char* kSplash = "splash";
inline constexpr const char* kKnock = "knock";
inline constexpr const char* kBrushingLoop = "brushing_loop";
inline constexpr const char* kTapeUnrollingLoop = "tape_unrolling_loop";
inline constexpr const char* kCoin = "coin";

void Register(AssetLibrary& library);
}  // namespace DefaultClips
