#pragma once
#include "game/painting/brush_hit.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

// Names the parts of one selectable brush model that the brush, its
// controller and its painter need; the store copies them over when the
// model is put in place.
class BrushModelSettings : public Component {
public:
    Ref<Renderer> _paintRenderer;
    Ref<ParticleSystem> _dropParticle;
    Ref<ParticleSystem> _splashParticle;
    Ref<::BrushHit> _brushHit;
    Ref<Transform> _boneMiddle;
    Ref<Transform> _boneTip;
    FIELDS(_paintRenderer, _dropParticle, _splashParticle, _brushHit, _boneMiddle, _boneTip)

    Renderer* PaintRenderer() const { return _paintRenderer.get(); }
    ParticleSystem* DropParticle() const { return _dropParticle.get(); }
    ParticleSystem* SplashParticle() const { return _splashParticle.get(); }
    ::BrushHit* BrushHit() const { return _brushHit.get(); }
    Transform* BoneMiddle() const { return _boneMiddle.get(); }
    Transform* BoneTip() const { return _boneTip.get(); }
};

class SceneObject;

// Gives a brush model its settings and the bone chain down to its tip: the
// middle and tip bones and, at the model's origin where the bristles touch
// the wall, the tip that hits the wall. The caller names the paint renderer
// and the particles.
BrushModelSettings* AddBrushTip(SceneObject& model);
