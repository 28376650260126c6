#pragma once
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/loop/callback_key.h"
#include "platform/object/life_token.h"
#include "platform/object/object_pool.h"

// Clears every static event between tests, so one test's listeners never
// reach the next.
class EventRegistry {
public:
    static void Track(void* event, void (*clear)(void*));
    static void Untrack(void* event);
    static void ClearAll();
    // A callback whose subscriber died without removing itself was skipped.
    static void ReportDeadSubscriber();
};

// A subscriber that can say whether it still lives (every engine object can):
// its callbacks are skipped once it is gone instead of calling freed memory.
template <class T>
concept HasLifeToken = requires(const T& t) {
    { t.lifeToken() } -> std::convertible_to<LifeToken>;
};

// A list of callbacks raised in the order they were added. A raise calls a
// snapshot: a callback added during a raise is first called on the next one,
// and one removed during a raise is still called by that raise (and by any
// raise already under way), never by a later one. Callbacks added as
// (object, member function) are removed by the same pair.
//
// The snapshot is taken without copying: a raise walks the entries that were
// listed when it began, entries removed meanwhile stay in the list (marked
// with when they went) until no raise is under way, and each entry lives in
// its own block, so adding during a raise moves no callback that is running.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() { EventRegistry::Track(this, &Event::ClearThunk); }
    ~Event() {
        // A callback may destroy the owner of the event it was raised from.
        if (_destroyedDuringRaise) *_destroyedDuringRaise = true;
        EventRegistry::Untrack(this);
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        auto entry = std::make_unique<Entry>();
        entry->key = MakeKey(object, method);
        entry->callback = [object, method](Args... args) { (object->*method)(args...); };
        entry->id = ++_nextId;
        if constexpr (HasLifeToken<T>) {
            entry->life = object->lifeToken();
            entry->guarded = true;
        }
        _entries.push_back(std::move(entry));
    }

    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        Key key = MakeKey(object, method);
        // Removes the last matching addition, as delegate removal does.
        for (size_t i = _entries.size(); i-- > 0;) {
            if (!_entries[i]->removedAt && _entries[i]->key == key) {
                Drop(i);
                return;
            }
        }
    }

    // A free callback; keep the returned id to remove it.
    uint64_t Add(Callback callback) {
        auto entry = std::make_unique<Entry>();
        entry->callback = std::move(callback);
        entry->id = ++_nextId;
        _entries.push_back(std::move(entry));
        return _nextId;
    }
    void Remove(uint64_t id) {
        for (size_t i = _entries.size(); i-- > 0;)
            if (!_entries[i]->removedAt && _entries[i]->id == id) Drop(i);
    }

    void Raise(Args... args) const {
        const size_t count = _entries.size();
        if (count == 0) return;
        const uint64_t began = ++_clock;
        ++_raising;
        bool destroyed = false;
        bool* outer = _destroyedDuringRaise;
        _destroyedDuringRaise = &destroyed;
        bool anyDead = false;
        for (size_t i = 0; i < count; ++i) {
            // The entry's own block: it stays put while the list grows.
            const Entry& e = *_entries[i];
            if (e.removedAt && e.removedAt < began) continue;  // gone before this raise began
            if (e.guarded && e.life.expired()) {
                anyDead = true;
                continue;
            }
            e.callback(args...);
            if (destroyed) {
                // The event is gone: nothing of it may be read, and the raises
                // it was nested in must stop too.
                if (outer) *outer = true;
                return;
            }
        }
        _destroyedDuringRaise = outer;
        --_raising;
        if (anyDead) DropDead();
        Compact();
    }

    void Clear() {
        if (_raising == 0) {
            _entries.clear();
            _removed = 0;
            return;
        }
        for (size_t i = 0; i < _entries.size(); ++i)
            if (!_entries[i]->removedAt) Drop(i);
    }
    size_t Count() const { return _entries.size() - _removed; }
    bool Empty() const { return Count() == 0; }

private:
    using Key = CallbackKey;
    struct Entry {
        // Subscriptions come and go with every enable and disable.
        static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
        static void operator delete(void* block, std::size_t bytes) { ObjectPool::Release(block, bytes); }

        Key key;
        Callback callback;
        uint64_t id = 0;
        LifeToken life;
        bool guarded = false;
        uint64_t removedAt = 0;  // the clock when it was removed; 0 while listed
    };

    // Out of the list at once when no raise walks it; else marked, and
    // taken out when the last raise ends.
    void Drop(size_t i) const {
        if (_raising == 0) {
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        _entries[i]->removedAt = ++_clock;
        ++_removed;
    }

    void Compact() const {
        if (_raising > 0 || _removed == 0) return;
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->removedAt != 0; });
        _removed = 0;
    }

    // A dead subscriber is a bug of its owner (it should have removed itself
    // when disabled): it is reported once and its entry dropped.
    void DropDead() const {
        for (size_t i = _entries.size(); i-- > 0;) {
            const Entry& e = *_entries[i];
            if (e.removedAt || !e.guarded || !e.life.expired()) continue;
            EventRegistry::ReportDeadSubscriber();
            Drop(i);
        }
    }

    template <class T, class M>
    static Key MakeKey(T* object, M method) { return CallbackKey::Of(object, method); }
    static void ClearThunk(void* self) { static_cast<Event*>(self)->Clear(); }

    // A raise drops dead subscribers, hence mutable.
    mutable std::vector<std::unique_ptr<Entry>> _entries;
    mutable size_t _removed = 0;   // entries marked removed, still listed
    mutable uint64_t _clock = 0;   // counts raises begun and removals
    mutable int _raising = 0;      // raises under way (nested ones too)
    mutable bool* _destroyedDuringRaise = nullptr;  // the innermost raise's flag
    uint64_t _nextId = 0;
};

// Click-style listener lists on controls: add, remove, remove all.
template <class... Args>
class Listeners {
public:
    uint64_t AddListener(std::function<void(Args...)> callback) { return _event.Add(std::move(callback)); }
    template <class T>
    void AddListener(T* object, void (T::*method)(Args...)) { _event.Add(object, method); }
    template <class T>
    void RemoveListener(T* object, void (T::*method)(Args...)) { _event.Remove(object, method); }
    void RemoveListener(uint64_t id) { _event.Remove(id); }
    void RemoveAllListeners() { _event.Clear(); }
    void Invoke(Args... args) const { _event.Raise(args...); }
    size_t Count() const { return _event.Count(); }

private:
    Event<Args...> _event;
};
