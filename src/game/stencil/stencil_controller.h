#pragma once
#include "game/stencil/stencil.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"

// Moves the stencil being placed with the drag, inside the rectangle of its
// borders, while the finger that grabbed it stays down.
class StencilController : public Component {
public:
    // Drag deltas move the stencil at half their size.
    static constexpr float kDragFactor = 0.5f;

    Ref<Stencil> _stencil;
    Vec2 _minMovementBorder{-1.f, -1.f};
    Vec2 _maxMovementBorder{1.f, 1.f};
    bool _isMoveable = false;
    Vec3 _newPos{0.f};
    FIELDS(_stencil, _minMovementBorder, _maxMovementBorder, _isMoveable, _newPos)

    void OpenMovement();
    void CloseMovement();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
