#pragma once
#include "platform/object/component.h"

class Button;

// The desktop's back key: Escape closes what is open on top (the settings
// panel, an end panel, the level popup, the store, the shop), as a tap on
// its own back or close button would, sound and all (an end panel's is its
// one button: next, or try again); with nothing open it opens the settings.
class EscapeKey : public Component {
public:
    void Update() override;

    // What one press does; true when something was closed or opened.
    static bool Press();

private:
    // A tap on the button, as the UI event system delivers one.
    static bool Tap(Button* button);
};
