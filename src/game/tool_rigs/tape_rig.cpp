#include <string>

#include "game/accuracy/feedback_controller.h"
#include "game/art/burst_presets.h"
#include "game/art/art_piece.h"
#include "game/art/tape_dispenser_model.h"
#include "game/taping/tape.h"
#include "game/taping/tape_creator.h"
#include "game/taping/tape_curler.h"
#include "game/taping/tape_machine_controller.h"
#include "game/taping/tape_machine_model_settings.h"
#include "game/taping/tape_node.h"
#include "game/taping/tape_node_reader.h"
#include "game/taping/tape_trimmer.h"
#include "game/tool_rigs/rig_layout.h"
#include "game/tool_rigs/rig_parts.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/default_clips.h"
#include "platform/deform/bend_deformer.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/paint/paint_mask.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/ui/text.h"

namespace ToolRigs {

namespace L = RigLayout;

namespace {

// The dispenser's size against the strip it lays.
constexpr float kDispenserScale = 0.6f;

// The strip's model: a thin slab along local z from 0 to 1, wide along local
// y. Laid on the wall, local x is the wall's normal (the creator turns the
// strip's forward along the laying direction), so the strip lies flat.
// One mesh per width of tape.
Mesh* StripMesh(float width) {
    AssetLibrary& assets = AssetLibrary::Current();
    const std::string key =
        width == L::kTapeWidth ? std::string("Workbench/Tape Strip") : "Workbench/Tape Strip " + std::to_string(width);
    if (auto* existing = assets.Find<Mesh>(key)) return existing;
    auto* mesh = assets.Create<Mesh>(key);
    Primitives::BuildCube(*mesh, Vec3(0.01f, width, 1.f));
    for (Vec3& p : mesh->positions) p.z += 0.5f;
    mesh->MarkChanged();
    return mesh;
}

// One node: a small trigger that finds out whether it lies on a guide line.
SceneObject* NodeTemplate(RigParts& parts) {
    auto* node = SceneObject::Create("Tape Node", &parts.templates->transform());
    node->SetLayer(LayerMask::NameToLayer("Tape"));
    auto* box = node->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // Deep across the wall's normal (local x), narrow across the strip.
    box->size = {0.1f, 0.08f, 0.02f};
    node->AddComponent<TapeNodeReader>();
    node->AddComponent<TapeNode>();
    return node;
}

// One strip: the instantiated root, the strip (its scale z is its length)
// and the bend deformer that curls it off, which also masks the paint.
SceneObject* TapeTemplate(RigParts& parts, TapeNode* node) {
    auto* root = SceneObject::Create("Tape", &parts.templates->transform());
    auto* strip = SceneObject::Create("Strip", &root->transform());
    auto* tape = strip->AddComponent<Tape>();
    tape->_tapeNode.Reset(node);
    tape->_nodeDistance = 0.25f;

    auto* bend = SceneObject::Create("Tape Bend", &strip->transform());
    bend->SetLayer(LayerMask::NameToLayer("Tape"));
    const float width = parts.setup.tapeWidth;
    bend->AddComponent<MeshFilter>()->mesh.Reset(StripMesh(width));
    // Crepe masking tape, the colour of the dispenser's roll.
    bend->AddComponent<MeshRenderer>()->SetSharedMaterial(SharedMaterial("Tape", Art::Palette::kMaskingTape));
    auto* deformer = bend->AddComponent<BendDeformer>();
    deformer->SetAxis(BendAxis::Y);
    deformer->SetAlong(BendAxis::Z);
    deformer->SetRegion(0.2f);
    bend->AddComponent<PaintMask>();
    // Lights the anchors it passes over while it is being laid.
    auto* trigger = bend->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->center = {0.f, 0.f, 0.5f};
    trigger->size = {0.05f, width, 1.f};

    auto* sparks = SceneObject::Create("Sparks", &strip->transform());
    auto* particles = sparks->AddComponent<ParticleSystem>();
    BurstPresets::ApplyTapeSparks(*particles);
    sparks->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(SharedMaterial("Sparks", Color(1.f, 0.9f, 0.4f, 1.f)));
    tape->_sparkParticle.Reset(particles);
    return root;
}

}  // namespace

void TapeMachine(RigParts& parts) {
    Transform* root = &parts.root->transform();

    auto* rig = SceneObject::Create("Tape Machine", root);
    rig->transform().SetPosition(parts.setup.tapeMachineStart);
    // A tape dispenser, its cutter where the strip starts and its roll
    // turning as the tape runs out.
    // The holder is what lowers; the model inside it is the one the store
    // swaps for the selected machine at a level start.
    SceneObject* holder = SceneObject::Create("Tape Machine Model", &rig->transform());
    holder->transform().SetLocalPosition({0.f, 0.f, -0.4f});
    holder->transform().SetLocalScale(Vec3(kDispenserScale));
    Transform* roll = nullptr;
    if (parts.setup.tapeMachineModel)
        if (SceneObject* copy = Instantiate(parts.setup.tapeMachineModel, &holder->transform()))
            if (auto* settings = copy->GetComponent<TapeMachineModelSettings>()) roll = settings->TapeTop();
    if (!roll) {
        SceneObject* model = SceneObject::Create("Default Tape Machine", &holder->transform());
        roll = &SceneObject::Create("Tape Top", &model->transform())->transform();
        roll->SetLocalPosition({0.f, Art::kRollHeight, -0.1f});
        Art::BuildTapeDispenser(model->transform(), *roll);
        model->AddComponent<TapeMachineModelSettings>()->_tapeTop.Reset(roll);
    }

    auto* taping = SceneObject::Create("Taping", root);
    auto* controller = taping->AddComponent<TapeMachineController>();
    controller->_tape.Reset(rig);
    controller->_tapeModel.Reset(holder);
    controller->_delay = 1.f;
    controller->_loadingBar.Reset(parts.tapeLoadingBar);
    controller->_minMovementBorder = parts.setup.toolMin;
    controller->_maxMovementBorder = parts.setup.toolMax;
    controller->SetTapeTop(roll);

    SceneObject* node = NodeTemplate(parts);
    auto* creator = taping->AddComponent<TapeCreator>();
    creator->_tapePrefab.Reset(TapeTemplate(parts, node->GetComponent<TapeNode>()));
    creator->_tapeMachine.Reset(&rig->transform());
    creator->_tapeAudio.Reset(Sound(taping, DefaultClips::kTapeUnrollingLoop, true));

    auto* ripping = SceneObject::Create("Tape Curler", root);
    Sound(ripping, DefaultClips::kTapeUnrollingLoop, true);
    auto* curler = ripping->AddComponent<TapeCurler>();
    auto* trimmer = ripping->AddComponent<TapeTrimmer>();
    trimmer->_tapeCurler.Reset(curler);
    trimmer->_undoButton.Reset(parts.undoButton);

    auto* feedback = SceneObject::Create("Feedback", root)->AddComponent<FeedbackController>();
    feedback->_tolerance = 0.5f;
    feedback->_feedbackText.Reset(parts.feedbackLabel);
    feedback->_goodFeedback = {"Perfect!", "Great!", "Nice line!"};
    feedback->_badFeedback = {"Off the line!", "Try again!"};
    feedback->_tapeMachine.Reset(&rig->transform());

    parts.tapeMachine = rig;
    parts.tapeMachineController = controller;
    parts.tapeCreator = creator;
    parts.tapeCurler = curler;
    parts.tapeTrimmer = trimmer;
}

}  // namespace ToolRigs
