#pragma once

class LevelPopupController;
class SceneObject;
class Transform;

// The level popup of the map's user interface, on a canvas: the level's
// picture, its earning, a row of the items it hands over (a bucket per
// colour, a picture per stencil), start and back, and the pointing hand of
// the first popup. The popup is built closed; `inGameUI` is the map's own
// interface, hidden while the popup shows.
LevelPopupController* BuildLevelPopup(Transform* canvas, SceneObject* inGameUI);
