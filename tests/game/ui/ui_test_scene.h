/*
 * Gives UI tests a running engine, a scripted input source and a canvas that is built on the first
 * request and then reused. SetUp empties the shared settings store before a test, and TearDown
 * puts the screen size back after it. Controls become children of the canvas, and taps are queued
 * first and then played by running frames.
 */
#pragma once
#include <gtest/gtest.h>

#include "game/input/input_manager.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

// A screen with the input manager and, on demand, a canvas with controls.
class UiGameTest : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override { SettingsStore::Instance().DeleteAll(); }
    void TearDown() override { Screen::ResetSize(); }

    InputManager* MakeInput() { return SceneObject::Create("Input")->AddComponent<InputManager>(); }

    Canvas* canvas() {
        if (!_canvas) _canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
        return _canvas;
    }
    // A control centred at `center` (canvas units from the canvas centre).
    Image* MakeImage(const char* name, Vec2 center, Vec2 size) {
        auto* o = SceneObject::Create(name, &canvas()->transform());
        auto* image = o->AddComponent<Image>();
        image->rectTransform()->SetSizeDelta(size);
        image->rectTransform()->SetAnchoredPosition(center);
        return image;
    }
    Button* MakeButton(const char* name, Vec2 center = {0, 0}, Vec2 size = {200, 200}) {
        return MakeImage(name, center, size)->sceneObject()->AddComponent<Button>();
    }
    // Screen pixels of a canvas point on the reference screen.
    static Vec2 Px(Vec2 canvasPoint) { return canvasPoint + Vec2(540, 960); }

    void Tap(Vec2 px) {
        script.QueueTap(px);
        engine.RunFrames(2, kDt);
    }

    Engine engine;
    // Bound after engine is constructed, because members initialise in declaration order.
    ScriptedInputSource& script = InputSystem::Current().Scripted();

private:
    Canvas* _canvas = nullptr;
};
