#include "game/art/room_model.h"

#include "game/art/art_piece.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

namespace Art {

namespace {
const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);
}  // namespace

SceneObject* BuildRoom(Transform* parent, Vec2 wallCentre, Vec2 wallSize) {
    SceneObject* room = SceneObject::Create("Room", parent);
    Transform* r = &room->transform();
    const float left = wallCentre.x - wallSize.x * 0.5f, right = wallCentre.x + wallSize.x * 0.5f;
    const float bottom = wallCentre.y - wallSize.y * 0.5f, top = wallCentre.y + wallSize.y * 0.5f;
    const float wide = wallSize.x + 8.f;  // past the screen's edges on a wide screen

    // Thin boxes rather than planes, so each is seen from its lit side. The
    // skirting runs under the wall's foot and the cornice over its top, so
    // neither hides any of the wall the player paints.
    const float floorTop = bottom - kSkirtingHeight;
    Piece(PrimitiveType::Cube, "Floor", r, {wallCentre.x, floorTop - 0.05f, -kRoomDepth * 0.5f}, kNoTurn,
          Vec3(wide, 0.1f, kRoomDepth), Palette::kFloor);
    Piece(PrimitiveType::Cube, "Skirting", r, {wallCentre.x, floorTop + kSkirtingHeight * 0.5f, -0.03f}, kNoTurn,
          Vec3(wide, kSkirtingHeight, 0.06f), Palette::kSkirting);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? left - 0.05f : right + 0.05f;
        Piece(PrimitiveType::Cube, side == 0 ? "Side Wall Left" : "Side Wall Right", r,
              {x, wallCentre.y, -kRoomDepth * 0.5f}, kNoTurn, Vec3(0.1f, wallSize.y + 2.f, kRoomDepth),
              Palette::kSideWall);
    }
    Piece(PrimitiveType::Cube, "Cornice", r, {wallCentre.x, top + 0.08f, -0.03f}, kNoTurn, Vec3(wide, 0.16f, 0.06f),
          Palette::kCornice);
    return room;
}

}  // namespace Art
