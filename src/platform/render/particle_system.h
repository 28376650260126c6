#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/object/component.h"

// One live particle, in world space.
struct Particle {
    Vec3 position{0.f};
    Vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
    Color color = Color::White();
};

enum class ParticleStopBehavior { StopEmitting = 0, StopEmittingAndClear = 1 };

// A CPU particle effect: emits from its transform along forward (within a
// cone of `shapeAngle` degrees) at `emissionRate` per second plus
// `burstCount` at the start of every cycle of `duration` seconds, and steps
// its particles each frame for the renderer to draw. Play/Stop/Pause/Clear
// act on the child objects' systems too unless asked not to. Stopping ends
// emission and lets live particles finish; the system counts as playing
// until the last one dies. With playOnAwake it starts on its first frame
// after being enabled (unless Play or Stop came first).
class ParticleSystem : public Component {
public:
    // The most particles one system keeps alive, whatever maxParticles says.
    static constexpr int kMaxParticleCount = 100000;

    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.f;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::White();
    float gravityModifier = 0.f;
    float emissionRate = 10.f;  // particles per second
    int burstCount = 0;  // particles at the start of each cycle
    float shapeAngle = 25.f;  // cone half-angle, degrees
    float shapeRadius = 0.f;  // emission from a sphere of this radius around the transform
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    uint32_t randomSeed = 0;  // 0: different for every system
    FIELDS(duration, looping, playOnAwake, startDelay, startLifetime, startSpeed, startSize, startColor, gravityModifier,
           emissionRate, burstCount, shapeAngle, shapeRadius, maxParticles, useUnscaledTime, randomSeed)

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Advances the system by dt seconds (the frame does this itself).
    void Simulate(float dt);

    bool isPlaying() const { return _state == State::Playing; }
    bool isEmitting() const { return _state == State::Playing && _emitting; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    // Whether it (or a child system) still emits or has live particles.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Seconds into the current cycle.
    float time() const { return _time; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    void ForEachSystem(bool withChildren, const std::function<void(ParticleSystem&)>& action);
    void PlaySelf();
    float Random01();
    int Capacity() const;

    State _state = State::Stopped;
    bool _emitting = false;
    bool _burstDue = false;
    bool _autoPlayPending = false;
    float _time = 0.f;
    float _delayLeft = 0.f;
    float _emitCarry = 0.f;
    uint32_t _rng = 0;
    std::vector<Particle> _particles;
};
