#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_manager.h"

namespace {

// Has no behaviour of its own; it gives the searches by type something to count.
class Marker : public Component {};

// Registers two scenes before each test without loading either. Registration order sets the build
// index, so Boot is 0 and Level is 1.
class ScenesTest : public testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register("Boot", [](Scene&) {
            auto* loop = SceneObject::Create("loop");
            loop->AddComponent<Marker>();
            // Keeps this object, and any component a test adds to it, alive when another scene
            // replaces Boot.
            DontDestroyOnLoad(loop);
            return true;
        });
        engine.scenes().Register("Level", [](Scene&) {
            auto* wall = SceneObject::Create("wall");
            wall->SetTag("Wall");
            auto* hidden = SceneObject::Create("hidden");
            hidden->AddComponent<Marker>();
            hidden->SetActive(false);
            return true;
        });
    }
    Engine engine;
};

TEST_F(ScenesTest, RegistryByNameAndIndex) {
    EXPECT_EQ(engine.scenes().BuildIndexOf("Level"), 1);
    EXPECT_EQ(engine.scenes().NameOf(0), "Boot");
    LogCapture log;
    EXPECT_FALSE(engine.scenes().LoadScene("Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
}

TEST_F(ScenesTest, PersistentObjectsSurviveLoadsAndOthersGo) {
    engine.scenes().LoadScene(0);
    // Held as a Ref because it turns false once its object is destroyed; a raw pointer could not
    // be tested after the load.
    Ref<SceneObject> loop(FindByName("loop"));
    ASSERT_TRUE(loop);
    engine.scenes().LoadScene("Level");
    Ref<SceneObject> wall(FindWithTag("Wall"));
    ASSERT_TRUE(wall);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Level");
    // Loading the scene that is already active still tears it down and builds it again, so the old
    // wall goes and a new one can be found.
    engine.scenes().LoadScene("Level");
    EXPECT_TRUE(loop);
    EXPECT_FALSE(wall);  // the old level's objects went with it
    EXPECT_NE(FindWithTag("Wall"), nullptr);
}

TEST_F(ScenesTest, LoadDuringAFrameHappensAtItsEnd) {
    engine.scenes().LoadScene("Boot");
    class Loader : public Component {
    public:
        bool sawOldScene = false;
        void Update() override {
            // The loop object persists into Level, so without this guard Update would ask for the
            // load again in each later frame.
            if (done) return;
            done = true;
            Engine::Current().scenes().LoadScene("Level");
            // Read straight after the request: the name is still "Boot" if the load was put off.
            sawOldScene = Engine::Current().scenes().activeScene()->name() == "Boot";
        }
        bool done = false;
    };
    // Attached to the persistent object so that the pointer is still valid after Step has switched
    // scenes.
    auto* loader = FindByName("loop")->AddComponent<Loader>();
    engine.Step(1 / 60.f);
    EXPECT_TRUE(loader->sawOldScene);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Level");
}

// A component that asks for another scene as it wakes, outside any frame:
// while a scene is built, or when it is added to an object. The scene it
// lives in must outlast its own creation step; the load comes at the end of
// the next frame.
class LoadOnAwake : public Component {
public:
    void Awake() override {
        Engine::Current().scenes().LoadScene("Boot");
        sceneAfterAsking = Engine::Current().scenes().activeScene()->name();
    }
    std::string sceneAfterAsking;
};

TEST_F(ScenesTest, LoadAskedWhileWakingWaitsForTheEndOfTheFrame) {
    engine.scenes().Register("Asks", [](Scene&) {
        // AddComponent wakes the component at once, so the request for Boot arrives while the
        // builder of "Asks" is still running.
        SceneObject::Create("asker")->AddComponent<LoadOnAwake>();
        return true;
    });
    engine.scenes().LoadScene("Asks");
    auto* built = FindObjectOfType<LoadOnAwake>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->sceneAfterAsking, "Asks");
    engine.Step(1 / 60.f);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Boot");

    engine.scenes().LoadScene("Level");
    auto* added = FindWithTag("Wall")->AddComponent<LoadOnAwake>();
    // Read before the next Step, which destroys the wall together with this component.
    EXPECT_EQ(added->sceneAfterAsking, "Level");
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Level");
    engine.Step(1 / 60.f);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Boot");
    // Outside any frame or creation step a load is still immediate.
    engine.scenes().LoadScene("Level");
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Level");
}

TEST_F(ScenesTest, AsyncLoadIsDoneOnALaterFrame) {
    engine.scenes().LoadScene("Boot");
    auto op = engine.scenes().LoadSceneAsync("Level");
    EXPECT_FALSE(op->isDone);
    engine.Step(1 / 60.f);
    // One frame is not enough: the operation finishes in the second Step, and until then Boot
    // stays active.
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Boot");
    engine.Step(1 / 60.f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Level");
}

TEST_F(ScenesTest, FindByTypeHonoursInactive) {
    engine.scenes().LoadScene("Boot");
    engine.scenes().LoadScene("Level");
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);  // the loop's
    // One Marker on the persistent loop plus one on Level's inactive object makes two.
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(FindByName("hidden"), nullptr);
    EXPECT_NE(FindByName("hidden", true), nullptr);
}

// A search answers as a walk of every object in creation order would, each
// object's components in their order: derived kinds count as their bases,
// a component being destroyed is still found by the plural search until it
// goes but never answers the single one, a disabled one answers neither,
// and one gone or on a destroyed object is never found.
class Special : public Marker {};
class Other : public Component {};

TEST_F(ScenesTest, SearchesByTypeAnswerInWalkOrderThroughEveryChange) {
    auto* first = SceneObject::Create("first");
    auto* a = first->AddComponent<Special>();
    first->AddComponent<Other>();
    auto* b = first->AddComponent<Marker>();
    auto* second = SceneObject::Create("second");
    auto* c = second->AddComponent<Marker>();
    auto* third = SceneObject::Create("third");
    auto* d = third->AddComponent<Special>();
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{a, b, c, d}));
    EXPECT_EQ(FindObjectsOfType<Special>(), (std::vector<Special*>{a, d}));
    EXPECT_EQ(FindObjectOfType<Marker>(), a);

    // Destroyed, not yet gone: the plural search still lists it; the single
    // one takes the object's next Marker.
    Destroy(a);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{a, b, c, d}));
    EXPECT_EQ(FindObjectOfType<Marker>(), b);
    // A disabled first T keeps its object from answering at all.
    b->SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), c);
    engine.Step(1 / 60.f);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{c, d}));

    Destroy(second);
    engine.Step(1 / 60.f);
    b->SetEnabled(true);
    auto* e = SceneObject::Create("fourth")->AddComponent<Marker>();
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{b, d, e}));
    EXPECT_EQ(FindObjectOfType<Special>(), d);
    third->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Special>(), (std::vector<Special*>{}));
    EXPECT_EQ(FindObjectsOfType<Special>(true), (std::vector<Special*>{d}));
    EXPECT_EQ(FindObjectOfType<Special>(true), d);
}

TEST_F(ScenesTest, FoundBeforeIsAStrictOrder) {
    // Creation order between objects, component order on one object, and
    // never a component before itself, so it can order a sort.
    auto* first = SceneObject::Create("first");
    auto* a = first->AddComponent<Marker>();
    auto* b = first->AddComponent<Marker>();
    auto* c = SceneObject::Create("second")->AddComponent<Marker>();
    const Component* all[] = {a, b, c};
    for (const Component* x : all) {
        EXPECT_FALSE(FoundBefore(x, x));
        for (const Component* y : all)
            if (x != y) { EXPECT_NE(FoundBefore(x, y), FoundBefore(y, x)); }
    }
    EXPECT_TRUE(FoundBefore(a, b));
    EXPECT_TRUE(FoundBefore(b, c));
}

}  // namespace
