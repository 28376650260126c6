#pragma once
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

// A reference-size screen with one canvas and helpers to place controls.
class UiTest : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void TearDown() override { Screen::ResetSize(); }

    // An image centred at `center` (canvas units from the canvas centre).
    Image* MakeImage(const char* name, Vec2 center, Vec2 size, Transform* parent = nullptr, bool raycast = true) {
        auto* o = SceneObject::Create(name, parent ? parent : &canvas->transform());
        auto* image = o->AddComponent<Image>();
        image->SetRaycastTarget(raycast);
        auto* rt = image->rectTransform();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return image;
    }
    Button* MakeButton(const char* name, Vec2 center, Vec2 size, int* clicks) {
        Image* image = MakeImage(name, center, size);
        auto* b = image->sceneObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Screen pixels of a canvas point (from the centre) on the reference screen.
    static Vec2 Px(Vec2 canvasPoint) { return canvasPoint + Vec2(540, 960); }

    void Tap(Vec2 px) {
        script.QueueTap(px);
        engine.RunFrames(2, kDt);
    }

    Engine engine;
    ScriptedInputSource& script = InputSystem::Current().Scripted();
    Canvas* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
};
