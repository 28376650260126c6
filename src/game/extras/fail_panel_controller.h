#pragma once
#include "game/extras/i_extension.h"
#include "platform/object/component.h"

// The fail panel: runs only the first extension on its object, so it has
// exactly one way out.
class FailPanelController : public Component {
public:
    IExtension* passType() const;

    void OnEnable() override;
};
