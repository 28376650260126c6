#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/loop/event.h"
#include "platform/object/object.h"

namespace {

// Each entry encodes who was called and with what: object 2 given 5 logs 205, and Other logs the
// negative.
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
    // The flag keeps the second raise from adding another callback, so late stops at 1.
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

// A raise calls what was listed when it began: a callback removed during it
// (by itself or another) is still called by that raise and by the raise it
// is nested in, and by no later one; one added during it waits for the next.
TEST(EventTest, ARaiseCallsTheListAsItBeganWhateverItsCallbacksAddOrRemove) {
    Event<int> event;
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2}, c{&log, 3};
    int depth = 0;
    event.Add([&](int v) {
        log.push_back(v);
        if (v == 1) {
            event.Remove(&b, &Listener::On);  // later in this raise: still called
            event.Add(&c, &Listener::On);      // not called by this raise
            ++depth;
            event.Raise(2);  // nested: sees c, no longer sees b
            --depth;
        }
    });
    event.Add(&a, &Listener::On);
    event.Add(&b, &Listener::On);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 102, 302, 101, 201}));
    log.clear();
    event.Raise(3);
    EXPECT_EQ(log, (std::vector<int>{3, 103, 303}));
    EXPECT_EQ(event.Count(), 3u);

    // Clearing during a raise leaves that raise whole and the next one empty.
    log.clear();
    Event<> cleared;
    cleared.Add([&] { log.push_back(1); cleared.Clear(); });
    cleared.Add([&] { log.push_back(2); });
    cleared.Raise();
    EXPECT_EQ(cleared.Count(), 0u);
    cleared.Raise();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

// A callback that removes itself by id, and a callback that adds many (the
// list grows under the running callback), leave the raise intact.
TEST(EventTest, ACallbackRemovingItselfOrGrowingTheListRunsToItsEnd) {
    Event<> event;
    std::vector<int> log;
    uint64_t self = 0;
    self = event.Add([&, tag = std::string(64, 'x')] {
        event.Remove(self);
        for (int i = 0; i < 100; ++i) event.Add([&] { log.push_back(2); });
        log.push_back(static_cast<int>(tag.size()));  // its captures still live
    });
    event.Raise();
    EXPECT_EQ(log, (std::vector<int>{64}));
    log.clear();
    event.Raise();
    EXPECT_EQ(log.size(), 100u);
    EXPECT_EQ(event.Count(), 100u);
}

// An event owned by what its callback destroys stops raising, nested raises
// of it too, instead of reading freed memory.
TEST(EventTest, AnEventDestroyedByItsOwnCallbackStopsRaising) {
    auto event = std::make_unique<Event<int>>();
    std::vector<int> log;
    event->Add([&](int v) {
        log.push_back(v);
        if (v == 1) event->Raise(2);
        else event.reset();
    });
    event->Add([&](int v) { log.push_back(10 + v); });
    event->Raise(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(event, nullptr);
}

TEST(EventTest, RaisingAnEmptyEventDoesNothingAndRegistryClears) {
    std::vector<int> log;
    Listener a{&log, 1};
    OnNumber.Raise(3);
    OnNumber.Add(&a, &Listener::On);
    // Empties OnNumber without naming it, so the listener just added stays silent.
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
    // The first Invoke adds 1 + 10, the second only 10, the third nothing.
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
