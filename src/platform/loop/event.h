#pragma once
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/loop/callback_key.h"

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
    { t.lifeToken() } -> std::convertible_to<std::weak_ptr<void>>;
};

// A list of callbacks raised in the order they were added. A raise calls a
// snapshot: a callback added during a raise is first called on the next one.
// Callbacks added as (object, member function) are removed by the same pair.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() { EventRegistry::Track(this, &Event::ClearThunk); }
    ~Event() { EventRegistry::Untrack(this); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Key key = MakeKey(object, method);
        Entry entry{key, [object, method](Args... args) { (object->*method)(args...); }, ++_nextId, {}, false};
        if constexpr (HasLifeToken<T>) {
            entry.life = object->lifeToken();
            entry.guarded = true;
        }
        _entries.push_back(std::move(entry));
    }

    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        Key key = MakeKey(object, method);
        // Removes the last matching addition, as delegate removal does.
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->key == key) {
                _entries.erase(std::next(it).base());
                return;
            }
        }
    }

    // A free callback; keep the returned id to remove it.
    uint64_t Add(Callback callback) {
        _entries.push_back({Key{}, std::move(callback), ++_nextId, {}, false});
        return _nextId;
    }
    void Remove(uint64_t id) {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; }),
                       _entries.end());
    }

    void Raise(Args... args) const {
        if (_entries.empty()) return;
        auto snapshot = _entries;
        bool anyDead = false;
        for (auto& e : snapshot) {
            if (e.guarded && e.life.expired()) {
                anyDead = true;
                continue;
            }
            e.callback(args...);
        }
        if (anyDead) DropDead();
    }

    void Clear() { _entries.clear(); }
    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

private:
    using Key = CallbackKey;
    struct Entry {
        Key key;
        Callback callback;
        uint64_t id;
        std::weak_ptr<void> life;
        bool guarded = false;
    };

    // A dead subscriber is a bug of its owner (it should have removed itself
    // when disabled): it is reported once and its entry dropped.
    void DropDead() const {
        auto dead = [](const Entry& e) { return e.guarded && e.life.expired(); };
        for (const Entry& e : _entries)
            if (dead(e)) EventRegistry::ReportDeadSubscriber();
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), dead), _entries.end());
    }

    template <class T, class M>
    static Key MakeKey(T* object, M method) { return CallbackKey::Of(object, method); }
    static void ClearThunk(void* self) { static_cast<Event*>(self)->Clear(); }

    mutable std::vector<Entry> _entries;  // a raise drops dead subscribers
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
