/*
 * Turns the stored level number into an index into a list of templates and copies the chosen
 * template into the scene. _createdLevel holds the latest copy and is what the shop events act on:
 * entering the shop switches it off, leaving switches it on again. Those events reach the loop
 * only between OnEnable and OnDisable.
 */
#include "game/unplaced/instantiate_based_loop.h"

#include <string>

#include "game/core/game_prefs.h"
#include "game/core/loop_index.h"
#include "game/economy/shop_manager.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"

namespace DF::Looper {

void InstantiateBasedLoop::Awake() {
    if (!SendToFirstSceneIfStartedAlone()) LoadLevel();
    if (useRemote) ReadRemoteOrder(sortedLevels);
}

int InstantiateBasedLoop::GetLoopLevelNo() {
    return LoopIndex(DF::Core::GamePrefs::LevelNo(), static_cast<int>(levels.size()), "levels");
}

int InstantiateBasedLoop::GetRemoteLevelNo() {
    return LoopIndex(DF::Core::GamePrefs::LevelNo(), static_cast<int>(sortedLevels.size()), "sortedLevels");
}

void InstantiateBasedLoop::LoadLevel() {
    // A negative index means no level was chosen, so the load ends before levels is indexed with
    // it.
    int index = ChooseLevelIndex(*this, useRemote, sortedLevels, static_cast<int>(levels.size()), "'levels'");
    if (index < 0) return;
    // A slot in the list can hold an empty reference. The load then stops with _createdLevel
    // unchanged, so the shop goes on hiding and showing the previous copy.
    SceneObject* level = levels[index].get();
    if (!level) {
        Log::Error("Level template " + std::to_string(index) + " is missing; no level is loaded.");
        return;
    }
    // The previous copy stays; the level content removes itself.
    _createdLevel = Instantiate(level, level->transform().position(), level->transform().rotation(), nullptr);
}

void InstantiateBasedLoop::LoadMainMenu() { Log::Error("InstantiateBasedLoop has no main menu."); }

void InstantiateBasedLoop::OnEnable() {
    ShopManager::OnEnterShop.Add(this, &InstantiateBasedLoop::CloseLevel);
    ShopManager::OnExitShop.Add(this, &InstantiateBasedLoop::OpenLevel);
}

// Removes the same two pairs that OnEnable added, so a disabled loop no longer reacts to the shop.
void InstantiateBasedLoop::OnDisable() {
    ShopManager::OnEnterShop.Remove(this, &InstantiateBasedLoop::CloseLevel);
    ShopManager::OnExitShop.Remove(this, &InstantiateBasedLoop::OpenLevel);
}

void InstantiateBasedLoop::CloseLevel() {
    if (_createdLevel) _createdLevel->SetActive(false);
}

void InstantiateBasedLoop::OpenLevel() {
    if (_createdLevel) _createdLevel->SetActive(true);
}

}  // namespace DF::Looper

REGISTER_COMPONENT_AS(DF::Looper::InstantiateBasedLoop, "InstantiateBasedLoop");
