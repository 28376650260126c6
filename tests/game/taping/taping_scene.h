#pragma once
#include <gtest/gtest.h>

#include "support/wall_stage.h"
#include <string>
#include <vector>

#include "game/taping/tape.h"
#include "game/taping/tape_creator.h"
#include "game/taping/tape_machine_controller.h"
#include "game/taping/tape_machine_model_settings.h"
#include "game/taping/tape_node.h"
#include "game/taping/tape_node_reader.h"
#include "game/ui/input_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/default_clips.h"
#include "platform/render/mesh.h"
#include "platform/deform/bend_deformer.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_json.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"

// The taping stage in miniature: a 4 x 4 wall at z = 0 facing -z, and the
// tape machine rig just in front of it. The rig carries the lowering holder,
// the model (with its roll and a trigger for the tutorial guide) and is the
// point the strip runs to. The strip template is a root holding the strip
// (scale 1 x 0.2 x 1, model spanning local z 0..1) with its spark and its
// ripping deformer, which is also the strip's mask and anchor trigger.
class TapingScene : public WallStage {
protected:
    static constexpr int kTexels = 128;
    static constexpr float kMachineZ = -0.01f;

    void SetUp() override {
        Haptics::ClearPlayed();
        OpenStage();
        BuildWall(kTexels);

        rig = SceneObject::Create("TapeMachine");
        rig->transform().SetPosition({-1.f, 0.f, kMachineZ});
        holder = SceneObject::Create("Holder", &rig->transform());
        holder->transform().SetLocalPosition({0.f, 0.f, -0.3f});
        model = SceneObject::Create("Model", &holder->transform());
        roll = SceneObject::Create("Roll", &model->transform());
        auto* settings = model->AddComponent<TapeMachineModelSettings>();
        settings->_tapeTop.Reset(&roll->transform());
        auto* modelBox = model->AddComponent<BoxCollider>();
        modelBox->isTrigger = true;
        modelBox->size = {0.1f, 0.1f, 1.f};

        bar = MakeLoadingBar();

        BuildTemplates();

        auto* machineObject = SceneObject::Create("TapeMachineController");
        machineObject->SetActive(false);
        machine = machineObject->AddComponent<TapeMachineController>();
        machine->_tape.Reset(rig);
        machine->_tapeModel.Reset(holder);
        machine->_delay = 1.f;
        machine->_loadingBar.Reset(bar);
        machine->_minMovementBorder = {-1.8f, -1.8f};
        machine->_maxMovementBorder = {1.8f, 1.8f};
        machine->SetTapeTop(settings->TapeTop());
        machineObject->SetActive(true);

        auto* creatorObject = SceneObject::Create("TapeCreator");
        creatorObject->SetActive(false);
        creator = creatorObject->AddComponent<TapeCreator>();
        creator->_tapePrefab.Reset(stripTemplate);
        creator->_tapeMachine.Reset(&rig->transform());
        tapeAudio = creatorObject->AddComponent<AudioSource>();
        tapeAudio->SetPlayOnAwake(false);
        tapeAudio->SetClip(TapeClip());
        creator->_tapeAudio.Reset(tapeAudio);
        creatorObject->SetActive(true);

        TapeMachineController::OnStartedTaping.Add([this] { ++starts; });
        TapeCreator::OnCreatedTape.Add([this](Tape* t) { created.push_back(t); });
        Tape::OnPasted.Add([this](const Tape::DTO& dto) { pasted.push_back(dto); });
    }
    static AudioClip* TapeClip() {
        DefaultClips::Register(AssetLibrary::Current());
        return AssetLibrary::Current().Find<AudioClip>(DefaultClips::kTapeUnrollingLoop);
    }

    // A strip mesh in the strip's space: along +z from 0 to 1, 0.5 either
    // side in y (the width, on the wall), flat in x (the wall's normal); in
    // ten sections so a bend shows.
    static Mesh* StripMesh() {
        static const char* kName = "Test/TapeStrip";
        if (auto* m = AssetLibrary::Current().Find<Mesh>(kName)) return m;
        Mesh* mesh = AssetLibrary::Current().Create<Mesh>(kName);
        constexpr int kSections = 10;
        for (int i = 0; i <= kSections; ++i) {
            const float z = static_cast<float>(i) / kSections;
            for (float y : {-0.5f, 0.5f}) {
                mesh->positions.push_back({0.f, y, z});
                mesh->normals.push_back({1.f, 0.f, 0.f});
                mesh->uvs.push_back({y + 0.5f, z});
            }
        }
        for (uint32_t i = 0; i < kSections; ++i) {
            const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
        mesh->MarkChanged();
        return mesh;
    }

    void BuildTemplates() {
        auto* node = SceneObject::Create("TapeNode");
        auto* nodeBox = node->AddComponent<BoxCollider>();
        nodeBox->isTrigger = true;
        nodeBox->size = {0.1f, 0.5f, 0.02f};
        node->AddComponent<TapeNodeReader>();
        node->AddComponent<TapeNode>();
        nodeTemplate = TemplateLibrary::Current().Add("Test/TapeNode", node);

        auto* root = SceneObject::Create("TapeStrip");
        auto* strip = SceneObject::Create("Tape", &root->transform());
        strip->transform().SetLocalScale({1.f, 0.2f, 1.f});
        auto* tape = strip->AddComponent<Tape>();
        tape->_tapeNode.Reset(node->GetComponent<TapeNode>());
        tape->_nodeDistance = 0.25f;

        auto* spark = SceneObject::Create("Spark", &strip->transform());
        auto* sparkSystem = spark->AddComponent<ParticleSystem>();
        sparkSystem->playOnAwake = false;
        tape->_sparkParticle.Reset(sparkSystem);

        // Bends about the width toward +x: off the wall for a strip laid to
        // the right at a positive angle, for one laid to the left at a negative.
        auto* bend = SceneObject::Create("Bend", &strip->transform());
        bend->AddComponent<MeshFilter>()->mesh.Reset(StripMesh());
        bend->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Default());
        auto* deformer = bend->AddComponent<BendDeformer>();
        deformer->SetAxis(BendAxis::Y);
        deformer->SetAlong(BendAxis::Z);
        deformer->SetRegion(0.1f);
        bend->AddComponent<PaintMask>();
        auto* bendBox = bend->AddComponent<BoxCollider>();
        bendBox->isTrigger = true;
        bendBox->center = {0.f, 0.f, 0.5f};
        bendBox->size = {0.02f, 1.f, 1.f};
        stripTemplate = TemplateLibrary::Current().Add("Test/TapeStrip", root);
    }

    // A box tagged "Line" on the wall, from (x0, y) to (x1, y).
    SceneObject* MakeLine(float x0, float x1, float y, float thickness = 0.1f) {
        auto* line = SceneObject::Create("Line");
        line->SetTag("Line");
        line->transform().SetPosition({(x0 + x1) / 2.f, y, kMachineZ});
        auto* box = line->AddComponent<BoxCollider>();
        box->size = {x1 - x0, thickness, 0.05f};
        return line;
    }

    // Holds still until the machine goes down; false if it never does.
    bool HoldUntilTaping(int maxFrames = 120) {
        const int before = starts;
        for (int i = 0; i < maxFrames && starts == before; ++i) engine.Step(kDt);
        return starts > before;
    }
    // While taping the machine moves half the drag delta: `pixels` a frame
    // on the reference screen at 60 frames a second moves it pixels / 120.
    static constexpr float UnitsPerFrame(float pixels) { return pixels / 60.f / 2.f; }

    // Lays one strip from the rig's position, dragging `pixelsPerFrame` for
    // `frames` frames, and releases; the strip, or null when it was discarded.
    Tape* LayStrip(Vec2 pixelsPerFrame, int frames) {
        Press();
        if (!HoldUntilTaping()) return nullptr;
        Tape* tape = creator->currentTape();
        Drag(pixelsPerFrame, frames);
        Release();
        engine.RunFrames(3, kDt);  // the paste is announced after a physics step
        return tape && !created.empty() && created.back() == tape ? tape : nullptr;
    }

    static int HapticCount(HapticPreset preset) {
        int n = 0;
        for (auto p : Haptics::Played()) n += p == preset;
        return n;
    }

    SceneObject* rig = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* model = nullptr;
    SceneObject* roll = nullptr;
    Image* bar = nullptr;
    SceneObject* nodeTemplate = nullptr;
    SceneObject* stripTemplate = nullptr;
    TapeMachineController* machine = nullptr;
    TapeCreator* creator = nullptr;
    AudioSource* tapeAudio = nullptr;
    int starts = 0;
    std::vector<Tape*> created;
    std::vector<Tape::DTO> pasted;
};
