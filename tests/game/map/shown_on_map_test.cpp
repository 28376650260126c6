/*
 * Raises the game's events one after another at a ShownOnMap component and checks after each
 * whether its target object is active. A single component lives through the whole table, so the
 * result of a row depends on the rows before it. The engine is not stepped between rows: the
 * component has to react inside Raise itself.
 */
#include "game/map/shown_on_map.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/danfel_event_handler.h"
#include "game/core/ui_loop.h"
#include "game/economy/shop_manager.h"
#include "game/map/map_controller.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"

namespace {

// The map's hints show while the player walks the map, and only then: not
// over a level, in the shop or under an end panel, whichever way the player
// comes back.
TEST(ShownOnMap, TheHintsShowOnlyWhileThePlayerCanWalkTheMap) {
    Engine engine;
    SceneObject* hint = SceneObject::Create("Hint");
    SceneObject* o = SceneObject::Create("Hints");
    // Off while the target is added, so the component already knows its hint when it is switched
    // on.
    o->SetActive(false);
    o->AddComponent<ShownOnMap>()->_targets.emplace_back(hint);
    o->SetActive(true);
    struct Step {
        const char* what;
        std::function<void()> raise;
        bool shown;
    };
    using DF::Handlers::DanfelEventHandler;
    // The order of the rows matters, because the same event gives different results. Closing the
    // shop shows the hint when the shop was opened from the map, but not when a level was loaded
    // in between. OnChangeUI shows it once the map has opened under the end panel, but not while a
    // level is starting.
    const Step steps[] = {
        {"a level starts", [] { LevelLoader::OnLoadedLevel.Raise(LevelLoader::DTO{}); }, false},
        {"it is won: the end screen", [] { DanfelEventHandler::OnEndGameHandler.Raise(true); }, false},
        {"the map is back under the panel", [] { MapController::OnOpeningMap.Raise(); }, false},
        {"next closes the panel", [] { DF::Loader::UI_Loop::OnChangeUI.Raise(true); }, true},
        {"the shop from the map", [] { ShopManager::OnEnterShop.Raise(); }, false},
        {"closed on the map", [] { ShopManager::OnExitShop.Raise(); }, true},
        {"another level", [] { LevelLoader::OnLoadedLevel.Raise(LevelLoader::DTO{}); }, false},
        {"the shop from its start screen", [] { ShopManager::OnEnterShop.Raise(); }, false},
        {"closed on the start screen", [] { ShopManager::OnExitShop.Raise(); }, false},
        {"the level starts: the ring steps", [] { DF::Loader::UI_Loop::OnChangeUI.Raise(true); }, false},
        {"it is lost: the end screen", [] { DanfelEventHandler::OnEndGameHandler.Raise(false); }, false},
        {"the map is back under the panel", [] { MapController::OnOpeningMap.Raise(); }, false},
        {"restart closes the panel", [] { DF::Loader::UI_Loop::OnChangeUI.Raise(true); }, true},
        {"and the level comes again", [] { LevelLoader::OnLoadedLevel.Raise(LevelLoader::DTO{}); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.raise();
        EXPECT_EQ(hint->activeSelf(), step.shown);
    }
}

}  // namespace
