#pragma once

class Transform;

namespace Art {

// Furnishes the shop's back wall (it stands at z 4.5 of `set`, facing -Z):
// a window with its glazing bars and coral curtains over the sofa, a dado
// rail with a mint panel below it, and two framed pictures in the game's
// stripes over the shelf and the lamp. Only seen: no colliders.
void FurnishShopWall(Transform* set);

}  // namespace Art
