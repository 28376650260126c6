#pragma once
#include <string>

#include "platform/math/math.h"
#include "platform/render/primitives.h"

class Material;
class SceneObject;
class Transform;

// The look of the game's props, made in code: soft pastel colours and
// rounded built-in shapes. Props are only seen: they carry no collider, so a
// brush or a finger never meets them.
namespace Art {

namespace Palette {
inline const Color kWall{1.f, 1.f, 1.f, 1.f};
inline const Color kFloor{0.86f, 0.74f, 0.6f, 1.f};        // light oak
inline const Color kSkirting{0.97f, 0.95f, 0.92f, 1.f};    // painted wood
inline const Color kSideWall{0.84f, 0.88f, 0.95f, 1.f};    // powder blue
inline const Color kCornice{0.95f, 0.93f, 0.9f, 1.f};
inline const Color kHandle{0.96f, 0.66f, 0.62f, 1.f};      // coral
inline const Color kHandleEnd{0.98f, 0.82f, 0.55f, 1.f};   // butter
inline const Color kFerrule{0.82f, 0.84f, 0.88f, 1.f};     // soft steel
inline const Color kBristles{0.98f, 0.93f, 0.82f, 1.f};    // cream
inline const Color kDispenser{0.55f, 0.78f, 0.95f, 1.f};   // sky blue
inline const Color kDispenserBase{0.45f, 0.66f, 0.86f, 1.f};
inline const Color kMaskingTape{0.93f, 0.86f, 0.66f, 1.f}; // crepe paper
inline const Color kTapeCore{0.78f, 0.62f, 0.45f, 1.f};    // cardboard
inline const Color kCutter{0.7f, 0.72f, 0.78f, 1.f};
}  // namespace Palette

// A shared flat-coloured material of the art ("Art/<name>").
Material* ArtMaterial(const std::string& name, const Color& color);

// A built-in shape under `parent` at a local pose, in the given colour.
SceneObject* Piece(PrimitiveType type, const std::string& name, Transform* parent, const Vec3& position,
                   const Quat& rotation, const Vec3& scale, const Color& color);

// The rotation that turns +Y (the axis of the built-in cylinder and
// capsule) onto `direction`.
Quat YTo(const Vec3& direction);

}  // namespace Art
