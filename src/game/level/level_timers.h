#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "game/util/singleton.h"
#include "platform/loop/callback_key.h"
#include "platform/object/object.h"

// Calls every registered timer once a frame, in the order they were added,
// so every blocked level zone counts its block down on the same clock. A
// timer is identified by (object, member function), as events are: the same
// pair removes what it added. A timer may remove itself while it runs; the
// others are still called in that frame.
class LevelTimers : public Singleton<LevelTimers> {
public:
    template <class T>
    void AddTimerToList(T* object, void (T::*method)()) {
        _timers.push_back({Ref<Object>(object), KeyOf(object, method), [object, method] { (object->*method)(); },
                           ++_nextId});
    }
    // Removes the first entry of that (object, member function).
    template <class T>
    void RemoveTimerFromList(T* object, void (T::*method)()) {
        RemoveKey(KeyOf(object, method));
    }
    size_t Count() const { return _timers.size(); }

protected:
    void Update() override;

private:
    using Key = CallbackKey;
    struct Timer {
        Ref<Object> owner;  // a timer whose owner is gone is dropped, never called
        Key key;
        std::function<void()> callback;
        uint64_t id;
    };

    template <class T, class M>
    static Key KeyOf(T* object, M method) { return CallbackKey::Of(object, method); }
    void RemoveKey(const Key& key);
    bool Holds(uint64_t id) const;

    std::vector<Timer> _timers;
    uint64_t _nextId = 0;
};
