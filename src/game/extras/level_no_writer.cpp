/*
 * Works out the number afresh on each enabling and writes it with or without the prefix; with
 * level 8 and negativeOne set, the label reads "Level 7".
 */
#include "game/extras/level_no_writer.h"

#include <string>

#include "game/core/central.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(LevelNoWriter);

void LevelNoWriter::OnEnable() {
    localLevelNo = DanfelHub::Central::GetLevelNo() - (negativeOne ? 1 : 0);
    auto* label = GetComponent<Text>();
    if (!label) {
        Log::Error("LevelNoWriter on '" + sceneObject()->name() + "' has no text label to write.");
        return;
    }
    std::string number = std::to_string(localLevelNo);
    label->SetText(withoutLevelText ? number : "Level " + number);
}
