/*
 * Checks that a screen transition covers a share of the screen close to its factor, and that
 * raising the factor only adds covered pixels. The effect is questioned directly through
 * CoveredFraction and Covers, so no frame is run and nothing is drawn. The second test ties the
 * static Active lookup to whether the effect's object is active.
 */
#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen_transition_effect.h"

namespace {

TEST(ScreenTransitionEffect, FactorCoversMoreOfTheScreenAsItRises) {
    Engine engine;
    auto* fx = SceneObject::Create("Crack")->AddComponent<ScreenTransitionEffect>();
    fx->SetFactor(0.f);
    EXPECT_FLOAT_EQ(fx->CoveredFraction(1080, 1920), 0.f);
    fx->SetFactor(1.f);
    EXPECT_FLOAT_EQ(fx->CoveredFraction(1080, 1920), 1.f);
    // A factor above 1 is clamped when it is set, so reading it back gives 1.
    fx->SetFactor(3.f);
    EXPECT_FLOAT_EQ(fx->factor(), 1.f);

    float previous = 0.f;
    for (float f : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        SCOPED_TRACE(f);
        fx->SetFactor(f);
        float covered = fx->CoveredFraction(1080, 1920);
        EXPECT_NEAR(covered, f, 0.05f);  // the noise spreads evenly
        EXPECT_GE(covered, previous);
        previous = covered;
    }
    // A pixel once covered stays covered as the factor rises.
    int lost = 0, gained = 0;
    // The coarse steps keep this quick: 52 rows by 38 columns, 1976 pixels.
    for (int y = 0; y < 1920; y += 37)
        for (int x = 0; x < 1080; x += 29) {
            fx->SetFactor(0.4f);
            bool before = fx->Covers(x, y);
            fx->SetFactor(0.6f);
            bool after = fx->Covers(x, y);
            // Each condition adds 0 or 1, so the loop ends with two counts to check instead of one
            // check per pixel.
            lost += before && !after;
            gained += !before && after;
        }
    EXPECT_EQ(lost, 0);
    // Without this, an effect whose cover never changed would pass the check above.
    EXPECT_GT(gained, 0);
}

TEST(ScreenTransitionEffect, ActiveIsTheEnabledOne) {
    Engine engine;
    EXPECT_EQ(ScreenTransitionEffect::Active(), nullptr);
    auto* fx = SceneObject::Create("Crack")->AddComponent<ScreenTransitionEffect>();
    // No frame has run, so the effect must register while it is being added, and likewise drop out
    // during SetActive(false) below.
    EXPECT_EQ(ScreenTransitionEffect::Active(), fx);
    fx->sceneObject()->SetActive(false);
    EXPECT_EQ(ScreenTransitionEffect::Active(), nullptr);
}

}  // namespace
