#pragma once
#include "platform/object/component.h"

// Keeps a row of the tool menu inside its width: when the player owns more
// items than fit at full size, every item of the row shrinks alike, so none
// covers the size buttons or another item.
class MenuRow : public Component {
public:
    float _itemSize = 100.f;  // canvas units, while they fit
    float _spacing = 20.f;
    FIELDS(_itemSize, _spacing)

    // Sizes the row's items for how many there are now.
    void Fit();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
