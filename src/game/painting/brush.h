#pragma once
#include "game/shared/menu_item.h"
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

// The brush's paint colour and thickness, and the look that goes with them:
// a size choice rescales the model, a colour choice recolours the bristles
// and the paint particles and splashes (silently the first time).
class Brush : public Component {
public:
    static constexpr int kPaintMaterialIndex = 1;

    Ref<Transform> _brushModel;
    Ref<AudioSource> _splahSound;
    Ref<AudioSource> _woodHit;
    float _thickness = 0.05f;
    ::Color _color = ::Color::White();
    Ref<Renderer> _paintRenderer;
    Ref<ParticleSystem> _dropParticle;
    Ref<ParticleSystem> _splashParticle;
    bool _isSelected = false;
    FIELDS(_brushModel, _splahSound, _woodHit, _thickness, _color, _paintRenderer, _dropParticle, _splashParticle)

    float Thickness() const { return _thickness; }
    const ::Color& Color() const { return _color; }

    Renderer* PaintRenderer() const { return _paintRenderer.get(); }
    void SetPaintRenderer(Renderer* renderer) { _paintRenderer.Reset(renderer); }
    ParticleSystem* DropParticle() const { return _dropParticle.get(); }
    void SetDropParticle(ParticleSystem* particle) { _dropParticle.Reset(particle); }
    ParticleSystem* SplashParticle() const { return _splashParticle.get(); }
    void SetSplashParticle(ParticleSystem* particle) { _splashParticle.Reset(particle); }

    // Applies a colour or size choice; other records and none are ignored.
    void SetBrush(const Item::MenuItem::DTO* dto);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyThickness(float thickness);
    void ApplyColor(const ::Color& color);
};
