/*
 * Collects events between frames and reduces touches to a single pointer by following one finger
 * id.
 */
#include "platform/input/live_input_source.h"

#include <utility>

void LiveInputSource::TouchDown(long fingerId, Vec2 pixels) {
    // Until that finger lifts, others cannot take over, even if they stay down longer.
    if (_fingerDown) return;
    _fingerDown = true;
    _finger = fingerId;
    PointerDown(pixels);
}

void LiveInputSource::TouchMove(long fingerId, Vec2 pixels) {
    if (_fingerDown && fingerId == _finger) PointerMove(pixels);
}

void LiveInputSource::TouchUp(long fingerId, Vec2 pixels) {
    if (!_fingerDown || fingerId != _finger) return;
    _fingerDown = false;
    PointerUp(pixels);
}

std::vector<InputEvent> LiveInputSource::TakeEvents() { return std::exchange(_events, {}); }
