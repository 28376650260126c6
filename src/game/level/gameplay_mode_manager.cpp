#include "game/level/gameplay_mode_manager.h"

#include "game/level/gameplay_mode_painting.h"
#include "game/level/gameplay_mode_stencil.h"
#include "game/level/gameplay_mode_taping.h"
#include "game/ui/brush_choice.h"
#include "game/ui/stencil_item.h"
#include "game/ui/tape_item.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT_AS(Gameplay::GameplayModeManager, "GameplayModeManager");

namespace Gameplay {

void GameplayModeManager::OnEnable() { Item::MenuItem::OnClick.Add(this, &GameplayModeManager::MenuItem_OnClick); }

void GameplayModeManager::OnDisable() {
    Item::MenuItem::OnClick.Remove(this, &GameplayModeManager::MenuItem_OnClick);
}

void GameplayModeManager::Init() {
    // The tool menu is on screen before the wall is (the marker's flight),
    // and a mode entered then would stay on beside the brush: whatever is
    // on is switched off before gameplay starts in painting.
    if (Mode::GameplayMode* stale = _currentMode.get()) stale->OnExit();
    _inGameplay = true;
    _currentMode.Reset(_paintingMode.get());
    if (Mode::GameplayMode* mode = _currentMode.get()) mode->OnEnter(nullptr);
    OnStartGameplay.Raise();
}

void GameplayModeManager::CloseAllModes() {
    if (Mode::GameplayMode* mode = _currentMode.get()) mode->OnExit();
    _inGameplay = false;
    OnFinishedGameplay.Raise();
}

void GameplayModeManager::MenuItem_OnClick(const Item::MenuItem::DTO* dto) {
    // Outside gameplay no click may switch a tool on: before Init() the wall
    // is not the player's yet (no mask, no score), after CloseAllModes() it
    // is being scored.
    if (!dto || !_inGameplay) return;
    if (const auto* tape = dynamic_cast<const Item::TapeItem::TapeItemDTO*>(dto)) {
        if (tape->isActive) PassToMode(_tapingMode.get(), dto);
        else PassToMode(_paintingMode.get(), dto);
        return;
    }
    if (dynamic_cast<const Item::StencilItem::StencilItemDTO*>(dto)) {
        PassToMode(_stencilMode.get(), dto);
        return;
    }
    if (Item::IsBrushChoice(dto)) {
        // While painting, the enabled brush takes the click itself.
        if (_currentMode.get() != _paintingMode.get()) PassToMode(_paintingMode.get(), dto);
    }
}

void GameplayModeManager::PassToMode(Mode::GameplayMode* mode, const Item::MenuItem::DTO* dto) {
    if (!mode) {
        Log::Error("GameplayModeManager: a gameplay mode is not set in the scene");
        return;
    }
    if (Mode::GameplayMode* current = _currentMode.get()) current->OnExit();
    _currentMode.Reset(mode);
    mode->OnEnter(dto);
    OnChangedMode.Raise(_currentMode.get());
}

}  // namespace Gameplay
