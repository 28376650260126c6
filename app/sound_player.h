#pragma once
#include <chrono>
#include <memory>
#include <string>

class Engine;

// A headless run's sound (--sound): the frames are held to the real clock
// and each frame's sound goes to the sound device, as in a window, so a
// scripted or autoplayed run can be heard, or recorded with SDL's disk
// driver (SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE). Every sound that
// starts is printed with its time, for lining a recording up with the play.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Null with `error` set when the build has no sound backend. The device
    // itself opens with the first frame (a device that does not open is
    // said on stderr, and the run goes on silent).
    static std::unique_ptr<SoundPlayer> Open(std::string& error);

    // After each frame: hands the voices to the mixer, prints the new ones
    // and waits until the frame's time has passed on the real clock.
    virtual void AfterFrame(Engine& engine, float frameSeconds) = 0;
};
