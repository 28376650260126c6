#pragma once
#include "platform/object/component.h"

// The start button of the level-start screen: tells the publisher a level
// has started, then starts the run through the hub.
class StartButtonController : public Component {
public:
    void StartGame();

protected:
    // Binds StartGame to the click of the button on the same object.
    void Awake() override;
    void OnDestroy() override;
};
