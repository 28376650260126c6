#pragma once
#include "platform/loop/event.h"
#include "platform/object/component.h"

class Transform;

namespace Item {

// A button of the tool menu. A tap builds a record of the choice and raises
// the one OnClick; the items never know who listens, and listeners tell the
// choices apart by the record's run-time kind (dynamic_cast).
class MenuItem : public Component {
public:
    // What every choice carries: which button was tapped. Records live for
    // one raise; a listener that needs one later copies what it needs.
    struct DTO {
        explicit DTO(Transform* itemTransform) : itemTransform(itemTransform) {}
        virtual ~DTO() = default;
        Transform* itemTransform = nullptr;
    };

    // Listeners receive the record, or null (which every listener ignores).
    static inline Event<const DTO*> OnClick;

    // Re-selects this item as if tapped (the tab pages call it too).
    virtual void FireEvent();

protected:
    MenuItem() = default;

    // Taps on the button of the same object fire the item.
    void Awake() override;
    // The button may outlive the item: it must not call a destroyed one.
    void OnDestroy() override;
    void OnClicked(const DTO* dto);
};

}  // namespace Item
