#pragma once
#include <string>

#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/text.h"

class StoreUIController;

// What a store item is called and what owning it changes: its look only.
// A brush paints the same paint at the same sizes whatever its model; a
// tape machine lays the same tape.
class StoreItemLabel : public Component {
public:
    std::string _name;
    std::string _tool;  // "brush" or "tape machine"
    FIELDS(_name, _tool)

    // "A new look for your brush: it paints just the same", for the shelf.
    std::string Blurb() const;
};

// Shows the name and the blurb of the item the store has on display.
class StoreItemCaption : public Component {
public:
    Ref<StoreUIController> _store;
    Ref<Text> _name;
    Ref<Text> _blurb;
    FIELDS(_store, _name, _blurb)

    void LateUpdate() override;
};
