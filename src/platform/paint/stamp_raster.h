#pragma once
#include "platform/math/math.h"

class MaskLayer;
class MaskOcclusion;
class SceneObject;
class TexelMap;
class Texture;
struct PaintStamp;

// What keeps paint off texels during one stamp: the surface's mask layer,
// read per texel, or the mask triangles, tested per texel (for paint along
// a direction the layer is not drawn for). Neither: nothing is masked.
struct StampMasks {
    const MaskLayer* layer = nullptr;
    const MaskOcclusion* occlusion = nullptr;
    const SceneObject* receiver = nullptr;  // the surface's object, never shadowed by its own masks
};

// Paints one stamp into a texture through its texel map: finds the
// triangles in the stamp's reach, and on each walks only the texel rows the
// stamp covers, each row only over the span inside the stamp. Texels well
// inside a hard stamp are filled without a test; those near its edge get the
// same test, on the same surface point, as a texel-by-texel visit would, so
// the picture is the same to the last texel. With commit false it only
// counts. Returns the texels the stamp reaches (masked ones excluded).
int RasterizeStamp(const TexelMap& map, Texture& texture, const Mat4& localToWorld, const Mat4& worldToLocal,
                   const PaintStamp& stamp, const StampMasks& masks, bool commit);
