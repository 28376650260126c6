// One physics step on a busy taping level: 2,000 small trigger nodes of
// pasted tape strips lying on guide lines over a wall box, a few nodes of
// the strip being laid moving each step, and the brush tip (a kinematic
// sphere) sliding on the wall. Also one brush ray cast into that scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

constexpr int kLines = 20;
constexpr int kNodesPerLine = 100;  // 2,000 nodes
constexpr int kMovingNodes = 8;
constexpr float kStep = 0.02f;

struct TapeLevel {
    Engine engine;
    std::vector<SceneObject*> moving;
    SceneObject* tip = nullptr;

    TapeLevel() {
        SceneObject* wall = SceneObject::Create("wall");
        wall->SetLayer(LayerMask::NameToLayer("Wall"));
        wall->AddComponent<BoxCollider>()->size = {10, 10, 0.2f};
        SceneObject* lines = SceneObject::Create("lines");
        for (int l = 0; l < kLines; ++l) {
            float y = -4.5f + 9.f * l / (kLines - 1);
            SceneObject* line = SceneObject::Create("line", &lines->transform());
            line->SetTag("Line");
            line->SetLayer(LayerMask::NameToLayer("Line"));
            line->transform().SetLocalPosition({0, y, -0.1f});
            line->AddComponent<BoxCollider>()->size = {9, 0.05f, 0.02f};

            SceneObject* strip = SceneObject::Create("tape", nullptr);
            strip->transform().SetPosition({-4.5f, y, -0.1f});
            for (int n = 0; n < kNodesPerLine; ++n) {
                SceneObject* node = SceneObject::Create("node", &strip->transform());
                node->SetLayer(LayerMask::NameToLayer("Tape"));
                node->transform().SetLocalPosition({9.f * n / (kNodesPerLine - 1), 0.01f * std::sin(n * 0.7f), 0});
                auto* box = node->AddComponent<BoxCollider>();
                box->size = Vec3(0.02f);
                box->isTrigger = true;
                if (l == 0 && n < kMovingNodes) moving.push_back(node);
            }
        }
        tip = SceneObject::Create("tip");
        tip->SetLayer(LayerMask::NameToLayer("Brush"));
        tip->transform().SetPosition({0, 0, -0.15f});
        tip->AddComponent<SphereCollider>()->radius = 0.08f;
        tip->AddComponent<Rigidbody>()->isKinematic = true;
        engine.RunFrames(2, kStep);  // settle: every node has had its enter
    }

    void Move(int64_t i) {
        float t = static_cast<float>(i) * kStep;
        for (size_t k = 0; k < moving.size(); ++k)
            moving[k]->transform().SetLocalPosition({0.02f * k, 0.03f * std::sin(t * 5.f + k), 0});
        tip->transform().SetPosition({3.f * std::sin(t), 2.f * std::cos(t * 0.7f), -0.15f});
    }
};

void BM_PhysicsStepTapeLevel(benchmark::State& state) {
    TapeLevel level;
    PhysicsWorld& world = PhysicsWorld::Current();
    int64_t i = 0;
    for (auto _ : state) {
        level.Move(i++);
        world.PhysicsStep(kStep);
    }
    state.counters["pairs"] = static_cast<double>(world.touchingPairCount());
}
BENCHMARK(BM_PhysicsStepTapeLevel)->Unit(benchmark::kMicrosecond);

// The brush's ray into the wall; Arg 0 takes the world's poses from the last
// physics step instead of syncing them first (auto-sync off).
void BM_BrushRaycastTapeLevel(benchmark::State& state) {
    TapeLevel level;
    const bool autoSync = state.range(0) != 0;
    PhysicsWorld::Current().SetAutoSyncTransforms(autoSync);
    uint32_t mask = LayerMask::GetMask("Wall");
    int64_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        float x = std::sin(static_cast<float>(i++) * 0.01f) * 4.f;
        benchmark::DoNotOptimize(Physics::Raycast({x, 0.3f, -5.f}, {0, 0, 1}, hit, Physics::kUnlimited, mask));
    }
}
BENCHMARK(BM_BrushRaycastTapeLevel)->ArgName("autosync")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A 10 x 10 wall with its quad mesh in the plane z = 0 (no collider yet).
SceneObject* MakeWall() {
    Mesh* quad = AssetLibrary::Current().Create<Mesh>("bench wall quad");
    quad->positions = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    quad->MarkChanged();
    SceneObject* wall = SceneObject::Create("wall");
    wall->AddComponent<MeshFilter>()->mesh = quad;
    return wall;
}

// The step after a wall's box is swapped for its exact mesh under 600 tape
// nodes (the done button's swap): every node meets the mesh at once.
// Judged with the busiest frame; reports the step per node.
void BM_SwapWallBoxForMeshUnderNodes(benchmark::State& state) {
    constexpr int kNodes = 600;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Engine engine;
            SceneObject* wall = MakeWall();
            auto* box = wall->AddComponent<BoxCollider>();
            box->center = {0, 0, 0.05f};
            box->size = {10, 10, 0.1f};
            for (int n = 0; n < kNodes; ++n) {
                SceneObject* node = SceneObject::Create("node");
                node->transform().SetPosition({-4.5f + 9.f * (n % 30) / 29.f, -4.5f + 9.f * (n / 30) / 19.f, -0.01f});
                auto* b = node->AddComponent<BoxCollider>();
                b->size = {0.08f, 0.02f, 0.1f};
                b->isTrigger = true;
            }
            engine.RunFrames(2, kStep);
            Destroy(box);
            wall->AddComponent<MeshCollider>();
            engine.RunFrames(1, 1e-4f);  // the box leaves at the end of a frame without a step
            PhysicsWorld& world = PhysicsWorld::Current();
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            world.PhysicsStep(kStep);
            total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            state.PauseTiming();
            if (world.touchingPairCount() != kNodes) state.SkipWithError("not every node met the mesh");
        }
        state.ResumeTiming();
    }
    state.counters["step_us"] = total / static_cast<double>(state.iterations());
    state.counters["per_node_us"] = total / static_cast<double>(state.iterations()) / kNodes;
}
BENCHMARK(BM_SwapWallBoxForMeshUnderNodes)->Unit(benchmark::kMillisecond)->Iterations(20);

// The frame a rip pulls 600 tape nodes off a wall's mesh at once (each on
// a guide line too): every node leaves the world, and the wall and the
// lines each hear an exit from each. Judged with the busiest frame;
// reports the frame per node.
void BM_RipNodesOffTheWall(benchmark::State& state) {
    constexpr int kNodes = 600;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Engine engine;
            SceneObject* wall = MakeWall();
            wall->AddComponent<MeshCollider>();
            std::vector<SceneObject*> strips;
            for (int row = 0; row < 20; ++row) {
                const float y = -4.5f + 9.f * row / 19.f;
                SceneObject* line = SceneObject::Create("line");
                line->transform().SetPosition({0, y, -0.01f});
                line->AddComponent<BoxCollider>()->size = {9.5f, 0.05f, 0.02f};
                SceneObject* strip = SceneObject::Create("strip");
                strips.push_back(strip);
                for (int n = 0; n < kNodes / 20; ++n) {
                    SceneObject* node = SceneObject::Create("node", &strip->transform());
                    node->transform().SetPosition({-4.5f + 9.f * n / (kNodes / 20 - 1), y, -0.01f});
                    auto* b = node->AddComponent<BoxCollider>();
                    b->size = {0.08f, 0.02f, 0.1f};
                    b->isTrigger = true;
                }
            }
            engine.RunFrames(2, kStep);
            PhysicsWorld& world = PhysicsWorld::Current();
            if (world.touchingPairCount() != 2 * kNodes) state.SkipWithError("not every node met the wall and its line");
            for (SceneObject* strip : strips) Destroy(strip);
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            engine.Step(1e-4f);  // the destroys land at the end of a frame without a step
            total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            state.PauseTiming();
            if (world.touchingPairCount() != 0) state.SkipWithError("pairs were left behind");
        }
        state.ResumeTiming();
    }
    state.counters["frame_us"] = total / static_cast<double>(state.iterations());
    state.counters["per_node_us"] = total / static_cast<double>(state.iterations()) / kNodes;
}
BENCHMARK(BM_RipNodesOffTheWall)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
