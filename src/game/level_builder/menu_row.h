#pragma once
#include "platform/object/component.h"

// One tab's row of the tool menu: as wide as its items at full size, laid
// out from its left end, so the tool menu's window scrolls over a row that
// holds more items than it shows.
class MenuRow : public Component {
public:
    float _spacing = 20.f;
    FIELDS(_spacing)

    // Sizes the row for the items it holds now and lays them out.
    void Fit();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
