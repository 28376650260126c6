#pragma once
#include <typeinfo>

#include "game/level/gameplay_mode.h"
#include "game/taping/tape_creator.h"
#include "game/taping/tape_machine_controller.h"
#include "platform/math/math.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"

namespace Gameplay::Mode {

// The tape machine: shown and listening only while taping is the current
// mode, back at its starting place every time the mode is entered.
class TapingMode : public GameplayMode {
public:
    Ref<SceneObject> _tapeMachine;
    Ref<TapeCreator> _tapeCreator;
    Ref<TapeMachineController> _tapeMachineController;
    Vec3 _firstPos{0.f};
    FIELDS(_tapeMachine, _tapeCreator, _tapeMachineController, _firstPos)

    // Whether `mode` is taping itself: a mode derived from taping is not
    // taping, and shows neither the undo button nor the taping hints.
    static bool Is(const GameplayMode* mode) { return mode && typeid(*mode) == typeid(TapingMode); }

    // The record is not used: the tape button only switches the tool on.
    void OnEnter(const Item::MenuItem::DTO* menuItemDTO) override;
    void OnExit() override;

protected:
    void Awake() override;

private:
    void SetToolsOn(bool on);
};

}  // namespace Gameplay::Mode
