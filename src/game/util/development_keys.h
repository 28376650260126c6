#pragma once
#include "platform/input/key.h"

// The development keys (W F C V T on the loop, U on the menu ring, H on the
// hand cursor) win, fail and pay at a key press. They are live in headless
// runs and tests, and in a window only when the host asks for them (--dev),
// so a player's window run has no cheats.
namespace DevelopmentKeys {

inline bool live = true;

// True on the frame `key` goes down, while the development keys are live.
bool Down(Key key);

}  // namespace DevelopmentKeys
