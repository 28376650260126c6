#pragma once
#include "platform/math/math.h"

class SceneObject;

namespace Art {

// Rings a label (or an image) with an outline of `color`, `width` units
// thick, drawn as shadows around it, so a message in any colour reads on a
// white wall, a painted one or the map. The outline fades with the label.
void AddOutline(SceneObject* label, const Color& color, float width);

}  // namespace Art
