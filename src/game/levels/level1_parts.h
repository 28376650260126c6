#pragma once
#include <string>

#include "game/workbench/workbench_parts.h"

class Image;
class LevelSettings;
class Sprite;
class Text;
namespace Gameplay {
class GameplayModeManager;
}

// The first level is the workbench's wall, tools and gameplay modes
// (WorkbenchParts) plus the level's own parts: its settings, the stage
// cameras, its screens and the operations that run it. Each builder below
// adds one of those under the level's inactive root.

// The level's screens, which the operations show and hide.
struct Level1Screens {
    Image* coverLeft = nullptr;  // the screen cover's halves
    Image* coverRight = nullptr;
    Image* marker = nullptr;      // flies from the store to the level's house
    Image* levelImage = nullptr;  // the reference picture
    SceneObject* moneyUI = nullptr;
    Text* moneyText = nullptr;
    SceneObject* levelEndUI = nullptr;
    Image* panel = nullptr;
    Text* budgetText = nullptr;
    Text* accuracyText = nullptr;
    Text* netIncomeText = nullptr;
};

namespace Level1Build {

// The reference picture, read once per engine from content.
Sprite* ReferenceSprite();
// A direct child by name, logged when missing; the builders name every part.
SceneObject* FindChild(SceneObject* parent, const std::string& name);

// The level object: its settings over the wall, the guide lines, their
// anchor pairs, the furniture and the extra wall.
LevelSettings* Level(WorkbenchParts& parts);
// The main camera's brain and the level and finish stage cameras.
void Cameras(WorkbenchParts& parts);
// The level-start screen, the screen cover, the marker, the reference
// picture, the coin display and the level-end panel.
Level1Screens Screens(WorkbenchParts& parts);
// The inventory and accuracy managers and the level run: the four
// operations in order, their manager and the game manager.
void Operations(WorkbenchParts& parts, Gameplay::GameplayModeManager* modes, const Level1Screens& screens);

}  // namespace Level1Build
