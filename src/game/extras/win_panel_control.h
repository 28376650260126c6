#pragma once
#include <vector>

#include "game/extras/i_extension.h"
#include "platform/object/component.h"

// The win panel: runs every extension on its object, in component order, so
// a manual button and an automatic pass can share one panel.
class WinPanelControl : public Component {
public:
    std::vector<IExtension*> extensions() const;

    void OnEnable() override;
};
