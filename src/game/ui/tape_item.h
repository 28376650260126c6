#pragma once
#include "game/shared/menu_item.h"
#include "platform/loop/routine.h"
#include "platform/object/object.h"
#include "platform/ui/shadow.h"

namespace Item {

// The tape button: a toggle. Its record says whether the tape tool is now
// on; choosing a colour or a size releases it. Pressed, it drops onto its
// shadow (the shadow hides and the button moves by the shadow's offset).
class TapeItem : public MenuItem {
public:
    struct TapeItemDTO : DTO {
        TapeItemDTO(Transform* itemTransform, bool isActive) : DTO(itemTransform), isActive(isActive) {}
        bool isActive = false;
    };

    bool _isActive = false;
    Ref<Shadow> _shadow;
    FIELDS(_isActive)

    bool IsActive() const { return _isActive; }

    // The pressed look, as the finger lands on the button.
    void PressDown();
    // Releases the button when a colour or a size is chosen.
    void PressUp(const DTO* dto);
    void FireEvent() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine FireAtEndOfFrame();
    void Raise();
};

}  // namespace Item
