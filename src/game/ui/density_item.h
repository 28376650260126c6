#pragma once
#include "game/shared/menu_item.h"

namespace Item {

// A brush size of the tool menu.
class DensityItem : public MenuItem {
public:
    struct DensityItemDTO : DTO {
        DensityItemDTO(Transform* itemTransform, float thickness) : DTO(itemTransform), thickness(thickness) {}
        float thickness = 0.f;
    };

    float _thickness = 0.05f;
    FIELDS(_thickness)

    void FireEvent() override;
};

}  // namespace Item
