/*
 * Turns map, level and menu events into log lines. While the component is enabled, its handlers
 * are subscribed to static events; each builds its text from the map controller, the popup or the
 * event's own data and passes it to Write, which adds the prefix. The lines about the map share
 * Where, PlayerAt and Blocked, which read the state at the moment of the event. The end panel
 * takes two events: one sets _endPanel, and the next menu change logs and clears it.
 */
#include "game/map/map_journal.h"

#include <cstdio>

#include "game/core/danfel_event_handler.h"
#include "game/core/ui_loop.h"
#include "game/map/level_panel_controller.h"
#include "game/map/level_popup_controller.h"
#include "game/map/map_controller.h"
#include "game/map/map_panel_controller.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(MapJournal);

namespace {

// An empty reference gives "?", so the line is still written.
std::string NameOf(const Ref<LevelSettings>& level) { return level ? level->sceneObject()->name() : "?"; }

}  // namespace

void MapJournal::OnEnable() {
    // Added after the popup, so the popup is filled when a zone's entry is told.
    LevelLoader::OnEnteredZone.Add(this, &MapJournal::Entered);
    LevelLoader::OnLoadedLevel.Add(this, &MapJournal::Loaded);
    MapController::OnOpenedMap.Add(this, &MapJournal::Back);
    MapController::OnLoadedNextMap.Add(this, &MapJournal::NextMap);
    MapPanelController::OnShowedAnimation.Add(this, &MapJournal::Show);
    DF::Handlers::DanfelEventHandler::OnEndGameHandler.Add(this, &MapJournal::EndPanelOpening);
    DF::Loader::UI_Loop::OnChangeUI.Add(this, &MapJournal::MenuChanged);
}

void MapJournal::OnDisable() {
    // Mirrors OnEnable pair by pair: a handler added there needs its Remove here, or it stays
    // subscribed while the component is off.
    LevelLoader::OnEnteredZone.Remove(this, &MapJournal::Entered);
    LevelLoader::OnLoadedLevel.Remove(this, &MapJournal::Loaded);
    MapController::OnOpenedMap.Remove(this, &MapJournal::Back);
    MapController::OnLoadedNextMap.Remove(this, &MapJournal::NextMap);
    MapPanelController::OnShowedAnimation.Remove(this, &MapJournal::Show);
    DF::Handlers::DanfelEventHandler::OnEndGameHandler.Remove(this, &MapJournal::EndPanelOpening);
    DF::Loader::UI_Loop::OnChangeUI.Remove(this, &MapJournal::MenuChanged);
}

void MapJournal::Start() { Write(Where()); }

void MapJournal::Write(const std::string& text) const { Log::Info(_prefix + text); }

std::string MapJournal::Where() const {
    SceneObject* map = _mapController ? _mapController->CurrentMap() : nullptr;
    // The shown index can differ from the stored one when the stored map could not be built; the
    // stored one serves only without a controller.
    const int index = _mapController ? _mapController->ShownMapIndex() : MapController::MapIndex();
    return "map " + std::to_string(index) + " (" + (map ? map->name() : "none") + ")" + PlayerAt();
}

std::string MapJournal::PlayerAt() const {
    if (!_mapController || !_mapController->_player) return "";
    const Vec3 at = _mapController->_player->transform().position();
    char where[64];
    // Height is left out: (1.5, 0, -6) reads "(1.50, -6.00)". snprintf cuts text longer than the
    // buffer instead of writing past it.
    std::snprintf(where, sizeof where, ", the player at (%.2f, %.2f)", at.x, at.z);
    return where;
}

void MapJournal::Entered(const LevelLoader::DTO& dto) {
    Write("the zone of " + NameOf(dto.levelSettings) + " is entered" + PlayerAt());
    // A popup holding another level would put that level's picture and items under this zone's
    // name.
    if (!_popup || _popup->_currentLevel.get() != dto.levelSettings.get()) return;
    Sprite* picture = _popup->_levelImage ? _popup->_levelImage->sprite() : nullptr;
    std::string items;
    for (const auto& record : _popup->_levelDatas) items += (items.empty() ? "" : ", ") + (record ? record->name : "?");
    Write("the popup shows " + NameOf(dto.levelSettings) + ": picture " +
          (picture ? picture->assetName() : std::string("none")) + ", earning " +
          (_popup->_earningText ? _popup->_earningText->text() : std::string("?")) + ", items " +
          (items.empty() ? std::string("none") : items));
}

void MapJournal::Loaded(const LevelLoader::DTO& dto) { Write(NameOf(dto.levelSettings) + " started"); }

void MapJournal::Back() { Write("back on " + Where() + Blocked()); }

std::string MapJournal::Blocked() const {
    std::string text;
    SceneObject* map = _mapController ? _mapController->CurrentMap() : nullptr;
    if (map)
        for (auto* loader : map->GetComponentsInChildren<LevelLoader>()) {
            auto* panel = loader->sceneObject()->GetComponentInChildren<LevelPanelController>();
            // An open zone, or one without a panel or time text, adds nothing; the leading "; "
            // lets the result follow Where() directly.
            if (!loader->IsOpenZone() && panel && panel->_blockTimeText)
                text += "; " + loader->sceneObject()->name() + " blocked, " + panel->_blockTimeText->text;
        }
    return text;
}

void MapJournal::EndPanelOpening(bool) { _endPanel = true; }

// The menu ring's next step after a level's end closes its end panel.
void MapJournal::MenuChanged(bool) {
    // Menu changes also come without a level's end. After one end, the first change logs and a
    // second returns here.
    if (!_endPanel) return;
    _endPanel = false;
    Write("the end panel closes on " + Where() + Blocked());
}

void MapJournal::NextMap() { Write("the next map is shown: " + Where()); }

void MapJournal::Show(bool starts) { Write(starts ? "the next-map show starts" : "the next-map show ends"); }
