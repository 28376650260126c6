#include "game/map/level_popup_title.h"

#include <cctype>

#include "game/level/level_settings.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(LevelPopupTitle);

std::string LevelPopupTitle::TitleOf(const std::string& levelName) {
    size_t digits = levelName.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(levelName[digits - 1]))) --digits;
    // A name without a number is shown as it is.
    if (digits == levelName.size()) return levelName;
    return "Level " + levelName.substr(digits);
}

void LevelPopupTitle::ShowTitle(const LevelLoader::DTO& dto) {
    if (!_title || !dto.levelSettings) return;
    _title->SetText(TitleOf(dto.levelSettings->sceneObject()->name()));
}
