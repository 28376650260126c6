#pragma once
#include "platform/object/component.h"
#include "platform/ui/text_anchor.h"

// Space kept free inside a layout's rectangle, canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    RECORD_FIELDS(left, right, top, bottom)
};

// Places the active children of its object in a row or a column, each at
// its own size, spacing apart, inside the padding, the whole line aligned by
// childAlignment. It arranges while enabled (each frame before the UI is
// drawn or hit); a disabled group leaves the children where they are, so
// they can be moved by hand.
class LayoutGroup : public Component {
public:
    RectOffset _padding;
    float _spacing = 0.f;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    FIELDS(_padding, _spacing, _childAlignment)

    float spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& p) { _padding = p; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; }

    // Lays the children out now.
    void Arrange();

protected:
    virtual bool horizontal() const = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
protected:
    bool horizontal() const override { return true; }
};

class VerticalLayoutGroup : public LayoutGroup {
protected:
    bool horizontal() const override { return false; }
};
