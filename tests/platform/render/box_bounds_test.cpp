/*
 * Checks that TransformBounds turns a box and a matrix into the axis-aligned box around the
 * transformed one. A table covers moves, mirroring and a quarter turn, and a separate test covers
 * a turn that makes the box grow.
 */
#include "platform/render/box_bounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const Vec3& got, const Vec3& want) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-5f) << "axis " << k;
}

TEST(BoxBounds, MovesScalesAndTurnsTheBox) {
    struct Case {
        const char* name;
        Mat4 model;
        Vec3 min, max;
    };
    const Vec3 lo(-1.f, 0.f, -2.f), hi(1.f, 3.f, 2.f);
    // Mirroring shows why min and max must be sorted again: x from -1 to 1 times -2 runs from 2 to
    // -2, yet min has to stay the smaller.
    const Case cases[] = {
        {"identity", Mat4(1.f), lo, hi},
        {"moved", glm::translate(Mat4(1.f), Vec3(5.f, -1.f, 2.f)), {4.f, -1.f, 0.f}, {6.f, 2.f, 4.f}},
        {"mirrored", glm::scale(Mat4(1.f), Vec3(-2.f, 1.f, 1.f)), {-2.f, 0.f, -2.f}, {2.f, 3.f, 2.f}},
        // A quarter turn about y swaps x and z (x' = z, z' = -x).
        {"turned", glm::rotate(Mat4(1.f), math::kPi / 2.f, Vec3(0.f, 1.f, 0.f)), {-2.f, 0.f, -1.f}, {2.f, 3.f, 1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 min, max;
        TransformBounds(c.model, lo, hi, min, max);
        ExpectNear(min, c.min);
        ExpectNear(max, c.max);
    }
}

TEST(BoxBounds, AnEighthTurnWidensTheBox) {
    Vec3 min, max;
    // The corner (1, 1) lands on (0, sqrt 2), so x and y reach about 1.414 while z, the axis of
    // the turn, keeps its range.
    TransformBounds(glm::rotate(Mat4(1.f), math::kPi / 4.f, Vec3(0.f, 0.f, 1.f)), Vec3(-1.f), Vec3(1.f), min, max);
    const float r = std::sqrt(2.f);
    ExpectNear(min, {-r, -r, -1.f});
    ExpectNear(max, {r, r, 1.f});
}

}  // namespace
