/*
 * Puts the title made from the entered zone's level name on the popup, with LevelTitle finding the
 * number in the name.
 */
#include "game/map/level_popup_title.h"

#include "game/level/level_settings.h"
#include "game/level/level_title.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(LevelPopupTitle);

std::string LevelPopupTitle::TitleOf(const std::string& levelName) {
    const int number = LevelTitle::NumberIn(levelName);
    // A name without a number is shown as it is.
    return number > 0 ? "Level " + std::to_string(number) : levelName;
}

void LevelPopupTitle::ShowTitle(const LevelLoader::DTO& dto) {
    // A zone without a level leaves the text as it was.
    if (!_title || !dto.levelSettings) return;
    _title->SetText(TitleOf(dto.levelSettings->sceneObject()->name()));
}
