#pragma once
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/animator.h"

// Blends the character from idle to walking by the stick's deflection.
class CharacterAnimation : public Component {
public:
    static constexpr const char* kBlendParameter = "Blend";

    Ref<Animator> _animator;
    Vec2 _input{0.f};
    FIELDS(_animator)

protected:
    void Update() override;
};
