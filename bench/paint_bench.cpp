// Painting cost. The wall is a 1 x 1 world-unit quad facing the painter; a
// stamp of radius 0.1 covers pi * 0.01 of it, about 3.1 % of its texels.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/accuracy/paint_accuracy.h"
#include "game/level/level_settings.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace {

struct Wall {
    Engine engine;
    PaintableTexture* paintable = nullptr;
    DecalPainter* decal = nullptr;

    explicit Wall(int size) {
        Mesh* m = AssetLibrary::Current().Create<Mesh>("wall");
        m->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m->normals.assign(4, Vec3(0, 0, -1));
        m->indices = {0, 2, 1, 0, 3, 2};
        auto* wall = SceneObject::Create("wall");
        wall->AddComponent<MeshFilter>()->mesh = m;
        paintable = wall->AddComponent<PaintableTexture>();
        paintable->SetSize(size, size);
        paintable->texelMap();  // built once, outside the timing
        decal = SceneObject::Create("painter")->AddComponent<DecalPainter>();
        decal->SetRadius(0.1f);
    }
};

void SetPerTexel(benchmark::State& state, int touched) {
    state.counters["texels"] = touched;
    state.counters["per_texel"] = benchmark::Counter(static_cast<double>(touched) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The painter: the grid visits only the cells the stamp reaches.
void BM_DecalStamp(benchmark::State& state) {
    Wall wall(static_cast<int>(state.range(0)));
    int touched = 0, i = 0;
    for (auto _ : state) {
        wall.decal->SetColor((i++ & 1) ? Color::Red() : Color::Blue());
        touched = wall.decal->Paint(Vec3(0.05f, -0.03f, 0));
        benchmark::DoNotOptimize(touched);
    }
    SetPerTexel(state, touched);
}
BENCHMARK(BM_DecalStamp)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// Reference: the same stamp tested against every texel of the texture.
void BM_DecalStampBruteForce(benchmark::State& state) {
    Wall wall(static_cast<int>(state.range(0)));
    const TexelMap& map = *wall.paintable->texelMap();
    Texture& tex = *wall.paintable->texture();
    const Mat4 toWorld = wall.paintable->transform().localToWorldMatrix();
    const Vec3 centre(0.05f, -0.03f, 0), forward(0, 0, 1), right(1, 0, 0), up(0, 1, 0);
    const float radius = 0.1f, depth = 0.1f;
    int touched = 0, i = 0;
    for (auto _ : state) {
        const Rgba8 c = (i++ & 1) ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255};
        touched = 0;
        for (const TexelSample& s : map.samples()) {
            const Vec3 rel = Vec3(toWorld * Vec4(s.position, 1.f)) - centre;
            const float w = glm::dot(rel, forward);
            if (std::abs(w) > depth || glm::dot(s.normal, -forward) <= 1e-3f) continue;
            const float u = glm::dot(rel, right), v = glm::dot(rel, up);
            if (u * u + v * v > radius * radius) continue;
            tex.pixels()[static_cast<size_t>(s.y) * tex.width() + s.x] = c;
            ++touched;
        }
        tex.MarkDirty();
        benchmark::DoNotOptimize(touched);
    }
    SetPerTexel(state, touched);
}
BENCHMARK(BM_DecalStampBruteForce)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

// The scoring read-back as the level scores it: PaintAccuracy on a level
// with a 170 x 170 reference and a 512 x 512 painted wall (readable copies,
// blit, the 170 x 170 crop at (0, 342), the compare).
void BM_CropReadAndCompare(benchmark::State& state) {
    Engine engine;
    auto* picture = AssetLibrary::Current().Create<Texture>("reference.png", 170, 170, Rgba8{190, 40, 30, 255});
    auto* sprite = AssetLibrary::Current().Create<Sprite>("Reference", picture, Vec4(0.f, 0.f, 170.f, 170.f));
    auto* level = SceneObject::Create("Level");
    level->SetActive(false);
    level->AddComponent<LevelSettings>()->_levelSprite.Reset(sprite);
    auto* wall = SceneObject::Create("Wall", &level->transform())->AddComponent<PaintableTexture>();
    wall->_width = 512;
    wall->_height = 512;
    level->SetActive(true);
    wall->texture()->Fill(Rgba8{200, 30, 30, 255});
    PaintAccuracy accuracy;
    accuracy.Calculate();
    // Every painted pixel is within the tolerance of the reference: a scene
    // the scorer cannot read would time an early return instead.
    if (accuracy._rightPixelCount != PaintAccuracy::kCropSize * PaintAccuracy::kCropSize) {
        state.SkipWithError("the level's reference or painted wall was not found");
        return;
    }
    for (auto _ : state) {
        accuracy.Calculate();
        benchmark::DoNotOptimize(accuracy._rightPixelCount);
    }
    state.counters["right"] = accuracy._rightPixelCount;
}
BENCHMARK(BM_CropReadAndCompare)->Unit(benchmark::kMicrosecond);

// Building the texel map (once per mesh version).
void BM_TexelMapBuild(benchmark::State& state) {
    Wall wall(static_cast<int>(state.range(0)));
    Mesh* mesh = wall.paintable->mesh();
    for (auto _ : state) {
        mesh->MarkChanged();
        benchmark::DoNotOptimize(wall.paintable->texelMap());
    }
}
BENCHMARK(BM_TexelMapBuild)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
