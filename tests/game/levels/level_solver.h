#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "game/level/operation_manager.h"
#include "game/levels/level1_layout.h"
#include "game/painting/brush_controller.h"
#include "game/taping/tape_machine_controller.h"
#include "game/workbench/workbench_layout.h"
#include "platform/input/input_event.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/texture.h"
#include "platform/scene/find.h"

// Plays the first level in-process through the scripted pointer, as a
// player would: start, tape the guide lines, paint, done, rip, and waits for
// the finish step to end. The tools are steered by watching where they are
// after each frame's drag, the way a player's eye steers the finger, so the
// play does not depend on the drag's exact scale.
class LevelSolver {
public:
    static constexpr float kDt = 1.f / 60.f;

    // Called for each pointer event with the frame it is sent in (frames run
    // before it) and its point in canvas units; lets a play be written out as
    // a script for the binary.
    enum class Pointer { Down, Move, Up };
    std::function<void(Pointer, Vec2, int)> onPointer;

    LevelSolver(Engine& engine, ScriptedInputSource& input) : _engine(engine), _input(input) {
        // Static events are cleared after each test, so the lambda never outlives the solver.
        OperationManager::OnFinishedOperations.Add([this] { _ended = true; });
    }

    void Frame() {
        _engine.Step(kDt);
        ++_frames;
    }
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) Frame();
    }
    // Runs frames until the condition holds; false when it did not within the time.
    bool WaitUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt); i < n; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Pointer commands in canvas units of the 1080 x 1920 reference, (0, 0) top-left.
    void Down(Vec2 at) {
        _pointer = at;
        if (onPointer) onPointer(Pointer::Down, at, _frames);
        _input.Queue(InputEvent::Down(Px(at)));
        Frame();
    }
    void MoveTo(Vec2 at) {
        _pointer = at;
        if (onPointer) onPointer(Pointer::Move, at, _frames);
        _input.Queue(InputEvent::Move(Px(at)));
        Frame();
    }
    void Up() {
        if (onPointer) onPointer(Pointer::Up, _pointer, _frames);
        _input.Queue(InputEvent::Up(Px(_pointer)));
        Frame();
    }
    void Tap(Vec2 at) {
        Down(at);
        Up();
        Wait(0.2f);
    }
    // A menu button given from the canvas centre (y up), as the layout places it.
    void TapMenu(Vec2 fromCentre) { Tap(WorkbenchLayout::ScriptPoint(fromCentre)); }

    // Drags the held tool until its rig is at target (world units on the
    // wall). canvasPerUnit is how far the finger goes for one unit of the
    // tool's travel, for the first guess of each step.
    bool DragRigTo(const Transform& rig, Vec2 target, float canvasPerUnit) {
        for (int i = 0; i < 600; ++i) {
            const Vec2 error = target - Vec2(rig.position());
            if (std::abs(error.x) < 0.01f && std::abs(error.y) < 0.01f) return true;
            Vec2 step = error * canvasPerUnit * 0.5f;
            step.x = std::clamp(step.x, -kMaxStep, kMaxStep);
            step.y = std::clamp(step.y, -kMaxStep, kMaxStep);
            MoveTo(_pointer + Vec2(step.x, -step.y));  // canvas y runs down
        }
        return false;
    }

    // --- The level's moves -------------------------------------------------

    bool IsCurrent(const char* operationName) const {
        auto* manager = FindObjectOfType<OperationManager>();
        Operation* current = manager ? manager->CurrentOperation() : nullptr;
        return current && current->sceneObject()->name() == operationName;
    }

    // Start, then wait out the marker's flight until the wall is revealed.
    bool Start() {
        TapMenu(WorkbenchLayout::kMenuRip);  // the start button has the rip button's place
        if (!WaitUntil([&] { return IsCurrent("Paint Wall"); }, 15.f)) return false;
        Wait(1.5f);
        return true;
    }

    // One strip along each of the level's guide lines.
    bool TapeTheLines() {
        TapMenu(WorkbenchLayout::kMenuTape);
        auto* machine = FindObjectOfType<TapeMachineController>();
        if (!machine || !machine->_tape) return false;
        const Transform& rig = machine->_tape->transform();
        bool ok = true;
        for (const auto& line : Level1Layout::kLines) {
            Down({800.f, 900.f});
            ok = DragRigTo(rig, line.from, kPositioningCanvasPerUnit) && ok;
            Wait(1.f);  // held still: the machine goes down
            ok = DragRigTo(rig, line.to, kTapingCanvasPerUnit) && ok;
            Wait(0.1f);
            Up();
            Wait(0.4f);
        }
        return ok;
    }

    // Picks a colour (index in the menu) and the largest brush, lowers the
    // brush at the centre of the scored block and holds it until the
    // growing blob has covered the block.
    bool FillBlock(int colorIndex) {
        TapMenu(WorkbenchLayout::kMenuColors[colorIndex]);
        TapMenu(WorkbenchLayout::kMenuSizes[2]);
        auto* brush = FindObjectOfType<BrushController>();
        if (!brush || !brush->_brush) return false;
        Down({540.f, 1100.f});
        const bool ok = DragRigTo(brush->_brush->transform(), Level1Layout::kBlockCentre, kBrushCanvasPerUnit);
        Wait(kFillHold);
        Up();
        Wait(0.6f);
        return ok;
    }

    // Done, then the downward drag that pulls the strips off; waits for the
    // finish step to end the level.
    bool FinishLevel() {
        TapMenu(WorkbenchLayout::kMenuDone);
        if (!WaitUntil([&] { return IsCurrent("Rip Tapes") || IsCurrent("Finish"); }, 5.f)) return false;
        Wait(0.3f);
        Down({540.f, 600.f});
        for (int i = 1; i <= 30; ++i) MoveTo({540.f, 600.f + 30.f * i});
        Up();
        return WaitUntil([&] { return _ended; }, 20.f);
    }
    bool ended() const { return _ended; }

    // The wall's top-left 170 x 170 texels, the block the level is scored on.
    static std::unique_ptr<Texture> ReadBlock(PaintableTexture& wall) {
        const int n = Level1Layout::kBlockTexels;
        auto block = std::make_unique<Texture>(n, n);
        const Texture* painted = wall.texture();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) block->SetPixel(x, y, painted->GetPixel(x, Level1Layout::kBlockFirstRow + y));
        return block;
    }

    int frames() const { return _frames; }

private:
    static constexpr float kMaxStep = 25.f;
    static constexpr float kFillHold = 5.f;
    // One unit of tool travel in canvas units at 60 frames a second: the
    // drag's per-frame delta over the tool's divisor.
    static constexpr float kPositioningCanvasPerUnit = 60.f * TapeMachineController::kPositioningSensibility;
    static constexpr float kTapingCanvasPerUnit = 60.f * TapeMachineController::kTapingSensibility;
    static constexpr float kBrushCanvasPerUnit = 60.f * BrushController::kDragDivisor;

    static Vec2 Px(Vec2 canvas) { return ScriptedInputSource::ReferenceToPixels(canvas); }

    Engine& _engine;
    ScriptedInputSource& _input;
    Vec2 _pointer{540.f, 960.f};
    int _frames = 0;
    bool _ended = false;
};
