#pragma once
#include "platform/math/math.h"

class SceneObject;
class Transform;

// The game's title made in code: its emblem (Art::EmblemSprite: a wall card
// with three painted stripes and a strip of masking tape) over the name
// "TapePaint" in the rounded display face. `ink` is the name's colour: white
// on the dark loading screen, dark on a light wall. Only seen: it takes no
// taps.
namespace BootBuild {

inline constexpr const char* kGameTitle = "TapePaint";
inline const Vec2 kTitleLogoSize{760.f, 420.f};

// The logo under `parent`: `anchor` is both its anchor and its pivot, as
// the boot UI's builders take them.
SceneObject* TitleLogo(Transform* parent, Vec2 anchor, Vec2 position, const Color& ink, float scale = 1.f);

}  // namespace BootBuild
