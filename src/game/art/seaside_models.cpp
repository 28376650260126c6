/*
 * Assembles a lighthouse and a beach hut from scaled built-in primitives. Each builder makes one
 * root under the given parent, hangs the parts on it and returns it, so the whole model moves and
 * scales through that root. Parts go through one helper that places them in the root's space and
 * picks a material by colour; the tower's rings reach it through a second helper that takes a foot
 * height rather than a centre.
 */
#include "game/art/seaside_models.h"

#include <cmath>
#include <cstdio>

#include "game/art/art_piece.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace Art {

namespace {

const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);
const Color kWhite{0.99f, 0.98f, 0.96f, 1.f};
const Color kLantern{1.f, 0.95f, 0.7f, 1.f};
const Color kRail{0.45f, 0.5f, 0.58f, 1.f};
const Color kDoor{0.58f, 0.74f, 0.93f, 1.f};
const Color kPlinth{0.9f, 0.88f, 0.84f, 1.f};

// The map's colours come from its file: materials are shared by colour, so
// two huts in two colours keep their own.
SceneObject* Part(PrimitiveType type, const std::string& name, Transform* parent, const Vec3& at, const Vec3& scale,
                  const Color& color, const Quat& turn = kNoTurn) {
    SceneObject* o = Primitives::CreatePrimitive(type, name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalRotation(turn);
    o->transform().SetLocalScale(scale);
    char key[96];
    // The key keeps three decimals, so colours that round alike share one material; kWhite gives
    // "Art/Seaside 0.990 0.980 0.960 1.000".
    std::snprintf(key, sizeof key, "Art/Seaside %.3f %.3f %.3f %.3f", color.r, color.g, color.b, color.a);
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Shared(key, color));
    return o;
}

// The built-in cylinder is two units tall and one across: a ring `tall`
// high and `across` wide whose foot is at `foot`.
SceneObject* Ring(const std::string& name, Transform* parent, float foot, float tall, float across, const Color& color) {
    // Half of `tall` serves twice, lifting the centre off the foot and scaling the two-unit
    // cylinder: the plinth, 0.3 tall from 0, gets centre 0.15 and scale 0.15.
    return Part(PrimitiveType::Cylinder, name, parent, {0.f, foot + tall * 0.5f, 0.f}, {across, tall * 0.5f, across}, color);
}

}  // namespace

SceneObject* BuildLighthouse(Transform* parent, const std::string& name, const Color& stripes, const Color& cap) {
    SceneObject* tower = SceneObject::Create(name, parent);
    Transform* t = &tower->transform();
    Ring("Lighthouse Plinth", t, 0.f, 0.3f, kLighthouseAcross, kPlinth);
    // Rings narrowing as they rise, striped.
    constexpr int kRings = 5;
    constexpr float kRingTall = 0.8f;
    // Widths go from 1.8 down to 1.32, and the odd count puts `stripes` on both the lowest and the
    // highest ring.
    for (int i = 0; i < kRings; ++i) {
        const float across = 1.8f - 0.12f * static_cast<float>(i);
        Ring("Lighthouse Ring " + std::to_string(i + 1), t, 0.3f + kRingTall * static_cast<float>(i), kRingTall, across,
             i % 2 ? kWhite : stripes);
    }
    // The gallery, lantern and cap are measured from here, 0.3 + 5 * 0.8 = 4.3, so they follow a
    // change in the rings; the door and window heights are fixed numbers.
    const float top = 0.3f + kRingTall * kRings;
    Ring("Lighthouse Gallery", t, top, 0.12f, 1.75f, kWhite);
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 8.f;
        // Posts are 0.4 tall: they start on the gallery's upper face at top + 0.12 and end at top
        // + 0.52, just inside the rail.
        Part(PrimitiveType::Cylinder, "Lighthouse Rail Post", t, {0.78f * std::cos(a), top + 0.32f, 0.78f * std::sin(a)},
             {0.05f, 0.2f, 0.05f}, kRail);
    }
    Ring("Lighthouse Rail", t, top + 0.5f, 0.05f, 1.62f, kRail);
    Ring("Lighthouse Lantern", t, top + 0.12f, 0.6f, 0.9f, kLantern);
    Part(PrimitiveType::Sphere, "Lighthouse Cap", t, {0.f, top + 0.75f, 0.f}, {1.1f, 0.55f, 1.1f}, cap);
    Part(PrimitiveType::Sphere, "Lighthouse Finial", t, {0.f, top + 1.1f, 0.f}, Vec3(0.18f), cap);
    // The door on the front, with a round window over it.
    Part(PrimitiveType::Cube, "Lighthouse Door", t, {0.f, 0.75f, -0.86f}, {0.45f, 0.8f, 0.12f}, kDoor);
    // Its centre lies on the surface of the third ring, which spans heights 1.9 to 2.7 and is 1.56
    // across, a radius of 0.78.
    Part(PrimitiveType::Sphere, "Lighthouse Window", t, {0.f, 2.6f, -0.78f}, {0.32f, 0.32f, 0.12f}, kLantern);
    return tower;
}

SceneObject* BuildBeachHut(Transform* parent, const std::string& name, const Color& walls, const Color& stripes) {
    SceneObject* hut = SceneObject::Create(name, parent);
    Transform* t = &hut->transform();
    const float w = kBeachHutSize.x, h = kBeachHutSize.y, d = kBeachHutSize.z;
    Part(PrimitiveType::Cube, "Hut Walls", t, {0.f, h * 0.5f, 0.f}, {w, h, d}, walls);
    // Boards down the front in turn.
    constexpr int kBoards = 5;
    // Stepping by two lets the walls show between: boards 0, 2 and 4 are centred at -0.64, 0 and
    // 0.64, each 0.32 wide.
    for (int i = 0; i < kBoards; i += 2) {
        const float x = -w * 0.5f + w * (static_cast<float>(i) + 0.5f) / kBoards;
        Part(PrimitiveType::Cube, "Hut Board", t, {x, h * 0.5f, -d * 0.5f - 0.02f}, {w / kBoards, h, 0.04f}, stripes);
    }
    // The door's face stands 0.035 ahead of the middle board, which would otherwise cover it.
    Part(PrimitiveType::Cube, "Hut Door", t, {0.f, 0.55f, -d * 0.5f - 0.05f}, {0.5f, 1.0f, 0.05f}, kWhite);
    // Two slabs leaning together over the walls.
    const float slope = 0.45f;  // radians
    for (float side : {-1.f, 1.f}) {
        // Turning against `side` raises each slab's inner end, so the two form a ridge.
        const Quat turn = glm::angleAxis(-side * slope, Vec3(0.f, 0.f, 1.f));
        // At this slope a slab reaches about 0.45 either way from its centre at 0.4, enough to
        // cross the other at the ridge and overhang the wall at 0.8.
        Part(PrimitiveType::Cube, "Hut Roof", t, {side * w * 0.25f, h + 0.22f, 0.f}, {w * 0.62f, 0.1f, d + 0.2f}, stripes,
             turn);
    }
    return hut;
}

}  // namespace Art
