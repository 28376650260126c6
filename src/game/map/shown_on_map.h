#pragma once
#include <vector>

#include "game/level/level_loader.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

// Shows its targets while the player walks the map and hides them while a
// level is played, the shop is open or an end panel is up (the map's hints
// have nothing to say over a wall, in the shop or under a panel). It sits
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
        Show(!_endPanel);
    }
    void MapClosing() { Show(false); }
    // The shop opened from a level's start screen closes on that screen:
    // the hints stay hidden until the map itself is back.
    void ShopClosed() { Show(!_inLevel && !_endPanel); }
    // An end panel over the map takes the player's taps until its button
    // steps the menu ring on.
    void EndPanelOpening(bool) {
        _endPanel = true;
        Show(false);
    }
    void MenuChanged(bool) {
        if (!_endPanel) return;
        _endPanel = false;
        Show(!_inLevel);
    }
    void Show(bool shown);

    bool _inLevel = false;
    bool _endPanel = false;
};
