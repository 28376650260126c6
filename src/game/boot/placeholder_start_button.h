#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/button.h"

// The placeholder level's start button: the level-start road of a real
// level in one press (the start analytics event, then the hub's game-started
// signal that moves the menu ring to the in-game overlay). It hides itself,
// so a level starts once.
class PlaceholderStartButton : public Component {
public:
    Ref<Button> startButton;
    FIELDS(startButton)

    void OnEnable() override;
    void OnDisable() override;

    void OnClickStartButton();
};
