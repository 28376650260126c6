/*
 * Builds box colliders and records the callbacks that physics sends to an object, for tests that
 * step the engine by kStep. MakeBox creates the object, Record adds a recorder to it, and the test
 * then reads the recorder's fields or the shared log.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

// Writes "<receiver> enter|exit <other>" lines into a log shared by the
// test, so callbacks into destroyed objects would still show.
class PhysicsRecorder : public Component {
public:
    // Not owned: the log must outlive the callbacks that write to it. While it is null, stays and
    // lastCollision are still updated.
    std::vector<std::string>* sink = nullptr;
    int stays = 0;
    Collision lastCollision;

    void OnTriggerEnter(Collider* other) override { Write("enter", other); }
    void OnTriggerExit(Collider* other) override { Write("exit", other); }
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        lastCollision = c;
        Write("stay", c.collider);
    }

private:
    void Write(const char* what, Collider* other) {
        if (sink) sink->push_back(sceneObject()->name() + " " + what + " " + other->sceneObject()->name());
    }
};

inline SceneObject* MakeBox(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    // The size goes to the collider and the transform's scale is left alone. No Rigidbody is
    // added, so a caller that wants a moving body adds one.
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

inline PhysicsRecorder* Record(SceneObject* o, std::vector<std::string>& sink) {
    auto* r = o->AddComponent<PhysicsRecorder>();
    r->sink = &sink;
    return r;
}

constexpr float kStep = 0.02f;  // one frame = exactly one physics step
