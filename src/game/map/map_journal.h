#pragma once
#include <string>

#include "game/level/level_loader.h"
#include "game/map/level_popup_controller.h"
#include "game/map/map_controller.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

// Says in the log what happens on the map, so a headless run reads as what
// a player would have seen: the map shown, a zone entered, what its popup
// shows, a level started, the way back (where the player stands and which
// zones count down), an end panel closing over the map, the next-map show
// and the next map. Every line starts with _prefix.
class MapJournal : public Component {
public:
    std::string _prefix = "Map: ";
    Ref<MapController> _mapController;
    Ref<LevelPopupController> _popup;
    FIELDS(_prefix, _mapController, _popup)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Write(const std::string& text) const;
    void Entered(const LevelLoader::DTO& dto);
    void Loaded(const LevelLoader::DTO& dto);
    void Back();
    void EndPanelOpening(bool);
    void MenuChanged(bool);
    void NextMap();
    void Show(bool starts);
    // The current map's name and where the player stands.
    std::string Where() const;
    // ", the player at (x, z)", or nothing without a player.
    std::string PlayerAt() const;
    // "; Zone1 blocked, 00:59" for each zone counting down.
    std::string Blocked() const;

    bool _endPanel = false;  // an end panel is up over the map
};
