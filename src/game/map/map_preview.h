#pragma once

class Scene;

// A development scene: the first map file walked by the map character, with
// the map's cameras, the level popup and the screen cover, so the map can be
// looked at and played with before the game scene holds it. Levels are
// stand-ins (the first level's picture, an earning, a few colours): start
// loads one, which is painted as pictured and won a second later, and the
// player comes back beside its panel; five wins open the next-map panel.
inline constexpr const char* kMapPreviewSceneName = "map_preview";
inline constexpr const char* kMapPreviewMapName = "house1";

void BuildMapPreview(Scene& scene);
