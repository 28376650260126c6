/*
 * Builds the map's props out of primitive shapes and a few meshes of its own. BuildSceneryModel
 * picks a builder by the shape's name; the builders here make a root object and hang their pieces
 * under it, mostly through Part, FrontPart and FrontDisc, which set a local pose and a material
 * shared by colour. The special meshes are made on first use and then found again by name in the
 * asset library. The shape names are spelled out in IsSceneryModel, BuildSceneryModel and
 * SceneryBoxOf, so a new shape has to be added to all three.
 */
#include "game/art/map_scenery_models.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "game/art/art_piece.h"
#include "game/art/seaside_models.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace Art {

namespace {

const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);
// The roof colour for a map entry whose accent has an alpha of zero, which counts as no accent
// given.
const Color kRoofCoral{0.93f, 0.6f, 0.56f, 1.f};
const Color kTrim{0.99f, 0.98f, 0.96f, 1.f};  // window frames, bars and sills
const Color kGlass{0.72f, 0.86f, 0.98f, 1.f};
const Color kDoor{0.58f, 0.74f, 0.93f, 1.f};  // cornflower
const Color kKnob{0.98f, 0.84f, 0.5f, 1.f};
const Color kBark{0.7f, 0.55f, 0.45f, 1.f};
const Color kSoil{0.66f, 0.53f, 0.44f, 1.f};
const Color kStem{0.5f, 0.72f, 0.5f, 1.f};
const Color kBorderStone{0.9f, 0.88f, 0.84f, 1.f};
const Color kFlowerHeart{0.99f, 0.9f, 0.5f, 1.f};
const Color kBlossom{1.f, 0.97f, 0.97f, 1.f};
// The flower beds' pastels, after the bed's own colour.
const Color kFlowerColors[] = {
    {0.98f, 0.7f, 0.8f, 1.f},   // rose
    {0.99f, 0.9f, 0.55f, 1.f},  // lemon
    {0.8f, 0.72f, 0.95f, 1.f},  // lilac
    {1.f, 0.97f, 0.95f, 1.f},   // white
};

// Moves each channel the fraction `by` of the way to white and leaves alpha alone: 0.6 lightened
// by 0.3 is 0.6 + 0.4 * 0.3 = 0.72. Keep `by` within 0..1, as nothing clamps the result.
Color Lighter(const Color& c, float by) {
    return Color(c.r + (1.f - c.r) * by, c.g + (1.f - c.g) * by, c.b + (1.f - c.b) * by, c.a);
}
// Scales each channel toward black and leaves alpha alone: 0.6 darkened by 0.1 is 0.54.
Color Darker(const Color& c, float by) { return Color(c.r * (1.f - by), c.g * (1.f - by), c.b * (1.f - by), c.a); }

// Scenery colours come from map files, so materials are shared by colour,
// not by the piece's name: two houses in two colours keep their own.
Material* ColorMaterial(const Color& c) {
    // The name is the key, with three decimals a channel, so the coral roof is "Art/Map 0.930
    // 0.600 0.560 1.000". Colours that round to the same decimals get the same name.
    char name[96];
    std::snprintf(name, sizeof name, "Art/Map %.3f %.3f %.3f %.3f", c.r, c.g, c.b, c.a);
    return Material::Shared(name, c);
}

// `scale` is in the primitive's own units: the cube and the sphere are one unit across, while the
// cylinder and the capsule are two units tall, which is why callers pass half the wanted height as
// their y scale.
SceneObject* Part(PrimitiveType type, const std::string& name, Transform* parent, const Vec3& at, const Quat& turn,
                  const Vec3& scale, const Color& color) {
    SceneObject* o = Primitives::CreatePrimitive(type, name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalRotation(turn);
    o->transform().SetLocalScale(scale);
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(ColorMaterial(color));
    return o;
}

// Small scenery in few segments: a map holds hundreds of flowers and
// pickets a few pixels across; big round pieces (canopies, bushes) keep a
// smooth outline.
using Detail = PrimitiveDetail;

SceneObject* Part(PrimitiveType type, Detail detail, const std::string& name, Transform* parent, const Vec3& at,
                  const Quat& turn, const Vec3& scale, const Color& color) {
    SceneObject* o = Part(type, name, parent, at, turn, scale, color);
    // Swaps the mesh alone; the pose and the material set by the plain Part stay as they are.
    o->GetComponent<MeshFilter>()->mesh.Reset(Primitives::Get(type, detail));
    return o;
}

// One flat face of the prism: a fan over `points`, wound so its normal
// points along `outward`.
void AddFace(Mesh& m, std::initializer_list<Vec3> points, const Vec3& outward) {
    // Each face adds corners of its own instead of sharing its neighbours', so every corner can
    // hold the face's flat normal and the prism's edges stay sharp. `first` is where they begin in
    // the mesh.
    const auto first = static_cast<uint32_t>(m.positions.size());
    const Vec3 n = glm::normalize(outward);
    for (const Vec3& p : points) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back(Vec2(p.x + 0.5f, p.y));
    }
    const auto count = static_cast<uint32_t>(points.size());
    // Four corners give the triangles (0, 1, 2) and (0, 2, 3). This fits convex faces whose
    // corners are listed in order around the edge; fewer than three corners add no triangle.
    for (uint32_t i = 1; i + 1 < count; ++i) {
        const Vec3 a = m.positions[first], b = m.positions[first + i], c = m.positions[first + i + 1];
        // Callers may list the corners in either direction: where the triangle's own normal points
        // against `outward`, its last two indices change places.
        const bool along = glm::dot(glm::cross(b - a, c - a), n) >= 0.f;
        m.indices.insert(m.indices.end(), {first, along ? first + i : first + i + 1, along ? first + i + 1 : first + i});
    }
}

// A triangular prism one unit wide (X) and deep (Z) and one unit tall, its
// ridge along X at the top: the gable under a roof.
Mesh* GableMesh() {
    auto& assets = AssetLibrary::Current();
    if (auto* mesh = assets.Find<Mesh>("Art/Gable")) return mesh;
    auto* m = assets.Create<Mesh>("Art/Gable");
    const float h = 0.5f;
    // The foot lies at y = 0, not around the origin, so the house can set the prism right on top
    // of its walls and use the roof's rise as its y scale.
    const Vec3 frontFoot(0.f, 0.f, -h), backFoot(0.f, 0.f, h), ridge(0.f, 1.f, 0.f);
    for (float side : {-h, h}) {
        const Vec3 x(side, 0.f, 0.f);
        AddFace(*m, {x + frontFoot, x + ridge, x + backFoot}, Vec3(side, 0.f, 0.f));
    }
    // This face climbs one unit in y while it runs half a unit in z, so (0, 0.5, -1) is square to
    // it: its dot product with (0, 1, 0.5) is 0.
    AddFace(*m, {Vec3(-h, 0.f, -h), Vec3(h, 0.f, -h), Vec3(h, 1.f, 0.f), Vec3(-h, 1.f, 0.f)}, Vec3(0.f, h, -1.f));
    AddFace(*m, {Vec3(-h, 0.f, h), Vec3(h, 0.f, h), Vec3(h, 1.f, 0.f), Vec3(-h, 1.f, 0.f)}, Vec3(0.f, h, 1.f));
    AddFace(*m, {Vec3(-h, 0.f, -h), Vec3(h, 0.f, -h), Vec3(h, 0.f, h), Vec3(-h, 0.f, h)}, Vec3(0.f, -1.f, 0.f));
    m->MarkChanged();
    return m;
}

// A unit cube whose front (-Z) face is lit as if it leaned back toward the
// map's camera, which looks down on the map: a house front then shows its
// own pastel instead of the grey a wall standing upright gets.
Mesh* FrontCubeMesh() {
    auto& assets = AssetLibrary::Current();
    if (auto* mesh = assets.Find<Mesh>("Art/Front Cube")) return mesh;
    auto* m = assets.Create<Mesh>("Art/Front Cube");
    // Built into a mesh of its own, because changing the normals of the shared built-in cube would
    // change the light on the other cubes too.
    Primitives::BuildCube(*m);
    const Vec3 leaned = glm::normalize(Vec3(0.f, 1.f, -1.f));
    for (Vec3& n : m->normals)
        if (n.z < -0.99f) n = leaned;
    m->MarkChanged();
    return m;
}

// A flat disc (a short cylinder) for a front, standing face-on to -Z, its
// face lit like the front cube's.
Mesh* FrontDiscMesh() {
    auto& assets = AssetLibrary::Current();
    if (auto* mesh = assets.Find<Mesh>("Art/Front Disc")) return mesh;
    auto* m = assets.Create<Mesh>("Art/Front Disc");
    Primitives::BuildCylinder(*m);
    // Turned so its +Y cap faces -Z, a local (0, 1, 1) shows as the front cube's lean.
    const Vec3 leaned = glm::normalize(Vec3(0.f, 1.f, 1.f));
    for (Vec3& n : m->normals)
        if (n.y > 0.99f) n = leaned;
    m->MarkChanged();
    return m;
}

// The lean is baked into the mesh's normals, so it points up only with this turn; spinning the
// disc about its own axis would swing the light sideways.
SceneObject* FrontDisc(const std::string& name, Transform* parent, const Vec3& at, float across, float thickness,
                       const Color& color) {
    SceneObject* o = Part(PrimitiveType::Cylinder, name, parent, at, YTo(Vec3(0.f, 0.f, -1.f)),
                          Vec3(across, thickness * 0.5f, across), color);
    o->GetComponent<MeshFilter>()->mesh.Reset(FrontDiscMesh());
    return o;
}

// A box in the front cube's mesh: for the faces of a house.
SceneObject* FrontPart(const std::string& name, Transform* parent, const Vec3& at, const Vec3& scale,
                       const Color& color) {
    SceneObject* o = Part(PrimitiveType::Cube, name, parent, at, kNoTurn, scale, color);
    o->GetComponent<MeshFilter>()->mesh.Reset(FrontCubeMesh());
    return o;
}

// A window on the house's front (-Z) at `at`: a white frame, pale glass
// with a cross of bars, a sill and a flower box under it.
void Window(Transform* house, const std::string& name, const Vec3& at, const Color& walls) {
    const float w = 0.8f;
    // Each layer's face stands a little nearer the viewer than the one before, so none is hidden
    // or fights for the same depth: measured from `at` toward -Z, the frame reaches 0.03, the
    // glass 0.05 and the bars 0.065.
    FrontPart(name + " Frame", house, at, Vec3(w, w, 0.06f), kTrim);
    FrontPart(name + " Glass", house, at + Vec3(0.f, 0.f, -0.02f), Vec3(w - 0.14f, w - 0.14f, 0.06f),
         kGlass);
    FrontPart(name + " Bar Across", house, at + Vec3(0.f, 0.f, -0.04f), Vec3(w - 0.14f, 0.05f, 0.05f),
         kTrim);
    FrontPart(name + " Bar Up", house, at + Vec3(0.f, 0.f, -0.04f), Vec3(0.05f, w - 0.14f, 0.05f),
         kTrim);
    const Vec3 box = at + Vec3(0.f, -w * 0.5f - 0.1f, -0.1f);
    FrontPart(name + " Flower Box", house, box, Vec3(w + 0.1f, 0.18f, 0.22f),
         Darker(walls, 0.18f));
    for (int i = 0; i < 4; ++i) {
        // Four flowers from -0.33 to 0.33, even about the box's middle. The colour index wraps at
        // 3, so white is left out and the fourth flower is rose again.
        const float x = -0.33f + i * 0.22f;
        Part(PrimitiveType::Sphere, Detail::Small, name + " Flower " + std::to_string(i + 1), house,
             box + Vec3(x, 0.13f, 0.f), kNoTurn, Vec3(0.16f), kFlowerColors[i % 3]);
    }
}

}  // namespace

// The house stands with its foot at y = 0 and its front toward -Z. The walls and roof follow
// kHouseSize and kHouseRoofHeight, but the door and the windows have fixed sizes, so check that
// they still fit when those constants change.
SceneObject* BuildHouse(Transform* parent, const std::string& name, const Color& walls, const Color& roof) {
    SceneObject* house = SceneObject::Create(name, parent);
    Transform* t = &house->transform();
    const float w = kHouseSize.x, h = kHouseSize.y, d = kHouseSize.z, rise = kHouseRoofHeight;
    const float front = -d * 0.5f;

    FrontPart("House Plinth", t, {0.f, 0.1f, 0.f}, Vec3(w + 0.12f, 0.2f, d + 0.12f),
         Darker(walls, 0.12f));
    FrontPart("House Walls", t, {0.f, h * 0.5f, 0.f}, Vec3(w, h, d), walls);
    // The gables in the walls' colour, under two roof slabs that overhang.
    auto* gable = SceneObject::Create("House Gable", t);
    gable->transform().SetLocalPosition({0.f, h, 0.f});
    gable->transform().SetLocalScale({w, rise, d});
    gable->AddComponent<MeshFilter>()->mesh.Reset(GableMesh());
    gable->AddComponent<MeshRenderer>()->SetSharedMaterial(ColorMaterial(walls));

    const float overhang = 0.35f, thickness = 0.14f;
    // The rise and half the depth are the legs of the slope's triangle. The slab starts at the
    // ridge, so the whole overhang sticks out at the eave: a rise of 1.5 over a half depth of 2
    // gives a slope 2.5 long and a slab of 2.85.
    const float slope = std::atan2(rise, d * 0.5f);
    const float length = std::hypot(rise, d * 0.5f) + overhang;
    const Vec3 ridge(0.f, h + rise, 0.f);
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.f : 1.f;  // front, back
        // `down` runs along the slope from ridge to eave and `out` is square to it. Placing pieces
        // by these two keeps them on the roof whatever its proportions, and `turn` lines their
        // boxes up with the same slope.
        const Vec3 down = glm::normalize(Vec3(0.f, -rise, sign * d * 0.5f));
        const Vec3 out = glm::normalize(Vec3(0.f, d * 0.5f, sign * rise));
        const Quat turn = math::AngleAxis(glm::degrees(sign * slope), Vec3(1.f, 0.f, 0.f));
        // Half the length down and half the thickness out from the ridge puts the slab's underside
        // on the gable's face.
        Part(PrimitiveType::Cube, side == 0 ? "Roof Front" : "Roof Back", t,
             ridge + down * (length * 0.5f) + out * (thickness * 0.5f), turn, Vec3(w + 0.5f, thickness, length), roof);
        // Rows of tiles: soft darker lines across the slope.
        for (int row = 1; row <= 3; ++row)
            Part(PrimitiveType::Cube, (side == 0 ? "Roof Front Tiles " : "Roof Back Tiles ") + std::to_string(row), t,
                 ridge + down * (length * row / 4.f) + out * (thickness + 0.01f), turn,
                 Vec3(w + 0.5f, 0.03f, 0.09f), Darker(roof, 0.1f));
    }
    Part(PrimitiveType::Cylinder, Detail::Round, "Roof Ridge", t, ridge + Vec3(0.f, 0.1f, 0.f), YTo(Vec3(1.f, 0.f, 0.f)),
         Vec3(0.2f, (w + 0.6f) * 0.5f, 0.2f), Darker(roof, 0.12f));
    // The chimney rises out of the back slope, over the ridge.
    const float chimneyZ = d * 0.18f, chimneyTop = h + rise + 0.55f;
    // The gable's height under the chimney's middle: chimneyZ is 0.36 of the half depth, so 0.64
    // of the rise is left there. The chimney spans from this height to its top.
    const float slopeAt = h + rise * (1.f - chimneyZ / (d * 0.5f));
    Part(PrimitiveType::Cube, "Chimney", t, {w * 0.28f, (slopeAt + chimneyTop) * 0.5f, chimneyZ}, kNoTurn,
         Vec3(0.45f, chimneyTop - slopeAt, 0.45f), Lighter(roof, 0.3f));
    Part(PrimitiveType::Cube, "Chimney Cap", t, {w * 0.28f, chimneyTop, chimneyZ}, kNoTurn, Vec3(0.58f, 0.12f, 0.58f),
         Darker(roof, 0.15f));

    // A door with a rounded top, a knob and a step.
    const float doorW = 0.8f, doorH = 1.2f;
    // The 0.2 is the top of the plinth, where the door begins.
    FrontPart("Door Frame", t, {0.f, 0.2f + doorH * 0.5f, front - 0.02f},
         Vec3(doorW + 0.14f, doorH, 0.04f), kTrim);
    // A whole disc centred on the door's top edge and as wide as the piece below it: the upper
    // half makes the round top, and the lower half merges with that piece, which has the same
    // colour.
    FrontDisc("Door Arch Frame", t, {0.f, 0.2f + doorH, front - 0.02f}, doorW + 0.14f, 0.04f, kTrim);
    FrontPart("Door", t, {0.f, 0.2f + doorH * 0.5f, front - 0.05f}, Vec3(doorW, doorH, 0.05f),
         kDoor);
    FrontDisc("Door Arch", t, {0.f, 0.2f + doorH, front - 0.05f}, doorW, 0.05f, kDoor);
    Part(PrimitiveType::Sphere, Detail::Small, "Door Knob", t, {doorW * 0.3f, 0.2f + doorH * 0.5f, front - 0.1f}, kNoTurn, Vec3(0.1f),
         kKnob);
    FrontPart("Door Step", t, {0.f, 0.08f, front - 0.22f}, Vec3(doorW + 0.4f, 0.16f, 0.4f),
         kBorderStone);

    // The frame is 0.06 deep, so 0.03 in front of the wall sets its back flush with it.
    Window(t, "Window Left", {-w * 0.3f, h * 0.6f, front - 0.03f}, walls);
    Window(t, "Window Right", {w * 0.3f, h * 0.6f, front - 0.03f}, walls);
    return house;
}

// The canopy is placed down from kTreeHeight, but the trunk is always 1.5 tall. The main canopy's
// underside is at kTreeHeight - 1.95, so with a height over 3.45 it would float above the trunk.
SceneObject* BuildTree(Transform* parent, const std::string& name, const Color& leaves) {
    SceneObject* tree = SceneObject::Create(name, parent);
    Transform* t = &tree->transform();
    Part(PrimitiveType::Capsule, Detail::Round, "Trunk", t, {0.f, 0.75f, 0.f}, kNoTurn, Vec3(0.36f, 0.75f, 0.36f), kBark);
    Part(PrimitiveType::Sphere, Detail::Round, "Canopy", t, {0.f, kTreeHeight - 1.f, 0.f}, kNoTurn, Vec3(2.f, 1.9f, 2.f), leaves);
    Part(PrimitiveType::Sphere, Detail::Round, "Canopy Left", t, {-0.62f, kTreeHeight - 1.45f, -0.25f}, kNoTurn, Vec3(1.3f),
         Lighter(leaves, 0.18f));
    Part(PrimitiveType::Sphere, Detail::Round, "Canopy Right", t, {0.6f, kTreeHeight - 1.35f, -0.1f}, kNoTurn, Vec3(1.4f),
         Darker(leaves, 0.08f));
    return tree;
}

// Each of the three balls has its centre at half its own height, such as 0.42 for 0.84, so they
// all rest on the ground. A change to a ball's height needs the same change to its centre.
SceneObject* BuildBush(Transform* parent, const std::string& name, const Color& leaves) {
    SceneObject* bush = SceneObject::Create(name, parent);
    Transform* t = &bush->transform();
    Part(PrimitiveType::Sphere, Detail::Round, "Bush Middle", t, {0.f, 0.42f, 0.f}, kNoTurn, Vec3(1.f, 0.84f, 1.f), leaves);
    Part(PrimitiveType::Sphere, Detail::Round, "Bush Left", t, {-0.5f, 0.3f, -0.05f}, kNoTurn, Vec3(0.72f, 0.6f, 0.72f),
         Lighter(leaves, 0.15f));
    Part(PrimitiveType::Sphere, Detail::Round, "Bush Right", t, {0.48f, 0.32f, 0.05f}, kNoTurn, Vec3(0.76f, 0.64f, 0.76f),
         Darker(leaves, 0.06f));
    const Vec3 blossoms[] = {{-0.15f, 0.78f, -0.3f}, {0.25f, 0.6f, -0.4f}, {-0.6f, 0.5f, -0.3f}, {0.62f, 0.5f, -0.25f}};
    int i = 0;
    for (const Vec3& at : blossoms)
        Part(PrimitiveType::Sphere, Detail::Small, "Blossom " + std::to_string(++i), t, at, kNoTurn, Vec3(0.13f), kBlossom);
    return bush;
}

SceneObject* BuildFence(Transform* parent, const std::string& name, const Color& wood, float length) {
    SceneObject* fence = SceneObject::Create(name, parent);
    Transform* t = &fence->transform();
    // Zero, negative or tiny lengths become 0.5. SceneryBoxOf repeats this floor, so change both
    // together.
    length = std::max(length, 0.5f);
    // Pickets stand about 0.45 apart, and the step is then fitted so the first and last are at the
    // very ends: a length of 2 gives lround(4.44) + 1 = 5 pickets, 0.5 apart. At least two keeps
    // posts - 1 from being zero.
    const int posts = std::max(2, static_cast<int>(std::lround(length / 0.45f)) + 1);
    const float step = length / (posts - 1);
    for (int i = 0; i < posts; ++i)
        Part(PrimitiveType::Capsule, Detail::Small, "Picket " + std::to_string(i + 1), t,
             {-length * 0.5f + i * step, kFenceHeight * 0.5f, 0.f}, kNoTurn, Vec3(0.16f, kFenceHeight * 0.5f, 0.08f),
             wood);
    // The offset toward +Z puts the rails behind the pickets as seen from the front.
    for (int rail = 0; rail < 2; ++rail)
        Part(PrimitiveType::Cube, rail == 0 ? "Rail Low" : "Rail High", t,
             {0.f, kFenceHeight * (rail == 0 ? 0.3f : 0.68f), 0.06f}, kNoTurn, Vec3(length, 0.08f, 0.05f),
             Darker(wood, 0.06f));
    return fence;
}

SceneObject* BuildFlowerBed(Transform* parent, const std::string& name, const Color& color, float length) {
    SceneObject* bed = SceneObject::Create(name, parent);
    Transform* t = &bed->transform();
    // The same floor stands in SceneryBoxOf.
    length = std::max(length, 0.6f);
    const float depth = kFlowerBedDepth;
    Part(PrimitiveType::Cube, "Bed Border", t, {0.f, 0.06f, 0.f}, kNoTurn, Vec3(length + 0.16f, 0.12f, depth + 0.16f),
         kBorderStone);
    Part(PrimitiveType::Cube, "Bed Soil", t, {0.f, 0.1f, 0.f}, kNoTurn, Vec3(length, 0.1f, depth), kSoil);
    // The cast drops the fraction, so a length of 2 gives 5 flowers to a row, 0.4 apart.
    const int across = std::max(1, static_cast<int>(length / 0.38f));
    const float step = length / across;
    int n = 0;
    // With a length of 2 the front row stands from -0.8 to 0.8 and the back row at -0.6, -0.2, 0.2
    // and 0.6. The last flower at the back takes no half step, which would put it on the bed's end
    // at 1, and stays at 0.8.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < across; ++i, ++n) {
            // The back row sits between the front row's flowers and stands taller.
            const float x = -length * 0.5f + step * (i + (row == 0 ? 0.5f : 0.5f + (i + 1 < across ? 0.5f : 0.f)));
            const float z = row == 0 ? -depth * 0.22f : depth * 0.22f;
            const float tall = row == 0 ? 0.28f : 0.4f;
            // `n` runs on through both rows: flowers 0, 5, 10 and so on take the bed's own colour,
            // and the others pick a pastel by their number.
            const Color petals = n % 5 == 0 ? color : kFlowerColors[n % 4];
            // The soil's top is at 0.15 (its middle 0.1 plus half its height), so the stem starts
            // there and the flower sits on the stem's upper end.
            Part(PrimitiveType::Cylinder, Detail::Small, "Stem " + std::to_string(n + 1), t, {x, 0.15f + tall * 0.5f, z}, kNoTurn,
                 Vec3(0.04f, tall * 0.5f, 0.04f), kStem);
            Part(PrimitiveType::Sphere, Detail::Small, "Flower " + std::to_string(n + 1), t, {x, 0.15f + tall, z}, kNoTurn,
                 Vec3(0.3f, 0.1f, 0.3f), petals);
            Part(PrimitiveType::Sphere, Detail::Small, "Flower Heart " + std::to_string(n + 1), t, {x, 0.15f + tall + 0.04f, z},
                 kNoTurn, Vec3(0.11f, 0.06f, 0.11f), kFlowerHeart);
        }
    return bed;
}

SceneObject* BuildPath(Transform* parent, const std::string& name, const Color& stone, float width, float length) {
    SceneObject* path = SceneObject::Create(name, parent);
    Transform* t = &path->transform();
    // SceneryBoxOf repeats both floors.
    width = std::max(width, 0.4f);
    length = std::max(length, 0.4f);
    Part(PrimitiveType::Cube, "Path Strip", t, {0.f, 0.005f, 0.f}, kNoTurn, Vec3(width, 0.01f, length),
         Lighter(stone, 0.45f));
    // Stones follow the path's width up to 1, so a narrow path gets smaller ones: 0.5 wide and 3
    // long gives a spacing of 0.475, so 6 stones with a step of 0.5.
    const float spacing = std::min(width, 1.f) * 0.95f;
    const int stones = std::max(1, static_cast<int>(length / spacing));
    const float step = length / stones;
    for (int i = 0; i < stones; ++i) {
        // A stone is 0.62 of the width across, so with the sway it reaches 0.12 + 0.31 = 0.43 of
        // the width from the middle and stays on the strip.
        const float sway = (i % 2 == 0 ? -0.12f : 0.12f) * width;  // stones step left and right
        Part(PrimitiveType::Cylinder, Detail::Round, "Stone " + std::to_string(i + 1), t,
             {sway, 0.02f, -length * 0.5f + step * (i + 0.5f)}, kNoTurn,
             Vec3(width * 0.62f, 0.015f, step * 0.72f), stone);
    }
    return path;
}

// The match is exact and case-sensitive: "flowerBed" is a model, "flowerbed" is not.
bool IsSceneryModel(const std::string& shape) {
    return shape == "house" || shape == "tree" || shape == "bush" || shape == "fence" || shape == "flowerBed" ||
           shape == "path" || shape == "lighthouse" || shape == "beachHut";
}

// Gives null for a shape it does not know, so callers test the result or ask IsSceneryModel first.
// `accent` colours the roof argument of the house, lighthouse and beach hut; the other shapes
// ignore it.
SceneObject* BuildSceneryModel(const std::string& shape, Transform* parent, const std::string& name,
                               const Color& color, const Color& accent, const Vec3& scale) {
    SceneObject* model = nullptr;
    // For the fence, the flower bed and the path, `scale` holds measures that the builder fills
    // with more pickets, flowers or stones. Scaling the root as well would count the size twice: a
    // fence of length 3 would come out 9 long.
    bool stretch = true;
    if (shape == "house") {
        model = BuildHouse(parent, name, color, accent.a > 0.f ? accent : kRoofCoral);
    } else if (shape == "tree") {
        model = BuildTree(parent, name, color);
    } else if (shape == "bush") {
        model = BuildBush(parent, name, color);
    } else if (shape == "fence") {
        model = BuildFence(parent, name, color, scale.x);
        stretch = false;
    } else if (shape == "flowerBed") {
        model = BuildFlowerBed(parent, name, color, scale.x);
        stretch = false;
    } else if (shape == "path") {
        model = BuildPath(parent, name, color, scale.x, scale.z);
        stretch = false;
    } else if (shape == "lighthouse") {
        model = BuildLighthouse(parent, name, color, accent.a > 0.f ? accent : kRoofCoral);
    } else if (shape == "beachHut") {
        model = BuildBeachHut(parent, name, color, accent.a > 0.f ? accent : kRoofCoral);
    }
    if (model && stretch) model->transform().SetLocalScale(scale);
    return model;
}

// The box's centre and size before the root's own scale is applied. Models stand with their foot
// at y = 0, so the centre's height is half the box's.
SceneryBox SceneryBoxOf(const std::string& shape, const Vec3& scale) {
    // In the model's own units; the transform's scale stretches house, tree and bush.
    if (shape == "house") return {{0.f, (kHouseSize.y + kHouseRoofHeight) * 0.5f, 0.f},
                                  {kHouseSize.x, kHouseSize.y + kHouseRoofHeight, kHouseSize.z}};
    // Narrower than the canopy, whose main ball is 2 across, so the outer leaves reach past the
    // box.
    if (shape == "tree") return {{0.f, kTreeHeight * 0.5f, 0.f}, {0.8f, kTreeHeight, 0.8f}};
    if (shape == "bush") return {{0.f, 0.4f, 0.f}, {1.6f, 0.8f, 1.f}};
    // `scale` enters here because the fence's root is left unscaled; the bed and the path below do
    // the same, and the bed adds its border's 0.16.
    if (shape == "fence") return {{0.f, kFenceHeight * 0.5f, 0.f}, {std::max(scale.x, 0.5f), kFenceHeight, 0.2f}};
    if (shape == "flowerBed")
        return {{0.f, 0.2f, 0.f}, {std::max(scale.x, 0.6f) + 0.16f, 0.4f, kFlowerBedDepth + 0.16f}};
    if (shape == "path") return {{0.f, 0.01f, 0.f}, {std::max(scale.x, 0.4f), 0.02f, std::max(scale.z, 0.4f)}};
    if (shape == "lighthouse")
        return {{0.f, kLighthouseHeight * 0.5f, 0.f}, {kLighthouseAcross, kLighthouseHeight, kLighthouseAcross}};
    if (shape == "beachHut") return {{0.f, kBeachHutSize.y * 0.5f, 0.f}, kBeachHutSize};
    // An unknown shape gets a value-initialised box, not an error.
    return {};
}

}  // namespace Art
