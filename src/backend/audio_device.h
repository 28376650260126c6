#pragma once
#include <string>

#include "platform/audio/audio_mixer.h"

// The SDL sound device: 44.1 kHz mono float, fed by the mixer.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False with `error` set when no device opens (the game then runs silent).
    bool Open(std::string& error);
    void Close();
    // Stops or resumes the device itself (the game's own sound switch is separate).
    void SetPaused(bool paused);
    AudioMixer& mixer() { return _mixer; }

private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    AudioMixer _mixer{44100};
    unsigned _device = 0;
    bool _started = false;
};
