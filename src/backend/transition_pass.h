#pragma once
#include "backend/render_context.h"

class ScreenTransitionEffect;

// The screen transition's dissolve over everything: every noise cell the
// effect covers at its factor is filled with its colour, cell for cell as
// ScreenTransitionEffect::Covers reads it, so what is drawn is what the
// game's model says.
class TransitionPass {
public:
    void Draw(RenderContext& ctx, const ScreenTransitionEffect& effect);
};
