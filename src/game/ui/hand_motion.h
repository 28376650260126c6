#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/animator.h"

// The tutorial hand's three loops, played on the hand picture while its
// animation controller is on and the loop's flag is set: "Freeflow" drags
// the finger to and fro over the wall, "Fill" presses and holds, "Slide"
// swipes down. Off, it leaves the picture where it is (the hand's steps put
// it back).
class HandMotion : public Component {
public:
    static constexpr float kDragPeriod = 2.f;
    static constexpr float kFillPeriod = 2.2f;
    static constexpr float kSlidePeriod = 1.4f;

    Ref<Animator> _animator;
    float _dragWidth = 150.f;   // canvas units to each side
    float _slideLength = 320.f;
    FIELDS(_animator, _dragWidth, _slideLength)

protected:
    void Update() override;

private:
    float _time = 0.f;
};
