#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>
#include <random>
#include <vector>

#include "physics_test_helpers.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/trigger_mesh_algorithm.h"
#include "platform/render/mesh_filter.h"

using Lines = std::vector<std::string>;

namespace {

// A 2 x 2 quad in the xy plane at z = 0, two triangles.
SceneObject* MakeWall() {
    Mesh* m = AssetLibrary::Current().Create<Mesh>("wall quad");
    m->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->indices = {0, 1, 2, 0, 2, 3};
    m->MarkChanged();
    SceneObject* wall = SceneObject::Create("wall");
    wall->AddComponent<MeshFilter>()->mesh = m;
    wall->AddComponent<MeshCollider>();
    return wall;
}

}  // namespace

// A trigger on a mesh hears an enter exactly when it reaches a triangle,
// whatever its turn, and an exit when it leaves.
TEST(TriggerOnMesh, EntersWhenItReachesATriangle) {
    struct Case {
        const char* what;
        bool sphere;
        Vec3 at;
        Vec3 euler;
        bool enters;
    };
    // Boxes are 0.1 x 0.1 x 0.1; spheres have radius 0.05.
    const Case cases[] = {
        {"box through the face", false, {0.3f, 0.2f, 0.f}, {0, 0, 0}, true},
        {"box resting on the face", false, {0.3f, 0.2f, -0.05f}, {0, 0, 0}, true},
        {"box a hair in front", false, {0.3f, 0.2f, -0.06f}, {0, 0, 0}, false},
        {"box on the diagonal between the triangles", false, {0.f, 0.f, -0.02f}, {0, 0, 0}, true},
        {"box past the edge, in the plane", false, {1.06f, 0.f, 0.f}, {0, 0, 0}, false},
        {"box over the edge", false, {1.04f, 0.f, 0.f}, {0, 0, 0}, true},
        // Turned 45 degrees about y, a corner reaches 0.0707 deep.
        {"turned box, corner in", false, {0.f, 0.5f, -0.065f}, {0, 45, 0}, true},
        {"turned box, corner short", false, {0.f, 0.5f, -0.075f}, {0, 45, 0}, false},
        {"box off the corner of the quad", false, {1.04f, 1.04f, 0.f}, {0, 0, 45}, false},
        {"sphere through the face", true, {-0.5f, 0.5f, 0.02f}, {0, 0, 0}, true},
        {"sphere a hair in front", true, {-0.5f, 0.5f, -0.051f}, {0, 0, 0}, false},
        {"sphere at the corner", true, {1.03f, 1.03f, 0.f}, {0, 0, 0}, true},
        {"sphere beyond the corner", true, {1.04f, 1.04f, 0.f}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Lines log;
        SceneObject* wall = MakeWall();
        Record(wall, log);
        SceneObject* node = SceneObject::Create("node");
        node->transform().SetPosition(c.at);
        node->transform().SetEulerAngles(c.euler);
        if (c.sphere) {
            auto* s = node->AddComponent<SphereCollider>();
            s->radius = 0.05f;
            s->isTrigger = true;
        } else {
            auto* b = node->AddComponent<BoxCollider>();
            b->size = Vec3(0.1f);
            b->isTrigger = true;
        }
        engine.RunFrames(2, kStep);
        EXPECT_EQ(log, c.enters ? Lines{"wall enter node"} : Lines{});
        if (!c.enters) continue;
        node->transform().SetPosition(c.at + Vec3(0, 0, -1));
        engine.Step(kStep);
        EXPECT_EQ(log, (Lines{"wall enter node", "wall exit node"}));
    }
}

// Two solids keep Bullet's own contacts: a body resting on the mesh is told
// where it touches.
TEST(TriggerOnMesh, SolidsOnAMeshStillGetContacts) {
    Engine engine;
    Lines log;
    MakeWall();
    SceneObject* tip = MakeBox("tip", {0.2f, 0.f, -0.045f}, Vec3(0.1f));
    tip->AddComponent<Rigidbody>()->isKinematic = true;
    PhysicsRecorder* recorder = Record(tip, log);
    engine.Step(kStep);
    ASSERT_GT(recorder->stays, 0);
    ASSERT_FALSE(recorder->lastCollision.contacts.empty());
    EXPECT_NEAR(recorder->lastCollision.contacts[0].point.z, 0.f, 0.01f);
}

// Whether any point of the triangle lies in the box (half extents `half`,
// at the origin): the triangle clipped by the box's six planes is not empty.
bool TriangleInBox(const btVector3& half, const btVector3 tri[3]) {
    std::vector<btVector3> polygon(tri, tri + 3);
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.f, -1.f}) {
            std::vector<btVector3> kept;
            for (size_t i = 0; i < polygon.size(); ++i) {
                const btVector3& p = polygon[i];
                const btVector3& q = polygon[(i + 1) % polygon.size()];
                const float dp = side * p[axis] - half[axis], dq = side * q[axis] - half[axis];
                if (dp <= 0.f) kept.push_back(p);
                if ((dp < 0.f) != (dq < 0.f) && dp != dq) kept.push_back(p + (q - p) * (dp / (dp - dq)));
            }
            polygon = std::move(kept);
            if (polygon.empty()) return false;
        }
    }
    return true;
}

// The separating-axis verdicts agree with a clip of the triangle by the box,
// and with Bullet's distance for spheres, on random cases (a margin apart
// from touching).
TEST(TriggerOnMesh, SeparationAgreesWithAnIndependentMeasure) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    auto vec = [&] { return btVector3(u(rng), u(rng), u(rng)); };
    constexpr float kMargin = 2e-3f;
    int compared = 0, overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        btVector3 tri[3] = {vec() * 0.6f, vec() * 0.6f, vec() * 0.6f};
        const bool sphere = i % 2 == 1;
        bool overlaps;
        float ours;
        if (sphere) {
            const float radius = 0.05f + 0.3f * std::abs(u(rng));
            ours = physics_detail::SphereTriangleSeparation(btVector3(0, 0, 0), radius, tri);
            btTriangleShape triangle(tri[0], tri[1], tri[2]);
            triangle.setMargin(0.f);
            btTransform identity;
            identity.setIdentity();
            btGjkEpaSolver2::sResults results;
            const float theirs = btGjkEpaSolver2::SignedDistance(btVector3(0, 0, 0), radius, &triangle, identity, results);
            if (std::abs(theirs) < kMargin) continue;
            overlaps = theirs <= 0.f;
            if (!overlaps) {
                EXPECT_NEAR(ours, theirs, kMargin) << "case " << i;
            }
        } else {
            const btVector3 half(0.05f + 0.3f * std::abs(u(rng)), 0.02f + 0.2f * std::abs(u(rng)), 0.1f + 0.1f * u(rng));
            ours = physics_detail::BoxTriangleSeparation(half, tri);
            const btVector3 grow(kMargin, kMargin, kMargin);
            const bool inGrown = TriangleInBox(half + grow, tri), inShrunk = TriangleInBox(half - grow, tri);
            if (inGrown != inShrunk) continue;
            overlaps = inShrunk;
        }
        EXPECT_EQ(ours <= 0.f, overlaps) << "case " << i << " separation " << ours;
        ++compared;
        overlapping += overlaps;
    }
    // Both verdicts were exercised.
    EXPECT_GT(compared, 3000);
    EXPECT_GT(overlapping, 500);
    EXPECT_LT(overlapping, compared - 500);
}

// The quick box test gives the full test's verdict on random boxes and
// triangles (nodes pressed into a wall among them), its very value when the
// two are apart, and a depth no shallower than the full test's when its
// shortcut answers.
TEST(TriggerOnMesh, QuickBoxTestAgreesWithTheFullOne) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    auto vec = [&] { return btVector3(u(rng), u(rng), u(rng)); };
    int shortcut = 0, apart = 0;
    for (int i = 0; i < 4000; ++i) {
        const btVector3 half(0.02f + 0.2f * std::abs(u(rng)), 0.01f + 0.1f * std::abs(u(rng)),
                             0.02f + 0.1f * std::abs(u(rng)));
        btVector3 tri[3];
        if (i % 2 == 0) {
            for (auto& v : tri) v = vec() * 0.6f;
        } else {
            // A big wall triangle a little off the box's center, as under a strip.
            const btVector3 off = vec() * 0.08f;
            tri[0] = btVector3(-3, -3, 0) + off;
            tri[1] = btVector3(3, -3, 0.2f * u(rng)) + off;
            tri[2] = btVector3(0, 3, 0.2f * u(rng)) + off;
        }
        const float full = physics_detail::BoxTriangleSeparation(half, tri);
        const float quick = physics_detail::BoxTriangleOverlap(half, tri);
        EXPECT_EQ(quick <= physics_detail::kTriggerSlop, full <= physics_detail::kTriggerSlop) << "case " << i;
        if (full > 0.f) {
            EXPECT_EQ(quick, full) << "case " << i;
            ++apart;
        } else if (quick != full) {
            EXPECT_LE(quick, full + 1e-6f) << "case " << i;
            ++shortcut;
        }
    }
    EXPECT_GT(shortcut, 500);
    EXPECT_GT(apart, 500);
}

// Triggers on a mesh are paired by the world, not by Bullet's broadphase:
// whichever side moves (or arrives), each touching pair is announced once,
// keeps while nothing moves, and ends when a side leaves.
TEST(TriggerOnMesh, WhicheverSideMovesThePairsFollow) {
    enum Action { AddMesh, Step, MoveMesh, MoveMeshAndNode, ScaleMesh, IgnoreLayers, RemoveMesh, SolidNodes, DropIn,
                  MoveOutOn, GrowFar };
    struct Case {
        const char* what;
        std::vector<Action> actions;
        Lines expected;
    };
    // Nodes: "in" (a box, which also listens) and "ball" (a sphere) touch
    // the quad; "far" is in the mesh's box but in front of the quad; "out"
    // is beyond its edge.
    const Lines entered = {"in enter wall", "wall enter in", "wall enter ball"};
    const Lines exited = {"in enter wall", "wall enter in", "wall enter ball", "in exit wall", "wall exit in",
                          "wall exit ball"};
    const Case cases[] = {
        {"a mesh swapped in under resting nodes", {AddMesh, Step, Step}, entered},
        {"the mesh moved off the nodes", {AddMesh, Step, MoveMesh}, exited},
        {"the mesh and a node moved in one step", {AddMesh, Step, MoveMeshAndNode}, exited},
        {"the mesh rebuilt at another scale, still touching", {AddMesh, Step, ScaleMesh, Step}, entered},
        {"the layers set apart", {IgnoreLayers, AddMesh, Step}, {}},
        {"the mesh removed: the nodes hear it go", {AddMesh, Step, RemoveMesh},
         {"in enter wall", "wall enter in", "wall enter ball", "in exit wall"}},
        {"solid nodes on a static mesh", {SolidNodes, AddMesh, Step, Step}, {}},
        // The world keeps what it reads of each node in a table; a node
        // leaving moves another into its row, and a node's new size is read.
        {"a node leaves, another moves onto the mesh", {AddMesh, Step, DropIn, MoveOutOn},
         {"in enter wall", "wall enter in", "wall enter ball", "wall exit in", "wall enter out"}},
        {"a node grown until it reaches the mesh", {AddMesh, Step, GrowFar},
         {"in enter wall", "wall enter in", "wall enter ball", "wall enter far"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Lines log;
        Mesh* m = AssetLibrary::Current().Create<Mesh>("wall quad");
        m->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        m->indices = {0, 1, 2, 0, 2, 3};
        m->MarkChanged();
        SceneObject* wall = SceneObject::Create("wall");
        wall->SetLayer(LayerMask::NameToLayer("Wall"));
        wall->AddComponent<MeshFilter>()->mesh = m;
        Record(wall, log);
        std::vector<SceneObject*> nodes;
        auto node = [&](const char* name, Vec3 at, bool sphere) {
            SceneObject* n = SceneObject::Create(name);
            n->SetLayer(LayerMask::NameToLayer("Tape"));
            n->transform().SetPosition(at);
            if (sphere) {
                n->AddComponent<SphereCollider>()->radius = 0.05f;
            } else {
                n->AddComponent<BoxCollider>()->size = Vec3(0.1f);
            }
            n->GetComponent<Collider>()->isTrigger = true;
            nodes.push_back(n);
            return n;
        };
        SceneObject* in = node("in", {0.3f, 0.2f, -0.02f}, false);
        Record(in, log);
        node("ball", {-0.5f, 0.5f, 0.02f}, true);
        SceneObject* far = node("far", {0.f, 0.f, -0.07f}, false);
        SceneObject* out = node("out", {1.2f, 0.f, 0.f}, false);
        engine.Step(kStep);
        for (Action a : c.actions) {
            switch (a) {
                case AddMesh: wall->AddComponent<MeshCollider>(); break;
                case Step: break;
                case MoveMesh: wall->transform().SetPosition({0, 0, 3}); break;
                case MoveMeshAndNode:
                    wall->transform().SetPosition({0, 0, 3});
                    in->transform().SetPosition({0.3f, 0.25f, -0.02f});
                    break;
                case ScaleMesh: wall->transform().SetLocalScale({1.1f, 1.1f, 1.f}); break;
                case IgnoreLayers: PhysicsWorld::Current().IgnoreLayerCollision(wall->layer(), in->layer()); break;
                case RemoveMesh: Destroy(wall->GetComponent<MeshCollider>()); break;
                case SolidNodes:
                    for (SceneObject* n : nodes) n->GetComponent<Collider>()->isTrigger = false;
                    break;
                case DropIn: Destroy(in); break;
                case MoveOutOn: out->transform().SetPosition({0.5f, -0.5f, 0.f}); break;
                case GrowFar: far->GetComponent<BoxCollider>()->size = Vec3(0.16f); break;
            }
            engine.Step(kStep);
            // Bullet never holds a node's pair with the mesh.
            EXPECT_EQ(PhysicsWorld::Current().broadphasePairCount(), 0u);
        }
        EXPECT_EQ(log, c.expected);
    }
}

// A mesh's triangles taken one by one give the verdict of the walk through
// its tree, for boxes and spheres anywhere near a bumpy grid.
TEST(TriggerOnMesh, TrianglesOneByOneAgreeWithTheTreeWalk) {
    constexpr int kCells = 6;
    std::vector<float> vertices;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i)
            vertices.insert(vertices.end(), {i * 0.2f - 0.6f, j * 0.2f - 0.6f, 0.05f * std::sin(i * 1.7f + j * 0.9f)});
    std::vector<int> indices;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            const int a = j * (kCells + 1) + i, b = a + 1, c = a + kCells + 1, d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    btTriangleIndexVertexArray array(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                     static_cast<int>(vertices.size() / 3), vertices.data(), 3 * sizeof(float));
    btBvhTriangleMeshShape mesh(&array, true);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    btBoxShape box(btVector3(0.04f, 0.01f, 0.05f));
    box.setMargin(0.002f);
    btSphereShape sphere(0.03f);
    int touching = 0, apart = 0;
    for (int i = 0; i < 3000; ++i) {
        const btCollisionShape& shape = i % 3 == 0 ? static_cast<const btCollisionShape&>(sphere) : box;
        btTransform at(btQuaternion(btVector3(u(rng), u(rng), u(rng)).normalized(), 3.f * u(rng)),
                       btVector3(0.8f * u(rng), 0.8f * u(rng), 0.1f * u(rng)));
        const bool byTree = physics_detail::ConvexTouchesMesh(shape, at, mesh);
        const bool oneByOne =
            physics_detail::ConvexTouchesTriangles(shape, at, vertices.data(), indices.data(), indices.size() / 3);
        EXPECT_EQ(oneByOne, byTree) << "case " << i;
        (byTree ? touching : apart)++;
    }
    EXPECT_GT(touching, 500);
    EXPECT_GT(apart, 500);
}
