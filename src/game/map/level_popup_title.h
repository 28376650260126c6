#pragma once
#include "game/level/level_loader.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/text.h"

// The level popup's title: "Level 3" for the zone that opened it, read from
// the level's name ("Level3", "level3" or "Level 3" all read "Level 3").
class LevelPopupTitle : public Component {
public:
    Ref<Text> _title;
    FIELDS(_title)

    void OnEnable() override { LevelLoader::OnEnteredZone.Add(this, &LevelPopupTitle::ShowTitle); }
    void OnDisable() override { LevelLoader::OnEnteredZone.Remove(this, &LevelPopupTitle::ShowTitle); }

    // The title a level's name reads as.
    static std::string TitleOf(const std::string& levelName);

private:
    void ShowTitle(const LevelLoader::DTO& dto);
};
