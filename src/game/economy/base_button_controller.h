#pragma once
#include "platform/loop/event.h"
#include "platform/object/component.h"

// The shop button of the level-start screen.
class BaseButtonController : public Component {
public:
    static inline Event<> OnClick;

    // Bound to the button's click in the scene.
    void SpawnPlayer();
};
