/*
 * Checks a list of timers, each an object paired with one of its member functions, that is walked
 * once per engine frame. The timers append to one shared journal, so a single list comparison
 * covers both the order and the number of calls. The tests change the list before a pass, in the
 * middle of one and by destroying an owner.
 */
#include "game/level/level_timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"

namespace {

// A timer that writes its name each call and can take itself (or another)
// off the list while it runs.
class Ticker : public Component {
public:
    // Has to be set before the first call, as Tick and Other use it without a null check.
    std::vector<std::string>* journal = nullptr;
    Ticker* removeOnCall = nullptr;
    void Tick() {
        journal->push_back(sceneObject()->name());
        // Runs after the name is written and in the middle of the manager's own pass. Only the
        // Tick entry of the target goes; an Other entry would stay.
        if (removeOnCall) LevelTimers::Instance()->RemoveTimerFromList(removeOnCall, &Ticker::Tick);
    }
    void Other() { journal->push_back(sceneObject()->name() + " other"); }
};

class LevelTimersTest : public testing::Test {
protected:
    Ticker* Make(const std::string& name) {
        auto* t = SceneObject::Create(name)->AddComponent<Ticker>();
        t->journal = &journal;
        return t;
    }
    void Frame() { engine.RunFrames(1, 1.f / 60.f); }

    // Declared ahead of timers: members are built in order, and the next initializer already
    // creates a scene object.
    Engine engine;
    LevelTimers* timers = SceneObject::Create("Timers")->AddComponent<LevelTimers>();
    std::vector<std::string> journal;
};

TEST_F(LevelTimersTest, CallsEveryTimerOnceAFrameInTheOrderAdded) {
    auto* a = Make("a");
    auto* b = Make("b");
    timers->AddTimerToList(b, &Ticker::Tick);
    timers->AddTimerToList(a, &Ticker::Tick);
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "b", "a"}));
}

TEST_F(LevelTimersTest, ATimerThatRemovesItselfLetsTheOthersRunThatFrame) {
    auto* a = Make("a");
    auto* b = Make("b");
    // Frame one writes a, then b; frame two writes only b. If the removal shifted b into a slot
    // already passed, b would be missing from frame one.
    a->removeOnCall = a;
    timers->AddTimerToList(a, &Ticker::Tick);
    timers->AddTimerToList(b, &Ticker::Tick);
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(timers->Count(), 1u);
}

TEST_F(LevelTimersTest, RemovingMatchesTheObjectAndTheMemberFunction) {
    auto* a = Make("a");
    auto* b = Make("b");
    timers->AddTimerToList(a, &Ticker::Tick);
    timers->AddTimerToList(a, &Ticker::Other);
    timers->AddTimerToList(b, &Ticker::Tick);
    timers->RemoveTimerFromList(a, &Ticker::Tick);
    timers->RemoveTimerFromList(b, &Ticker::Other);  // never added: nothing happens
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a other", "b"}));
}

TEST_F(LevelTimersTest, ATimerRemovedByAnEarlierOneIsNotCalledThatFrame) {
    auto* a = Make("a");
    auto* b = Make("b");
    // Here the removed entry lies ahead of the pass, so b must be dropped before it is reached.
    a->removeOnCall = b;
    timers->AddTimerToList(a, &Ticker::Tick);
    timers->AddTimerToList(b, &Ticker::Tick);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(LevelTimersTest, ATimerWhoseOwnerIsDestroyedIsDroppedUncalled) {
    auto* a = Make("a");
    auto* b = Make("b");
    timers->AddTimerToList(a, &Ticker::Tick);
    timers->AddTimerToList(b, &Ticker::Tick);
    Destroy(a->sceneObject());
    Frame();  // a is still there during this frame's pass
    // Discards the frame in which a may still have been called, leaving only calls made after the
    // destruction.
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    EXPECT_EQ(timers->Count(), 1u);
}

}  // namespace
