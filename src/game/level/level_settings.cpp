/*
 * Switches a level's room between its finished look and its work look, and hands the level's items
 * to the inventory. Awake sets the finished look whatever state the objects were saved in; while
 * the component is enabled, GameManager::OnStartGame reverses all three parts. The collider swap
 * is separate from this and runs only when another class asks for it.
 */
#include "game/level/level_settings.h"

#include "game/economy/inventory_manager.h"
#include "game/level/game_manager.h"
#include "game/util/set_active_if_set.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"

REGISTER_COMPONENT(LevelSettings);

void LevelSettings::Awake() {
    CloseLines();
    CloseExtraWall();
    OpenStuffs();
    AddLevelDatasToInventory();
}

void LevelSettings::OnEnable() {
    GameManager::OnStartGame.Add(this, &LevelSettings::CloseStuffs);
    GameManager::OnStartGame.Add(this, &LevelSettings::OpenLines);
    GameManager::OnStartGame.Add(this, &LevelSettings::OpenExtraWall);
}

// Mirrors OnEnable pair by pair; a handler added there needs its removal here, or it stays
// subscribed while the level is disabled.
void LevelSettings::OnDisable() {
    GameManager::OnStartGame.Remove(this, &LevelSettings::CloseStuffs);
    GameManager::OnStartGame.Remove(this, &LevelSettings::OpenLines);
    GameManager::OnStartGame.Remove(this, &LevelSettings::OpenExtraWall);
}

void LevelSettings::OpenLines() { SetActiveIfSet(_lines, true); }
void LevelSettings::CloseLines() { SetActiveIfSet(_lines, false); }
void LevelSettings::OpenStuffs() { SetActiveIfSet(_stuffs, true); }
void LevelSettings::CloseStuffs() { SetActiveIfSet(_stuffs, false); }
void LevelSettings::OpenExtraWall() { SetActiveIfSet(_extraWall, true); }
void LevelSettings::CloseExtraWall() { SetActiveIfSet(_extraWall, false); }

void LevelSettings::ChangeCollider() {
    auto* surface = sceneObject()->GetComponentInChildren<PaintableTexture>();
    if (!surface) {
        Log::Error("LevelSettings: level '" + sceneObject()->name() + "' has no paintable surface; its collider stays.");
        return;
    }
    SceneObject* wall = surface->sceneObject();
    if (auto* box = wall->GetComponent<BoxCollider>()) Destroy(box);
    // A wall that already has a mesh collider keeps it, so calling this twice does not add a
    // second one.
    if (!wall->GetComponent<MeshCollider>()) wall->AddComponent<MeshCollider>();
}

void LevelSettings::AddLevelDatasToInventory() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) {
        // A level that needs no items is fine without an inventory, so only a non-empty list is
        // reported.
        if (!_requiredItems.empty())
            Log::Error("LevelSettings: there is no InventoryManager; the items of level '" + sceneObject()->name() +
                       "' are not added.");
        return;
    }
    for (const auto& record : _requiredItems) inventory->AddDataToInventory(record);
}
