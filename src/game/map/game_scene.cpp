#include "game/map/game_scene.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/economy_stage.h"
#include "game/economy/inventory_manager.h"
#include "game/level/camera_manager.h"
#include "game/level/level_settings.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "game/level_builder/level_parts.h"
#include "game/map/development_level_end.h"
#include "game/map/map_builder.h"
#include "game/map/map_controller.h"
#include "game/map/map_file.h"
#include "game/map/map_stage_builder.h"
#include "platform/log/log.h"
#include "platform/object/scene_object.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/scene_json.h"

namespace {

// Each level file is read and built once, however many maps name it; a
// file that cannot be a level is remembered as such, so its error is
// logged once.
class LevelTemplates {
public:
    LevelSettings* Get(const std::string& name) {
        auto [slot, added] = _built.try_emplace(name, nullptr);
        if (added) slot->second = Build(name);
        return slot->second;
    }
    // The first level built, whose default items a first start owns.
    const LevelFile::Level* first() const { return _first ? &*_first : nullptr; }

private:
    LevelSettings* Build(const std::string& name) {
        const std::string relative = "levels/" + name + ".json";
        const auto file = ContentPaths::Find(relative);
        if (file.empty()) {
            Log::Error("Level file content/" + relative + " is missing; the level is not built");
            return nullptr;
        }
        std::optional<LevelFile::Level> level = LevelFile::Load(file);
        if (!level) return nullptr;  // logged with the file and the field
        SceneObject* root = BuildLevel(*level);
        if (!root) return nullptr;
        TemplateLibrary::Current().Add("levels/" + name, root);
        root->SetActive(true);  // active itself, asleep under the library's holder
        if (!_first) _first = std::move(level);
        return root->GetComponent<LevelSettings>();
    }

    std::map<std::string, LevelSettings*> _built;
    std::optional<LevelFile::Level> _first;
};

}  // namespace

void BuildGameScene(Scene&) {
    const MapStageBuild::Stage stage = MapStageBuild::BuildStage();

    LevelTemplates levels;
    auto source = [&levels](const std::string& name) { return levels.Get(name); };
    std::vector<SceneObject*> maps;
    for (const std::string& name : MapFileReader::ShippedMaps()) maps.push_back(MapBuilder::BuildFromContent(name, source));
    if (maps.empty()) Log::Error("No map in content/maps; the game has nothing to show.");

    // After the levels: a stored inventory names stencils that their
    // templates make.
    auto* inventoryObject = SceneObject::Create("Inventory Manager");
    inventoryObject->SetActive(false);
    auto* inventory = inventoryObject->AddComponent<InventoryManager>();
    if (const LevelFile::Level* first = levels.first())
        for (const auto& name : first->defaultItems) inventory->_defaultItems.push_back(LevelBuild::ItemRecord(*first, name));
    inventoryObject->SetActive(true);

    MapController* controller = MapStageBuild::BuildMapSide(maps, stage);
    // The shop, opened from every map's shop zone, and the coins of a won level.
    EconomyStage::BuildShop(CameraManager::Instance(), CameraType::CharacterCamera);
    EconomyStage::BuildMoney();
    auto* keys = SceneObject::Create("Development Level End");
    keys->SetActive(false);
    keys->AddComponent<DevelopmentLevelEnd>()->_mapController.Reset(controller);
    keys->SetActive(true);
}
