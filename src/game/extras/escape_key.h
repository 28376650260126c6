#pragma once
#include "platform/object/component.h"

class Button;

// The desktop's back key: Escape closes what is open on top (the settings
// panel, the level popup, the store, the shop), as a tap on its own back
// or close button would, sound and all; with nothing open it opens the
// settings panel.
class EscapeKey : public Component {
public:
    void Update() override;

    // What one press does; true when something was closed or opened.
    static bool Press();

private:
    // A tap on the button, as the UI event system delivers one.
    static bool Tap(Button* button);
};
