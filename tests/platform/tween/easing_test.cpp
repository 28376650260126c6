/*
 * Checks Evaluate, which maps a time from 0 to 1 onto an eased progress value. Known points fix
 * the shape of the curves, the ends are tested for exact values and clamping, and a sweep checks
 * that plain curves do not fall back while Back curves leave the 0 to 1 range.
 */
#include <gtest/gtest.h>

#include "platform/tween/easing.h"

namespace {

// Kept by hand: a new curve gets the end checks only once it is added here.
constexpr Ease kAllEases[] = {
    Ease::Linear,     Ease::InSine,      Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,     Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,     Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,      Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,   Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Easing, MatchesTheStandardCurvesAtSamplePoints) {
    struct Case { Ease ease; float t; float expected; };
    // The values can be worked out by hand. OutQuad at 0.25 is 1 - 0.75^2 = 0.4375, and InOutQuad
    // at 0.8 is 1 - 2 x 0.2^2 = 0.92. In-out curves squeeze the in curve into the first half, so
    // InOutBounce at 0.25 is half of InBounce at 0.5: 0.234375 / 2 = 0.1171875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},       {Ease::OutSine, 0.25f, 0.3826834f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutQuad, 0.25f, 0.4375f},        {Ease::OutQuad, 0.8f, 0.96f},
        {Ease::InOutQuad, 0.25f, 0.125f},       {Ease::InOutQuad, 0.8f, 0.92f},
        {Ease::InCubic, 0.8f, 0.512f},          {Ease::InOutQuart, 0.8f, 0.9872f},
        {Ease::OutQuint, 0.25f, 0.7626953f},
        {Ease::InExpo, 0.25f, 0.0055243f},      {Ease::InOutExpo, 0.8f, 0.9921875f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},   {Ease::InOutCirc, 0.8f, 0.9582576f},
        // Back, overshoot 1.70158.
        {Ease::InBack, 0.5f, -0.0876975f},      {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},  {Ease::InOutBack, 0.8f, 1.0925557f},
        // Elastic, period 0.3 (0.45 in-out).
        {Ease::OutElastic, 0.25f, 0.9116117f},  {Ease::InElastic, 0.8f, -0.125f},
        {Ease::InOutElastic, 0.25f, 0.0119692f},
        {Ease::OutBounce, 0.25f, 0.4726562f},   {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::InBounce, 0.5f, 0.234375f},      {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " t " << c.t);
        // The expected values carry seven decimals and the curves compute in floats, so a small
        // tolerance is needed.
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(Easing, EveryCurveIsExactlyZeroAtTheStartAndOneAtTheEndAndClampsOutside) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact on purpose. The bare exponential formula gives 2^-10, about 0.001, at time 0,
        // which would leave a tween slightly off its start.
        EXPECT_EQ(Evaluate(e, 0.f), 0.f);
        EXPECT_EQ(Evaluate(e, 1.f), 1.f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(e, 2.f), 1.f);
        // Continuous into the ends: no jump just inside them (circ curves are steepest there).
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0.f, 0.01f);
        // Near its steep end a circ curve is about sqrt(2 x 0.000001) = 0.0014 away after this
        // tiny step, so 0.01 leaves room for it but not for a visible jump.
        EXPECT_NEAR(Evaluate(e, 1.f - 1e-6f), 1.f, 0.01f);
    }
}

TEST(Easing, PlainCurvesRiseSteadilyWhileBackCurvesOvershoot) {
    // Back, elastic and bounce curves are left out because they turn back on the way.
    const Ease plain[] = {Ease::Linear,    Ease::InSine,    Ease::OutSine,  Ease::InOutSine, Ease::InQuad,
                          Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,  Ease::OutCubic,  Ease::InOutCubic,
                          Ease::InQuart,   Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint, Ease::OutQuint,
                          Ease::InOutQuint, Ease::InExpo,   Ease::OutExpo,  Ease::InOutExpo, Ease::InCirc,
                          Ease::OutCirc,   Ease::InOutCirc};
    for (Ease e : plain) {
        SCOPED_TRACE(static_cast<int>(e));
        float previous = 0.f;
        for (int i = 1; i <= 100; ++i) {
            float v = Evaluate(e, i / 100.f);
            // The slack covers float rounding between neighbouring samples; the upper bound of 1
            // has none.
            EXPECT_GE(v, previous - 1e-6f);
            EXPECT_LE(v, 1.f);
            previous = v;
        }
    }
    float lowest = 0.f, highest = 0.f;
    for (int i = 1; i < 100; ++i) {
        lowest = std::min(lowest, Evaluate(Ease::InBack, i / 100.f));
        highest = std::max(highest, Evaluate(Ease::OutBack, i / 100.f));
    }
    // InBack dips to about -0.1 near t = 0.42, so sampling in steps of 0.01 surely passes -0.09.
    // OutBack mirrors it above 1.
    EXPECT_LT(lowest, -0.09f);
    EXPECT_GT(highest, 1.09f);
}

TEST(Easing, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
