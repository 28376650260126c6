#pragma once
#include "platform/loop/event.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

class Collider;

// One coin of the bale on the map: touching the character pays its value
// into the coin balance, bursts into particles and leaves a rising label.
class Money : public Component {
public:
    static constexpr float kParticleLifetime = 3.f;

    struct DTO {
        Vec3 moneyPos;
        int moneyValue = 0;
    };
    static inline Event<const DTO&> OnCollected;

    Ref<SceneObject> _collectParticle;
    int _value = 0;
    FIELDS(_collectParticle, _value)

    int Value() const { return _value; }
    void SetValue(int value) { _value = value; }

protected:
    void OnTriggerEnter(Collider* other) override;

private:
    bool _collected = false;
};
