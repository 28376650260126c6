/*
 * Steps ParticleSystem through whole frames and checks its counts, states and particle motion
 * against numbers worked out from rate, lifetime and step length. An Engine comes first in each
 * test: MakeSystem is handed no engine, yet the objects it creates advance when that engine steps.
 * Emitting, playing and being alive are checked separately, because a stopped system keeps showing
 * its particles until they age out or are cleared.
 */
#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/particle_system.h"

namespace {

// Twenty steps make a second, so the usual 100 per second gives 5 particles a step.
constexpr float kDt = 0.05f;

// The fields are set after AddComponent, so playOnAwake has to be acted on later than that call.
// Passing false lets a test call Play itself at a known moment.
ParticleSystem* MakeSystem(const char* name, Transform* parent = nullptr, bool playOnAwake = true) {
    auto* o = SceneObject::Create(name, parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->emissionRate = 100.f;
    ps->startLifetime = 1.f;
    ps->randomSeed = 7;
    return ps;
}

TEST(ParticleSystem, StopEndsEmissionButLiveParticlesFinish) {
    Engine engine;
    auto* ps = MakeSystem("Sparks", nullptr, false);
    ps->startColor = Color::Red();
    ps->Play();
    engine.RunFrames(10, kDt);  // 0.5 s at 100 per second
    EXPECT_NEAR(ps->particleCount(), 50, 1);
    EXPECT_TRUE(ps->isEmitting());
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.color, Color::Red());

    ps->Stop();
    int atStop = ps->particleCount();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // still showing what is alive
    // The oldest particles reach about 0.6 s here, against a lifetime of 1 s.
    engine.RunFrames(2, kDt);
    EXPECT_EQ(ps->particleCount(), atStop);  // nothing new, nothing old enough to die yet

    // At 1.1 s after Play the particles born in the first 0.1 s are gone and the later ones
    // remain.
    engine.RunFrames(10, kDt);  // the oldest have lived their second
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), atStop);
    EXPECT_TRUE(ps->IsAlive());

    // At 1.6 s even the last ones, born at about 0.5 s, are over 1 s old. With emission ended,
    // losing them is what moves the system to stopped.
    engine.RunFrames(10, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, ParticlesMoveAlongForwardAtStartSpeed) {
    Engine engine;
    auto* ps = MakeSystem("Jet", nullptr, false);
    // No spread, so the particle's path is exactly the forward axis.
    ps->shapeAngle = 0.f;
    ps->startSpeed = 2.f;
    ps->emissionRate = 0.f;
    ps->burstCount = 1;
    ps->looping = false;
    ps->transform().SetPosition({1, 0, 0});
    ps->transform().SetEulerAngles({0, 90, 0});  // forward is +X
    ps->Play();
    // The particle still has age 0 after the step that emits it, so only the five later steps move
    // it: x = 1 + 2 * 0.25 = 1.5.
    engine.Step(kDt);  // emitted
    engine.RunFrames(5, kDt);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 1.f + 2.f * 5 * kDt, 1e-4f);
    EXPECT_NEAR(p.position.z, 0.f, 1e-4f);
    EXPECT_NEAR(p.age, 5 * kDt, 1e-5f);
}

TEST(ParticleSystem, BurstAndNonLoopingDurationEndTheEffect) {
    Engine engine;
    auto* ps = MakeSystem("Confetti", nullptr, false);
    ps->emissionRate = 0.f;
    ps->burstCount = 30;
    ps->looping = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.3f;
    ps->Play();
    engine.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 30);
    // Thirteen steps in all make 0.65 s, past the 0.5 s duration and the 0.3 s life of the burst.
    engine.RunFrames(12, kDt);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    // A looping burst fires once per cycle.
    ps->looping = true;
    // Longer than the 1.05 s run, so no particle dies and the bursts add up: 3 * 30 = 90.
    ps->startLifetime = 10.f;
    ps->Play();
    engine.RunFrames(21, kDt);  // cycles start at 0, 0.5 and 1.0 s
    EXPECT_EQ(ps->particleCount(), 90);
}

TEST(ParticleSystem, ChildrenFollowPlayAndStop) {
    Engine engine;
    auto* parent = MakeSystem("Drop", nullptr, false);
    auto* child = MakeSystem("Drop Child", &parent->transform(), false);
    auto* grandChild = MakeSystem("Drop Grandchild", &child->transform(), false);

    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());

    // Play on a parent that is already playing must still reach the children.
    parent->Play();
    EXPECT_TRUE(child->isEmitting());
    EXPECT_TRUE(grandChild->isEmitting());
    engine.RunFrames(5, kDt);
    EXPECT_GT(grandChild->particleCount(), 0);

    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    EXPECT_FALSE(grandChild->isEmitting());
    EXPECT_TRUE(parent->IsAlive());  // particles still flying

    // Clearing after Stop leaves nothing to wait for, so the whole tree is stopped at once,
    // without another frame.
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_TRUE(grandChild->isStopped());
    EXPECT_FALSE(parent->IsAlive());
}

TEST(ParticleSystem, PlayOnAwakePauseAndDeactivation) {
    Engine engine;
    auto* ps = MakeSystem("Smoke");
    auto* quiet = MakeSystem("Quiet", nullptr, false);
    auto* stopped = MakeSystem("Stopped early");
    stopped->Stop();  // an explicit stop before the first frame wins over playOnAwake
    engine.RunFrames(4, kDt);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(quiet->isStopped());
    EXPECT_TRUE(stopped->isStopped());
    int count = ps->particleCount();
    float age = ps->particles().front().age;

    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    engine.RunFrames(10, kDt);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_FLOAT_EQ(ps->particles().front().age, age);

    ps->Play();  // resumes where it was
    // One step adds 5 particles, and at 0.25 s none is old enough to die and hide the gain.
    engine.Step(kDt);
    EXPECT_GT(ps->particleCount(), count);

    ps->sceneObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->sceneObject()->SetActive(true);  // starts over
    engine.Step(kDt);
    EXPECT_TRUE(ps->isEmitting());
    // One step's worth of time shows the clock began again at 0 instead of carrying on from
    // before.
    EXPECT_NEAR(ps->time(), kDt, 1e-6f);
}

TEST(ParticleSystem, MaxParticlesCapsTheCount) {
    Engine engine;
    auto* ps = MakeSystem("Dense", nullptr, false);
    ps->maxParticles = 20;
    ps->Play();
    // Uncapped, 0.5 s would give 50 particles, none of them yet old enough to die.
    engine.RunFrames(10, kDt);
    EXPECT_EQ(ps->particleCount(), 20);
}

}  // namespace
