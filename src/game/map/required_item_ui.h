#pragma once
#include <memory>

#include "game/shared/inventory_data.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"

// A row template of the level popup's item list. Each kind of item record
// has its own template; a template builds a row only for records of its kind.
class RequiredItemUI : public Component {
public:
    // A new row (without a parent) for the record, or null when the record
    // is empty or not of this template's kind.
    virtual SceneObject* CreateUIObject(const std::shared_ptr<InventoryData>& data) = 0;
};
