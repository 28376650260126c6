/*
 * Plays a level by itself with scripted pointer events, advancing the game through the same hooks
 * that deliver them. The moves are built on a few pointer and wait helpers, which all end in
 * Frame(), so once a frame fails to run, the waits and drags give up early. Points are kept in
 * canvas units and turned into pixels only when an event is sent or a control is looked up. The
 * level steps expect to follow one another: start, tape, fill, finish. The end of the run arrives
 * through an OperationManager event that sets _ended.
 */
#include "game/levels/autoplay_bot.h"

#include "game/ui/input_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/boot/boot_layout.h"
#include "game/level/operation_manager.h"
#include "game/levels/level1_layout.h"
#include "game/painting/brush_controller.h"
#include "game/taping/tape_machine_controller.h"
#include "game/ui/input_manager.h"
#include "game/workbench/workbench_layout.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/ui/ui_event_system.h"

namespace {

namespace W = WorkbenchLayout;

// The finger's largest step in one frame, in canvas units.
constexpr float kMaxStep = 25.f;
// How long the brush is held down on the block's centre.
constexpr float kFillHold = 5.f;

Vec2 Px(Vec2 canvas) { return ScriptedInputSource::ReferenceToPixels(canvas); }

// The level's start button stands on the screen's bottom edge of the level's
// canvas; on the reference screen this is BootLayout::kStartButtonPoint.
Vec2 StartButtonPoint() {
    // Menu points are measured from the canvas centre, so half the canvas height is taken off the
    // button's height above the bottom edge.
    const Vec2 fromCentre{0.f, BootLayout::kStartButtonFromBottom - WorkbenchLayout::kReferenceCanvas.y * 0.5f};
    return WorkbenchLayout::MenuScriptPoint(fromCentre, static_cast<float>(Screen::width()),
                                            static_cast<float>(Screen::height()));
}

// Whether the front-most control under a screen point is the named object
// or lies inside it.
bool FrontIs(Vec2 pixels, const char* name) {
    // With no event system or nothing hit, the answer is false, so a caller that waits on this
    // simply keeps polling.
    UiEventSystem* events = UiEventSystem::Find();
    if (!events) return false;
    const auto hits = events->RaycastAll(pixels);
    if (hits.empty()) return false;
    // The front-most hit may be a button's label, so the walk goes up its parents until the name
    // matches.
    for (const Transform* t = &hits.front()->transform(); t; t = t->parent())
        if (t->sceneObject()->name() == name) return t->sceneObject()->activeInHierarchy();
    return false;
}

}  // namespace

AutoplayBot::AutoplayBot(Hooks hooks, float frameTime) : _hooks(std::move(hooks)), _frameTime(frameTime) {
    // The callback holds this bot's address, so the destructor has to remove it.
    _endListener = OperationManager::OnFinishedOperations.Add([this] { _ended = true; });
}

// The hooks keep references to the engine and the input source, so both must outlive the bot.
AutoplayBot::AutoplayBot(Engine& engine, ScriptedInputSource& input, float frameTime)
    : AutoplayBot(Hooks{[&input](const InputEvent& e) { input.Queue(e); },
                        [&engine, frameTime] {
                            engine.Step(frameTime);
                            return true;
                        }},
                  frameTime) {}

AutoplayBot::~AutoplayBot() { OperationManager::OnFinishedOperations.Remove(_endListener); }

// A failed frame latches _stopped and no further frame is run; _frames counts only the frames that
// succeeded.
bool AutoplayBot::Frame() {
    if (_stopped) return false;
    if (!_hooks.runFrame()) {
        _stopped = true;
        return false;
    }
    ++_frames;
    return true;
}

// Rounded to the nearest frame: 0.2 s at 0.02 s a frame is 10 frames, even if the division lands
// just under 10.
void AutoplayBot::Wait(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / _frameTime)); i < n; ++i)
        if (!Frame()) return;
}

// The condition is tested before each frame and once more after the last, so even a zero timeout
// tests it once.
bool AutoplayBot::WaitUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / _frameTime); i < n; ++i) {
        if (done()) return true;
        if (!Frame()) return false;
    }
    return done();
}

// The event is sent before the frame runs, so that frame can act on it, and onPointer gets the
// frame count from before it.
void AutoplayBot::Down(Vec2 at) {
    _pointer = at;
    if (onPointer) onPointer(Pointer::Down, at, _frames);
    _hooks.send(InputEvent::Down(Px(at)));
    Frame();
}

void AutoplayBot::MoveTo(Vec2 at) {
    _pointer = at;
    if (onPointer) onPointer(Pointer::Move, at, _frames);
    _hooks.send(InputEvent::Move(Px(at)));
    Frame();
}

void AutoplayBot::Up() {
    if (onPointer) onPointer(Pointer::Up, _pointer, _frames);
    _hooks.send(InputEvent::Up(Px(_pointer)));
    Frame();
}

void AutoplayBot::Tap(Vec2 at) {
    Down(at);
    Up();
    Wait(0.2f);
}

void AutoplayBot::TapMenu(Vec2 fromCentre) {
    Tap(W::MenuScriptPoint(fromCentre, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

bool AutoplayBot::DragRigTo(const Transform& rig, Vec2 target, float canvasPerUnit) {
    for (int i = 0; i < 600 && !_stopped; ++i) {
        const Vec2 error = target - Vec2(rig.position());
        if (std::abs(error.x) < 0.01f && std::abs(error.y) < 0.01f) return true;
        Vec2 step = error * canvasPerUnit * 0.5f;
        step.x = std::clamp(step.x, -kMaxStep, kMaxStep);
        step.y = std::clamp(step.y, -kMaxStep, kMaxStep);
        MoveTo(_pointer + Vec2(step.x, -step.y));  // canvas y runs down
    }
    return false;
}

bool AutoplayBot::IsCurrent(const char* operationName) const {
    auto* manager = FindObjectOfType<OperationManager>();
    Operation* current = manager ? manager->CurrentOperation() : nullptr;
    return current && current->sceneObject()->name() == operationName;
}

bool AutoplayBot::WaitForStartButton(float seconds) {
    return WaitUntil([] { return FrontIs(Px(StartButtonPoint()), "Start Button"); }, seconds);
}

bool AutoplayBot::Start() {
    // Cleared before the tap, or FinishLevel would take the previous run's end for this one's.
    _ended = false;  // a new run of the level
    Tap(StartButtonPoint());
    if (!WaitUntil([&] { return IsCurrent("Paint Wall"); }, 15.f)) return false;
    Wait(1.5f);
    return !_stopped;
}

bool AutoplayBot::TapeTheLines() {
    TapMenu(W::kMenuTape);
    auto* machine = FindObjectOfType<TapeMachineController>();
    if (!machine || !machine->_tape) return false;
    const Transform& rig = machine->_tape->transform();
    // One unit of the rig's travel in canvas units: a frame's drag over the machine's divisors.
    const float positioning = TapeMachineController::kPositioningSensibility / InputManager::kReferenceFrameTime;
    const float taping = TapeMachineController::kTapingSensibility / InputManager::kReferenceFrameTime;
    bool ok = true;
    for (const auto& line : Level1Layout::kLines) {
        Down({800.f, 900.f});
        // The drag stands before "&& ok" so that it still runs after an earlier miss; the result
        // stays false.
        ok = DragRigTo(rig, line.from, positioning) && ok;
        Wait(1.f);  // held still: the machine goes down
        ok = DragRigTo(rig, line.to, taping) && ok;
        Wait(0.1f);
        Up();
        Wait(0.4f);
    }
    return ok && !_stopped;
}

// colorIndex goes into the menu table unchecked, so it must be a valid index. A drag that misses
// still holds and lifts the brush, and the miss is reported at the end.
bool AutoplayBot::FillBlock(int colorIndex) {
    TapMenu(W::kMenuColors[colorIndex]);
    TapMenu(W::kMenuSizes[2]);
    auto* brush = FindObjectOfType<BrushController>();
    if (!brush || !brush->_brush) return false;
    Down({540.f, 1100.f});
    const bool ok =
        DragRigTo(brush->_brush->transform(), Level1Layout::kBlockCentre, BrushController::kDragDivisor / InputManager::kReferenceFrameTime);
    Wait(kFillHold);
    Up();
    Wait(0.6f);
    return ok && !_stopped;
}

bool AutoplayBot::FinishLevel() {
    TapMenu(W::kMenuDone);
    // Either operation may come next; the swipe is made in both cases.
    if (!WaitUntil([&] { return IsCurrent("Rip Tapes") || IsCurrent("Finish"); }, 5.f)) return false;
    Wait(0.3f);
    Down({540.f, 600.f});
    // Thirty moves of 30 units take the finger from y 600 down to 1500.
    for (int i = 1; i <= 30; ++i) MoveTo({540.f, 600.f + 30.f * i});
    Up();
    return WaitUntil([&] { return _ended; }, 20.f);
}

bool AutoplayBot::TapWhenReachable(Vec2 at, const char* buttonName, float seconds) {
    if (!WaitUntil([&] { return FrontIs(Px(at), buttonName); }, seconds)) return false;
    Tap(at);
    return !_stopped;
}

// Stops at the first step that fails, as each one relies on the state the last left.
bool AutoplayBot::PlayCarefully() { return Start() && TapeTheLines() && FillBlock(0) && FinishLevel(); }
