#pragma once
#include <cstdint>

#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/object/object.h"
#include "platform/ui/rect_transform.h"

// A window on a larger content rectangle that the player drags. Dragging
// moves the content along the enabled axes, kept inside the viewport (the
// content never leaves a gap at an edge; content smaller than the viewport
// sits at the top-left). The viewport is the scroll view's own rectangle
// unless one is set. normalizedPosition is 0..1 per axis: x 0 = left edge
// shown, y 0 = bottom edge shown, 1 = top.
// A disabled scroll view does not scroll.
class ScrollView : public Component {
public:
    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    FIELDS(_content, _viewport, _horizontal, _vertical)

    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* content) { _content.Reset(content); }
    RectTransform* viewport() const;
    bool horizontal() const { return _horizontal; }
    bool vertical() const { return _vertical; }
    void SetHorizontal(bool on) { _horizontal = on; }
    void SetVertical(bool on) { _vertical = on; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

    // Called by the UI event system while the pointer drags it.
    void BeginDrag() { _dragging = true; }
    void Drag(Vec2 pixelDelta);
    void EndDrag() { _dragging = false; }
    bool dragging() const { return _dragging; }

    // Keeps the content inside the viewport.
    void Clamp();

    // Clamps again only when the content or the viewport moved or changed
    // size since the last clamp.
    void LateUpdate() override;
    void OnEnable() override { _clampedMoves = 0; }
    void OnDisable() override { _dragging = false; }

private:
    struct Bounds {
        Vec2 min, max;
    };
    // Content and viewport in the content's parent space.
    bool GetBounds(Bounds& contentBounds, Bounds& view) const;
    void MoveContent(Vec2 parentDelta);

    bool ClampInputsChanged() const;

    bool _dragging = false;
    // Change stamps when the last clamp ended, and what it clamped.
    uint64_t _clampedMoves = 0;
    uint64_t _clampedRects = 0;
    const RectTransform* _clampedContent = nullptr;
    const RectTransform* _clampedView = nullptr;
    const Transform* _clampedParent = nullptr;  // the content's parent then
};
