#pragma once
#include <string>
#include <vector>

#include "game/economy/coin_bale_file.h"
#include "game/economy/shop_file.h"
#include "game/economy/store_file.h"
#include "game/economy/store_item.h"

class SceneObject;
class ShopStuff;
class StoreUIController;
struct StoreContent;
class Transform;

// Turns the economy's content files into the templates and sets the game
// scene is made of: store items with their tool models, the coin bale and
// the shop set. Models are made in code from the files' kinds and colours.
namespace EconomyTemplates {

struct StoreItems {
    std::vector<StoreItem*> brushes;       // in the file's order
    std::vector<StoreItem*> tapeMachines;
};

// The template names, "Store/BrushStoreItem_2" and its model "Store/BrushStoreItem_2 Model".
std::string ItemTemplateName(const std::string& className, int id);

// Item templates (each with its model template) in the template library.
// An item's template shows its model as it stands in the store: a child
// "Display" with the model's look and none of its working parts.
StoreItems BuildStoreItems(const StoreFile& file);

// The shipped catalogue (content/store/store.json), built once per engine and
// shared by the store screen and every level's tools; empty categories (and
// the file's error logged) when the file cannot be read.
StoreItems SharedStoreItems();

// Fills the two categories with the shared catalogue's items and appends
// them to the store screen in its order: brushes first, then tape machines.
// The categories come with their tab buttons, or none for a store with no screen.
void AddStoreContents(StoreUIController& store, StoreContent brushes, StoreContent tapeMachines);

// A tool model the store can put under the tool, with its settings component.
SceneObject* BuildBrushModel(const StoreFileItem& item);
SceneObject* BuildTapeMachineModel(const StoreFileItem& item);

// The bale template "Economy/Money Bale": a root whose children are the coins.
SceneObject* BuildCoinBale(const CoinBaleFile& file);

struct ShopSet {
    SceneObject* root = nullptr;
    std::vector<ShopStuff*> stuffs;  // in the file's order
    SceneObject* character = nullptr;
};

// The shop set under parent, woken: each stuff reads its stored level.
ShopSet BuildShopSet(const ShopFile& file, Transform* parent = nullptr);

}  // namespace EconomyTemplates
