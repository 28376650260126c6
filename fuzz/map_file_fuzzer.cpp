// Any bytes as a map file (content/maps/*.json): read, and when it reads,
// built into its map tree with a stand-in level for every zone.
#include "fuzz/content_fuzz.h"
#include "game/level/level_settings.h"
#include "game/map/map_builder.h"
#include "game/map/map_file.h"
#include "platform/object/scene_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzContent(data, size, [](const nlohmann::json& doc) {
        auto map = MapFileReader::Read(doc, "fuzz", "fuzz.json");
        if (!map) return;
        MapBuilder::Build(*map, [](const std::string&) {
            SceneObject* level = SceneObject::Create("Level");
            level->SetActive(false);
            return level->AddComponent<LevelSettings>();
        });
    });
}
