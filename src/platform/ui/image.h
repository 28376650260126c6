#pragma once
#include "platform/object/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn in a rect transform, tinted by its colour. A Filled image
// shows only fillAmount (0..1) of itself, growing by fillMethod from
// fillOrigin (0 = left / bottom / the first corner), clockwise for radial
// fills unless told otherwise; progress bars and timer rings use it.
class Image : public Graphic {
public:
    Ref<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    FIELDS(_color, _raycastTarget, _sprite, _type, _fillMethod, _fillOrigin, _fillAmount, _fillClockwise,
           _preserveAspect)

    Sprite* sprite() const { return _sprite.get(); }
    void SetSprite(Sprite* s) { _sprite.Reset(s); }
    ImageType type() const { return _type; }
    void SetType(ImageType t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int o) { _fillOrigin = o; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool cw) { _fillClockwise = cw; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

    // The part of the image's rectangle (local space) a horizontal or
    // vertical fill shows; the whole rectangle for other kinds.
    UiRect VisibleRect() const;
    // Sizes the rect transform to the sprite's pixels (canvas units).
    void SetNativeSize();
};
