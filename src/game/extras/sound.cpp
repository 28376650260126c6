/*
 * Forwards each sound request to the sound manager registered at that moment. With none registered
 * the request logs a hint and is dropped, so callers need no check of their own.
 */
#include "game/extras/sound.h"

#include "game/core/danfel_logger.h"
#include "game/extras/sound_management.h"

namespace DanfelHub {

namespace {
SoundManagement* Manager() {
    auto* manager = SoundManagement::Instance.get();
    if (!manager) DF::Helpers::DanfelLogger::Log("Please Add Sound Manager", Color(1.f, 235.f / 255.f, 4.f / 255.f, 1.f));
    return manager;
}
}  // namespace

void Sound::PlayButtonSound() {
    if (auto* m = Manager()) m->PlayButtonClick();
}

void Sound::PlayCoinCollectSound() {
    if (auto* m = Manager()) m->PlayCoinCollectSound();
}

void Sound::PlayCustomSound(int index) {
    if (auto* m = Manager()) m->PlayCustomSound(index);
}

}  // namespace DanfelHub
