#pragma once
#include <memory>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

// Pictures the renderer makes in code rather than ships: the rounded
// rectangle that UI panels and buttons are cut from (drawn nine-sliced),
// a soft disc for blob shadows and particles, a ring, an arrow for the
// target indicator, and plain white.
class CodeSprites {
public:
    CodeSprites();

    // Corner radius of the rounded rectangle, in its own pixels.
    static constexpr int kRoundedSize = 64;
    static constexpr int kRoundedRadius = 28;

    Texture* white() const { return _white.get(); }
    Texture* roundedRect() const { return _rounded.get(); }
    Texture* softDisc() const { return _disc.get(); }
    Texture* ring() const { return _ring.get(); }
    Texture* arrow() const { return _arrow.get(); }

private:
    std::unique_ptr<Texture> _white, _rounded, _disc, _ring, _arrow;
};
