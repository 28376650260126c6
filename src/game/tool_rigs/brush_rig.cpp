#include "game/art/brush_model.h"
#include "game/art/burst_presets.h"
#include "game/painting/brush.h"
#include "game/painting/brush_controller.h"
#include "game/painting/brush_hit.h"
#include "game/painting/brush_model_settings.h"
#include "game/painting/paintter.h"
#include "game/tool_rigs/rig_layout.h"
#include "game/tool_rigs/rig_parts.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/default_clips.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/sphere_painter.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"

namespace ToolRigs {

namespace L = RigLayout;

namespace {

// How far back from the wall the brush head rests; painting lowers it to 0.
constexpr float kRestBack = -0.3f;
// The brush scales its model by ten times the thickness.
constexpr float kThicknessToScale = 10.f;

ParticleSystem* Particles(const std::string& name, Transform* parent) {
    auto* o = SceneObject::Create(name, parent);
    auto* p = o->AddComponent<ParticleSystem>();
    BurstPresets::Apply(BurstPresets::kPaintSplash, *p);
    o->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(SharedMaterial(name, Color::White()));
    // The brush recolours the effect's first child too.
    auto* child = SceneObject::Create(name + " Drops", &o->transform());
    BurstPresets::Apply(BurstPresets::kPaintSplash, *child->AddComponent<ParticleSystem>());
    child->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(SharedMaterial(name + " Drops", Color::White()));
    return p;
}

}  // namespace

void Brush(RigParts& parts) {
    Transform* root = &parts.root->transform();

    auto* rig = SceneObject::Create("Brush", root);
    rig->transform().SetPosition(parts.setup.brushStart);
    auto* brush = rig->AddComponent<::Brush>();

    // The model: a paint brush whose bristles' tip is the model's origin,
    // where the tip below paints, and whose second material on the bristles
    // shows the paint. Its scale follows the thickness.
    // The holder is what lowers and scales; the model inside it is the one
    // the store swaps for the selected brush at a level start.
    SceneObject* holder = SceneObject::Create("Brush Model", &rig->transform());
    holder->transform().SetLocalPosition({0.f, 0.f, kRestBack});
    holder->transform().SetLocalScale(Vec3(kThicknessToScale * 0.05f));
    BrushModelSettings* settings = nullptr;
    if (parts.setup.brushModel)
        if (SceneObject* copy = Instantiate(parts.setup.brushModel, &holder->transform()))
            settings = copy->GetComponent<BrushModelSettings>();
    if (!settings) {
        SceneObject* model = SceneObject::Create("Default Brush", &holder->transform());
        auto* bristles = Art::BuildBrush(model->transform(), nullptr, SharedMaterial("Brush Paint", Color::White())).bristles;
        settings = AddBrushTip(*model);
        settings->_paintRenderer.Reset(bristles);
        settings->_dropParticle.Reset(Particles("Drop", &rig->transform()));
        settings->_splashParticle.Reset(Particles("Splash", &rig->transform()));
    }
    Renderer* renderer = settings->PaintRenderer();
    ParticleSystem* splash = settings->SplashParticle();
    ParticleSystem* drop = settings->DropParticle();

    brush->_brushModel.Reset(&holder->transform());
    brush->_thickness = 0.05f;
    brush->_color = Color(0.9f, 0.2f, 0.2f, 1.f);
    brush->SetPaintRenderer(renderer);
    brush->SetSplashParticle(splash);
    brush->SetDropParticle(drop);
    brush->_splahSound.Reset(Sound(rig, DefaultClips::kSplash, false));
    brush->_woodHit.Reset(Sound(rig, DefaultClips::kKnock, false));

    auto* painting = SceneObject::Create("Painting", root);
    auto* controller = painting->AddComponent<BrushController>();
    controller->_brush.Reset(rig);
    controller->_brushModel.Reset(holder);
    controller->_delay = 1.f;
    controller->_loadingBar.Reset(parts.brushLoadingBar);
    controller->_minMovementBorder = parts.setup.toolMin;
    controller->_maxMovementBorder = parts.setup.toolMax;
    controller->_brushAudio.Reset(Sound(painting, DefaultClips::kBrushingLoop, true));
    controller->SetBoneMiddle(settings->BoneMiddle());
    controller->SetBoneTip(settings->BoneTip());

    auto* painter = painting->AddComponent<Paintter>();
    painter->_brush.Reset(brush);
    painter->_paintDecal.Reset(painting->AddComponent<DecalPainter>());
    painter->_paintSphere.Reset(painting->AddComponent<SpherePainter>());
    painter->SetBrushHit(settings->BrushHit());

    parts.brush = brush;
    parts.brushController = controller;
    parts.paintter = painter;
}

}  // namespace ToolRigs
