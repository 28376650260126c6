#include "game/art/furniture_models.h"
#include "game/art/palette.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/art/art_piece.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

namespace Art {

namespace {

const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);

Color Lighter(const Color& c, float by) {
    return Color(c.r + (1.f - c.r) * by, c.g + (1.f - c.g) * by, c.b + (1.f - c.b) * by, c.a);
}

}  // namespace

SceneObject* BuildFloorLamp(Transform* parent, const std::string& name, const Color& shade) {
    SceneObject* lamp = SceneObject::Create(name, parent);
    Transform* t = &lamp->transform();
    // The built-in cylinder is two units tall, so a y scale of h/2 makes it h tall.
    Piece(PrimitiveType::Cylinder, "Lamp Foot", t, {0.f, 0.04f, 0.f}, kNoTurn, Vec3(0.6f, 0.04f, 0.6f), Art::Palette::kLampMetal);
    Piece(PrimitiveType::Sphere, "Lamp Foot Dome", t, {0.f, 0.08f, 0.f}, kNoTurn, Vec3(0.34f, 0.14f, 0.34f),
          Art::Palette::kLampMetal);
    const float stemTop = kFloorLampHeight - 0.55f;
    Piece(PrimitiveType::Capsule, "Lamp Stem", t, {0.f, stemTop * 0.5f, 0.f}, kNoTurn, Vec3(0.1f, stemTop * 0.5f, 0.1f),
          Art::Palette::kLampMetal);
    Piece(PrimitiveType::Sphere, "Lamp Bulb", t, {0.f, stemTop + 0.05f, 0.f}, kNoTurn, Vec3(0.22f), Art::Palette::kBulbGlow);
    // A drum shade, a little wider at its foot, with rounded rims.
    const float shadeMid = kFloorLampHeight - 0.3f;
    Piece(PrimitiveType::Cylinder, "Lamp Shade", t, {0.f, shadeMid, 0.f}, kNoTurn,
          Vec3(kFloorLampRadius * 1.8f, 0.25f, kFloorLampRadius * 1.8f), shade);
    Piece(PrimitiveType::Cylinder, "Lamp Shade Rim", t, {0.f, shadeMid - 0.25f, 0.f}, kNoTurn,
          Vec3(kFloorLampRadius * 2.f, 0.05f, kFloorLampRadius * 2.f), Lighter(shade, 0.35f));
    Piece(PrimitiveType::Cylinder, "Lamp Shade Top", t, {0.f, kFloorLampHeight - 0.03f, 0.f}, kNoTurn,
          Vec3(kFloorLampRadius * 1.6f, 0.03f, kFloorLampRadius * 1.6f), Lighter(shade, 0.35f));
    return lamp;
}

SceneObject* BuildPlant(Transform* parent, const std::string& name, const Color& pot) {
    SceneObject* plant = SceneObject::Create(name, parent);
    Transform* t = &plant->transform();
    // A pot rounded at its foot, its rim and a little soil.
    const float potHeight = 0.55f;
    Piece(PrimitiveType::Capsule, "Pot", t, {0.f, potHeight * 0.5f, 0.f}, kNoTurn, Vec3(0.56f, potHeight * 0.5f, 0.56f),
          pot);
    Piece(PrimitiveType::Cylinder, "Pot Rim", t, {0.f, potHeight, 0.f}, kNoTurn, Vec3(0.66f, 0.06f, 0.66f),
          Lighter(pot, 0.3f));
    Piece(PrimitiveType::Cylinder, "Soil", t, {0.f, potHeight + 0.05f, 0.f}, kNoTurn, Vec3(0.56f, 0.02f, 0.56f), Art::Palette::kSoil);
    // The leaves: long rounded blades fanning up out of the pot, the lighter
    // ones in front; each blade's foot is in the soil.
    struct Leaf {
        float tilt;    // degrees from upright, + to the left
        float length;  // of the blade
        float z;       // toward the camera (-) or the wall (+)
        bool light;
    };
    const Leaf leaves[] = {
        {0.f, 1.f, 0.05f, false},    {26.f, 0.9f, 0.08f, false}, {-26.f, 0.9f, 0.08f, false},
        {44.f, 0.6f, 0.f, false},    {-44.f, 0.6f, 0.f, false}, {12.f, 0.82f, -0.12f, true},
        {-14.f, 0.78f, -0.14f, true}, {36.f, 0.55f, -0.1f, true}, {-36.f, 0.55f, -0.1f, true},
    };
    const float foot = potHeight + 0.04f;
    int i = 0;
    for (const Leaf& leaf : leaves) {
        const float a = glm::radians(leaf.tilt);
        const Vec3 along(-std::sin(a), std::cos(a), 0.f);
        // The built-in sphere is one unit across: a blade `length` long, a
        // fifth as wide, thin front to back.
        Piece(PrimitiveType::Sphere, "Leaf " + std::to_string(++i), t,
              Vec3(0.f, foot, leaf.z) + along * (leaf.length * 0.5f), YTo(along), Vec3(0.2f, leaf.length, 0.1f),
              leaf.light ? Art::Palette::kLeafLight : Art::Palette::kLeafDark);
    }
    return plant;
}

}  // namespace Art
