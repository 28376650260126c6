/*
 * Checks the order in which the engine calls component hooks, and when deactivated or destroyed
 * objects stop being called and go away. Recorder components append "label.Hook" strings to one
 * shared journal while a test advances time with Step or RunSeconds, and the test then compares
 * the journal with the expected list. Adding a component to an active object already writes
 * entries, so tests interested only in later events clear the journal after their setup. The
 * journal and the label for the next Recorder are globals that outlive each engine, which is why
 * the fixture resets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace {

// One list for all recorders, so it shows the order between components as well as within one.
std::vector<std::string> journal;
std::string nextLabel = "r";  // labels a Recorder before its Awake runs

class Recorder : public Component {
public:
    // Read while the component is constructed inside AddComponent. On an active object, assigning
    // label after AddComponent returns is too late for the Awake and OnEnable entries, so tests
    // that need a distinct name there set nextLabel first.
    std::string label = nextLabel;
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void FixedUpdate() override { if (logFixed) journal.push_back(label + ".FixedUpdate"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { if (logLate) journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    // Off unless a test asks, so the other expected lists do not depend on how many fixed steps
    // fall into a frame.
    bool logFixed = false;
    bool logLate = false;
};

// Makes a sibling during its first Update; the sibling must be awake before anyone's Start sees it.
class Spawner : public Component {
public:
    void Update() override {
        if (spawned) return;
        spawned = true;
        auto* o = SceneObject::Create("spawned");
        // Set before AddComponent, because the new recorder wakes inside that call and logs under
        // this label.
        nextLabel = "child";
        o->AddComponent<Recorder>();
    }
    bool spawned = false;
};

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        nextLabel = "a";
    }
    Engine engine;
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
    auto* o = SceneObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    r->label = "a";
    // No frame has run yet: both entries were written inside AddComponent.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, FrameOrderFixedThenStartThenUpdateThenLate) {
    auto* r = SceneObject::Create("a")->AddComponent<Recorder>();
    r->label = "a";
    r->logFixed = r->logLate = true;
    journal.clear();
    // The frame must hold exactly one fixed step, as the list names FixedUpdate once. Start is
    // expected ahead even of that step.
    engine.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

// Components with only some per-frame hooks of their own: each pass calls
// its hook in enable order, skipping the ones without it, and a component
// disabled and enabled again goes to the end of every pass it has, while
// the rest keep their order.
class LateOnly : public Component {
public:
    std::string label;
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
};
// Sits between a and l in enable order without a hook, so a pass has something to skip.
class Quiet : public Component {};

TEST_F(LifecycleTest, EachPassCallsTheHooksComponentsHaveInEnableOrder) {
    auto* o = SceneObject::Create("o");
    nextLabel = "a";
    auto* a = o->AddComponent<Recorder>();
    a->logLate = true;
    o->AddComponent<Quiet>();
    auto* l = o->AddComponent<LateOnly>();
    l->label = "l";
    nextLabel = "b";
    auto* b = o->AddComponent<Recorder>();
    b->logLate = true;
    // The first frame also carries the Start calls, so its entries are thrown away and the second
    // shows the passes alone.
    engine.Step(1 / 60.f);
    journal.clear();
    engine.Step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "l.LateUpdate",
                                                 "b.LateUpdate"}));
    // Enable order is a, l, b. Disabling a and l leaves b; enabling l and then a gives b, l, a.
    // LateUpdate shows all three, while Update shows b, a because l has no Update.
    a->SetEnabled(false);
    l->SetEnabled(false);
    l->SetEnabled(true);
    a->SetEnabled(true);
    engine.Step(1 / 60.f);
    journal.clear();
    engine.Step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Update", "a.Update", "b.LateUpdate", "l.LateUpdate",
                                                 "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    auto* o = SceneObject::Create("a");
    o->SetActive(false);
    // Labelling after AddComponent works here: the object is inactive, so Awake has not run yet.
    o->AddComponent<Recorder>()->label = "a";
    engine.Step(1 / 60.f);
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    auto* o = SceneObject::Create("a");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->label = "a";
    // Disabled before the object is ever active, so activation brings Awake alone; OnEnable and
    // Start need the component enabled too.
    r->SetEnabled(false);
    o->SetActive(true);
    engine.Step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
    r->SetEnabled(true);
    engine.Step(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateIsAwakeBeforeItsStartNextFrame) {
    // The spawner is added first, so its Update runs before a's, which puts the child's Awake and
    // OnEnable ahead of a.Update.
    SceneObject::Create("spawner")->AddComponent<Spawner>();
    auto* r = SceneObject::Create("a")->AddComponent<Recorder>();
    r->label = "a";
    journal.clear();
    engine.Step(1 / 60.f);
    // The spawned sibling woke in this frame's Update pass, but starts only in the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "child.Awake", "child.OnEnable", "a.Update"}));
    engine.Step(1 / 60.f);
    EXPECT_EQ(journal.back(), "child.Update");
    // The second frame appends child.Start, a.Update, child.Update, so Start is third from the
    // end.
    EXPECT_EQ(journal[journal.size() - 3], "child.Start");
}

TEST_F(LifecycleTest, DeactivationDisablesTheWholeHierarchy) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c", &parent->transform());
    nextLabel = "p";
    parent->AddComponent<Recorder>();
    nextLabel = "c";
    child->AddComponent<Recorder>();
    journal.clear();
    parent->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    // The child's own flag is untouched; only its state combined with the parent's turns false.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    engine.Step(1 / 60.f);
    EXPECT_EQ(journal.size(), 2u);  // no Update on inactive objects
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* o = SceneObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    r->label = "a";
    Ref<SceneObject> ref(o);
    engine.Step(1 / 60.f);
    journal.clear();

    class Killer : public Component {
    public:
        SceneObject* victim = nullptr;
        bool sawAlive = false;
        void Update() override {
            Destroy(victim);
            Ref<SceneObject> still(victim);
            sawAlive = static_cast<bool>(still);
        }
    };
    // Enabled after the victim, so a.Update has already run in this frame when Destroy is called.
    auto* killer = SceneObject::Create("k")->AddComponent<Killer>();
    killer->victim = o;
    engine.Step(1 / 60.f);
    EXPECT_TRUE(killer->sawAlive);
    EXPECT_FALSE(ref);
    // Destroyed at the end of the frame: it still got this frame's Update, then OnDisable, OnDestroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    auto* o = SceneObject::Create("a");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Destroy(r);
    EXPECT_TRUE(ref);  // outside a frame the destroy still waits for the end of a frame
    engine.Step(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime) {
    auto* o = SceneObject::Create("a");
    Ref<SceneObject> ref(o);
    Destroy(o, 0.5f);
    // 0.4 s is short of the 0.5 s delay and 0.4 + 0.2 = 0.6 s is past it, leaving 0.1 s either way
    // for frame rounding.
    engine.RunSeconds(0.4f);
    EXPECT_TRUE(ref);
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ChildDestroyedWithItsParent) {
    auto* parent = SceneObject::Create("p");
    auto* child = SceneObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>()->label = "c";
    Ref<SceneObject> ref(child);
    journal.clear();
    Destroy(parent);
    // Destroy was called between frames, so the child still gets a whole frame, its first Start
    // included, before it goes with the parent.
    engine.Step(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Start", "c.Update", "c.OnDisable", "c.OnDestroy"}));
}

// A destroyed object leaves its parent's children, or its scene's roots,
// and nothing else: the others keep their order, and no Ref to it wakes
// again however many objects are made after it.
TEST_F(LifecycleTest, ADestroyedObjectLeavesOnlyItsOwnPlace) {
    struct Case {
        const char* doomed;
        std::vector<std::string> children;  // the parent's, after
        std::vector<std::string> roots;     // the scene's, after
    };
    // Removing from the front is the telling case. Filling the gap with the last entry would give
    // c0, c1, c3 for c2, which looks right, but c3, c1, c2 for c0, which breaks the order.
    const Case cases[] = {
        {"c2", {"c0", "c1", "c3"}, {"r0", "p", "r1"}},
        {"c3", {"c0", "c1", "c2"}, {"r0", "p", "r1"}},
        {"c0", {"c1", "c2", "c3"}, {"r0", "p", "r1"}},
        {"r1", {"c0", "c1", "c2", "c3"}, {"r0", "p"}},
        {"r0", {"c0", "c1", "c2", "c3"}, {"p", "r1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doomed);
        // The engine is shared by all cases, so each gets its own scene, and the objects made next
        // are expected to land in it.
        Scene* scene = engine.scenes().CreateEmptyScene(std::string("s-") + c.doomed);
        std::vector<SceneObject*> made;
        made.push_back(SceneObject::Create("r0"));
        SceneObject* parent = SceneObject::Create("p");
        made.push_back(parent);
        for (const char* name : {"c0", "c1", "c2", "c3"}) made.push_back(SceneObject::Create(name, &parent->transform()));
        made.push_back(SceneObject::Create("r1"));
        SceneObject* doomed = nullptr;
        for (SceneObject* o : made)
            if (o->name() == c.doomed) doomed = o;
        ASSERT_NE(doomed, nullptr);
        doomed->AddComponent<Recorder>();
        Ref<SceneObject> ref(doomed);
        Ref<Transform> transformRef(&doomed->transform());
        Destroy(doomed);
        engine.Step(1 / 60.f);
        EXPECT_FALSE(ref);
        std::vector<std::string> children, roots;
        for (Transform* t : parent->transform().children()) children.push_back(t->sceneObject()->name());
        for (SceneObject* o : scene->roots()) roots.push_back(o->name());
        EXPECT_EQ(children, c.children);
        EXPECT_EQ(roots, c.roots);
        // Every object is still found in the order it was made.
        std::vector<std::string> expectedOrder, order;
        for (SceneObject* o : made)
            if (o != doomed) expectedOrder.push_back(o->name());
        // The engine's list spans scenes and still holds objects from earlier cases, hence the
        // filter by scene.
        for (SceneObject* o : engine.objects())
            if (o->scene() == scene) order.push_back(o->name());
        EXPECT_EQ(order, expectedOrder);
        // Gives new objects and components many chances to take the place of the destroyed ones;
        // neither old reference may then read as alive.
        for (int i = 0; i < 50; ++i) SceneObject::Create("later")->AddComponent<Recorder>();
        EXPECT_FALSE(ref);
        EXPECT_FALSE(transformRef);
    }
}

}  // namespace

namespace {

class CountsActiveChildren : public Component {
public:
    // A count this test cannot produce, so the check also fails if Awake never ran.
    size_t seen = 99;
    void Awake() override { seen = sceneObject()->GetComponentsInChildren<Component>().size(); }
};

// The whole hierarchy has to be active before the first Awake. If the child turned active only
// afterwards, a search that skips inactive objects would find just the counter itself, 1 instead
// of 2.
TEST(LifecycleActivation, AwakeOfAParentSeesItsChildrenActive) {
    Engine engine;
    auto* parent = SceneObject::Create("p");
    parent->SetActive(false);
    auto* child = SceneObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>();
    auto* counter = parent->AddComponent<CountsActiveChildren>();
    parent->SetActive(true);
    EXPECT_EQ(counter->seen, 2u);  // itself and the child's recorder
}

}  // namespace
