#include "game/level/level_timers.h"

#include <algorithm>

#include "platform/object/component_registry.h"

REGISTER_COMPONENT(LevelTimers);

void LevelTimers::Update() {
    // The pass works on a snapshot: a timer that removes itself (a zone that
    // opens) must not make the next one skip its frame.
    const std::vector<Timer> snapshot = _timers;
    for (const Timer& timer : snapshot) {
        if (!Holds(timer.id)) continue;  // removed earlier in this pass
        if (!timer.owner) {
            _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [&](const Timer& t) { return t.id == timer.id; }),
                          _timers.end());
            continue;
        }
        timer.callback();
    }
}

void LevelTimers::RemoveKey(const Key& key) {
    auto it = std::find_if(_timers.begin(), _timers.end(), [&](const Timer& t) { return t.key == key; });
    if (it != _timers.end()) _timers.erase(it);
}

bool LevelTimers::Holds(uint64_t id) const {
    return std::any_of(_timers.begin(), _timers.end(), [id](const Timer& t) { return t.id == id; });
}
