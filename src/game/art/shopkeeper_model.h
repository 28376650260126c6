#pragma once
#include "platform/math/math.h"

class Transform;

namespace Art {

// The shop's keeper, made of rounded pieces: in a shirt of `shirt` under a
// mint shop apron with its strap and pocket, arms at the sides, a friendly
// face (eyes, nose, rosy cheeks, a smile) under a mop of hair. Faces -Z,
// toward the shop's camera; stands on its origin, about 1.8 tall.
void BuildShopkeeper(Transform* parent, const Color& shirt);

}  // namespace Art
