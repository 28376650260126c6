#pragma once
#include <string>

#include "platform/math/math.h"

class Sprite;
class Transform;
class SceneObject;
class StoreUIController;
namespace DF::Loader {
class MainMenuUI;
class InGameUI;
class EndGameUI;
}  // namespace DF::Loader

// The pieces of the first scene, each built by its own file.
namespace BootBuild {

// A plain picture of one colour, made once per name.
Sprite* SolidSprite(const std::string& name, const Color& color);

// The loop object's canvas: every screen of the loop hangs below it.
Transform* LoopCanvas(SceneObject* loop);

// The coin counter of a menu's top-right corner.
SceneObject* CoinArea(Transform* menu);
// A "Level N" label of a menu's top centre.
SceneObject* LevelLabel(Transform* menu);

// The main menu is the map's heads-up display: coins, level, settings.
DF::Loader::MainMenuUI* MainMenu(Transform* canvas, SceneObject*& settingsButton);
DF::Loader::InGameUI* InGameOverlay(Transform* canvas);
// The end-game screen over the map: the win panel (its next, the
// level-complete row) and the fail panel (its restart).
DF::Loader::EndGameUI* EndGameScreen(Transform* canvas);

// The main menu's store button, and the store screen it opens: the tabs,
// previous and next, buy and select, with the item on display turning on a
// stand in the world behind the screen.
SceneObject* StoreButton(Transform* menu);
StoreUIController* StoreScreen(Transform* canvas);

// The settings panel, opened by the main menu's settings button.
SceneObject* SettingsPanel(Transform* canvas, SceneObject* settingsButton);

// A full-screen transition panel (fade layer, logo, dissolve).
SceneObject* TransitionPanel(const std::string& name, Transform* parent, bool startCovered);
// The start-up loading screen; its first child is its own transition.
SceneObject* LoadingScreen(Transform* canvas);

}  // namespace BootBuild
