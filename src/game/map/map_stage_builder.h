#pragma once
#include <vector>

#include "platform/math/math.h"

class LevelPopupController;
class MapController;
class SceneObject;

// The pieces of the scene that plays the map: the main camera, the
// single-instance services, the character with its camera and joystick, the
// map canvas with the popup, and the map side (controller, cursors,
// journal) over a list of maps.
namespace MapStageBuild {

// Where the character stands when the scene starts, and where it comes
// back to on every new map.
inline const Vec3 kPlayerStart{0.f, 0.02f, -11.f};

struct Stage {
    SceneObject* player = nullptr;
    LevelPopupController* popup = nullptr;
};

// The main camera, InputManager, LevelTimers, TransitionsController, the
// character (tagged "Player", with the joystick), CameraManager with the
// character camera live, and the map canvas with the level popup. Levels
// and maps come after; the inventory after the levels.
Stage BuildStage();

// MapController over `maps` (in play order; a null entry is a map that
// could not be built), MapNavigation and the journal.
MapController* BuildMapSide(const std::vector<SceneObject*>& maps, const Stage& stage);

}  // namespace MapStageBuild
