#pragma once
#include <cstdint>

#include "platform/object/component.h"
#include "platform/ui/canvas_scaler.h"

class RectTransform;
class Transform;

// The root of a screen-space overlay UI. Its rectangle covers the screen in
// canvas units of the reference resolution, scaled to the screen by
// CanvasScaleFactor (match 0.5 between width and height). Its transform is
// placed so that world x, y under it are screen pixels from the bottom-left.
// Canvases with a higher sortingOrder draw, and take the pointer, on top.
// A canvas under another canvas is part of that canvas's tree.
class Canvas : public Component {
public:
    int _sortingOrder = 0;
    Vec2 _referenceResolution{kReferenceWidth, kReferenceHeight};
    float _matchWidthOrHeight = 0.5f;
    FIELDS(_sortingOrder, _referenceResolution, _matchWidthOrHeight)

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    float scaleFactor() const;
    // Size of the canvas in canvas units for the current screen.
    Vec2 size() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Fits the canvas to the current screen (a root canvas only); true when
    // it had to move or resize, false when it already fitted.
    bool Place();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Moves and resizes the canvas to the screen where it does not fit yet.
    bool Fit(RectTransform& rt);

    // What the last fit saw (the screen, the settings, the parent, and the
    // change stamps after it), so a quiet frame costs a few compares.
    struct FitSeen {
        int width = -1, height = -1;
        Vec2 reference{0.f};
        float match = 0.f;
        const Transform* parent = nullptr;
        uint64_t moves = 0, rects = 0;
    } _fit;
};
