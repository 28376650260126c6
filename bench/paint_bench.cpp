// Painting cost. The wall is a 1 x 1 world-unit quad facing the painter; a
// stamp of radius 0.1 covers pi * 0.01 of it, about 3.1 % of its texels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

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

// A 1 x 1 wall centred at offset, with a painter, in the current engine.
struct Surface {
    PaintableTexture* paintable = nullptr;
    DecalPainter* decal = nullptr;

    Surface(int size, Vec3 offset) {
        Mesh* m = AssetLibrary::Current().Create<Mesh>("wall " + std::to_string(size));
        m->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m->normals.assign(4, Vec3(0, 0, -1));
        m->indices = {0, 2, 1, 0, 3, 2};
        auto* wall = SceneObject::Create("wall");
        wall->transform().SetPosition(offset);
        wall->AddComponent<MeshFilter>()->mesh = m;
        paintable = wall->AddComponent<PaintableTexture>();
        paintable->SetSize(size, size);
        paintable->texelMap();  // built once, outside the timing
        decal = SceneObject::Create("painter")->AddComponent<DecalPainter>();
        decal->SetRadius(0.1f);
    }
};

struct Wall {
    Engine engine;
    Surface surface;
    PaintableTexture* paintable;
    DecalPainter* decal;

    explicit Wall(int size) : surface(size, Vec3(0.f)), paintable(surface.paintable), decal(surface.decal) {}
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

// Every texel of the map with its surface point, as a visit of every texel
// would hold them (built outside the timing).
std::vector<TexelSample> AllSamples(const TexelMap& map) {
    std::vector<TexelSample> all;
    map.ForEachSample([&](const TexelSample& s) { all.push_back(s); });
    return all;
}

// The same stamp tested against every texel of the texture.
int StampEveryTexel(const std::vector<TexelSample>& samples, Texture& tex, const Mat4& toWorld, Rgba8 c) {
    const Vec3 centre(0.05f, -0.03f, 0), forward(0, 0, 1), right(1, 0, 0), up(0, 1, 0);
    const float radius = 0.1f, depth = 0.1f;
    int touched = 0;
    for (const TexelSample& s : samples) {
        const Vec3 rel = Vec3(toWorld * Vec4(s.position, 1.f)) - centre;
        const float w = glm::dot(rel, forward);
        if (std::abs(w) > depth || glm::dot(s.normal, -forward) <= 1e-3f) continue;
        const float u = glm::dot(rel, right), v = glm::dot(rel, up);
        if (u * u + v * v > radius * radius) continue;
        tex.pixels()[static_cast<size_t>(s.y) * tex.width() + s.x] = c;
        ++touched;
    }
    tex.MarkDirty();
    return touched;
}

// A lean every-texel visit: local-space points, no transform per texel.
int StampEveryTexelLean(const std::vector<TexelSample>& samples, Texture& tex, Rgba8 c) {
    const float cx = 0.05f, cy = -0.03f, r2 = 0.01f;
    int touched = 0;
    for (const TexelSample& s : samples) {
        const float u = s.position.x - cx, v = s.position.y - cy;
        if (u * u + v * v > r2 || std::abs(s.position.z) > 0.1f) continue;
        tex.pixels()[static_cast<size_t>(s.y) * tex.width() + s.x] = c;
        ++touched;
    }
    return touched;
}

void BM_DecalStampBruteForce(benchmark::State& state) {
    Wall wall(static_cast<int>(state.range(0)));
    const std::vector<TexelSample> samples = AllSamples(*wall.paintable->texelMap());
    Texture& tex = *wall.paintable->texture();
    const Mat4 toWorld = wall.paintable->transform().localToWorldMatrix();
    int touched = 0, i = 0;
    for (auto _ : state) {
        const Rgba8 c = (i++ & 1) ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255};
        touched = StampEveryTexel(samples, tex, toWorld, c);
        benchmark::DoNotOptimize(touched);
    }
    SetPerTexel(state, touched);
}
BENCHMARK(BM_DecalStampBruteForce)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Judged by "vs_every_texel" (>= 50): the stamp against visiting every
// texel of a 512 x 512 wall, timed alternately in one run. The two must
// paint the same texels.
void BM_StampVsEveryTexel(benchmark::State& state) {
    Wall wall(512);
    const std::vector<TexelSample> samples = AllSamples(*wall.paintable->texelMap());
    Texture& tex = *wall.paintable->texture();
    const Mat4 toWorld = wall.paintable->transform().localToWorldMatrix();
    double stampTime = 0, everyTime = 0, leanTime = 0;
    int stamped = 0, visited = 0, lean = 0, i = 0;
    for (auto _ : state) {
        wall.decal->SetColor((i & 1) ? Color::Red() : Color::Blue());
        const auto t0 = Clock::now();
        stamped = wall.decal->Paint(Vec3(0.05f, -0.03f, 0));
        const auto t1 = Clock::now();
        visited = StampEveryTexel(samples, tex, toWorld, (i & 1) ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255});
        const auto t2 = Clock::now();
        lean = StampEveryTexelLean(samples, tex, (i & 1) ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255});
        const auto t3 = Clock::now();
        stampTime += Seconds(t0, t1);
        everyTime += Seconds(t1, t2);
        leanTime += Seconds(t2, t3);
        ++i;
        state.SetIterationTime(Seconds(t0, t1));
    }
    if (stamped != visited) state.SkipWithError("the stamp and the every-texel visit painted different texels");
    state.counters["texels"] = stamped;
    state.counters["lean_texels"] = lean;
    state.counters["vs_every_texel"] = everyTime / stampTime;
    state.counters["vs_lean_every_texel"] = leanTime / stampTime;
}
BENCHMARK(BM_StampVsEveryTexel)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Judged by "per_texel_2048_vs_512" (<= 1.3): the cost of a touched texel
// on a 2048 x 2048 wall against a 512 x 512 one, the same stamp on both.
void BM_PerTexel2048Vs512(benchmark::State& state) {
    Engine engine;
    Surface small(512, Vec3(0.f));
    Surface large(2048, Vec3(10.f, 0.f, 0.f));
    double smallTime = 0, largeTime = 0;
    long smallTexels = 0, largeTexels = 0;
    int i = 0;
    for (auto _ : state) {
        const Color c = (i++ & 1) ? Color::Red() : Color::Blue();
        small.decal->SetColor(c);
        large.decal->SetColor(c);
        const auto t0 = Clock::now();
        smallTexels += small.decal->Paint(Vec3(0.05f, -0.03f, 0));
        const auto t1 = Clock::now();
        largeTexels += large.decal->Paint(Vec3(10.05f, -0.03f, 0));
        const auto t2 = Clock::now();
        smallTime += Seconds(t0, t1);
        largeTime += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t2));
    }
    if (smallTexels == 0 || largeTexels == 0) {
        state.SkipWithError("a stamp painted nothing");
        return;
    }
    state.counters["ns_per_texel_512"] = 1e9 * smallTime / static_cast<double>(smallTexels);
    state.counters["ns_per_texel_2048"] = 1e9 * largeTime / static_cast<double>(largeTexels);
    state.counters["per_texel_2048_vs_512"] =
        (largeTime / static_cast<double>(largeTexels)) / (smallTime / static_cast<double>(smallTexels));
}
BENCHMARK(BM_PerTexel2048Vs512)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
