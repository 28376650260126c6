#pragma once
#include <memory>
#include <string>

#include "game/level_builder/level_file.h"
#include "game/tool_rigs/rig_parts.h"

class HologramTapeMachineController;
class Image;
class InventoryData;
class LevelSettings;
class Sprite;
class Text;
namespace Gameplay {
class GameplayModeManager;
}

// A level is the workbench's wall, tools and gameplay modes (RigParts)
// set up from its file, plus the level's own parts: its settings, the tool
// menu filled from the inventory, the stage cameras, its screens and the
// operations that run it. Each builder below adds one of those under the
// level's inactive root.

// The level's screens, which the operations show and hide.
struct LevelScreens {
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

// The tool menu's tab bar, what the tutorial hand points at.
struct LevelMenu {
    Transform* paintContent = nullptr;  // the tabs' rows of items
    Transform* sizeContent = nullptr;
    Transform* stencilContent = nullptr;
    Transform* paintTab = nullptr;      // the tab buttons
    Transform* sizeTab = nullptr;
    Transform* stencilTab = nullptr;
    Transform* largeSize = nullptr;     // the size the tutorial asks for
};

namespace LevelBuild {

// What the file sets of the workbench's wall and tools.
RigSetup Setup(const LevelFile::Level& level);
// The reference picture, read once per engine from content; a missing
// picture is logged and shows as a placeholder (a level to bake). Null, and
// logged with the level file and the field, for a picture that cannot be
// read or is not the scored block's size: no play could win that level.
Sprite* ReferenceSprite(const LevelFile::Level& level);
// A direct child by name, logged when missing; the builders name every part.
SceneObject* FindChild(SceneObject* parent, const std::string& name);

// The level's settings on the root, over the wall, the guide lines, their
// anchor pairs, the furniture, the extra wall, the paint probes and the
// stencil spots.
LevelSettings* Level(RigParts& parts, const LevelFile::Level& level);
// The tool menu as a tab bar (colours, sizes, stencils) over a scrolling
// window: the inventory's loader with its item templates, the sizes, the
// tape button, and the outline that frames the chosen colour or size.
LevelMenu Menu(RigParts& parts);
// The tutorial hand over the level's screens, pointing at the menu's parts,
// and the hand cursor of the H key. The hand is given the level's tape
// machine and guide (none when the level has no strip to lay).
void Hand(RigParts& parts, const LevelMenu& menu, HologramTapeMachineController* tapeGuide);
// The tape machine's hologram guide at the start of the solution's first
// strip (shown by the tutorial, off until then); null when there is none.
HologramTapeMachineController* TapeGuide(RigParts& parts, const LevelFile::Level& level);
// The store's synchronizers on the brush and tape-machine rigs: at every
// level start each puts the selected model of its category in place and
// wires its tool to the model's parts. They read the store screen when the
// scene has one, else a hidden catalogue of the level's own (the choice
// lives in the stored keys, so both agree).
void StoreTools(RigParts& parts);
// The level and finish stage cameras.
void Cameras(RigParts& parts, const LevelFile::Level& level);
// The level-start screen, the marker, the reference
// picture (in the wall's proportions: it is the whole wall as it should
// look), the coin display and the level-end panel.
// The screens' controller shows the tool menu once gameplay starts.
LevelScreens Screens(RigParts& parts, Sprite* reference);
// The accuracy manager and the level run: the four operations in order,
// their manager and the game manager.
void Operations(RigParts& parts, Gameplay::GameplayModeManager* modes, const LevelScreens& screens);

// The inventory record of one of the file's items.
std::shared_ptr<InventoryData> ItemRecord(const LevelFile::Level& level, const std::string& itemName);

}  // namespace LevelBuild
