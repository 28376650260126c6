// One engine frame of a busy scene: components updating, routines waiting
// and resuming, tweens moving transforms.
#include <benchmark/benchmark.h>

#include "platform/loop/engine.h"
#include "platform/loop/event.h"
#include "platform/object/scene_object.h"
#include "platform/tween/tweens.h"

namespace {

class Spinner : public Component {
public:
    // Scaled by frame time, so the turn does not depend on the step: at 1/60 s it is 90 / 60 = 1.5
    // about y.
    void Update() override { transform().Rotate({0, 90.f * Time::deltaTime(), 0}); }
};

class Waiter : public Component {
public:
    // Never finishes, so each waiter keeps its routine through the whole measurement, suspending
    // twice a round.
    Routine Loop() {
        while (true) {
            co_await WaitSeconds{0.05f};
            ++ticks;
            co_await NextFrame{};
        }
    }
    int ticks = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    const int components = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    const int tweens = static_cast<int>(state.range(2));
    for (int i = 0; i < components; ++i) {
        auto* o = SceneObject::Create("spinner");
        o->AddComponent<Spinner>();
    }
    for (int i = 0; i < routines; ++i) {
        auto* w = SceneObject::Create("waiter")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    for (int i = 0; i < tweens; ++i) {
        auto* o = SceneObject::Create("mover");
        TweenMove(o->transform(), Vec3(1, 2, 3), 1.f).SetLoops(-1, LoopType::Yoyo);
    }
    // These frames run before the timed loop, so work done only in the first two stays out of the
    // result.
    engine.RunFrames(2);
    for (auto _ : state) engine.Step(1.f / 60.f);
    state.counters["components"] = components;
    state.counters["routines"] = routines;
    state.counters["tweens"] = tweens;
}
// The values reach range(0), range(1) and range(2) in this order: 2000 spinners, 200 waiters and
// 500 movers, 2700 scene objects in all.
BENCHMARK(BM_EngineFrame)->Args({2000, 200, 500})->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Judged by its time (ns a raise): one raise of an event with `subscribers`
// engine objects listening by member function (as components subscribe),
// each call doing next to nothing, so what is timed is the raise itself.
class Listener : public Component {
public:
    void On(int v) { sum += v; }
    int sum = 0;
};

void BM_EventRaise(benchmark::State& state) {
    Engine engine;
    Event<int> event;
    std::vector<Listener*> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(SceneObject::Create("listener")->AddComponent<Listener>());
        event.Add(listeners.back(), &Listener::On);
    }
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(listeners.front()->sum);
    state.counters["subscribers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kNanosecond);

}  // namespace
