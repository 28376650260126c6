#include "game/level_builder/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/boot/boot_layout.h"
#include "game/level/operation_manager.h"
#include "game/painting/brush_controller.h"
#include "game/stencil/stencil.h"
#include "game/stencil/stencil_buttons.h"
#include "game/stencil/stencil_controller.h"
#include "game/stencil/stencil_data.h"
#include "game/taping/tape_machine_controller.h"
#include "game/ui/hand_controller.h"
#include "game/input/input_manager.h"
#include "game/ui/tab_controller.h"
#include "game/ui/tape_item.h"
#include "game/tool_rigs/rig_layout.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/scene/find.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace {

namespace W = RigLayout;

// The finger's largest step in one frame, in canvas units.
constexpr float kMaxStep = 25.f;
// Where the finger drags: over the wall, clear of the screen's edges (a
// finger cannot leave the screen) and of the tool menu.
constexpr Vec2 kFingerMin{60.f, 260.f};
constexpr Vec2 kFingerMax{1020.f, 1450.f};

bool OnWall(Vec2 p) { return p.x >= kFingerMin.x && p.y >= kFingerMin.y && p.x <= kFingerMax.x && p.y <= kFingerMax.y; }

// Where to put the finger down so that a drag moving a tool by `travel`
// (world units) at `canvasPerUnit` stays on the wall: centred on the way.
Vec2 GrabPoint(Vec2 travel, float canvasPerUnit) {
    const Vec2 way(travel.x * canvasPerUnit, -travel.y * canvasPerUnit);  // canvas y runs down
    const Vec2 start = (kFingerMin + kFingerMax) * 0.5f - way * 0.5f;
    return glm::clamp(start, kFingerMin, kFingerMax);
}

Vec2 Px(Vec2 canvas) { return ScriptedInputSource::ReferenceToPixels(canvas); }

// Screen pixels (from the bottom-left) back to canvas units of the reference.
Vec2 ToCanvas(Vec2 pixels) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {pixels.x * 1080.f / w, 1920.f - pixels.y * 1920.f / h};
}

// The level's start button stands on the screen's bottom edge of the level's
// canvas; on the reference screen this is BootLayout::kStartButtonPoint.
Vec2 StartButtonPoint() {
    const Vec2 fromCentre{0.f, BootLayout::kStartButtonFromBottom - RigLayout::kReferenceCanvas.y * 0.5f};
    return RigLayout::MenuScriptPoint(fromCentre, static_cast<float>(Screen::width()),
                                            static_cast<float>(Screen::height()));
}

// Whether the front-most control under a screen point is the named object
// or lies inside it.
bool FrontIs(Vec2 pixels, const char* name) {
    UiEventSystem* events = UiEventSystem::Find();
    if (!events) return false;
    const auto hits = events->RaycastAll(pixels);
    if (hits.empty()) return false;
    for (const Transform* t = &hits.front()->transform(); t; t = t->parent())
        if (t->sceneObject()->name() == name) return t->sceneObject()->activeInHierarchy();
    return false;
}

// Of the items in the control's row, the one whose middle shows inside the
// window and lies nearest the window's middle; none when no item shows.
const RectTransform* ShownItemNearestMiddle(const RectTransform& control, const UiRect& view) {
    const Transform* row = control.transform().parent();
    const RectTransform* nearest = nullptr;
    float best = 0.f;
    for (int i = 0; row && i < row->childCount(); ++i) {
        const Transform* child = row->GetChild(i);
        auto* rect = child->sceneObject()->GetComponent<RectTransform>();
        if (!rect || !child->sceneObject()->activeInHierarchy()) continue;
        const float x = rect->ScreenRect().center().x;
        if (x < view.min.x || x > view.max().x) continue;
        const float off = std::abs(x - view.center().x);
        if (!nearest || off < best) nearest = rect, best = off;
    }
    return nearest;
}

}  // namespace

AutoplayBot::AutoplayBot(Hooks hooks, float frameTime) : _hooks(std::move(hooks)), _frameTime(frameTime) {
    _endListener = OperationManager::OnFinishedOperations.Add([this] { _ended = true; });
}

AutoplayBot::AutoplayBot(Engine& engine, ScriptedInputSource& input, float frameTime)
    : AutoplayBot(Hooks{[&input](const InputEvent& e) { input.Queue(e); },
                        [&engine, frameTime] {
                            engine.Step(frameTime);
                            return true;
                        }},
                  frameTime) {}

AutoplayBot::~AutoplayBot() { OperationManager::OnFinishedOperations.Remove(_endListener); }

bool AutoplayBot::Frame() {
    if (_stopped) return false;
    if (!_hooks.runFrame()) {
        _stopped = true;
        return false;
    }
    ++_frames;
    return true;
}

void AutoplayBot::Wait(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / _frameTime)); i < n; ++i)
        if (!Frame()) return;
}

bool AutoplayBot::WaitUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / _frameTime); i < n; ++i) {
        if (done()) return true;
        if (!Frame()) return false;
    }
    return done();
}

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

bool AutoplayBot::DragRigTo(const Transform& rig, Vec2 target, float canvasPerUnit, bool mayLift,
                            const std::function<bool()>& stop) {
    for (int i = 0; i < 600 && !_stopped; ++i) {
        if (stop && stop()) return true;
        const Vec2 error = target - Vec2(rig.position());
        if (std::abs(error.x) < 0.01f && std::abs(error.y) < 0.01f) return true;
        Vec2 step = error * canvasPerUnit * 0.5f;
        step.x = std::clamp(step.x, -kMaxStep, kMaxStep);
        step.y = std::clamp(step.y, -kMaxStep, kMaxStep);
        const Vec2 next = _pointer + Vec2(step.x, -step.y);  // canvas y runs down
        if (!OnWall(next)) {
            // Out of room: a player lifts the finger and puts it down again
            // where the rest of the way fits; lifting would end a strip.
            if (!mayLift) return false;
            Up();
            Down(GrabPoint(error, canvasPerUnit));
            continue;
        }
        MoveTo(next);
    }
    return false;
}

bool AutoplayBot::SweepRigThrough(const Transform& rig, Vec2 corner, float canvasPerUnit) {
    constexpr float kNear = 0.04f;  // world units: close enough to turn
    for (int i = 0; i < 600 && !_stopped; ++i) {
        const Vec2 error = corner - Vec2(rig.position());
        if (glm::length(error) < kNear) return true;
        Vec2 step = error * canvasPerUnit;
        step.x = std::clamp(step.x, -kMaxStep, kMaxStep);
        step.y = std::clamp(step.y, -kMaxStep, kMaxStep);
        const Vec2 next = _pointer + Vec2(step.x, -step.y);  // canvas y runs down
        if (!OnWall(next)) return false;
        MoveTo(next);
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
    _ended = false;  // a new run of the level
    Tap(StartButtonPoint());
    if (!WaitUntil([&] { return IsCurrent("Paint Wall"); }, 15.f)) return false;
    Wait(1.5f);
    return !_stopped;
}

bool AutoplayBot::TapControl(const std::string& name) {
    SceneObject* control = FindByName(name);
    auto* rect = control ? control->GetComponent<RectTransform>() : nullptr;
    if (!rect || !control->activeInHierarchy()) return false;
    BringIntoView(*rect);
    Tap(ToCanvas(rect->ScreenRect().center()));
    return !_stopped;
}

void AutoplayBot::BringIntoView(const RectTransform& control) {
    ScrollView* scroll = nullptr;
    for (const Transform* t = control.transform().parent(); t && !scroll; t = t->parent())
        scroll = t->sceneObject()->GetComponent<ScrollView>();
    RectTransform* window = scroll ? scroll->viewport() : nullptr;
    if (!window) return;
    for (int swipe = 0; swipe < 6 && !_stopped; ++swipe) {
        const UiRect view = window->ScreenRect(), item = control.ScreenRect();
        if (item.min.x >= view.min.x && item.max().x <= view.max().x) return;
        // The finger grips a shown item of the row: the window itself and
        // the gaps between items take no press, so a swipe started there
        // would scroll nothing.
        const RectTransform* grip = ShownItemNearestMiddle(control, view);
        if (!grip) return;
        // A swipe that brings the control towards the middle, at most about
        // half the window at a time; the press turns into a drag, so it
        // picks nothing.
        const float most = view.width() * 0.45f;
        const float pixels = std::clamp(view.center().x - item.center().x, -most, most);
        const Vec2 from = ToCanvas(grip->ScreenRect().center());
        const float canvas = pixels * 1080.f / static_cast<float>(Screen::width());
        Down(from);
        constexpr int kSteps = 12;
        for (int i = 1; i <= kSteps; ++i) MoveTo(from + Vec2(canvas * i / kSteps, 0.f));
        Up();
        Wait(0.1f);
    }
}

Vec2 AutoplayBot::ScreenOf(const Vec3& world) {
    Camera* camera = Camera::main();
    if (!camera) return {540.f, 960.f};
    const Vec3 p = camera->WorldToScreenPoint(world);
    return ToCanvas({p.x, p.y});
}

bool AutoplayBot::PlaySolution(const LevelFile::Level& level) {
    return PlayMoves(level, true, true);
}

bool AutoplayBot::LayTheStrips(const LevelFile::Level& level) { return PlayMoves(level, true, false); }

bool AutoplayBot::PaintTheRest(const LevelFile::Level& level) { return PlayMoves(level, false, true); }

bool AutoplayBot::PlayMoves(const LevelFile::Level& level, bool strips, bool rest) {
    for (const LevelFile::Move& move : level.solution) {
        if (move.move == "tape" ? !strips : !rest) continue;
        if (!PlayMove(level, move)) return false;
    }
    return !_stopped;
}

bool AutoplayBot::PlayMove(const LevelFile::Level& level, const LevelFile::Move& move) {
    if (move.move == "tape") {
        const LevelFile::Line* line = level.FindLine(move.line);
        return line && TapeLine(LevelFile::ToVec2(line->from), LevelFile::ToVec2(line->to));
    }
    if (move.move == "pick") return Pick(move.color, move.size);
    if (move.move == "fill") return Fill(LevelFile::ToVec2(move.at), move.hold);
    if (move.move == "stroke") {
        std::vector<Vec2> path;
        for (const LevelFile::Vec2f& point : move.path) path.push_back(LevelFile::ToVec2(point));
        return Stroke(path);
    }
    if (move.move == "stencil") {
        const LevelFile::StencilSpot* spot = level.FindSpot(move.spot);
        return spot && PressStencil(spot->stencil, LevelFile::ToVec2(spot->at));
    }
    return false;
}

bool AutoplayBot::WaitForHand(const std::string& text, float seconds) {
    return WaitUntil(
        [&] {
            auto* hand = FindObjectOfType<HandController>();
            Text* info = hand ? hand->_infoText.get() : nullptr;
            return info && info->sceneObject()->activeInHierarchy() && info->enabled() && info->text() == text;
        },
        seconds);
}

bool AutoplayBot::TapWhereTheHandPoints() {
    auto* hand = FindObjectOfType<HandController>();
    Transform* at = hand && hand->_hand ? hand->_hand->parent() : nullptr;
    auto* rect = at ? at->sceneObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    Tap(ToCanvas(rect->ScreenRect().center()));
    return !_stopped;
}

bool AutoplayBot::FollowTheHand(const LevelFile::Level& level) {
    // Where the solution first fills: the stroke and the fill the hand asks
    // for go there, so the solution's own fill covers them again.
    const LevelFile::Move* fill = nullptr;
    for (const LevelFile::Move& move : level.solution)
        if (move.move == "fill" && !fill) fill = &move;
    if (!fill) return false;
    const Vec2 at = LevelFile::ToVec2(fill->at);
    if (!WaitForHand("Select Paint", 3.f) || !TapWhereTheHandPoints()) return false;
    if (!WaitForHand("Select Size Tab", 2.f) || !TapControl(kSizeTab)) return false;
    if (!WaitForHand("Select Brush Size", 2.f) || !TapWhereTheHandPoints()) return false;
    if (!WaitForHand("Drag to Paint", 2.f) || !Fill(at, 0.f)) return false;
    return WaitForHand("Tap and Hold to FILL", 2.f) && Fill(at, fill->hold);
}

bool AutoplayBot::PlayByTheHand(const LevelFile::Level& level) {
    if (!Start()) return false;
    if (!WaitForHand("Tap and Drag To Taping", 3.f)) return false;
    bool followed = false;
    for (const LevelFile::Move& move : level.solution) {
        if (!PlayMove(level, move)) return false;
        if (move.move == "tape" && !followed) {
            followed = true;
            if (!FollowTheHand(level)) return false;
        }
    }
    return FinishLevel();
}

bool AutoplayBot::TapeButtonOn() const {
    SceneObject* button = FindByName("Tape Button");
    auto* item = button ? button->GetComponent<Item::TapeItem>() : nullptr;
    return item && item->IsActive();
}

bool AutoplayBot::TapeLine(Vec2 from, Vec2 to) {
    // A level opens in taping; a colour or a size chosen since has raised the button.
    if (!TapeButtonOn()) TapMenu(W::kMenuTape);
    auto* machine = FindObjectOfType<TapeMachineController>();
    if (!machine || !machine->_tape) return false;
    const Transform& rig = machine->_tape->transform();
    // One unit of the rig's travel in canvas units: a frame's drag over the machine's divisors.
    const float positioning = TapeMachineController::kPositioningSensibility / InputManager::kReferenceFrameTime;
    const float taping = TapeMachineController::kTapingSensibility / InputManager::kReferenceFrameTime;
    // To the line's start, lifting the finger when the screen's edge comes.
    // Led by the first level's guide, the machine goes down under the
    // finger at the line's start, so the finger starts where the whole strip fits.
    const bool guided = machine->Tutorial();
    Down(guided ? GrabPoint(to - from, taping) : GrabPoint(from - Vec2(rig.position()), positioning));
    bool ok = DragRigTo(rig, from, positioning, true, [machine] { return machine->tapping(); });
    // In the tutorial the machine is lowered by the guide it was led into.
    if (machine->Tutorial()) WaitUntil([machine] { return machine->tapping(); }, 1.f);
    if (machine->tapping() && guided) {
        // The first level's guide took the machine at the line's start and
        // lowered it under the held finger: wait out its snap, then drag on.
        Wait(0.5f);
    } else {
        // Then a press where the whole strip fits on the screen, held still
        // until the machine goes down, and one drag to the line's end. A
        // machine that went down as it came to rest at the start is lifted
        // first: its strip is too short to keep.
        Up();
        Wait(0.2f);
        Down(GrabPoint(to - from, taping));
        Wait(1.f);
    }
    ok = DragRigTo(rig, to, taping, false) && ok;

    Wait(0.1f);
    Up();
    Wait(0.4f);
    return ok && !_stopped;
}

bool AutoplayBot::OpenTab(const char* tab) {
    auto* tabs = FindObjectOfType<TabController>();
    const TabData* current = tabs ? &tabs->CurrentTab() : nullptr;
    if (current && current->tab && current->tab->sceneObject()->name() == tab) return true;
    // Showing a tab gives its list's last item back to the tool: a colour
    // or a size leaves taping (the tape button goes up by itself).
    return TapControl(tab);
}

bool AutoplayBot::Pick(const std::string& color, const std::string& size) {
    if (!OpenTab(kPaintTab) || !TapControl(color + " Paint")) return false;
    return OpenTab(kSizeTab) && TapControl("Size " + size);
}

bool AutoplayBot::Fill(Vec2 at, float holdSeconds) {
    auto* brush = FindObjectOfType<BrushController>();
    if (!brush || !brush->_brush) return false;
    const float canvasPerUnit = BrushController::kDragDivisor / InputManager::kReferenceFrameTime;
    Down(GrabPoint(at - Vec2(brush->_brush->transform().position()), canvasPerUnit));
    const bool ok = DragRigTo(brush->_brush->transform(), at, canvasPerUnit, true);
    Wait(holdSeconds);
    Up();
    Wait(0.6f);
    return ok && !_stopped;
}

bool AutoplayBot::Stroke(const std::vector<Vec2>& path) {
    auto* brush = FindObjectOfType<BrushController>();
    if (!brush || !brush->_brush || path.size() < 2) return false;
    const Transform& rig = brush->_brush->transform();
    const float canvasPerUnit = BrushController::kDragDivisor / InputManager::kReferenceFrameTime;
    // The brush is carried to the start raised (the finger keeps moving, so
    // it never goes down on the way).
    Down(GrabPoint(path.front() - Vec2(rig.position()), canvasPerUnit));
    bool ok = DragRigTo(rig, path.front(), canvasPerUnit, true);
    Up();
    Wait(0.2f);
    // The finger goes down where the whole path fits on the screen and
    // holds still until the brush is on the wall.
    Vec2 low = path.front(), high = path.front();
    for (Vec2 p : path) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    Down(GrabPoint((low + high) - path.front() * 2.f, canvasPerUnit));
    Wait(0.9f);
    // Through the path's corners without slowing down, as a hand sweeps a
    // brush; only its end is reached exactly.
    for (size_t i = 1; i + 1 < path.size() && ok; ++i) ok = SweepRigThrough(rig, path[i], canvasPerUnit);
    ok = ok && DragRigTo(rig, path.back(), canvasPerUnit, false);
    Up();
    Wait(0.3f);
    return ok && !_stopped;
}

bool AutoplayBot::PressStencil(const std::string& stencil, Vec2 at) {
    if (!OpenTab(kStencilTab) || !TapControl(stencil + " Stencil")) return false;
    auto* tool = FindObjectOfType<Stencil>();
    Transform* current = tool ? tool->CurrentStencil() : nullptr;
    if (!current) return false;
    const float canvasPerUnit = 1.f / (StencilController::kDragFactor * InputManager::kReferenceFrameTime);
    Down(GrabPoint(at - Vec2(current->position()), canvasPerUnit));
    const bool ok = DragRigTo(*current, at, canvasPerUnit, true);
    Up();
    Wait(0.2f);
    auto* data = current->sceneObject()->GetComponent<StencilData>();
    SceneObject* buttons = data ? data->Buttons() : nullptr;
    Transform* apply = buttons ? buttons->transform().Find(std::string(StencilButtons::kApplyButton)) : nullptr;
    if (!apply) return false;
    Tap(ScreenOf(apply->position()));
    return ok && !_stopped && !tool->CurrentStencil();
}

bool AutoplayBot::FinishLevel() {
    TapMenu(W::kMenuDone);
    if (!WaitUntil([&] { return IsCurrent("Rip Tapes") || IsCurrent("Finish"); }, 5.f)) return false;
    Wait(0.3f);
    Down({540.f, 600.f});
    for (int i = 1; i <= 30; ++i) MoveTo({540.f, 600.f + 30.f * i});
    Up();
    return WaitUntil([&] { return _ended; }, 20.f);
}

bool AutoplayBot::TapWhenReachable(Vec2 at, const char* buttonName, float seconds) {
    if (!WaitUntil([&] { return FrontIs(Px(at), buttonName); }, seconds)) return false;
    Tap(at);
    return !_stopped;
}

bool AutoplayBot::Walk(Vec2 direction, float seconds) {
    // Where a drag starts the stick: below the popup's card and clear of the
    // map's top bar. Its radius is 150 canvas units.
    const Vec2 from{540.f, 1300.f};
    Down(from);
    Wait(0.05f);
    const float length = glm::length(direction);
    MoveTo(from + (length > 0.f ? direction / length : Vec2(0.f)) * 150.f);
    Wait(seconds);
    Up();
    Wait(0.05f);
    return !_stopped;
}

bool AutoplayBot::StartFromPopup(float seconds) {
    // The popup's start button at the bottom of its card, on the reference screen.
    return TapWhenReachable({540.f, 1455.f}, "Start Button", seconds);
}

bool AutoplayBot::PlayCarefully(const LevelFile::Level& level) {
    return Start() && PlaySolution(level) && FinishLevel();
}

bool AutoplayBot::PlayCarelessly() { return Start() && FinishLevel(); }

bool AutoplayBot::WalkTo(const Transform& character, Vec2 targetXz, float near, float seconds) {
    // The stick's middle, where a thumb rests below the popup's card; its
    // radius is 150 canvas units, so a point that far off is full deflection.
    const Vec2 stick{540.f, 1300.f};
    constexpr float kStickRadius = 150.f;
    // A character gaining less than this in a second is held by something.
    constexpr float kStuckProgress = 0.5f;
    constexpr float kDetourSeconds = 0.7f;
    auto left = [&] { return targetXz - Vec2(character.position().x, character.position().z); };
    if (glm::length(left()) <= near) return true;
    // A press on a control (a cover still fading, a panel) moves no character:
    // the thumb waits until the ground is what it touches.
    auto groundUnder = [&] {
        UiEventSystem* events = UiEventSystem::Find();
        return events && events->RaycastAll(Px(stick)).empty();
    };
    if (!WaitUntil(groundUnder, 5.f)) return false;
    Down(stick);
    const int frames = static_cast<int>(seconds / _frameTime);
    const int checkEvery = std::max(1, static_cast<int>(1.f / _frameTime));
    float lastDistance = glm::length(left());
    int detourFrames = 0, detourSide = 1;
    bool arrived = false;
    for (int i = 0; i < frames && !_stopped; ++i) {
        const Vec2 way = left();
        const float distance = glm::length(way);
        if (distance <= near) {
            arrived = true;
            break;
        }
        if (i > 0 && i % checkEvery == 0) {
            if (detourFrames == 0 && lastDistance - distance < kStuckProgress) {
                // Something stands in the way: step aside, one side and then the other.
                detourFrames = static_cast<int>(kDetourSeconds / _frameTime);
                detourSide = -detourSide;
            }
            lastDistance = distance;
        }
        Vec2 direction = way / distance;
        if (detourFrames > 0) {
            --detourFrames;
            direction = Vec2(-direction.y, direction.x) * static_cast<float>(detourSide);
        }
        // Close in, the stick eases off so the character does not run past.
        const float deflection = std::clamp(distance / 0.6f, 0.35f, 1.f);
        // The map's camera looks along +z: screen right is +x, screen up is +z.
        MoveTo(stick + Vec2(direction.x, -direction.y) * kStickRadius * deflection);
    }
    Up();
    Wait(0.05f);
    return (arrived || glm::length(left()) <= near) && !_stopped;
}

bool AutoplayBot::TapButton(const SceneObject& control, float seconds) {
    auto* rect = control.GetComponent<RectTransform>();
    if (!rect) return false;
    auto reaches = [&] {
        if (!control.activeInHierarchy()) return false;
        UiEventSystem* events = UiEventSystem::Find();
        if (!events) return false;
        const auto hits = events->RaycastAll(rect->ScreenRect().center());
        if (hits.empty()) return false;
        for (const Transform* t = &hits.front()->transform(); t; t = t->parent())
            if (t->sceneObject() == &control) return true;
        return false;
    };
    if (!WaitUntil(reaches, seconds)) return false;
    Tap(ToCanvas(rect->ScreenRect().center()));
    return !_stopped;
}

bool AutoplayBot::TapNamed(const std::string& name, float seconds) {
    SceneObject* control = nullptr;
    if (!WaitUntil([&] { return (control = FindByName(name)) != nullptr; }, seconds)) return false;
    return TapButton(*control, seconds);
}
