#pragma once
#include "platform/math/math.h"

class Sprite;

// The pictures and colours of the top bar (coins, level, settings, store),
// made in code in the game's palette: a gold coin with its rim and shine,
// pills of a deep plum that read on the white wall and on the green map.
namespace Art {

inline constexpr int kCoinIconPixels = 128;

// A gold coin face on, with a raised rim, an inner ring and a shine ("Art/Coin Icon").
Sprite* CoinIconSprite();
// A hand pointing its index finger up, white with an ink rim, its fingertip
// at (0.32, 0.95) of the picture ("Art/Pointing Hand").
Sprite* PointingHandSprite();

}  // namespace Art
