/*
 * Turns menu choices into the brush's stored values and its look. While the component is enabled,
 * a menu click hands its record to SetBrush, and the record's dynamic type picks ApplyThickness or
 * ApplyColor. Both store the value before touching the model, particles or sounds, so the getters
 * are right even when some of those parts are not set.
 */
#include "game/painting/brush.h"

#include "game/ui/density_item.h"
#include "game/ui/paint_item.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/renderer.h"

REGISTER_COMPONENT(Brush);

namespace {

// A particle that is not set is passed over silently, while one without a material is logged,
// because it would keep its old colour.
void TintParticle(ParticleSystem* particle, const Color& color) {
    if (!particle) return;
    auto* renderer = particle->GetComponent<ParticleSystemRenderer>();
    Material* material = renderer ? renderer->GetMaterial(0) : nullptr;
    if (!material) {
        Log::Error("Brush: particle effect " + particle->sceneObject()->name() + " has no renderer material to colour");
        return;
    }
    material->SetColor("_Color", color);
}

// The effects come with a child effect that must share the colour.
ParticleSystem* FirstChildParticle(ParticleSystem* particle) {
    if (!particle || particle->transform().childCount() == 0) return nullptr;
    return particle->transform().GetChild(0)->sceneObject()->GetComponent<ParticleSystem>();
}

}  // namespace

void Brush::OnEnable() { Item::MenuItem::OnClick.Add(this, &Brush::SetBrush); }

void Brush::OnDisable() { Item::MenuItem::OnClick.Remove(this, &Brush::SetBrush); }

void Brush::SetBrush(const Item::MenuItem::DTO* dto) {
    if (!dto) return;
    if (auto* size = dynamic_cast<const Item::DensityItem::DensityItemDTO*>(dto)) {
        ApplyThickness(size->thickness);
    } else if (auto* paint = dynamic_cast<const Item::PaintItem::PaintItemDTO*>(dto)) {
        ApplyColor(paint->color);
    }
}

void Brush::ApplyThickness(float thickness) {
    _thickness = thickness;
    // The scale is uniform and ten times the thickness: the default 0.05 gives 0.5.
    if (_brushModel) _brushModel->SetLocalScale(Vec3(1.f) * (thickness * 10.f));
    if (_woodHit) _woodHit->Play();
}

void Brush::ApplyColor(const ::Color& color) {
    _color = color;
    // Only this one material slot is tinted; the renderer's other slots keep their colours.
    if (Material* bristles = _paintRenderer ? _paintRenderer->GetMaterial(kPaintMaterialIndex) : nullptr)
        bristles->SetColor("_BaseColor", color);
    TintParticle(_dropParticle.get(), color);
    TintParticle(FirstChildParticle(_dropParticle.get()), color);
    TintParticle(_splashParticle.get(), color);
    TintParticle(FirstChildParticle(_splashParticle.get()), color);
    // Played after the tinting, so the splash shows the new colour.
    if (_splashParticle) _splashParticle->Play();
    // The first colour is the level's starting colour: no splash sound for it.
    if (_isSelected) {
        if (_splahSound) _splahSound->Play();
    } else {
        // Nothing in this class clears the flag, so disabling and enabling the brush does not make
        // the next colour silent again.
        _isSelected = true;
    }
}
