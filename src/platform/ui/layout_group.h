#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/ui/text_anchor.h"
#include "platform/util/indexed_list.h"

class RectTransform;
class Transform;

// Space kept free inside a layout's rectangle, canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    RECORD_FIELDS(left, right, top, bottom)
};

// Places the active children of its object in a row or a column, each at
// its own size, spacing apart, inside the padding, the whole line aligned by
// childAlignment. It arranges while enabled, before the UI is drawn or hit,
// whenever what it arranges changed: its own settings or rectangle (or one
// above it), a child's size or pivot, a child added, removed, activated,
// deactivated, reordered or moved off its place. A disabled group leaves the
// children where they are, so they can be moved by hand.
class LayoutGroup : public Component {
public:
    RectOffset _padding;
    float _spacing = 0.f;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    FIELDS(_padding, _spacing, _childAlignment)

    float spacing() const { return _spacing; }
    void SetSpacing(float s) {
        _spacing = s;
        SetDirty();
    }
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& p) {
        _padding = p;
        SetDirty();
    }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) {
        _childAlignment = a;
        SetDirty();
    }

    // Lays the children out now.
    void Arrange();
    // Whether anything the arrangement follows changed since the last one.
    bool NeedsArrange() const;
    // Arranges on the next look, whatever changed (a writer of the fields
    // that skips the setters calls it).
    void SetDirty() { _dirty = true; }

    void OnEnable() override;
    void OnDisable() override;

    // The place in the event system's list of enabled groups.
    size_t _registryIndex = IndexedList<LayoutGroup>::kNowhere;

protected:
    virtual bool horizontal() const = 0;

private:
    // A child as the last arrangement left it.
    struct Placed {
        const Transform* transform;  // compared, never followed
        Ref<RectTransform> rect;
        Vec2 local;
    };
    std::vector<Placed> _placed;
    const Transform* _arrangedUnder = nullptr;  // the parent then: compared, never followed
    uint64_t _arrangedAt = 0;  // RectTransform::changeCount() after the last arrangement
    bool _dirty = true;
};

class HorizontalLayoutGroup : public LayoutGroup {
protected:
    bool horizontal() const override { return true; }
};

class VerticalLayoutGroup : public LayoutGroup {
protected:
    bool horizontal() const override { return false; }
};
