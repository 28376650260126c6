/*
 * Checks that an enabled LoadingAnimation keeps typing one, two and three dots into its text, and
 * that switching its object off and on leaves a single tween there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "extras_test_fixture.h"
#include "game/extras/loading_animation.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/text.h"

namespace {

class LoadingAnimationTest : public ExtrasTest {};

TEST_F(LoadingAnimationTest, TypesTheDotsOverAndOver) {
    SceneObject* o = Inactive("Loading");
    auto* dots = o->AddComponent<Text>();
    o->AddComponent<LoadingAnimation>()->loadingDots = dots;
    o->SetActive(true);
    std::set<std::string> seen;
    for (int frame = 0; frame < 60; ++frame) {
        // One frame per sample, because a longer run would show only its final text.
        engine.RunFrames(1, kStep);
        seen.insert(dots->text());
    }
    EXPECT_TRUE(seen.count("."));
    EXPECT_TRUE(seen.count(".."));
    EXPECT_TRUE(seen.count("..."));
    EXPECT_EQ(TweenCount(dots), 1) << "still looping after 1 s";

    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(TweenCount(dots), 1) << "enabling again does not stack a second typing";
}

}  // namespace
