#include <gtest/gtest.h>

#include <vector>

#include "platform/log/log.h"
#include "platform/loop/event.h"
#include "platform/object/object.h"

namespace {

struct Listener {
    std::vector<int>* log;
    int id;
    void On(int v) { log->push_back(id * 100 + v); }
    void Other(int v) { log->push_back(-(id * 100 + v)); }
};

static inline Event<int> OnNumber;

TEST(EventTest, RaisesInOrderAddedAndRemovesByObjectAndMethod) {
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    OnNumber.Add(&a, &Listener::On);
    OnNumber.Add(&b, &Listener::On);
    OnNumber.Add(&a, &Listener::Other);
    OnNumber.Raise(5);
    EXPECT_EQ(log, (std::vector<int>{105, 205, -105}));
    OnNumber.Remove(&a, &Listener::On);  // only that pair goes
    log.clear();
    OnNumber.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{201, -101}));
}

TEST(EventTest, CallbackAddedDuringARaiseRunsFromTheNextRaise) {
    Event<> event;
    int late = 0;
    bool added = false;
    event.Add([&] {
        if (!added) {
            added = true;
            event.Add([&] { ++late; });
        }
    });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, RaisingAnEmptyEventDoesNothingAndRegistryClears) {
    std::vector<int> log;
    Listener a{&log, 1};
    OnNumber.Raise(3);
    OnNumber.Add(&a, &Listener::On);
    EventRegistry::ClearAll();
    OnNumber.Raise(3);
    EXPECT_TRUE(log.empty());
}

TEST(EventTest, ListenersAddRemoveAll) {
    Listeners<> clicks;
    int n = 0;
    uint64_t id = clicks.AddListener([&] { ++n; });
    clicks.AddListener([&] { n += 10; });
    clicks.Invoke();
    clicks.RemoveListener(id);
    clicks.Invoke();
    clicks.RemoveAllListeners();
    clicks.Invoke();
    EXPECT_EQ(n, 21);
}

// An engine object that subscribes and may die without unsubscribing.
struct LivingListener : Object {
    std::vector<int>* log = nullptr;
    int id = 0;
    void On(int v) { log->push_back(id * 100 + v); }
};

TEST(EventTest, ASubscriberDestroyedWithoutRemovingItselfIsSkippedReportedOnceAndDropped) {
    Event<int> event;
    std::vector<int> log;
    auto first = std::make_unique<LivingListener>();
    first->log = &log;
    first->id = 1;
    LivingListener second;
    second.log = &log;
    second.id = 2;
    event.Add(first.get(), &LivingListener::On);
    event.Add(&second, &LivingListener::On);
    first.reset();  // gone, still listed

    LogCapture capture;
    event.Raise(3);
    event.Raise(4);
    EXPECT_EQ(log, (std::vector<int>{203, 204})) << "the dead subscriber is never called; the living one still is";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1) << "reported on the raise that found it, not on every raise";
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
