/*
 * Passes velocity and force calls on to the Bullet body when the world has made one. Velocity
 * reads prefer that body and fall back to the held values; the setters write both, so a value set
 * before the body exists is kept. Moves are only stored here, the latest call replacing any
 * earlier one still pending.
 */
#include "platform/physics/rigidbody.h"

#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/physics/physics_world_impl.h"

REGISTER_COMPONENT(Rigidbody);

using physics_detail::FromBt;
using physics_detail::ToBt;

Rigidbody::~Rigidbody() {
    // Either the engine or its physics module may already be gone at teardown, so both lookups
    // tolerate null.
    if (_entry)
        if (Engine* engine = Engine::CurrentOrNull())
            if (auto* world = engine->FindModule<PhysicsWorld>()) world->RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().AddBody(this); }

void Rigidbody::OnDisable() {
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* world = engine->FindModule<PhysicsWorld>()) world->RemoveBody(this);
}

Vec3 Rigidbody::velocity() const {
    if (_entry && _entry->body) return FromBt(_entry->body->getLinearVelocity());
    return _velocity;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    _velocity = v;
    if (_entry && _entry->body) {
        // The factor scales each axis: (1, 0, 1) turns (3, 4, 5) into (3, 0, 5), while the held
        // value keeps all of v.
        _entry->body->setLinearVelocity(ToBt(v) * _entry->body->getLinearFactor());
        _entry->body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (_entry && _entry->body) return FromBt(_entry->body->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    _angularVelocity = w;
    if (_entry && _entry->body) {
        _entry->body->setAngularVelocity(ToBt(w) * _entry->body->getAngularFactor());
        _entry->body->activate(true);
    }
}

void Rigidbody::MovePosition(const Vec3& position) { _pendingPosition = position; }

void Rigidbody::MoveRotation(const Quat& rotation) { _pendingRotation = glm::normalize(rotation); }

void Rigidbody::AddForce(const Vec3& force, bool impulse) {
    if (_entry && _entry->body) {
        if (impulse) _entry->body->applyCentralImpulse(ToBt(force));
        else _entry->body->applyCentralForce(ToBt(force));
        // A sleeping body would not respond to the push until something woke it.
        _entry->body->activate(true);
        return;
    }
    // Not simulated yet: the change of velocity waits in the held value.
    float m = std::max(mass, 1e-4f);
    // At mass 2 and a 0.02 s step, a force of 10 adds 0.1, an impulse of 10 adds 5.
    float dt = Engine::CurrentOrNull() ? Engine::Current().clock().fixedDeltaTime : 0.02f;
    _velocity += impulse ? force / m : force / m * dt;
}
