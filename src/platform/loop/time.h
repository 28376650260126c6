#pragma once
#include <cstdint>

// The frame clock of the current engine.
struct Clock {
    double time = 0;              // scaled game seconds since start
    double unscaledTime = 0;
    float deltaTime = 0;          // scaled, capped
    float unscaledDeltaTime = 0;  // capped
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    float timeScale = 1.f;
    double fixedTime = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static view of the current engine's clock, as game code reads it.
class Time {
public:
    static float deltaTime();  // the fixed step inside FixedUpdate
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};
