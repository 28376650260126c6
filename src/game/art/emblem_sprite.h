#pragma once

class Sprite;

// The game's emblem as a picture made in code: a cream card hung a little
// askew, with three painted stripes (coral, lemon, sky) and a strip of
// masking tape across them, on a clear ground. Made once and shared
// ("Art/Emblem"); for places that show one picture, like a cover's logo.
namespace Art {

inline constexpr int kEmblemPixels = 256;
Sprite* EmblemSprite();

}  // namespace Art
