#pragma once
#include <vector>

#include "game/level/level_loader.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// Shows its targets while the player walks the map and hides them while a
// level is played or the shop is open (the map's hints have nothing to say
// over a wall or in the shop). It sits
// on an object that stays active, so it hears both ends of a level.
class ShownOnMap : public Component {
public:
    std::vector<Ref<SceneObject>> _targets;
    FIELDS(_targets)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LevelLoaded(const LevelLoader::DTO&) {
        _inLevel = true;
        Show(false);
    }
    void MapOpening() {
        _inLevel = false;
        Show(true);
    }
    void MapClosing() { Show(false); }
    // The shop opened from a level's start screen closes on that screen:
    // the hints stay hidden until the map itself is back.
    void ShopClosed() { Show(!_inLevel); }
    void Show(bool shown);

    bool _inLevel = false;
};
