#pragma once

class Scene;

// The workbench: one wall to tape, paint and stencil, with every tool of a
// level and none of the level flow around it (no map, no score). The tool
// menu switches the gameplay modes; the rip button takes every strip off
// with the downward drag, after which work goes on.
void BuildWorkbench(Scene& scene);

inline constexpr const char* kWorkbenchSceneName = "workbench";
