#pragma once

class Scene;

// A development scene: the economy's content files on one stage before
// the game scene holds them. The shop opens on its set and previews its
// first stuff's next look; then it closes, and a bale of coins for a won
// level (87.5 % of 120) flies to the map character, which collects it.
inline constexpr const char* kEconomyPreviewSceneName = "economy_preview";

void BuildEconomyPreview(Scene& scene);
