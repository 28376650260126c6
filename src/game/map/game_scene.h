#pragma once

class Scene;

// The level content the first scene's loop loads: the map picked by the
// stored "SavedMap" from every shipped map (content/maps, house1 first),
// each zone holding its level built from its level file; the map character
// with its camera and joystick, the map's interface with the level popup,
// and the single-instance services every level uses (input, cameras, the
// screen cover, the zones' timers, the inventory). A level is no scene of
// its own here: its zone creates it from its template and the map comes
// back when it ends.
inline constexpr const char* kGameSceneName = "Game";

void BuildGameScene(Scene& scene);
