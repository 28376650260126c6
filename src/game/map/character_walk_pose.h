#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"
#include "platform/render/animator.h"

// Poses the map character from its animator's "Blend": at 0 it stands with
// its limbs hanging; walking swings its legs and, the other way, its arms
// about their shoulder and hip pivots, faster and wider the more the stick
// is pushed, and bobs its body. Easing in and out keeps a stop from
// snapping the limbs straight.
class CharacterWalkPose : public Component {
public:
    Ref<Animator> _animator;
    Ref<Transform> _leftArm;
    Ref<Transform> _rightArm;
    Ref<Transform> _leftLeg;
    Ref<Transform> _rightLeg;
    Ref<Transform> _body;       // bobs up and down on each step
    float _swing = 32.f;        // degrees each way at full stride
    float _stridesPerSecond = 1.8f;
    float _bob = 0.05f;         // units at full stride
    FIELDS(_animator, _leftArm, _rightArm, _leftLeg, _rightLeg, _body, _swing, _stridesPerSecond, _bob)

    float stride() const { return _stride; }  // 0 standing .. 1 at full stride

protected:
    void Start() override;
    void Update() override;

private:
    float _phase = 0.f;   // radians through the stride
    float _stride = 0.f;  // eased towards the blend
    float _bodyRestY = 0.f;
};
