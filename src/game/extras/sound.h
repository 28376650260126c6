#pragma once

namespace DanfelHub {

// One-line sound feedback through the scene's sound manager.
class Sound {
public:
    static void PlayButtonSound();
    static void PlayCoinCollectSound();
    static void PlayCustomSound(int index);
};

}  // namespace DanfelHub
