#include "game/level_builder/level_parts.h"
#include "game/taping/hologram_tape_machine_controller.h"
#include "game/taping/tape_machine_model_settings.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"

namespace LevelBuild {

namespace W = RigLayout;

// The ghost machine waits at the start of the first strip the solution lays
// and glides to its end; the real machine dragged into it is snapped onto
// the line. It is off until the tutorial shows it. The machine's model gets
// a trigger of its own, the part of the machine the guide can see.
HologramTapeMachineController* TapeGuide(RigParts& parts, const LevelFile::Level& level) {
    const LevelFile::Line* line = nullptr;
    for (const auto& move : level.solution)
        if (move.move == "tape" && (line = level.FindLine(move.line))) break;
    if (!line) return nullptr;  // a level with no strip to lay needs no guide

    if (parts.tapeMachine)
        if (auto* model = parts.tapeMachine->GetComponentInChildren<TapeMachineModelSettings>(true))
            AddTapeGuideTrigger(*model->sceneObject());

    const Vec3 from(LevelFile::ToVec2(line->from), W::kTapePlaneZ);
    auto* guide = SceneObject::Create("Tape Guide", &parts.root->transform());
    guide->transform().SetPosition(from);
    auto* trigger = guide->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {0.3f, 0.3f, 0.3f};
    ToolRigs::Shape(PrimitiveType::Cube, "Ghost Machine", guide, {0.f, 0.f, -0.4f}, Vec3(0.35f, 0.35f, 0.2f),
                          Color(0.6f, 0.85f, 1.f, 0.5f))
        ->SetActive(false);
    auto* lineEnd = SceneObject::Create("Tape Guide End", &parts.root->transform());
    lineEnd->transform().SetPosition(Vec3(LevelFile::ToVec2(line->to), W::kTapePlaneZ));
    auto* controller = guide->AddComponent<HologramTapeMachineController>();
    controller->_referances.Reset(parts.lines);
    controller->_lineEnd.Reset(&lineEnd->transform());
    guide->SetActive(false);
    return controller;
}

}  // namespace LevelBuild
