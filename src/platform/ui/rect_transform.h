#pragma once
#include <array>
#include <cstdint>

#include "platform/object/component.h"
#include "platform/ui/ui_rect.h"

class SceneObject;

// A UI element's rectangle in its parent's rectangle, in canvas units.
// anchorMin/anchorMax are fractions of the parent's rectangle; the pivot is a
// fraction of the element's own rectangle; anchoredPosition is the pivot's
// offset from the anchor reference point (the anchors blended by the pivot);
// sizeDelta is the size beyond the distance between the anchors.
//
// The scene object's Transform stays the truth for where the element is:
// localPosition (x, y) = anchor reference + anchoredPosition, so moving or
// tweening the transform moves the element. When the parent's rectangle
// changes (a new screen size) the element keeps its anchoredPosition, as a
// UI laid out against the screen's edges must.
//
// Each change of the rectangle's own inputs (anchors, size, pivot, and the
// element being enabled or disabled) takes the next number of one counter,
// so a layout that kept the counter at its last pass knows whether a
// rectangle it depends on changed since; moves are the Transform's own
// change stamps.
class RectTransform : public Component {
public:
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    mutable Vec2 _anchoredPosition{0.f, 0.f};  // follows the transform when it is moved
    Vec2 _sizeDelta{100.f, 100.f};
    Vec2 _pivot{0.5f, 0.5f};
    FIELDS(_anchorMin, _anchorMax, _anchoredPosition, _sizeDelta, _pivot)

    // The scene object's rect transform, added if it has none.
    static RectTransform* Ensure(SceneObject* object);

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    Vec2 anchoredPosition() const;
    // Setting anchors or the pivot keeps the anchoredPosition.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // The element's rectangle in its own local space (the pivot at 0, 0).
    UiRect rect() const;
    // The parent's rect transform, or null at the top of a UI tree.
    RectTransform* parentRect() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    // Under a screen-space canvas world x, y are screen pixels from the
    // bottom-left.
    std::array<Vec3, 4> GetWorldCorners() const;
    // Bounds of the world corners on screen, in pixels.
    UiRect ScreenRect() const;
    // Whether a screen point (pixels) falls inside the element, rotated or
    // scaled as it is; a rectangle scaled to nothing contains no point.
    bool ContainsScreenPoint(Vec2 pixels) const;

    // Brings the transform and the anchored position into agreement; the UI
    // calls it before it reads positions.
    void Sync() const;
    // Sync for this element and every rect transform above it, top first:
    // what a reader of its world placement needs.
    void SyncChain() const;

    // Change stamps of the rectangle's inputs (see above).
    static uint64_t changeCount() { return s_changeCount; }
    uint64_t changedAt() const { return _changedAt; }
    // Takes a new stamp: for a writer of the fields that skips the setters.
    void Touch() { _changedAt = ++s_changeCount; }
    // The latest stamp of this rectangle and the ones above it, whose sizes
    // its own size follows.
    uint64_t lastChangeInChain() const;

    void OnEnable() override { Touch(); }
    void OnDisable() override { Touch(); }

private:
    static inline uint64_t s_changeCount = 0;
    uint64_t _changedAt = ++s_changeCount;

    Vec2 AnchorReference() const;

    mutable bool _synced = false;
    mutable Vec2 _syncedLocal{0.f};
    mutable Vec2 _anchorRefSeen{0.f};
};
