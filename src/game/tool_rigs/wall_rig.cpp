#include <span>
#include <string>

#include <glm/geometric.hpp>

#include "game/art/room_model.h"
#include "game/art/palette.h"
#include "game/painting/light_controller.h"
#include "game/taping/anchor_pair.h"
#include "game/taping/tape_anchor.h"
#include "game/taping/tape_anchor_manager.h"
#include "game/input/input_manager.h"
#include "game/tool_rigs/rig_layout.h"
#include "game/tool_rigs/rig_parts.h"
#include "platform/paint/mask_camera.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/object/asset.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace ToolRigs {

namespace L = RigLayout;

namespace {

// Gives the wall a quad of its own whose texture coordinates span only part
// of the texture (u0, v0)..(u1, v1): the face then shows, and takes paint
// on, just that part.
void ShowTexturePart(SceneObject& wall, const Vec4& uv) {
    auto* filter = wall.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    const Mesh& quad = *filter->mesh;
    const std::string key = "Workbench/Wall Quad " + std::to_string(uv.x) + " " + std::to_string(uv.y) + " " +
                            std::to_string(uv.z) + " " + std::to_string(uv.w);
    AssetLibrary& assets = AssetLibrary::Current();
    Mesh* mesh = assets.Find<Mesh>(key);
    if (!mesh) {
        mesh = assets.Create<Mesh>(key);
        mesh->positions = quad.positions;
        mesh->normals = quad.normals;
        mesh->indices = quad.indices;
        for (const Vec2& t : quad.uvs) mesh->uvs.push_back({uv.x + t.x * (uv.z - uv.x), uv.y + t.y * (uv.w - uv.y)});
        mesh->MarkChanged();
    }
    filter->mesh.Reset(mesh);
}

}  // namespace

void Surroundings(RigParts& parts) {
    Transform* root = &parts.root->transform();

    if (parts.setup.ownServices) {
        auto* cameraObject = SceneObject::Create("Main Camera", root);
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition(parts.setup.cameraPosition);
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = parts.setup.cameraFieldOfView;
        camera->backgroundColor = Art::Palette::kRoomBackground;
        SceneObject::Create("Input Manager", root)->AddComponent<InputManager>();
    }

    // The renderer keeps one key light; these mark the level's and the
    // shop's, and the light controller keeps the level's on.
    auto* lights = SceneObject::Create("Lights", root);
    auto* levelLight = SceneObject::Create("Directional Light", &lights->transform());
    levelLight->transform().SetEulerAngles({50.f, -30.f, 0.f});
    auto* gameLight = SceneObject::Create("Game Light", &lights->transform());
    gameLight->transform().SetEulerAngles({50.f, -30.f, 0.f});
    auto* lightController = lights->AddComponent<LightController>();
    lightController->_levelLight.Reset(levelLight);
    lightController->_gameLight.Reset(gameLight);

    // The room the wall stands in.
    Art::BuildRoom(root, Vec2(L::kWallCenter), L::kWallSize);

    // Tape and stencils keep paint off the wall only while this is on.
    SceneObject::Create("Mask Camera", root)->AddComponent<MaskCamera>();

    // The brush tip paints what it touches; the stencils' 3D buttons are
    // for the finger only.
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Brush"), LayerMask::NameToLayer("Stencil"));
    // A strip's nodes read only the guide lines they touch; every strip on
    // the wall meeting the wall itself is pairs to keep and no one to tell,
    // and the done button's exact collider would pair them all again at once.
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Tape"), LayerMask::NameToLayer("Paintable"));
}

SceneObject* PaintableWall(const RigSetup& setup, SceneObject* parent) {
    // The built-in quad faces -Z with u along +X and v along +Y: seen from the
    // camera its texture runs from (0, 0) bottom-left to (1, 1) top-right.
    SceneObject* wall = Shape(PrimitiveType::Quad, "Wall", parent, setup.wallCenter,
                              Vec3(setup.wallSize.x, setup.wallSize.y, 1.f), Color::White());
    if (setup.wallUv != Vec4(0.f, 0.f, 1.f, 1.f)) ShowTexturePart(*wall, setup.wallUv);
    wall->SetLayer(LayerMask::NameToLayer("Paintable"));
    auto* paintable = wall->AddComponent<PaintableTexture>();
    paintable->_width = setup.wallTexels;
    paintable->_height = setup.wallTexels;
    paintable->_startColor = setup.wallColor;
    // A slab behind the face, so the brush tip meets the face from the front.
    auto* box = wall->AddComponent<BoxCollider>();
    box->center = {0.f, 0.f, 0.05f};
    box->size = {1.f, 1.f, 0.1f};
    return wall;
}

void GuideLines(RigParts& parts, SceneObject* parent, std::span<const L::GuideLine> lines,
                std::span<const std::string> names) {
    parts.lines = SceneObject::Create("Lines", &parent->transform());
    int index = 0;
    for (const auto& line : lines) {
        const size_t at = static_cast<size_t>(index);
        const std::string name = at < names.size() ? "Line " + names[at] : "Line " + std::to_string(index + 1);
        const Vec2 mid = (line.from + line.to) * 0.5f;
        const float length = glm::distance(line.from, line.to);
        const float angle = glm::degrees(std::atan2(line.to.y - line.from.y, line.to.x - line.from.x));
        ++index;
        auto* o = Shape(PrimitiveType::Cube, name, parts.lines,
                        Vec3(mid, -0.005f), Vec3(length, L::kLineThickness, 0.01f), Color(0.2f, 0.45f, 0.95f, 1.f));
        o->transform().SetLocalEulerAngles({0.f, 0.f, angle});
        o->SetTag("Line");
        o->SetLayer(LayerMask::NameToLayer("Line"));
        // Taller than drawn, so a node lying on the line's face reaches it.
        auto* collider = o->AddComponent<BoxCollider>();
        collider->isTrigger = true;
        collider->size = {1.f, 1.f, 6.f};
    }

    // The anchors light up as a strip passes over them; they sit with the
    // lines, so they show whenever the lines do.
    parts.anchors = SceneObject::Create("Anchors", &parts.lines->transform());
    auto* manager = SceneObject::Create("Tape Anchor Manager", &parts.root->transform())->AddComponent<TapeAnchorManager>();
    manager->_anchorsParent.Reset(parts.anchors);
    index = 0;
    for (const auto& line : lines) {
        AnchorPair pair;
        for (Vec2 end : {line.from, line.to}) {
            auto* o = Shape(PrimitiveType::Sphere, "Anchor " + std::to_string(++index), parts.anchors,
                            Vec3(end, L::kTapePlaneZ), Vec3(0.22f, 0.22f, 0.05f), Color::White());
            o->SetLayer(LayerMask::NameToLayer("Tape"));
            o->AddComponent<SphereCollider>()->isTrigger = true;
            auto* anchor = o->AddComponent<TapeAnchor>();
            anchor->_activeColor = Color(0.2f, 0.85f, 0.3f, 1.f);
            anchor->_disableColor = Color::White();
            pair.anchors.push_back(anchor);
        }
        manager->_tapeAncors.push_back(pair);
    }
}

void Wall(RigParts& parts) {
    parts.wall = PaintableWall(parts.setup, parts.root);
    GuideLines(parts, parts.root, L::kLines);
}

}  // namespace ToolRigs
