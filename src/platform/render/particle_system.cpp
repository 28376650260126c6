/*
 * Runs a particle effect on the CPU. Update settles a pending automatic start, then Simulate ages
 * and moves the live particles, drops the expired ones and adds new ones through Emit. The pair
 * _state and _emitting tells a system that still emits from one that only lets its particles run
 * out. Play, Stop, Pause and Clear go through ForEachSystem, so one call can reach the systems on
 * child objects too.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(ParticleSystem);

namespace {
// Scaled by gravityModifier, so the default of 0 leaves particles weightless.
const Vec3 kGravity(0.f, -9.81f, 0.f);
}

void ParticleSystem::ForEachSystem(bool withChildren, const std::function<void(ParticleSystem&)>& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // The list is complete before the first action runs, so the walk over the children is finished
    // when systems start to change.
    std::vector<ParticleSystem*> systems{this};
    for (Transform* child : transform().children())
        for (ParticleSystem* s : child->sceneObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (!s->state().destroyRequested) systems.push_back(s);
    for (ParticleSystem* s : systems) action(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    // An explicit start settles the automatic one, so Update does not decide it again.
    _autoPlayPending = false;
    // Resuming keeps the cycle time, the remaining delay and the carry, so the effect goes on
    // where it paused.
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    if (_state == State::Playing && _emitting) return;
    // A stopped or stopping system starts a fresh cycle.
    _state = State::Playing;
    // Only the cycle is reset; particles still alive from before stay and finish their own
    // lifetime.
    _emitting = true;
    _burstDue = true;
    _time = 0.f;
    _delayLeft = std::max(startDelay, 0.f);
    _emitCarry = 0.f;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
        s._autoPlayPending = false;
        s._emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s._particles.clear();
        // With nothing alive there is no ending to wait for. Otherwise Simulate sets Stopped once
        // the last particle dies.
        if (s._particles.empty()) s._state = State::Stopped;
        else if (s._state == State::Paused) s._state = State::Playing;  // let what is left finish
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        if (s._state == State::Playing) s._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s._particles.clear();
        // A system that still emits plays on and fills up again; one that was only running out is
        // finished now.
        if (s._state == State::Playing && !s._emitting) s._state = State::Stopped;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // isEmitting needs the Playing state, so a paused system counts as alive only through its
    // particles.
    auto alive = [](const ParticleSystem& s) { return s.isEmitting() || !s._particles.empty(); };
    if (alive(*this)) return true;
    if (!withChildren) return false;
    for (Transform* child : transform().children())
        for (ParticleSystem* s : child->sceneObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (alive(*s)) return true;
    return false;
}

float ParticleSystem::Random01() {
    // Seeded on first use and not again by Play, so a replay continues the sequence. Zero marks
    // "not seeded" and is also the one value xorshift cannot leave, hence the replacement below.
    if (_rng == 0) {
        uint64_t seed = randomSeed ? randomSeed : instanceId() * 2654435761u + 1u;
        _rng = static_cast<uint32_t>(seed ^ (seed >> 32));
        if (_rng == 0) _rng = 0x9E3779B9u;
    }
    // xorshift32: the effect's own chance, so particles never shift the game's random sequence.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 to just below 1 and never
    // rounds up to 1.
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Vec3 origin = transform().position();
    Quat rot = transform().rotation();
    float cone = std::clamp(shapeAngle, 0.f, 180.f) * math::kDeg2Rad;
    // The limit is checked before each particle: with 990 alive and a capacity of 1000, Emit(50)
    // adds 10.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < Capacity(); ++i) {
        // Uniform over the cone's cap around local +Z.
        float cosTheta = 1.f - Random01() * (1.f - std::cos(cone));
        // The max keeps a rounding error from putting a negative number under the root.
        float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
        float phi = 2.f * math::kPi * Random01();
        Vec3 dir = rot * Vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        // The offset follows the particle's own direction, so start points lie within the cone, up
        // to shapeRadius from the origin.
        p.position = origin + dir * (shapeRadius * Random01());
        p.velocity = dir * startSpeed;
        p.lifetime = std::max(startLifetime, 1e-4f);
        p.size = startSize;
        p.color = startColor;
        _particles.push_back(p);
    }
    // Simulate steps only a playing system, so without this change the new particles would hang
    // still and never expire.
    if (_state == State::Stopped) {
        // Particles emitted by hand live out their time like a stopping system.
        _state = State::Playing;
        _emitting = false;
    }
}

void ParticleSystem::Simulate(float dt) {
    if (_state != State::Playing || dt <= 0.f) return;
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += kGravity * (gravityModifier * dt);
        p.position += p.velocity * dt;
    }
    // Removal comes before emission, so particles that expire in this step make room for new ones.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());
    if (_emitting) {
        float step = dt;
        // The delay uses up part of the step: with 0.05 s left and a step of 0.2 s, 0.15 s remain
        // for emission.
        if (_delayLeft > 0.f) {
            float used = std::min(_delayLeft, step);
            _delayLeft -= used;
            step -= used;
        }
        float cycle = std::max(duration, 1e-3f);
        // Splits the step at cycle ends. With a looping duration of 1, _time at 0.9 and a step of
        // 0.3, the passes cover 0.1 and 0.2, and the burst fires at the start of the second.
        while (step > 0.f && _emitting) {
            if (_burstDue) {
                Emit(burstCount);
                _burstDue = false;
            }
            float part = std::min(step, cycle - _time);
            // A rate from content may be huge: what cannot fit is never cast to an int.
            const float rate = std::isfinite(emissionRate) ? std::max(emissionRate, 0.f) : 0.f;
            // Fractions carry over between frames: at 10 per second and steps of 0.016 s each adds
            // 0.16, so the first particle comes on the seventh step and 0.12 stays.
            _emitCarry += rate * part;
            const float whole = std::isfinite(_emitCarry) ? std::floor(_emitCarry) : 0.f;
            _emitCarry = std::isfinite(_emitCarry) ? _emitCarry - whole : 0.f;
            // Measured after the burst, which may have filled the system. Particles that do not
            // fit are dropped, since the carry has already given them up.
            const int room = Capacity() - static_cast<int>(_particles.size());
            Emit(whole >= static_cast<float>(room) ? room : static_cast<int>(whole));
            _time += part;
            step -= part;
            // The tolerance lets a cycle end even when the summed parts land just short of it.
            if (_time >= cycle - 1e-6f) {
                if (looping) {
                    _time = 0.f;
                    _burstDue = true;
                } else {
                    _time = cycle;
                    _emitting = false;
                }
            }
        }
    }
    if (!_emitting && _particles.empty()) _state = State::Stopped;
}

int ParticleSystem::Capacity() const { return std::clamp(maxParticles, 0, kMaxParticleCount); }

void ParticleSystem::OnEnable() {
    if (maxParticles > kMaxParticleCount)
        Log::Warning("ParticleSystem on '" + sceneObject()->name() + "': maxParticles " + std::to_string(maxParticles) +
                     " is above the limit of " + std::to_string(kMaxParticleCount) + "; at most that many are shown");
    // Decided at the first frame, so code that builds the effect can still
    // turn playOnAwake off after adding it.
    _autoPlayPending = true;
}

void ParticleSystem::OnDisable() {
    // A hidden effect shows nothing when it comes back, except a fresh start.
    _particles.clear();
    _emitting = false;
    _autoPlayPending = false;
    _state = State::Stopped;
}

void ParticleSystem::Update() {
    // Settled before Simulate, so an automatic start already emits in this frame unless a delay
    // holds it.
    if (_autoPlayPending) {
        _autoPlayPending = false;
        if (playOnAwake && _state == State::Stopped) PlaySelf();
    }
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }
