/*
 * Keeps one stuff's level and shows the look that belongs to it. Awake reads the level from the
 * settings store, and OpenStuff makes that look the visible one. ShowPreview swaps in the next
 * look's preview view without touching the level; Upgrade raises the level, stores it, redraws and
 * then tells its listeners.
 */
#include "game/economy/shop_stuff.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/store/settings_store.h"

REGISTER_COMPONENT(ShopStuff);

void ShopStuff::Awake() {
    _awoken = true;
    const int stored = SettingsStore::Instance().GetInt(PrefKey());
    // A stored 7 reads as 3 and a stored -2 as 0, so _level stays a valid index of a look.
    _level = std::clamp(stored, 0, kLastLevel);
    if (_level != stored)
        Log::Error("ShopStuff '" + _stuffName + "': the stored level " + std::to_string(stored) + " under \"" +
                   PrefKey() + "\" is not 0 to 3; it reads as " + std::to_string(_level) + ".");
    if (transform().childCount() <= kLastLevel)
        Log::Error("ShopStuff '" + _stuffName + "' has " + std::to_string(transform().childCount()) +
                   " looks; it needs one for each level 0 to 3.");
    // The level 0 look's transform marks the place for the button and the upgrade effect at each
    // level, even while that look is hidden.
    _upgradeButtonReferance.Reset(transform().childCount() > 0 ? transform().GetChild(0) : nullptr);
    OpenStuff();
}

// The level is also written at every upgrade (the coins are spent at
// once); this write only keeps the store right if it was changed meanwhile.
void ShopStuff::OnDestroy() {
    if (_awoken) StoreLevel();
}

SceneObject* ShopStuff::Look(int level) const {
    if (level < 0 || level >= transform().childCount()) return nullptr;
    return transform().GetChild(level)->sceneObject();
}

SceneObject* ShopStuff::View(SceneObject* look, int index) {
    if (!look || index >= look->transform().childCount()) return nullptr;
    return look->transform().GetChild(index)->sceneObject();
}

void ShopStuff::OpenStuff() {
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->sceneObject()->SetActive(false);
    _currentStuff.Reset(Look(_level));
    if (!_currentStuff) return;
    // A preview leaves the next look with its normal view off and its preview view on. Once that
    // look is bought, both have to be turned round here.
    if (SceneObject* preview = View(_currentStuff.get(), 1)) preview->SetActive(false);
    if (SceneObject* normal = View(_currentStuff.get(), 0)) normal->SetActive(true);
    _currentStuff->SetActive(true);
}

void ShopStuff::ShowPreview(bool isActive) {
    // At the last level there is no next look, so next is null.
    SceneObject* next = _level < kLastLevel ? Look(_level + 1) : nullptr;
    if (isActive) {
        if (SceneObject* normal = View(_currentStuff.get(), 0)) normal->SetActive(false);
        if (!next) return;
        if (SceneObject* normal = View(next, 0)) normal->SetActive(false);
        if (SceneObject* preview = View(next, 1)) preview->SetActive(true);
        next->SetActive(true);
        return;
    }
    if (SceneObject* normal = View(_currentStuff.get(), 0)) normal->SetActive(true);
    if (next) next->SetActive(false);
}

void ShopStuff::Upgrade() {
    if (_level >= kLastLevel) {
        Log::Warning("ShopStuff '" + _stuffName + "' is at its last level; it is not upgraded.");
        return;
    }
    if (_currentStuff) _currentStuff->SetActive(false);
    ++_level;
    // Written now, in the frame the coins are spent: a game killed later
    // must not keep the coins spent and lose the look they bought.
    StoreLevel();
    // Redrawn before the event, so listeners find the new level and look in place.
    OpenStuff();
    OnUpgradedStuff.Raise();
}

void ShopStuff::StoreLevel() { SettingsStore::Instance().SetInt(PrefKey(), _level); }
