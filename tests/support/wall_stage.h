#pragma once
#include <gtest/gtest.h>

#include "game/ui/input_manager.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/primitives.h"
#include "platform/render/screen.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"

// The wall stage in miniature that the tool tests stand on: a fresh store,
// the input manager, a 4 x 4 wall at z = 0 facing -z with a paintable
// texture, and a finger on the reference screen driven through the scripted
// input, one fixed step a frame. Each stage builds its own tools on it, in
// the order its tools need (objects update in the order they are made).
class WallStage : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr float kWallSize = 4.f;
    static constexpr Vec2 kCenter{540.f, 960.f};
    static constexpr Rgba8 kWhite{255, 255, 255, 255};
    static constexpr Rgba8 kRed{255, 0, 0, 255};

    void TearDown() override { Screen::ResetSize(); }

    // The first objects of every stage: nothing stored, and the input manager.
    void OpenStage() {
        SettingsStore::Instance().DeleteAll();
        input = SceneObject::Create("Input")->AddComponent<InputManager>();
    }
    void BuildWall(int texels) {
        wallTexels = texels;
        wall = SceneObject::Create("Wall");
        wall->transform().SetLocalScale({kWallSize, kWallSize, 1.f});
        wall->AddComponent<MeshFilter>()->mesh.Reset(Primitives::Quad());
        paintable = wall->AddComponent<PaintableTexture>();
        paintable->SetSize(texels, texels);
    }
    // The hold's loading bar: hidden until a press, and never in the way of one.
    static Image* MakeLoadingBar() {
        Image* bar = SceneObject::Create("LoadingBar")->AddComponent<Image>();
        bar->SetRaycastTarget(false);
        bar->sceneObject()->SetActive(false);
        return bar;
    }

    // Pointer input in pixels on the reference screen (y from the bottom).
    void Press(Vec2 at = kCenter) {
        pointer = at;
        script.QueueDown(at);
        engine.Step(kDt);
    }
    void Hold(int frames) { engine.RunFrames(frames, kDt); }
    // Drags the pointer by `pixelsPerFrame` for `frames` frames.
    void Drag(Vec2 pixelsPerFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            pointer += pixelsPerFrame;
            script.QueueMove(pointer);
            engine.Step(kDt);
        }
    }
    void Release() {
        script.QueueUp();
        engine.Step(kDt);
    }

    // The wall's texel under a world point of the wall.
    Rgba8 TexelAt(float x, float y) {
        const int tx = static_cast<int>((x / kWallSize + 0.5f) * wallTexels);
        const int ty = static_cast<int>((y / kWallSize + 0.5f) * wallTexels);
        return paintable->texture()->GetPixel(tx, ty);
    }

    Engine engine;
    ScriptedInputSource& script = InputSystem::Current().Scripted();
    InputManager* input = nullptr;
    SceneObject* wall = nullptr;
    PaintableTexture* paintable = nullptr;
    int wallTexels = 0;
    Vec2 pointer = kCenter;
};
