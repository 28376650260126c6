#pragma once
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/renderer.h"

class Collider;

// A marker on the surface that lights up while the strip being laid covers
// it. Pasted strips never light it, but any strip sliding off puts it out.
class TapeAnchor : public Component {
public:
    Color _activeColor = Color::Green();
    Color _disableColor = Color::White();
    FIELDS(_activeColor, _disableColor)

    bool IsActive() const { return _isActive; }

    void SetActiveColor();
    void SetDisableColor();

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

protected:
    void Awake() override;

private:
    void SetColor(const Color& color);

    Ref<Renderer> _renderer;
    bool _isActive = false;
};
