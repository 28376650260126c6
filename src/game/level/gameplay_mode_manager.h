#pragma once
#include "game/level/gameplay_mode.h"
#include "game/level/gameplay_mode_painting.h"
#include "game/level/gameplay_mode_stencil.h"
#include "game/level/gameplay_mode_taping.h"
#include "game/shared/menu_item.h"
#include "platform/loop/event.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

namespace Gameplay {

// Keeps the player in exactly one gameplay mode while the wall is worked on
// and switches modes by the kind of tool-menu record that was clicked.
class GameplayModeManager : public Component {
public:
    // Gameplay has started (painting mode entered).
    static inline Event<> OnStartGameplay;
    // Gameplay has ended (the current mode was left).
    static inline Event<> OnFinishedGameplay;
    // A menu click changed or re-entered the mode; carries the new current mode.
    static inline Event<Mode::GameplayMode*> OnChangedMode;

    Ref<Mode::TapingMode> _tapingMode;
    Ref<Mode::PaintingMode> _paintingMode;
    Ref<StencilMode> _stencilMode;
    Ref<Mode::GameplayMode> _currentMode;
    FIELDS(_tapingMode, _paintingMode, _stencilMode, _currentMode)

    // The mode in force (painting after Init), or none outside gameplay.
    Mode::GameplayMode* CurrentMode() const { return _currentMode.get(); }
    // Between Init() and CloseAllModes().
    bool InGameplay() const { return _inGameplay; }

    void Init();
    void CloseAllModes();
    void MenuItem_OnClick(const Item::MenuItem::DTO* dto);
    void PassToMode(Mode::GameplayMode* mode, const Item::MenuItem::DTO* dto);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _inGameplay = false;
};

}  // namespace Gameplay
