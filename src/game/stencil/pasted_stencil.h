#pragma once
#include "platform/object/component.h"
#include "platform/physics/layer_mask.h"

// The holder of the pressed stencil: its own cancel button takes it off.
// Only a tap on the button does: the finger goes down on it and lifts on it.
// A brush stroke that merely ends with the finger over the button (the finger
// is often there, since it drags from below the brush) leaves the stencil in
// place, or the brush, still touching the wall as it rises, paints the spot
// the stencil was keeping clean.
class PastedStencil : public Component {
public:
    LayerMask _3dButtonLayer;
    FIELDS(_3dButtonLayer)

protected:
    void Update() override;

private:
    // The cancel button the finger went down on, if it did.
    Ref<Transform> _pressedButton;
};
