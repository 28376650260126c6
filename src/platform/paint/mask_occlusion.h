#pragma once
#include <vector>

#include "platform/math/math.h"

class SceneObject;
class Texture;
struct PaintStamp;

// The mask triangles that can shadow one stamp, flattened onto the stamp's
// plane. A texel is blocked when a mask triangle covers it in that plane and
// lies in front of it (toward where the paint comes from). Gathered once per
// stamp from the active masks, and empty while no mask camera is active.
// Stamps read the masks from each surface's mask layer instead; this test
// serves paint along a direction a layer is not drawn for, and is the rule
// the layers are checked against.
class MaskOcclusion {
public:
    static MaskOcclusion Gather(const PaintStamp& stamp);

    bool empty() const { return _triangles.empty(); }
    // u, v, w: the texel's offset from the stamp centre along the stamp's
    // right, up and forward. A mask never shadows the surface of its own object.
    bool Blocks(float u, float v, float w, const SceneObject* receiver) const;

private:
    struct Triangle {
        Vec2 a, b, c;
        float wa, wb, wc;
        Vec2 lo, hi;
        float invArea;
        Vec2 uva, uvb, uvc;
        const Texture* shape;
        const SceneObject* owner;
    };
    std::vector<Triangle> _triangles;
};
