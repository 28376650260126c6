#pragma once
#include "platform/loop/event.h"
#include "platform/object/component.h"

// The shop button of the level-start screen.
class BaseButtonController : public Component {
public:
    static inline Event<> OnClick;

    // Bound to the click of the button on its own object.
    void SpawnPlayer();

protected:
    // Bound when the button is created, so every copy of a level's template
    // answers its own button.
    void Awake() override;
    void OnDestroy() override;
};
