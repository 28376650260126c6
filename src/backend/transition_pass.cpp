/*
 * Covers the frame with a grid of square cells from the bottom-left corner and batches one plain
 * quad for each cell the effect reports as covered. A factor of zero or less returns before any GL
 * state is touched.
 */
#include "backend/transition_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/screen_transition_effect.h"

void TransitionPass::Draw(RenderContext& ctx, const ScreenTransitionEffect& e) {
    if (e.factor() <= 0.f) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ctx.batch.Begin(glm::ortho(0.f, static_cast<float>(ctx.width), 0.f, static_cast<float>(ctx.height), -1.f, 1.f));
    ctx.batch.SetTexture(ctx.Texture(nullptr));
    float cell = std::max(e.cellSize, 1.f);
    // Rounding up includes the cut-off last cells: 100 pixels at cell size 30 make 4 columns, the
    // last running past the edge.
    int cx = static_cast<int>(std::ceil(ctx.width / cell)), cy = static_cast<int>(std::ceil(ctx.height / cell));
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i) {
            // The cell's centre decides for the whole cell.
            if (!e.Covers((i + 0.5f) * cell, (j + 0.5f) * cell)) continue;
            float x0 = i * cell, y0 = j * cell, x1 = x0 + cell, y1 = y0 + cell;
            Vec3 p[4] = {{x0, y0, 0.f}, {x0, y1, 0.f}, {x1, y1, 0.f}, {x1, y0, 0.f}};
            ctx.batch.Add(p, {0.f, 0.f}, {1.f, 1.f}, e.color);
        }
    ctx.batch.Flush();
}
