#pragma once
#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tweens.h"

// One engine and one object to tween, stepped at 60 frames a second.
class TweenTest : public testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    void Frames(int n) { engine.RunFrames(n, kStep); }
    Transform& transform() { return object->transform(); }

    Engine engine;
    SceneObject* object = SceneObject::Create("tweened");
};
