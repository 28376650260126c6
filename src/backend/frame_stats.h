#pragma once
#include <string>
#include <vector>

#include "backend/render_context.h"

// The window's frame rate on request: each frame's busy time (from its
// start to its swap, the wait for the next frame left out) and the
// triangles it drew, shown in the window's bottom-left corner and summed up
// in one line when the window closes.
class FrameStats {
public:
    // One frame: its busy time, its full length (busy plus the wait), and
    // the triangles it drew.
    void Add(double busyMs, double frameMs, int triangles);
    // The corner's text: frames a second over the last second, the last
    // second's median busy time, the last frame's triangles.
    std::string CornerText() const;
    // Draws CornerText over the frame (the batch's matrix is set here).
    void Draw(RenderContext& ctx) const;
    // "tapepaint --stats: 1200 frames in 20.0 s, 60.0 fps; busy ms median
    // 9.1, p99 14.2, max 30.5; triangles median 31,204".
    std::string Summary() const;

    size_t frames() const { return _busy.size(); }

private:
    std::vector<double> _busy, _length;
    std::vector<int> _triangles;
};

// The value at fraction `q` (0 to 1) of `values` once sorted; 0 for none.
double Quantile(std::vector<double> values, double q);
