#pragma once
#include "platform/object/component.h"
#include "platform/physics/layer_mask.h"

// The holder of the pressed stencil: its own cancel button takes it off.
class PastedStencil : public Component {
public:
    LayerMask _3dButtonLayer;
    FIELDS(_3dButtonLayer)

protected:
    void Update() override;
};
