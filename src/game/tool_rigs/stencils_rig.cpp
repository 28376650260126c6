#include <string_view>

#include "game/art/outline_mesh.h"
#include "game/art/palette.h"
#include "game/stencil/pasted_stencil.h"
#include "game/stencil/stencil.h"
#include "game/stencil/stencil_buttons.h"
#include "game/stencil/stencil_controller.h"
#include "game/stencil/stencil_data.h"
#include "game/tool_rigs/stencil_shapes.h"
#include "game/tool_rigs/rig_layout.h"
#include "game/tool_rigs/rig_parts.h"
#include "platform/object/asset.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"

namespace ToolRigs {

namespace L = RigLayout;

namespace {

struct StencilShape {
    const char* name;
    float outer;  // the radius of the circle it fits
};
// The cut-outs, each 1.2 across: a star, a disc, a heart and a flower.
constexpr StencilShape kShapes[] = {
    {"Star Stencil", 0.6f}, {"Circle Stencil", 0.6f}, {"Heart Stencil", 0.6f}, {"Flower Stencil", 0.6f}};

Mesh* ShapeMesh(const StencilShape& shape) {
    AssetLibrary& assets = AssetLibrary::Current();
    // Not the shape's bare name: its material takes that one, and an asset
    // made under a name already used replaces the first, mesh or not.
    const std::string key = std::string("Workbench/") + shape.name + " Mesh";
    if (auto* existing = assets.Find<Mesh>(key)) return existing;
    auto* mesh = assets.Create<Mesh>(key);
    StencilShapes::BuildShape(*mesh, StencilShapeRim(shape.name, shape.outer), shape.outer);
    return mesh;
}


Mesh* OutlineMesh(const StencilShape& shape) {
    AssetLibrary& assets = AssetLibrary::Current();
    const std::string key = std::string("Workbench/") + shape.name + " Outline Mesh";
    if (auto* existing = assets.Find<Mesh>(key)) return existing;
    auto* mesh = assets.Create<Mesh>(key);
    Art::BuildOutlineRing(*mesh, StencilShapeRim(shape.name, shape.outer), 0.035f, 0.012f);
    return mesh;
}

// One white bar of a button's mark, just in front of the button's face.
void MarkBar(SceneObject* group, const Vec3& at, float length, float degrees) {
    SceneObject* bar = Shape(PrimitiveType::Cube, "Button Mark", group, at + Vec3(0.f, 0.f, -0.06f),
                             Vec3(length, 0.05f, 0.02f), Color(1.f, 1.f, 1.f, 1.f));
    bar->transform().SetLocalEulerAngles({0.f, 0.f, degrees});
}

// A plain coloured block says nothing (a red one vanishes on a red wall):
// each button wears a white mark, a tick to apply and a cross to cancel.
// The marks have no collider, so a press still lands on the button.
SceneObject* Button3D(const char* name, SceneObject* group, const Vec3& at, const Color& color) {
    SceneObject* b = Shape(PrimitiveType::Cube, name, group, at, Vec3(0.3f, 0.3f, 0.1f), color);
    b->SetLayer(LayerMask::NameToLayer("Stencil"));
    b->AddComponent<BoxCollider>();
    if (std::string_view(name) == StencilButtons::kApplyButton) {
        MarkBar(group, at + Vec3(-0.05f, -0.02f, 0.f), 0.1f, -45.f);
        MarkBar(group, at + Vec3(0.035f, 0.015f, 0.f), 0.19f, 50.f);
    } else {
        MarkBar(group, at, 0.22f, 45.f);
        MarkBar(group, at, 0.22f, -45.f);
    }
    return b;
}

// A stencil template: the shape is a paint mask with a paintable texture of
// its own, so it keeps paint off the wall and shows the paint it took.
SceneObject* StencilTemplate(RigParts& parts, const StencilShape& shape) {
    auto* root = SceneObject::Create(shape.name, &parts.templates->transform());
    root->AddComponent<MeshFilter>()->mesh.Reset(ShapeMesh(shape));
    root->AddComponent<MeshRenderer>()->SetSharedMaterial(SharedMaterial(shape.name, Color::White()));
    auto* paintable = root->AddComponent<PaintableTexture>();
    // The template sleeps under the inactive templates root, so it has made
    // no texture yet: the fields are enough, and the live copy wakes with
    // them (a setter here would paint 64 KB per template, for every level,
    // that nothing ever shows). A pastel card reads against a white wall.
    paintable->_width = 128;
    paintable->_height = 128;
    paintable->_startColor = Color(0.78f, 0.7f, 0.95f, 1.f);
    root->AddComponent<PaintMask>();
    auto* data = root->AddComponent<StencilData>();

    auto* buttons = SceneObject::Create("Buttons", &root->transform());
    buttons->transform().SetLocalPosition({0.f, shape.outer + 0.3f, -0.1f});
    Button3D(StencilButtons::kApplyButton.data(), buttons, {-0.25f, 0.f, 0.f}, Color(0.2f, 0.8f, 0.3f, 1.f));
    Button3D(StencilButtons::kCancelButton.data(), buttons, {0.25f, 0.f, 0.f}, Color(0.9f, 0.25f, 0.2f, 1.f));

    auto* applied = SceneObject::Create("ApplyedButtons", &root->transform());
    applied->transform().SetLocalPosition({shape.outer, shape.outer, -0.1f});
    Button3D(StencilButtons::kCancelButton.data(), applied, {0.f, 0.f, 0.f}, Color(0.9f, 0.25f, 0.2f, 1.f));
    // Pressed, the stencil wears an ink outline a hair in front of it, so
    // paint over it and around it never hides where it lies.
    SceneObject* outline = SceneObject::Create("Stencil Outline", &applied->transform());
    outline->transform().SetLocalPosition({-shape.outer, -shape.outer, 0.1f - 0.004f});
    outline->AddComponent<MeshFilter>()->mesh.Reset(OutlineMesh(shape));
    outline->AddComponent<MeshRenderer>()->SetSharedMaterial(SharedMaterial("Stencil Outline", Art::Palette::kOutlineInk));
    applied->SetActive(false);

    data->_buttons.Reset(buttons);
    data->_applyedButtons.Reset(applied);
    return root;
}

}  // namespace

void Stencils(RigParts& parts) {
    Transform* root = &parts.root->transform();
    const uint32_t buttonLayer = 1u << LayerMask::NameToLayer("Stencil");

    for (const StencilShape& shape : kShapes) parts.stencilTemplates.push_back(StencilTemplate(parts, shape));

    auto* holder = SceneObject::Create("Pasted Stencil", root);
    holder->AddComponent<PastedStencil>()->_3dButtonLayer = buttonLayer;
    holder->SetActive(false);

    auto* tool = SceneObject::Create("Stencil", root);
    tool->transform().SetPosition(parts.setup.stencilStart);
    // A stencil is made as the tool's child, so the tool's scale is the size
    // it is placed and pressed at (pressing keeps its size on the wall).
    tool->transform().SetLocalScale(Vec3(parts.setup.stencilScale));
    auto* stencil = tool->AddComponent<Stencil>();
    stencil->_doneButton.Reset(parts.doneButton);
    stencil->_3dButtonLayer = buttonLayer;
    stencil->_pastedStencil.Reset(&holder->transform());
    stencil->_transparentColor = Color(1.f, 1.f, 1.f, 0.45f);
    auto* controller = tool->AddComponent<StencilController>();
    controller->_stencil.Reset(stencil);
    controller->_minMovementBorder = {parts.setup.toolMin.x + 0.4f, parts.setup.toolMin.y + 0.4f};
    controller->_maxMovementBorder = {parts.setup.toolMax.x - 0.4f, parts.setup.toolMax.y - 0.8f};

    parts.stencil = stencil;
    parts.stencilController = controller;
}

}  // namespace ToolRigs
