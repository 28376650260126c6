#pragma once
#include <string>
#include <vector>

#include "game/map/level_cursor.h"
#include "game/map/map_controller.h"
#include "game/map/map_panel_controller.h"
#include "game/map/map_navigation.h"
#include "map_test_scene.h"

// Maps as the game scene holds them: templates of a few zones in a row
// (each panel with its level cursor) and a next-map panel, and the
// MapController that shows one of them.
class MapFixture : public MapTestScene {
protected:
    // A map template "name" with `zones` zones 6 units apart along x and
    // the next-map panel at z = 10.
    SceneObject* MakeMap(const std::string& name, int zones) {
        auto* root = TemplateLibrary::Current().Add(name, SceneObject::Create(name));
        for (int i = 0; i < zones; ++i) {
            const std::string zoneName = "Zone" + std::to_string(i + 1);
            LevelLoader* zone =
                MakeZone(zoneName, MakeLevel(name + zoneName), &root->transform(), {6.f * i, 0.f, 0.f});
            auto* panel = zone->sceneObject()->GetComponentInChildren<LevelPanelController>(true);
            auto* cursor = SceneObject::Create("Cursor", &panel->transform());
            cursor->AddComponent<LevelCursor>();
        }
        auto* next = SceneObject::Create("NextMapPanel", &root->transform());
        next->SetActive(false);
        next->transform().SetPosition({0.f, 0.f, 10.f});
        auto* box = next->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(2.f);
        auto* panel = next->AddComponent<MapPanelController>();
        panel->_fill.Reset(MakeRing(&next->transform()));
        panel->_completedLevelText.Reset(SceneObject::Create("Count", &next->transform())->AddComponent<WorldText>());
        auto* target = SceneObject::Create("Target", &next->transform());
        target->SetActive(false);
        panel->_target.Reset(target);
        next->SetActive(true);
        return root;
    }

    MapController* MakeController(std::vector<SceneObject*> maps) {
        auto* o = SceneObject::Create("Maps");
        o->SetActive(false);
        controller = o->AddComponent<MapController>();
        for (auto* m : maps) controller->_maps.emplace_back(m);
        o->SetActive(true);
        return controller;
    }

    std::vector<LevelLoader*> Zones() const {
        return controller->CurrentMap()->GetComponentsInChildren<LevelLoader>(true);
    }
    MapPanelController* NextPanel() const {
        return controller->CurrentMap()->GetComponentInChildren<MapPanelController>(true);
    }
    // A win of the zone on the map with this stored number.
    void MarkWon(int mapIndex, const std::string& zone) {
        SettingsStore::Instance().SetInt("PlayedLevel_" + std::to_string(mapIndex) + "_" + zone, 1);
    }

    MapController* controller = nullptr;
};
