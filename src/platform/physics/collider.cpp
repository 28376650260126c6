#include "platform/physics/collider.h"

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

Collider::~Collider() {
    // Normally OnDisable has left the world already; this covers a collider
    // deleted without its lifecycle (the engine tearing down).
    if (_entry)
        if (Engine* engine = Engine::CurrentOrNull())
            if (auto* world = engine->FindModule<PhysicsWorld>()) world->RemoveCollider(this);
}

Rigidbody* Collider::attachedBody() const {
    if (!sceneObject()) return nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto* body : t->sceneObject()->GetComponents<Rigidbody>())
            if (body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(this); }

void Collider::OnDisable() {
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* world = engine->FindModule<PhysicsWorld>()) world->RemoveCollider(this);
}
