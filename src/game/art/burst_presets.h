#pragma once
#include "platform/render/particle_system.h"

// The game's particle effects, each set up in one place: a one-shot burst
// (all its particles at once, no stream after), and the tape's stream of
// sparks. A burst never plays on its own; its owner plays it when its moment
// comes.
namespace BurstPresets {

struct Burst {
    float duration;
    int count;
    float lifetime;
    float speed;
    float size;
    float gravity;
    float coneAngle;  // degrees
    int maxParticles;
};

// A few small drops thrown off the bristles and gone within half a second,
// so paint never seems to fly off the wall.
inline constexpr Burst kPaintSplash{0.3f, 8, 0.45f, 1.2f, 0.07f, 1.f, 60.f, 24};
// The store's brushes drop the same paint in a narrower cone.
inline constexpr Burst kPaintDrops{0.3f, 8, 0.45f, 1.2f, 0.07f, 1.f, 25.f, 24};
// The end of a level: confetti thrown up towards the camera, falling away.
inline constexpr Burst kConfetti{1.f, 60, 1.6f, 6.f, 0.12f, 0.9f, 45.f, 1000};
// A short golden burst where an upgraded stuff stands.
inline constexpr Burst kUpgrade{0.4f, 24, 0.8f, 3.f, 0.15f, 0.6f, 35.f, 48};

inline void Apply(const Burst& burst, ParticleSystem& p) {
    p.playOnAwake = false;
    p.looping = false;
    p.emissionRate = 0.f;
    p.duration = burst.duration;
    p.burstCount = burst.count;
    p.startLifetime = burst.lifetime;
    p.startSpeed = burst.speed;
    p.startSize = burst.size;
    p.gravityModifier = burst.gravity;
    p.shapeAngle = burst.coneAngle;
    p.maxParticles = burst.maxParticles;
}

// Small, short-lived flecks where the tape leaves the wall, for as long as it runs.
inline void ApplyTapeSparks(ParticleSystem& p) {
    p.playOnAwake = false;
    p.emissionRate = 30.f;
    p.startLifetime = 0.35f;
    p.startSpeed = 0.8f;
    p.startSize = 0.05f;
    p.shapeAngle = 45.f;
    p.maxParticles = 40;
}

}  // namespace BurstPresets
