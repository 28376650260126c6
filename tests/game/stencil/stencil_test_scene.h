/*
 * Builds the scene that stencil tests share and supplies the gestures that drive it. SetUp lays
 * out the camera, wall, template, holder and tool, and keeps the tool inactive until its fields
 * are wired. A test then hands a template to the tool through Choose, finds a button with Child,
 * turns its position into pixels with ScreenOf, and taps or drags there through the scripted
 * input. Helpers such as Choose and ScreenOf use pointers that SetUp fills, so it has to run
 * before them.
 */
#pragma once
#include <gtest/gtest.h>

#include "support/wall_stage.h"
#include "game/stencil/pasted_stencil.h"
#include "game/stencil/stencil.h"
#include "game/stencil/stencil_controller.h"
#include "game/stencil/stencil_data.h"
#include "game/ui/input_manager.h"
#include "game/ui/stencil_item.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/mask_camera.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/screen.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"

// A 4 x 4 wall at z = 0 facing a camera at z = -10, the stencil tool just in
// front of it, a square stencil template (1 x 1, its apply and cancel
// buttons above it on the stencil layer) and the holder of pressed stencils.
class StencilScene : public WallStage {
protected:
    static constexpr int kWallTexels = 64;
    static constexpr int kButtonLayer = 11;
    static constexpr float kStencilZ = -0.02f;

    void SetUp() override {
        OpenStage();

        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();

        BuildWall(kWallTexels);

        maskCamera = SceneObject::Create("Mask Camera");
        maskCamera->AddComponent<MaskCamera>();

        stencilTemplate = MakeTemplate("Square Stencil");

        holder = SceneObject::Create("Pasted Stencil");
        // This is a layer mask, not a layer number: 1u << 11 is 2048, the bit for the layer
        // MakeButton puts its cubes on by default. Storing 11 itself would select layers 0, 1 and
        // 3.
        holder->AddComponent<PastedStencil>()->_3dButtonLayer = 1u << kButtonLayer;
        holder->SetActive(false);

        doneButton = SceneObject::Create("Done")->AddComponent<Button>();

        auto* stencilObject = SceneObject::Create("Stencil");
        // Off while the references are filled in, so neither component is active with a field
        // still empty. The SetActive(true) below has to stay after all of them.
        stencilObject->SetActive(false);
        stencilObject->transform().SetPosition({0, 0, kStencilZ});
        stencil = stencilObject->AddComponent<Stencil>();
        stencil->_doneButton.Reset(doneButton);
        stencil->_3dButtonLayer = 1u << kButtonLayer;
        stencil->_pastedStencil.Reset(&holder->transform());
        stencil->_transparentColor = kSeeThrough;
        controller = stencilObject->AddComponent<StencilController>();
        controller->_stencil.Reset(stencil);
        controller->_minMovementBorder = {-1.f, -1.5f};
        // With its centre at y = 1.5, a 1 x 1 stencil has its top edge at 2, level with the edge
        // of the wall. At x = 1 its side is at 1.5, still 0.5 inside.
        controller->_maxMovementBorder = {1.f, 1.5f};
        stencilObject->SetActive(true);

        item = SceneObject::Create("Stencil Item");
    }
    // A stencil template as the scene keeps it: inactive, its shape a paint
    // mask with a paintable texture of its own.
    SceneObject* MakeTemplate(const char* name) {
        auto* root = SceneObject::Create(name);
        root->SetActive(false);
        root->AddComponent<MeshFilter>()->mesh.Reset(Primitives::Quad());
        root->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Default());
        root->AddComponent<PaintableTexture>()->SetSize(32, 32);
        root->AddComponent<PaintMask>();
        auto* data = root->AddComponent<StencilData>();
        auto* buttons = SceneObject::Create("Buttons", &root->transform());
        buttons->transform().SetLocalPosition({0, 0.8f, -0.05f});
        MakeButton("Apply Button", buttons, {-0.3f, 0, 0});
        MakeButton("Cancel Button", buttons, {0.3f, 0, 0});
        // Holds just a cancel button, at the same spot as the one in the first group, and starts
        // switched off so the two groups do not overlap.
        auto* applied = SceneObject::Create("ApplyedButtons", &root->transform());
        applied->transform().SetLocalPosition({0, 0.8f, -0.05f});
        MakeButton("Cancel Button", applied, {0.3f, 0, 0});
        applied->SetActive(false);
        data->_buttons.Reset(buttons);
        data->_applyedButtons.Reset(applied);
        return root;
    }
    // A null parent is allowed, and `at` is then a world position. A layer other than the default
    // gives a cube outside the tool's button mask.
    static SceneObject* MakeButton(const char* name, SceneObject* parent, Vec3 at, int layer = kButtonLayer) {
        auto* b = Primitives::CreatePrimitive(PrimitiveType::Cube, name, parent ? &parent->transform() : nullptr);
        b->SetLayer(layer);
        b->transform().SetLocalPosition(at);
        b->transform().SetLocalScale(Vec3(0.25f));
        b->AddComponent<BoxCollider>();
        return b;
    }

    // SetStencil gets the address of a local, so that pointer is good only until Choose returns.
    void Choose(SceneObject* stencilTemplate) {
        const Item::StencilItem::StencilItemDTO record(&item->transform(), stencilTemplate);
        stencil->SetStencil(&record);
    }
    // The live child of a group of the current stencil, by name.
    static SceneObject* Child(Transform* root, const char* group, const char* name) {
        // The group name is needed because both groups of a template hold a "Cancel Button". The
        // first match wins.
        for (Transform* g : root->children())
            if (g->sceneObject()->name() == group)
                for (Transform* c : g->children())
                    if (c->sceneObject()->name() == name) return c->sceneObject();
        return nullptr;
    }
    // Reads the position at the time of the call, so pixels taken before the object moves no
    // longer point at it afterwards.
    Vec2 ScreenOf(const SceneObject* o) const {
        const Vec3 p = camera->WorldToScreenPoint(o->transform().position());
        return {p.x, p.y};
    }
    void TapAt(Vec2 pixels) {
        script.QueueTap(pixels);
        // QueueTap only queues the gesture; frames have to run for the engine to act on it.
        engine.RunFrames(2, kDt);
    }
    // A whole drag: pressed at `from`, moved `frames` frames, released.
    using WallStage::Drag;
    void Drag(Vec2 from, Vec2 pixelsPerFrame, int frames) {
        Press(from);
        // Resolves to the two-argument overload of WallStage. Without the using-declaration, the
        // Drag declared here would hide it.
        Drag(pixelsPerFrame, frames);
        Release();
    }
    // Paints red across the whole middle of the wall, along +Z like the brush.
    void PaintOver() {
        auto* painter = SceneObject::Create("Painter")->AddComponent<DecalPainter>();
        painter->SetColor(Color::Red());
        painter->SetRadius(1.5f);
        painter->SetDepth(0.1f);
        // Starts between the stencil plane at -0.02 and the wall at 0. A radius of 1.5 leaves 0.5
        // units to each side of the wall.
        painter->Paint({0, 0, -0.01f});
    }
    static Color MaterialColor(Transform* stencilRoot) {
        return stencilRoot->sceneObject()->GetComponent<MeshRenderer>()->material()->color();
    }

    // Also given to the tool as _transparentColor, so a test can compare it with MaterialColor.
    static constexpr Color kSeeThrough{1.f, 1.f, 1.f, 0.4f};

    Camera* camera = nullptr;
    SceneObject* maskCamera = nullptr;
    SceneObject* stencilTemplate = nullptr;
    SceneObject* holder = nullptr;
    Button* doneButton = nullptr;
    Stencil* stencil = nullptr;
    StencilController* controller = nullptr;
    SceneObject* item = nullptr;
};
