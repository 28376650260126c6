#pragma once

// An Euler angle of 0..360 degrees as -180..180, so a small turn either way
// reads as a small number of its own sign.
inline float SignedAngle(float degrees) { return degrees > 180.f ? degrees - 360.f : degrees; }
