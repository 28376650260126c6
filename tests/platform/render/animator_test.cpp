/*
 * Steps an Animator by hand and checks what its parameters, triggers and transitions do.
 * Parameters can be written at any time, but transitions are weighed only while the engine steps,
 * so the tests set a value, step, then read the state name. A trigger stays set until a transition
 * uses it up, which also adds its name to the consumed list. Play is the exception, as it changes
 * state without a step.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/animator.h"

namespace {

TEST(Animator, ParametersKeepTheirValuesAndTypes) {
    Engine engine;
    auto* anim = SceneObject::Create("Hand")->AddComponent<Animator>();
    // Defaults are held as floats whatever the type, so 1.f on a Bool parameter reads back as
    // true.
    anim->parameters = {{"Freeflow", AnimatorParameterType::Bool, 1.f}, {"Blend", AnimatorParameterType::Float, 0.25f}};
    EXPECT_TRUE(anim->GetBool("Freeflow"));  // declared default
    EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), 0.25f);

    anim->SetBool("Freeflow", false);
    anim->SetFloat("Blend", 1.41f);
    anim->SetInteger("Level", 3);  // undeclared: added as an int
    EXPECT_FALSE(anim->GetBool("Freeflow"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), 1.41f);
    EXPECT_EQ(anim->GetInteger("Level"), 3);
    EXPECT_TRUE(anim->HasParameter("Level"));
    EXPECT_FALSE(anim->HasParameter("Missing"));
    EXPECT_FALSE(anim->GetBool("Missing"));

    // The capture has to exist before the mismatched call to hold its warning. The write is
    // dropped: the bool keeps the false set above, and reading it as a float gives 0 and not 2.
    LogCapture log;
    anim->SetFloat("Freeflow", 2.f);  // wrong type
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Freeflow' is a bool"));
    EXPECT_FALSE(anim->GetBool("Freeflow"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Freeflow"), 0.f);
}

TEST(Animator, TriggerStaysSetUntilATransitionConsumesIt) {
    Engine engine;
    auto* anim = SceneObject::Create("Shop Player")->AddComponent<Animator>();
    anim->defaultState = "Idle";
    AnimatorTransition look{"", "Looking", {{"Looking", AnimatorConditionMode::If, 0.f}}, 0.f};
    // With no conditions, only the exit time of 0.5 s holds this one back.
    AnimatorTransition back{"Looking", "Idle", {}, 0.5f};
    anim->transitions = {look, back};
    engine.Step(0.1f);
    EXPECT_EQ(anim->currentStateName(), "Idle");

    anim->SetTrigger("Looking");
    EXPECT_TRUE(anim->GetTrigger("Looking"));
    anim->SetEnabled(false);  // a disabled controller consumes nothing
    engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(anim->GetTrigger("Looking"));
    EXPECT_TRUE(anim->consumedTriggers().empty());

    anim->SetEnabled(true);
    engine.Step(0.1f);
    EXPECT_EQ(anim->currentStateName(), "Looking");
    EXPECT_FALSE(anim->GetTrigger("Looking"));
    ASSERT_EQ(anim->consumedTriggers().size(), 1u);
    EXPECT_EQ(anim->consumedTriggers()[0], "Looking");

    // 6 x 0.1 = 0.6 s, one step more than the 0.5 s exit time needs.
    engine.RunFrames(6, 0.1f);  // exit time passes
    EXPECT_EQ(anim->currentStateName(), "Idle");

    anim->SetTrigger("Looking");
    // Reset before any step, so no transition sees the trigger and the consumed list keeps its
    // single earlier entry.
    anim->ResetTrigger("Looking");
    engine.Step(0.1f);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_EQ(anim->consumedTriggers().size(), 1u);
}

TEST(Animator, NumericConditionsAndPlay) {
    Engine engine;
    auto* anim = SceneObject::Create("Character")->AddComponent<Animator>();
    anim->defaultState = "Idle";
    anim->transitions = {{"Idle", "Walk", {{"Blend", AnimatorConditionMode::Greater, 0.1f}}, 0.f},
                         {"Walk", "Idle", {{"Blend", AnimatorConditionMode::Less, 0.1f}}, 0.f}};
    // Both transitions compare with 0.1: 0.05 stays in Idle, 0.8 moves to Walk and 0 comes back.
    anim->SetFloat("Blend", 0.05f);
    engine.Step(0.1f);
    EXPECT_TRUE(anim->IsInState("Idle"));
    anim->SetFloat("Blend", 0.8f);
    engine.Step(0.1f);
    EXPECT_TRUE(anim->IsInState("Walk"));
    anim->SetFloat("Blend", 0.f);
    engine.Step(0.1f);
    EXPECT_TRUE(anim->IsInState("Idle"));

    // No transition names this state, and no step is needed to enter it. Its time starts at 0 and
    // two steps of 0.1 bring it to 0.2.
    anim->Play("Dance");
    EXPECT_EQ(anim->currentStateName(), "Dance");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.f);
    engine.RunFrames(2, 0.1f);
    EXPECT_NEAR(anim->stateTime(), 0.2f, 1e-5f);
}

}  // namespace
