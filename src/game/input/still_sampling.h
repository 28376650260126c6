#pragma once
#include "game/input/input_manager.h"

// The hold timers of the brush and the tape machine run while the tool has
// moved less than a little since its position was last sampled. The sample
// is taken on a clock of game time, not every so many frames: a loop that
// waits for the timer to pass 0.2 s and then restarts it from zero samples
// every 13 frames at 60 Hz (0.217 s) but every 7 to 8 at 30 Hz, and the
// same slow hand would read as still at one frame rate and moving at another.
namespace StillSampling {

// The period a 60 Hz frame loop gave the 0.2 s wait.
inline constexpr float kPeriod = 0.2f + InputManager::kReferenceFrameTime;

// Adds this frame's time to `timer`; true when a sample is due, the time
// past it kept for the next one.
inline bool Due(float& timer, float frameTime) {
    timer += frameTime;
    // Sums of float frame times fall a hair short of the period.
    if (timer + 1e-5f < kPeriod) return false;
    timer -= kPeriod;
    if (timer >= kPeriod) timer = 0.f;  // a frame longer than the period
    return true;
}

}  // namespace StillSampling
