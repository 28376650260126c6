/*
 * Puts together a standing figure from capsules, balls and boxes, with the shirt colour left to
 * the caller. The pieces go straight under the given parent with no root of their own, so the
 * figure is moved through that parent. Paired parts come from one mirrored loop and the rest are
 * placed once, at fixed offsets that depend on each other.
 */
#include "game/art/shopkeeper_model.h"

#include "game/art/art_piece.h"

namespace Art {

namespace {

const Quat kUpright(1.f, 0.f, 0.f, 0.f);
const Color kSkin{0.99f, 0.86f, 0.76f, 1.f};
const Color kHair{0.45f, 0.31f, 0.24f, 1.f};
const Color kTrousers{0.36f, 0.4f, 0.55f, 1.f};
const Color kShoes{0.42f, 0.3f, 0.24f, 1.f};
const Color kApron{0.6f, 0.84f, 0.74f, 1.f};
const Color kPocket{0.72f, 0.9f, 0.82f, 1.f};
const Color kInk{0.2f, 0.18f, 0.26f, 1.f};
const Color kCheek{0.98f, 0.66f, 0.66f, 1.f};
const Color kSmile{0.86f, 0.42f, 0.42f, 1.f};

}  // namespace

void BuildShopkeeper(Transform* parent, const Color& shirt) {
    // Puts the turn last so that upright pieces can leave it out. Pieces share a material by name,
    // so a name must keep to one colour.
    auto piece = [parent](PrimitiveType type, const char* name, Vec3 at, Vec3 scale, const Color& color,
                          const Quat& turn = kUpright) { Piece(type, name, parent, at, turn, scale, color); };
    for (float side : {-1.f, 1.f}) {
        piece(PrimitiveType::Capsule, "Shopkeeper Leg", {0.13f * side, 0.3f, 0.f}, {0.18f, 0.2f, 0.18f}, kTrousers);
        piece(PrimitiveType::Sphere, "Shopkeeper Shoe", {0.13f * side, 0.07f, -0.05f}, {0.2f, 0.12f, 0.26f}, kShoes);
        // Arms hang a little out from the body, hands at the apron's hem.
        piece(PrimitiveType::Capsule, "Shopkeeper Arm", {0.35f * side, 0.9f, 0.f}, {0.15f, 0.27f, 0.15f}, shirt,
              YTo({0.22f * side, 1.f, 0.f}));
        piece(PrimitiveType::Sphere, "Shopkeeper Hand", {0.41f * side, 0.6f, 0.f}, Vec3(0.13f), kSkin);
        // The face is set about 0.23 from the head's centre at (0, 1.55, 0), so eyes, cheeks, nose
        // and smile must move or grow with the head.
        piece(PrimitiveType::Sphere, "Shopkeeper Eye", {0.08f * side, 1.58f, -0.21f}, Vec3(0.055f), kInk);
        piece(PrimitiveType::Sphere, "Shopkeeper Cheek", {0.14f * side, 1.5f, -0.18f}, {0.08f, 0.05f, 0.04f}, kCheek);
    }
    piece(PrimitiveType::Capsule, "Shopkeeper Body", {0.f, 0.85f, 0.f}, {0.56f, 0.42f, 0.5f}, shirt);
    piece(PrimitiveType::Cube, "Shopkeeper Apron", {0.f, 0.78f, -0.24f}, {0.42f, 0.62f, 0.04f}, kApron);
    // Starts at 1.08, just under the apron's top edge at 1.09, so no gap shows.
    piece(PrimitiveType::Cube, "Shopkeeper Apron Strap", {0.f, 1.13f, -0.22f}, {0.3f, 0.1f, 0.04f}, kApron);
    // Its face is at z -0.275, ahead of the apron's at -0.26, which keeps it visible.
    piece(PrimitiveType::Cube, "Shopkeeper Apron Pocket", {0.f, 0.68f, -0.265f}, {0.22f, 0.13f, 0.02f}, kPocket);
    piece(PrimitiveType::Sphere, "Shopkeeper Head", {0.f, 1.55f, 0.f}, Vec3(0.46f), kSkin);
    // Wider than the head but set up and back, leaving the face clear.
    piece(PrimitiveType::Sphere, "Shopkeeper Hair", {0.f, 1.68f, 0.05f}, {0.49f, 0.3f, 0.47f}, kHair);
    piece(PrimitiveType::Sphere, "Shopkeeper Nose", {0.f, 1.52f, -0.23f}, Vec3(0.06f), kCheek);
    piece(PrimitiveType::Cube, "Shopkeeper Smile", {0.f, 1.45f, -0.215f}, {0.1f, 0.022f, 0.02f}, kSmile);
}

}  // namespace Art
