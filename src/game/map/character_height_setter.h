#pragma once
#include "platform/object/component.h"
#include "platform/physics/layer_mask.h"

// Keeps the character standing on the ground: each frame a short ray down
// finds the ground and eases the character onto it, just above the surface.
class CharacterHeightSetter : public Component {
public:
    static constexpr float kRayStartAbove = 1.f;
    static constexpr float kRayLength = 10.f;
    static constexpr float kAboveGround = 0.018f;
    static constexpr float kSettleTime = 0.1f;

    LayerMask _groundLayer{LayerMask::kAll};
    FIELDS(_groundLayer)

protected:
    void Update() override;
};
