#include <algorithm>
#include <gtest/gtest.h>

#include "physics_test_helpers.h"
#include "platform/object/lifetime.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

using Lines = std::vector<std::string>;

TEST(Trigger, EnterOnceForAnOverlapLastingManySteps) {
    Engine engine;
    Lines log;
    SceneObject* node = MakeBox("node", {0, 0, 0}, Vec3(0.02f), true);
    SceneObject* line = MakeBox("line", {0.005f, 0, 0}, {1, 0.05f, 0.05f});
    Record(node, log);
    Record(line, log);
    engine.RunFrames(30, kStep);
    EXPECT_EQ(log, (Lines{"node enter line", "line enter node"}));

    // Leaving sends one exit to each side, then nothing more.
    node->transform().SetPosition({0, 1, 0});
    engine.RunFrames(10, kStep);
    EXPECT_EQ(log, (Lines{"node enter line", "line enter node", "node exit line", "line exit node"}));
}

TEST(Trigger, InAndOutBetweenTwoStepsGivesNothing) {
    Engine engine;
    Lines log;
    SceneObject* zone = MakeBox("zone", {0, 0, 0}, Vec3(1.f), true);
    SceneObject* player = MakeBox("player", {5, 0, 0}, Vec3(0.5f));
    Record(zone, log);
    engine.Step(kStep);
    player->transform().SetPosition({0, 0, 0});
    player->transform().SetPosition({5, 0, 0});
    engine.Step(kStep);
    EXPECT_TRUE(log.empty());

    // And out-and-back-in while inside gives no exit either.
    player->transform().SetPosition({0, 0, 0});
    engine.Step(kStep);
    ASSERT_EQ(log, (Lines{"zone enter player"}));
    player->transform().SetPosition({5, 0, 0});
    player->transform().SetPosition({0.1f, 0, 0});
    engine.RunFrames(3, kStep);
    EXPECT_EQ(log, (Lines{"zone enter player"}));
}

// The other side hears the exit at once; the departing side hears nothing.
TEST(Trigger, ExitWhenTheOtherSideLeavesTheWorld) {
    enum class Leave { Destroy, Deactivate, DisableCollider };
    for (Leave how : {Leave::Destroy, Leave::Deactivate, Leave::DisableCollider}) {
        SCOPED_TRACE(static_cast<int>(how));
        Engine engine;
        Lines log;
        SceneObject* zone = MakeBox("zone", {0, 0, 0}, Vec3(1.f), true);
        SceneObject* coin = MakeBox("coin", {0.2f, 0, 0}, Vec3(0.2f));
        Record(zone, log);
        Record(coin, log);
        engine.Step(kStep);
        ASSERT_EQ(log.size(), 2u);
        log.clear();

        if (how == Leave::Destroy) Destroy(coin);
        else if (how == Leave::Deactivate) coin->SetActive(false);
        else coin->GetComponent<BoxCollider>()->SetEnabled(false);
        engine.RunFrames(3, kStep);
        EXPECT_EQ(log, (Lines{"zone exit coin"}));
        EXPECT_EQ(PhysicsWorld::Current().touchingPairCount(), 0u);

        if (how == Leave::Deactivate) {
            log.clear();
            coin->SetActive(true);
            engine.Step(kStep);
            EXPECT_EQ(log, (Lines{"zone enter coin", "coin enter zone"}));
        }
    }
}

TEST(Trigger, BothSidesDestroyedInOneFrameCallNothing) {
    Engine engine;
    Lines log;
    SceneObject* zone = MakeBox("zone", {0, 0, 0}, Vec3(1.f), true);
    SceneObject* coin = MakeBox("coin", {0.2f, 0, 0}, Vec3(0.2f));
    Record(zone, log);
    Record(coin, log);
    engine.Step(kStep);
    log.clear();
    Destroy(zone);
    Destroy(coin);
    engine.RunFrames(2, kStep);
    EXPECT_TRUE(log.empty());
}

// A rip takes many colliders out in one frame: each one gone says goodbye
// once, the ones left keep touching without a new enter, one reshaped in
// that frame stays in, and no ray finds the ones gone.
TEST(Trigger, ManyLeavingInOneFrameLeaveTheRestTouching) {
    Engine engine;
    Lines log;
    SceneObject* zone = MakeBox("zone", {0, 0, 0}, Vec3(4.f), true);
    Record(zone, log);
    std::vector<SceneObject*> coins;
    for (int i = 0; i < 8; ++i)
        coins.push_back(MakeBox("coin" + std::to_string(i), {-1.5f + 0.4f * static_cast<float>(i), 0, 0}, Vec3(0.2f)));
    engine.Step(kStep);
    ASSERT_EQ(log.size(), 8u);
    ASSERT_EQ(PhysicsWorld::Current().touchingPairCount(), 8u);
    log.clear();

    for (int i = 0; i < 5; ++i) Destroy(coins[i]);
    coins[6]->GetComponent<BoxCollider>()->size = Vec3(0.3f);
    engine.RunFrames(3, kStep);
    EXPECT_EQ(log, (Lines{"zone exit coin0", "zone exit coin1", "zone exit coin2", "zone exit coin3", "zone exit coin4"}));
    EXPECT_EQ(PhysicsWorld::Current().touchingPairCount(), 3u);

    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({-1.5f, 0, -5}, {0, 0, 1}, hit, 10.f, LayerMask::kAll, false));
    ASSERT_TRUE(Physics::Raycast({0.9f, 0, -5}, {0, 0, 1}, hit, 10.f, LayerMask::kAll, false));
    EXPECT_EQ(hit.collider->sceneObject(), coins[6]);
    EXPECT_NEAR(hit.distance, 4.85f, 1e-3f);
}

// A collider with many pairs keeps the right ones whatever order its
// partners leave in, one a frame, while others move inside it or leave it.
TEST(Trigger, PartnersLeavingOneByOneInAnyOrder) {
    Engine engine;
    Lines log;
    SceneObject* zone = MakeBox("zone", {0, 0, 0}, Vec3(4.f), true);
    Record(zone, log);
    std::vector<SceneObject*> coins;
    for (int i = 0; i < 12; ++i) {
        coins.push_back(MakeBox("coin" + std::to_string(i), {-1.5f + 0.25f * static_cast<float>(i), 0, 0}, Vec3(0.3f)));
        // Each coin also touches its neighbours, so pairs leave lists on both sides.
        coins.back()->GetComponent<BoxCollider>()->isTrigger = true;
    }
    engine.Step(kStep);
    ASSERT_EQ(log.size(), 12u);
    log.clear();

    const int order[] = {5, 0, 11, 3, 8, 1};
    Lines expected;
    size_t left = 12;
    std::vector<bool> gone(12, false);
    for (int k : order) {
        Destroy(coins[k]);
        gone[k] = true;
        // Another coin moves inside the zone.
        int mover = (k + 2) % 12;
        while (gone[mover]) mover = (mover + 1) % 12;
        coins[mover]->transform().Translate({0, 0.01f, 0});
        engine.Step(kStep);
        expected.push_back("zone exit coin" + std::to_string(k));
        --left;
        EXPECT_EQ(log, expected);
    }
    coins[9]->transform().SetPosition({10, 0, 0});
    engine.Step(kStep);
    coins[9]->transform().SetPosition({0.75f, 0, 0});
    engine.Step(kStep);
    expected.push_back("zone exit coin9");
    expected.push_back("zone enter coin9");
    EXPECT_EQ(log, expected);
    // The zone and the six coins left, and the neighbours that still overlap.
    size_t neighbours = 0;
    for (int i = 0; i + 1 < 12; ++i) neighbours += gone[i] || gone[i + 1] ? 0 : 1;
    EXPECT_EQ(PhysicsWorld::Current().touchingPairCount(), left + neighbours);
}

// Triggers report whatever the sides are: static, kinematic, or mixed. Two
// solids need a body on one side to report contacts.
TEST(Trigger, ReportsForStaticAndKinematicPairs) {
    struct Case {
        const char* name;
        bool aTrigger, aKinematicBody, bTrigger, bKinematicBody;
        Lines expected;
    };
    const Case cases[] = {
        {"static trigger on static solid", true, false, false, false, {"a enter b", "b enter a"}},
        {"kinematic trigger on static solid", true, true, false, false, {"a enter b", "b enter a"}},
        {"static trigger on kinematic solid", true, false, false, true, {"a enter b", "b enter a"}},
        {"two static triggers", true, false, true, false, {"a enter b", "b enter a"}},
        {"two static solids", false, false, false, false, {}},
        {"kinematic solid on static solid", false, true, false, false, {"a stay b", "b stay a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Lines log;
        SceneObject* a = MakeBox("a", {0, 0, 0}, Vec3(0.02f), c.aTrigger);
        SceneObject* b = MakeBox("b", {0, 0.005f, 0}, {2, 0.02f, 0.02f}, c.bTrigger);
        if (c.aKinematicBody) a->AddComponent<Rigidbody>()->isKinematic = true;
        if (c.bKinematicBody) b->AddComponent<Rigidbody>()->isKinematic = true;
        Record(a, log);
        Record(b, log);
        engine.Step(kStep);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(Trigger, ChildColliderAlsoTellsTheBodyObject) {
    Engine engine;
    Lines log;
    SceneObject* rig = SceneObject::Create("rig");
    auto* body = rig->AddComponent<Rigidbody>();
    body->isKinematic = true;
    SceneObject* tip = SceneObject::Create("tip", &rig->transform());
    tip->AddComponent<BoxCollider>()->isTrigger = true;
    Record(rig, log);
    Record(tip, log);
    MakeBox("wall", {0, 0, 0.4f}, {4, 4, 0.2f});
    engine.RunFrames(2, kStep);
    EXPECT_EQ(log, (Lines{"tip enter wall", "rig enter wall"}));
}

TEST(Trigger, LayerMatrixKeepsIgnoredLayersApart) {
    Engine engine;
    Lines log;
    SceneObject* node = MakeBox("node", {0, 0, 0}, Vec3(0.1f), true);
    SceneObject* line = MakeBox("line", {0, 0, 0}, Vec3(1.f));
    node->SetLayer(LayerMask::NameToLayer("Tape"));
    line->SetLayer(LayerMask::NameToLayer("Line"));
    Record(node, log);
    PhysicsWorld::Current().IgnoreLayerCollision(node->layer(), line->layer());
    engine.RunFrames(2, kStep);
    EXPECT_TRUE(log.empty());

    PhysicsWorld::Current().IgnoreLayerCollision(node->layer(), line->layer(), false);
    engine.Step(kStep);
    EXPECT_EQ(log, (Lines{"node enter line"}));

    // A layer change at run time counts too.
    line->SetLayer(LayerMask::NameToLayer("Wall"));
    PhysicsWorld::Current().IgnoreLayerCollision(node->layer(), line->layer());
    engine.Step(kStep);
    EXPECT_EQ(log, (Lines{"node enter line", "node exit line"}));
}

TEST(Trigger, CallbackDeactivatingTheOtherSideIsSafe) {
    // A coin that disappears the moment the player touches it.
    class Collector : public Component {
    public:
        int collected = 0;
        void OnTriggerEnter(Collider* other) override {
            ++collected;
            other->sceneObject()->SetActive(false);
        }
    };
    Engine engine;
    Lines log;
    SceneObject* player = MakeBox("player", {0, 0, 0}, Vec3(1.f), true);
    auto* collector = player->AddComponent<Collector>();
    Record(player, log);
    std::vector<SceneObject*> coins;
    for (int i = 0; i < 3; ++i) {
        coins.push_back(MakeBox("coin" + std::to_string(i), {0.1f * i, 0, 0}, Vec3(0.1f)));
        Record(coins.back(), log);
    }
    engine.RunFrames(3, kStep);
    EXPECT_EQ(collector->collected, 3);
    for (SceneObject* coin : coins) EXPECT_FALSE(coin->activeSelf());
    // Each coin: the player hears enter then exit; a coin gone before its own
    // enter hears nothing.
    int enters = 0, exits = 0;
    for (auto& line : log) {
        if (line.rfind("player enter", 0) == 0) ++enters;
        if (line.rfind("player exit", 0) == 0) ++exits;
        EXPECT_NE(line.rfind("coin", 0), 0u) << line;
    }
    EXPECT_EQ(enters, 3);
    EXPECT_EQ(exits, 3);
}

// A callback may change its own object's components while the others of the
// object are being told: those the object had when the event came each hear
// it once (unless destroyed first); those added hear only later events.
TEST(Trigger, CallbackChangingItsObjectsComponents) {
    enum class Change { AddMany, DestroyNext, DestroyItsObject };
    // Writes "<name> <event>"; the first of them makes the change on enter.
    class Listener : public Component {
    public:
        std::string name;
        Lines* sink = nullptr;
        Change change = Change::AddMany;
        bool changes = false;
        Listener* next = nullptr;
        void OnTriggerEnter(Collider*) override {
            sink->push_back(name + " enter");
            if (!changes) return;
            changes = false;
            if (change == Change::AddMany) {
                // Enough that the object's component list moves.
                for (int i = 0; i < 16; ++i) {
                    auto* added = sceneObject()->AddComponent<Listener>();
                    added->name = "added" + std::to_string(i);
                    added->sink = sink;
                }
            } else if (change == Change::DestroyNext) {
                Destroy(next);
            } else {
                Destroy(sceneObject());
            }
        }
        void OnTriggerExit(Collider*) override { sink->push_back(name + " exit"); }
    };
    struct Case {
        Change change;
        Lines afterEnter;
        size_t exitsAfterLeaving;
    };
    const Case cases[] = {
        {Change::AddMany, {"first enter", "second enter"}, 18},
        {Change::DestroyNext, {"first enter"}, 1},
        {Change::DestroyItsObject, {"first enter"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        Engine engine;
        Lines log;
        SceneObject* zone = MakeBox("zone", {0, 0, 0}, Vec3(1.f), true);
        auto* first = zone->AddComponent<Listener>();
        auto* second = zone->AddComponent<Listener>();
        first->name = "first";
        second->name = "second";
        first->sink = second->sink = &log;
        first->changes = true;
        first->change = c.change;
        first->next = second;
        SceneObject* player = MakeBox("player", {5, 0, 0}, Vec3(0.5f));
        engine.Step(kStep);
        player->transform().SetPosition({0, 0, 0});
        engine.Step(kStep);
        EXPECT_EQ(log, c.afterEnter);
        log.clear();
        player->transform().SetPosition({5, 0, 0});
        engine.Step(kStep);
        EXPECT_EQ(log.size(), c.exitsAfterLeaving);
    }
}

// Pair records are reused once their pair ends: a new pair in an old record
// is announced as new, is a trigger or a solid pair by its own sides, and
// reports only its own contacts; hundreds of pairs coming and going at once
// keep the count right.
TEST(Trigger, ReusedPairRecordsCarryNothingOver) {
    struct Case {
        const char* what;
        bool firstTrigger, secondTrigger;
        Lines expected;  // what the second pair's listener hears
    };
    // The second pair touches for three steps, then parts.
    const Lines trigger = {"second enter target2", "second exit target2"};
    const Lines solid = {"second stay target2", "second stay target2", "second stay target2"};
    const Case cases[] = {
        {"a trigger pair after an announced trigger pair", true, true, trigger},
        {"a solid pair after a trigger pair", true, false, solid},
        {"a trigger pair after a solid pair", false, true, trigger},
        {"a solid pair after a solid pair", false, false, solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Lines log;
        // Each pair: a kinematic box on a static target.
        SceneObject* first = MakeBox("first", {0, 0, 0}, Vec3(0.5f), c.firstTrigger);
        first->AddComponent<Rigidbody>()->isKinematic = true;
        MakeBox("target1", {0, 0.4f, 0}, Vec3(0.5f));
        engine.RunFrames(2, kStep);
        ASSERT_EQ(PhysicsWorld::Current().touchingPairCount(), 1u);
        first->transform().SetPosition({0, 50, 0});
        engine.Step(kStep);
        ASSERT_EQ(PhysicsWorld::Current().touchingPairCount(), 0u);

        SceneObject* second = MakeBox("second", {10, 0, 0}, Vec3(0.5f), c.secondTrigger);
        second->AddComponent<Rigidbody>()->isKinematic = true;
        PhysicsRecorder* recorder = Record(second, log);
        MakeBox("target2", {10, 0.45f, 0}, Vec3(0.5f));
        engine.RunFrames(3, kStep);
        if (!c.secondTrigger) {
            // Its contacts are where it meets target2, none left from target1.
            ASSERT_FALSE(recorder->lastCollision.contacts.empty());
            for (const ContactPoint& p : recorder->lastCollision.contacts) EXPECT_NEAR(p.point.x, 10.f, 0.3f);
        }
        second->transform().SetPosition({10, 50, 0});
        engine.Step(kStep);
        EXPECT_EQ(log, c.expected);
    }

    // Many at once, over more records than one allocation holds.
    Engine engine;
    Lines log;
    SceneObject* zone = MakeBox("zone", {0, 0, 0}, {100, 1, 1}, true);
    Record(zone, log);
    std::vector<SceneObject*> visitors;
    for (int i = 0; i < 600; ++i) visitors.push_back(MakeBox("v", {-45.f + 0.15f * i, 5.f, 0}, Vec3(0.1f)));
    for (int round = 0; round < 3; ++round) {
        for (SceneObject* v : visitors) v->transform().SetPosition(v->transform().position() * Vec3(1, 0, 1));
        engine.Step(kStep);
        EXPECT_EQ(PhysicsWorld::Current().touchingPairCount(), 600u);
        for (SceneObject* v : visitors) v->transform().SetPosition(v->transform().position() + Vec3(0, 5, 0));
        engine.Step(kStep);
        EXPECT_EQ(PhysicsWorld::Current().touchingPairCount(), 0u);
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "zone enter v"), 1800);
    EXPECT_EQ(std::count(log.begin(), log.end(), "zone exit v"), 1800);
}
