#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

class Component;

// What a routine can wait for.
struct WaitSeconds { float seconds; };          // scaled game time
struct WaitSecondsRealtime { float seconds; };  // unscaled time
struct NextFrame {};
struct EndOfFrame {};
struct NextPhysicsStep {};
struct WaitUntil { std::function<bool()> condition; };  // checked once a frame

enum class RoutineWait { None, Seconds, Realtime, NextFrame, EndOfFrame, PhysicsStep, Until, Child };

// A timed routine: a C++20 coroutine owned by a component. Started with
// Component::StartRoutine, it runs at once up to its first wait, then the
// engine resumes it when the wait is over. Awaiting another Routine runs that
// one to its end first.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double wakeTime = 0;
        uint64_t wakeFrame = 0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;   // the routine this one awaits
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto& p = h.promise();
                    p.done = true;
                    if (p.parent) {
                        auto parent = p.parent;
                        parent.promise().child = {};
                        parent.promise().wait = RoutineWait::None;
                        return parent;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception();

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(WaitSeconds w);
        Suspend await_transform(WaitSecondsRealtime w);
        Suspend await_transform(NextFrame);
        Suspend await_transform(EndOfFrame);
        Suspend await_transform(NextPhysicsStep);
        Suspend await_transform(WaitUntil w);

        struct ChildAwait {
            std::coroutine_handle<promise_type> self;
            std::coroutine_handle<promise_type> childHandle;
            ChildAwait(std::coroutine_handle<promise_type> s, std::coroutine_handle<promise_type> c)
                : self(s), childHandle(c) {}
            ChildAwait(const ChildAwait&) = delete;
            // The awaited routine's frame dies with the await (finished or stopped).
            ~ChildAwait() {
                if (childHandle) childHandle.destroy();
            }
            bool await_ready() noexcept;
            bool await_suspend(std::coroutine_handle<promise_type>) noexcept;
            void await_resume() noexcept {}
        };
        ChildAwait await_transform(Routine&& child);
        ChildAwait await_transform(Routine& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); _handle = std::exchange(o._handle, {}); }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(_handle, {}); }
    Handle handle() const { return _handle; }
    bool valid() const { return static_cast<bool>(_handle); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Names a running routine so it can be stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};
