#pragma once

class Scene;

// A development scene: the first map file walked by the map character, with
// the map's cameras, so the map can be looked at and played with before the
// game scene holds it. Levels are stand-ins: their zones fill and announce
// themselves, but no popup opens.
inline constexpr const char* kMapPreviewSceneName = "map_preview";
inline constexpr const char* kMapPreviewMapName = "house1";

void BuildMapPreview(Scene& scene);
