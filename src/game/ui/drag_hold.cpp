/*
 * Times a press-and-hold on a dragged tool: Grab restarts the still test, Watch sets the rate from
 * the distance to the last sample, Tick adds time at that rate, and Release empties it.
 */
#include "game/ui/drag_hold.h"

#include <glm/geometric.hpp>

#include "game/ui/input_manager.h"
#include "game/ui/still_sampling.h"
#include "game/util/move_within.h"
#include "game/util/set_active_if_set.h"
#include "platform/object/transform.h"
#include "platform/ui/image.h"

void DragHold::Grab(const Vec3& rig) {
    _lastTimerPos = rig;
    _timerForFill = 0.f;
    _timerSpeed = kStillSpeed;
}

void DragHold::Drag(Transform& tool, float divisor, const Vec2& min, const Vec2& max) {
    const InputManager* input = InputManager::Instance();
    const float dx = input ? input->DeltaX() : 0.f;
    const float dy = input ? input->DeltaY() : 0.f;
    MoveWithin(tool, Vec3(dx / divisor, dy / divisor, 0.f), min, max);
}

void DragHold::Watch(const Vec3& rig) {
    // Moving only pauses the hold: time already gathered stays until Release.
    _timerSpeed = glm::distance(rig, _lastTimerPos) < kStillDistance ? kStillSpeed : 0.f;
}

void DragHold::Sample(const Vec3& rig, float frameTime) {
    if (StillSampling::Due(_timerForFill, frameTime)) _lastTimerPos = rig;
}

float DragHold::Tick(float delay, const Ref<Image>& bar, float frameTime) {
    _passingTime += frameTime * _timerSpeed;
    if (bar) bar->SetFillAmount(delay > 0.f ? _passingTime / delay : 1.f);
    // The rate check also prevents a division by zero. Dividing turns the surplus back into
    // unscaled seconds: delay 1.1, total 1.32, rate 2.2 gives 0.1.
    if (_passingTime >= delay && _timerSpeed > 0.f) return (_passingTime - delay) / _timerSpeed;
    return 0.f;
}

void DragHold::Release(const Ref<Image>& bar) {
    _passingTime = 0.f;
    // Tick only sets the fill, so showing the bar again is up to the caller.
    SetActiveIfSet(bar, false);
    if (bar) bar->SetFillAmount(0.f);
}
