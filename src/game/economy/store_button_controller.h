#pragma once
#include "platform/loop/event.h"
#include "platform/object/component.h"

// The main menu's button that opens the store.
class StoreButtonController : public Component {
public:
    static inline Event<> OnClickStoreButton;

    // Bound to the button's click in the scene.
    void InvokeEvent();
};
