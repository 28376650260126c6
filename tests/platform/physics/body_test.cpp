/*
 * Steps small physics scenes at a fixed time step and checks where bodies end up and which
 * contacts they report. Boxes from MakeBox are fixed scenery until a Rigidbody is added, and game
 * code drives bodies through their fields, velocities and transforms. Such changes are seen in the
 * results only after the engine has stepped, so each test sets up, runs frames and then reads.
 * Contacts travel the other way, through the PhysicsRecorder that Record attaches to an object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "physics_test_helpers.h"
#include "platform/object/lifetime.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"

TEST(Rigidbody, FallsUnderGravityOntoTheGroundAndRests) {
    struct Case {
        const char* name;
        bool useGravity;
        // The crate's centre rests half its height above the ground's top, 0.5 + 0.5 = 1.0;
        // without gravity it stays at its starting height.
        float restY;
    };
    const Case cases[] = {{"gravity", true, 1.0f}, {"no gravity", false, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        MakeBox("ground", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
        SceneObject* crate = MakeBox("crate", {0, 3, 0}, Vec3(1.f));
        auto* body = crate->AddComponent<Rigidbody>();
        body->useGravity = c.useGravity;
        engine.RunFrames(10, kStep);
        if (c.useGravity) {
            // Ten steps are 0.2 s. Both limits ask for an acceleration of about 5 or more: 0.5 * 5
            // * 0.04 = 0.1 of drop and 5 * 0.2 = 1 of speed. This shows a fall under way before
            // the rest is checked.
            EXPECT_LT(crate->transform().position().y, 2.9f);
            EXPECT_LT(body->velocity().y, -1.f);
        }
        engine.RunSeconds(3.f, kStep);
        EXPECT_NEAR(crate->transform().position().y, c.restY, 0.03f);
        EXPECT_NEAR(glm::length(body->velocity()), 0.f, 0.05f);
    }
}

// Colliders destroyed together leave Bullet over a few frames, but none of
// them holds anything up or answers a ray meanwhile: a crate whose ground
// goes with hundreds of others falls at once, in whichever order they go.
TEST(Rigidbody, FallsAtOnceWhenItsGroundGoesAmongMany) {
    for (bool groundFirst : {true, false}) {
        SCOPED_TRACE(groundFirst ? "ground destroyed first" : "ground destroyed last");
        Engine engine;
        std::vector<SceneObject*> doomed;
        SceneObject* ground = MakeBox("ground", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
        if (groundFirst) doomed.push_back(ground);
        // The pebbles run from x = -5 to 4.975 at y = -3, well below the ground, so they add to
        // the number destroyed without touching the crate.
        for (int i = 0; i < 400; ++i)
            doomed.push_back(MakeBox("pebble", {-5.f + 0.025f * static_cast<float>(i), -3.f, 0.f}, Vec3(0.1f)));
        if (!groundFirst) doomed.push_back(ground);
        SceneObject* crate = MakeBox("crate", {0, 1.0f, 0}, Vec3(1.f));
        crate->AddComponent<Rigidbody>();
        engine.RunSeconds(1.f, kStep);
        // The crate must be resting on the ground first, or its later fall would say nothing about
        // the ground's removal.
        ASSERT_NEAR(crate->transform().position().y, 1.0f, 0.03f);

        for (SceneObject* o : doomed) Destroy(o);
        // Only 0.2 s to drop from about 1.0 to below 0.9, which leaves little room for ground that
        // lets go late.
        engine.RunFrames(10, kStep);
        EXPECT_LT(crate->transform().position().y, 0.9f);
        RaycastHit hit;
        // The first ray crosses the row of pebbles and the second the ground's old place, to the
        // side of the crate.
        EXPECT_FALSE(Physics::Raycast({-4.f, -3.f, -5.f}, {0, 0, 1}, hit));
        EXPECT_FALSE(Physics::Raycast({4.f, 0.f, -5.f}, {0, 0, 1}, hit));
    }
}

TEST(Rigidbody, VelocityMovesAndKinematicBodiesFollowTheirTransform) {
    Engine engine;
    SceneObject* player = SceneObject::Create("player");
    player->transform().SetPosition({0, 1, 0});
    player->AddComponent<CapsuleCollider>();
    auto* body = player->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeRotation;
    body->SetVelocity({4, 0, 0});
    engine.RunSeconds(1.f, kStep);
    EXPECT_NEAR(player->transform().position().x, 4.f, 0.1f);
    EXPECT_NEAR(body->velocity().x, 4.f, 1e-3f);

    // A teleport by game code keeps the velocity.
    player->transform().SetPosition({-10, 1, 0});
    engine.Step(kStep);
    // One step from the new place at the old speed: -10 + 4 * 0.02 = -9.92.
    EXPECT_NEAR(player->transform().position().x, -10.f + 4.f * kStep, 1e-3f);

    body->isKinematic = true;
    body->MovePosition({2, 2, 2});
    engine.Step(kStep);
    EXPECT_EQ(player->transform().position(), Vec3(2, 2, 2));
    // The velocity of 4 was not reset; if it still counted, five steps would carry the body 0.4
    // along x.
    engine.RunFrames(5, kStep);
    EXPECT_EQ(player->transform().position(), Vec3(2, 2, 2));  // velocity is ignored while kinematic
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        bool turns;
        bool movesX;
    };
    const Case cases[] = {
        {"free", RigidbodyConstraints::None, true, true},
        {"rotation Y frozen", RigidbodyConstraints::FreezeRotationY, false, true},
        {"rotation frozen", RigidbodyConstraints::FreezeRotation, false, true},
        {"x frozen", RigidbodyConstraints::FreezePositionX, true, false},
        {"all frozen", RigidbodyConstraints::FreezeAll, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        SceneObject* o = MakeBox("spinner", {0, 0, 0}, Vec3(1.f));
        auto* body = o->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->constraints = c.constraints;
        body->SetAngularVelocity({0, 3, 0});
        body->SetVelocity({1, 0, 0});
        engine.RunFrames(10, kStep);
        // The angle is that of the whole rotation, about whichever axis, so a frozen case also
        // fails on a stray turn. Free spin is 3 rad/s * 0.2 s = 0.6 rad, about 34 degrees, and
        // free travel is 0.2; the limits of 20 and 0.15 leave some slack.
        float turned = glm::degrees(glm::angle(o->transform().rotation()));
        if (c.turns) EXPECT_GT(turned, 20.f);
        else EXPECT_NEAR(turned, 0.f, 0.01f);
        if (c.movesX) EXPECT_GT(o->transform().position().x, 0.15f);
        else EXPECT_NEAR(o->transform().position().x, 0.f, 1e-4f);
    }
}

TEST(Rigidbody, TippingIsStoppedByFrozenRotation) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Engine engine;
        MakeBox("ground", {0, -0.5f, 0}, {2, 1, 2});  // top at y = 0, edge at x = 1
        // Spans x = 0.7 to 1.7, so its centre is 0.2 past the edge, and starts 0.05 above the
        // ground.
        SceneObject* post = MakeBox("post", {1.2f, 1.05f, 0}, {1, 2, 1});  // mostly over the edge
        auto* body = post->AddComponent<Rigidbody>();
        if (frozen) body->constraints = RigidbodyConstraints::FreezeRotation;
        engine.RunSeconds(1.f, kStep);
        float tilt = glm::degrees(glm::angle(post->transform().rotation()));
        if (frozen) EXPECT_NEAR(tilt, 0.f, 0.01f);
        else EXPECT_GT(tilt, 10.f);
    }
}

TEST(Contact, StayReportsContactPointsBothWays) {
    Engine engine;
    std::vector<std::string> log;
    SceneObject* ground = MakeBox("ground", {0, 0, 0}, {10, 1, 10});
    SceneObject* crate = MakeBox("crate", {0, 1.0f, 0}, Vec3(1.f));
    crate->AddComponent<Rigidbody>();
    auto* onCrate = Record(crate, log);
    auto* onGround = Record(ground, log);
    engine.RunFrames(30, kStep);
    // Up to five of the 30 steps may pass without a stay, but both sides must have been told
    // equally often.
    EXPECT_GE(onCrate->stays, 25);
    EXPECT_EQ(onCrate->stays, onGround->stays);

    // A reference into the recorder, which the next stay overwrites, so it is read before the
    // engine steps again.
    const Collision& c = onCrate->lastCollision;
    EXPECT_EQ(c.other, ground);
    EXPECT_EQ(c.collider, ground->GetComponent<Collider>());
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.point.y, 0.5f, 0.02f);
        EXPECT_LE(std::abs(p.point.x), 0.51f);
        EXPECT_NEAR(p.normal.y, 1.f, 1e-3f);  // from the ground towards the crate
        EXPECT_EQ(p.thisCollider, crate->GetComponent<Collider>());
        EXPECT_EQ(p.otherCollider, ground->GetComponent<Collider>());
    }
    ASSERT_FALSE(onGround->lastCollision.contacts.empty());
    // Each receiver sees the normal pointing towards itself, so the ground gets the opposite sign.
    EXPECT_NEAR(onGround->lastCollision.contacts[0].normal.y, -1.f, 1e-3f);

    // Lifted clear: no more stays.
    crate->GetComponent<Rigidbody>()->isKinematic = true;
    crate->transform().SetPosition({0, 5, 0});
    engine.Step(kStep);
    int before = onCrate->stays;
    engine.RunFrames(5, kStep);
    EXPECT_EQ(onCrate->stays, before);
}

TEST(Contact, KinematicBrushTipOnTheWallEveryStep) {
    Engine engine;
    std::vector<std::string> log;
    MakeBox("wall", {0, 0, 1}, {10, 10, 0.2f});  // face at z = 0.9
    SceneObject* tip = SceneObject::Create("tip");
    tip->transform().SetPosition({0.3f, 0.2f, 0.85f});
    tip->AddComponent<SphereCollider>()->radius = 0.1f;
    // Neither side is dynamic, as the wall has no Rigidbody and the tip is kinematic, yet every
    // step from the first must report a stay.
    tip->AddComponent<Rigidbody>()->isKinematic = true;
    auto* rec = Record(tip, log);
    engine.RunFrames(5, kStep);
    EXPECT_EQ(rec->stays, 5);
    ASSERT_FALSE(rec->lastCollision.contacts.empty());
    const ContactPoint& p = rec->lastCollision.contacts[0];
    EXPECT_NEAR(p.point.x, 0.3f, 0.01f);
    EXPECT_NEAR(p.point.y, 0.2f, 0.01f);
    // The tip reaches z = 0.95, 0.05 into the wall, hence the negative separation. The tolerance
    // rules out that deepest point: the contact has to lie near the wall's face.
    EXPECT_NEAR(p.point.z, 0.9f, 0.03f);
    EXPECT_LT(p.separation, 0.f);

    // Dragged along the wall: the point follows.
    tip->transform().SetPosition({-1.f, 0.2f, 0.85f});
    // A single step must be enough to move the point; one kept from the old place would be 1.3
    // away.
    engine.Step(kStep);
    ASSERT_FALSE(rec->lastCollision.contacts.empty());
    EXPECT_NEAR(rec->lastCollision.contacts[0].point.x, -1.f, 0.01f);
}
