/*
 * Checks the order in which callbacks run, how they are removed, and what a change during a raise
 * does. Listeners write to a log or a counter, and each test compares that with the raises it
 * made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/loop/event.h"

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

}  // namespace
