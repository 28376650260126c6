/*
 * Shows how one instance per type is registered: the first component to wake becomes Instance(), a
 * later copy warns and is removed, and the slot empties when its holder or the engine goes. The
 * slot outlives a single object, so each test builds its own Engine and starts with nothing
 * registered.
 */
#include <gtest/gtest.h>

#include "game/util/singleton.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"

namespace {

class Manager : public Singleton<Manager> {
public:
    int awakeSteps = 0;
    void Awake() override {
        // The base Awake does the registering, so an override has to call it.
        Singleton<Manager>::Awake();
        ++awakeSteps;
    }
};
class OtherManager : public Singleton<OtherManager> {};

TEST(Singleton, SecondCopyWarnsOnceAndRemovesItself) {
    LogCapture log;
    Engine engine;
    SceneObject* a = SceneObject::Create("First");
    auto* first = a->AddComponent<Manager>();
    SceneObject* b = SceneObject::Create("Second");
    auto* second = b->AddComponent<Manager>();
    Ref<Manager> secondRef(second);
    EXPECT_EQ(Manager::Instance(), first);
    // The warning comes as the second copy is added, before any frame; its removal needs the frame
    // stepped below.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Second ("));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, ") is being tried to create for the second time"));

    engine.RunFrames(1, 1.f / 60);
    EXPECT_FALSE(secondRef) << "the component goes";
    EXPECT_FALSE(b->destroyRequested()) << "its object stays";
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(OtherManager::Instance(), nullptr) << "each type registers on its own";
    SceneObject::Create("Other")->AddComponent<OtherManager>();
    EXPECT_NE(OtherManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(Singleton, DestroyingTheRegisteredOneLetsANewOneRegister) {
    Engine engine;
    SceneObject* a = SceneObject::Create("First");
    a->AddComponent<Manager>();
    Destroy(a);
    // Destroy only asks for removal; the frame carries it out and frees the slot.
    engine.RunFrames(1, 1.f / 60);
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto* next = SceneObject::Create("Next")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), next);
    EXPECT_EQ(next->awakeSteps, 1);
}

TEST(Singleton, InstanceIsEmptyOnceItsEngineIsGone) {
    {
        // The inner scope ends the engine while the test goes on, so the empty slot can be read.
        Engine engine;
        SceneObject::Create("First")->AddComponent<Manager>();
        EXPECT_NE(Manager::Instance(), nullptr);
    }
    EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
