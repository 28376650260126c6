/*
 * Plays the mixer's output through SDL, whose audio thread calls back for each buffer while the
 * owner opens, pauses and closes the device.
 */
#include "backend/audio_device.h"

#include <SDL.h>

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    _started = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no format changes, so SDL converts for the hardware and the callback can
    // count on mono floats at 44100 Hz.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!_device) {
        error = std::string("no sound device: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioDevice::SetPaused(bool paused) {
    if (_device) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void AudioDevice::Close() {
    // Closing the device ends the callbacks, so this must come before the mixer they use is
    // destroyed.
    if (_device) SDL_CloseAudioDevice(_device);
    _device = 0;
    if (_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _started = false;
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    device->_mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}
