/*
 * Checks rotation helpers and the transform hierarchy: Euler angles both ways, placement under a
 * turned and scaled parent, sibling order, references to destroyed objects, and change stamps.
 * Tests that make scene objects put an Engine on the stack first; SceneObject::Create is not
 * handed one, and the objects do not outlive it. The Euler tests are plain arithmetic and need no
 * engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, AppliesZThenXThenY) {
    // Z first: +X turns to +Y; then X by 90: +Y turns to +Z; then Y by 90: +Z turns to +X.
    Quat q = math::Euler(90, 90, 90);
    // The order shows in this vector: turning about X, then Y, then Z would take +X to -Z instead.
    ExpectNear(q * Vec3(1, 0, 0), Vec3(1, 0, 0));
    Quat z = math::Euler(0, 0, 90);
    ExpectNear(z * Vec3(1, 0, 0), Vec3(0, 1, 0));
}

TEST(Euler, RoundTripsInZeroTo360) {
    // X stays off 90 and 270, where Y and Z turn about the same axis and cannot be told apart. 350
    // and 270 check that angles do not come back as -10 and -90.
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 0, 5), Vec3(0, 270, 0), Vec3(45, 135, 300)}) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        Vec3 back = math::ToEuler(math::Euler(e));
        ExpectNear(back, e, 1e-2f);
        // No tolerance here: an X of -0.001 passes the comparison above but breaks the range.
        EXPECT_GE(back.x, 0.f);
        EXPECT_LT(back.y, 360.f);
    }
}

TEST(TransformTest, WorldFollowsParentAndReparentingKeepsWorldPlacementOnRequest) {
    Engine engine;
    auto* p = SceneObject::Create("p");
    auto* c = SceneObject::Create("c");
    p->transform().SetPosition({1, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    p->transform().SetLocalScale({2, 2, 2});
    c->transform().SetPosition({0, 0, 1});

    // Keeping the world placement means new local values: position (-0.5, 0, -0.5) and scale 0.5
    // under this parent, since doubling, turning and adding (1, 0, 0) gives (0, 0, 1) again.
    c->transform().SetParent(&p->transform(), true);
    ExpectNear(c->transform().position(), {0, 0, 1});
    ExpectNear(c->transform().lossyScale(), {1, 1, 1});

    auto* d = SceneObject::Create("d");
    d->transform().SetLocalPosition({0, 0, 1});
    d->transform().SetParent(&p->transform(), false);
    // Local (0,0,1) scaled by 2 and turned 90 degrees about Y lands at +X 2 from the parent.
    ExpectNear(d->transform().position(), {3, 0, 0});
    ExpectNear(p->transform().InverseTransformPoint(d->transform().position()), {0, 0, 1});
}

TEST(TransformTest, ChildOrderAndSiblingIndex) {
    Engine engine;
    auto* p = SceneObject::Create("p");
    auto* a = SceneObject::Create("a", &p->transform());
    auto* b = SceneObject::Create("b", &p->transform());
    auto* c = SceneObject::Create("c", &p->transform());
    // The order goes from a, b, c to c, a, b, then to c, b, a once a is sent last.
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0), &c->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    a->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(2), &a->transform());
    EXPECT_EQ(p->transform().Find("b"), &b->transform());
    // A parent cannot become its own descendant's child.
    p->transform().SetParent(&a->transform());
    EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST(TransformTest, RefReadsEmptyAfterDestruction) {
    // Declared outside the inner scope so that it outlives the engine and the object it refers to.
    Ref<SceneObject> ref;
    {
        Engine engine;
        auto* o = SceneObject::Create("o");
        ref = o;
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace

// A transform's change stamp moves when it or any parent changes, and only then.
TEST(TransformTest, ChangeStampsFollowTheHierarchy) {
    Engine engine;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", &root->transform());
    SceneObject* other = SceneObject::Create("other", &root->transform());
    SceneObject* elsewhere = SceneObject::Create("elsewhere");
    struct Case {
        const char* what;
        std::function<void()> change;
        // Whether the child's stamp must advance, even if the child ends up exactly where it was.
        bool childMoves;
    };
    // The rows share one set of objects and depend on their order: after "a new parent" the child
    // hangs under elsewhere, so moving root no longer counts and moving elsewhere does.
    const Case cases[] = {
        {"the child's local position", [&] { child->transform().SetLocalPosition({1, 0, 0}); }, true},
        {"the child's world rotation", [&] { child->transform().SetRotation(math::Euler({0, 30, 0})); }, true},
        {"the child's local rotation", [&] { child->transform().Rotate({0, 0, 10}); }, true},
        {"the child's local euler angles", [&] { child->transform().SetLocalEulerAngles({5, 0, 0}); }, true},
        {"the root's position", [&] { root->transform().SetPosition({0, 2, 0}); }, true},
        {"the root's scale", [&] { root->transform().SetLocalScale({2, 2, 2}); }, true},
        {"the root set where it is (a write counts)", [&] { root->transform().SetLocalPosition(root->transform().localPosition()); }, true},
        {"a new parent", [&] { child->transform().SetParent(&elsewhere->transform()); }, true},
        {"a sibling", [&] { other->transform().SetLocalPosition({0, 0, 3}); }, false},
        {"the old parent, after leaving it", [&] { root->transform().Translate({1, 0, 0}); }, false},
        {"the new parent", [&] { elsewhere->transform().Translate({1, 0, 0}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the change, so a child stamp above it can only come from this row, not from
        // an earlier one.
        const uint64_t before = Transform::changeCount();
        EXPECT_LE(child->transform().lastChangeInHierarchy(), before);
        c.change();
        EXPECT_EQ(child->transform().lastChangeInHierarchy() > before, c.childMoves);
    }
}
