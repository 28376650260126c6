#include "game/art/shop_room_decor.h"

#include <string>

#include "game/art/art_piece.h"

namespace Art {

namespace {

const Quat kUpright(1.f, 0.f, 0.f, 0.f);
constexpr float kWallFace = 4.5f;  // the back wall's front face

// Pieces share their material by name: a name is one colour.
void Box(Transform* set, const std::string& name, float x, float y, float depth, float w, float h, const Color& c) {
    // `depth` is how far the piece stands out from the wall.
    Piece(PrimitiveType::Cube, name, set, {x, y, kWallFace - depth / 2.f}, kUpright, {w, h, depth}, c);
}

void StripedPicture(Transform* set, const std::string& name, float x, float y, float w, float h,
                    const Color (&stripes)[3]) {
    Box(set, "Shop Picture Frame", x, y, 0.05f, w, h, Color(0.72f, 0.56f, 0.44f, 1.f));
    Box(set, "Shop Picture Card", x, y, 0.07f, w - 0.14f, h - 0.14f, Color(0.99f, 0.96f, 0.9f, 1.f));
    const float band = (h - 0.34f) / 3.f;
    for (int i = 0; i < 3; ++i)
        Box(set, name + " Stripe " + std::to_string(i), x, y + band * (1.f - i), 0.09f, w - 0.36f, band * 0.6f,
            stripes[i]);
}

}  // namespace

void FurnishShopWall(Transform* set) {
    const Color white{0.99f, 0.98f, 0.96f, 1.f}, sky{0.72f, 0.86f, 0.98f, 1.f}, coral{0.96f, 0.66f, 0.62f, 1.f};
    // The window over the sofa, a bright sky behind its bars.
    Box(set, "Shop Window Frame", 0.f, 3.3f, 0.06f, 2.6f, 1.8f, white);
    Box(set, "Shop Window Glass", 0.f, 3.3f, 0.08f, 2.3f, 1.5f, sky);
    Box(set, "Shop Window Bar", 0.f, 3.3f, 0.1f, 0.08f, 1.5f, white);
    Box(set, "Shop Window Bar", 0.f, 3.3f, 0.1f, 2.3f, 0.08f, white);
    Box(set, "Shop Window Sill", 0.f, 2.36f, 0.2f, 2.9f, 0.1f, white);
    for (float side : {-1.f, 1.f}) Box(set, "Shop Curtain", side * 1.45f, 3.25f, 0.14f, 0.45f, 2.1f, coral);
    Box(set, "Shop Curtain Rail", 0.f, 4.35f, 0.12f, 3.6f, 0.08f, Color(0.8f, 0.68f, 0.56f, 1.f));
    // A dado rail round the room's back, a mint panel under it.
    Box(set, "Shop Wall Panel", 0.f, 0.62f, 0.03f, 12.f, 1.0f, Color(0.8f, 0.92f, 0.86f, 1.f));
    Box(set, "Shop Dado Rail", 0.f, 1.14f, 0.06f, 12.f, 0.08f, white);
    const Color warm[3] = {{0.96f, 0.52f, 0.5f, 1.f}, {0.99f, 0.82f, 0.35f, 1.f}, {0.45f, 0.7f, 0.95f, 1.f}};
    const Color cool[3] = {{0.62f, 0.84f, 0.74f, 1.f}, {0.78f, 0.7f, 0.95f, 1.f}, {0.98f, 0.78f, 0.55f, 1.f}};
    StripedPicture(set, "Shop Picture Warm", -2.6f, 2.95f, 1.0f, 0.8f, warm);
    StripedPicture(set, "Shop Picture Cool", 2.75f, 2.85f, 0.8f, 1.0f, cool);
}

}  // namespace Art
