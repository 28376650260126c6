#pragma once
#include "game/shared/menu_item.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"

// Frames the chosen colour or size button of the tool menu; hides the frame
// while the tape tool is chosen.
class OutlineController : public Component {
public:
    Ref<Transform> _outline;
    FIELDS(_outline)

    // Moves the outline onto a colour or size item.
    void SetOutline(const Item::MenuItem::DTO* dto);
    // Shows it for a colour or size, hides it for the tape tool.
    void SetActiveOutline(const Item::MenuItem::DTO* dto);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
