#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"

// A hand picture that follows the pointer, for recording the game: the H
// key (a development key) shows and hides it; it presses in with the finger.
class HandCursor : public Component {
public:
    Ref<Transform> _hand;
    FIELDS(_hand)

    bool isOpen() const { return _isOpen; }

protected:
    void Update() override;

private:
    bool _isOpen = false;
};
