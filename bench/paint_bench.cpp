// Painting cost. The wall is a 1 x 1 world-unit quad facing the painter; a
// stamp of radius 0.1 covers pi * 0.01 of it, about 3.1 % of its texels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "game/accuracy/paint_accuracy.h"
#include "game/level/level_settings.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/mask_camera.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/sphere_painter.h"
#include "platform/render/primitives.h"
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
        // A name of its own: two walls of one size may share an engine.
        static int made = 0;
        Mesh* m = AssetLibrary::Current().Create<Mesh>("wall " + std::to_string(size) + " " + std::to_string(made++));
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

// Thirty strips of tape across the wall, as a player masks it in bands:
// thin boxes (the game's strip is one) just in front of the wall, turned a
// little each, with the mask camera on.
std::vector<PaintMask*> LayStrips(int count, Vec3 offset = Vec3(0.f)) {
    std::vector<PaintMask*> strips;
    Mesh* strip = AssetLibrary::Current().Create<Mesh>("bench strip");
    Primitives::BuildCube(*strip, Vec3(0.018f, 1.3f, 0.004f));
    for (int i = 0; i < count; ++i) {
        auto* tape = SceneObject::Create("tape " + std::to_string(i));
        const float x = -0.48f + 0.96f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        tape->transform().SetPosition(offset + Vec3(x, 0.f, -0.003f));
        tape->transform().SetRotation(math::Euler(Vec3(0.f, 0.f, -12.f + 0.8f * static_cast<float>(i))));
        tape->AddComponent<MeshFilter>()->mesh = strip;
        strips.push_back(tape->AddComponent<PaintMask>());
    }
    SceneObject::Create("mask camera")->AddComponent<MaskCamera>();
    return strips;
}

// A decal stamp with 30 strips on the 512 x 512 wall, against the same stamp
// on the bare wall and against visiting every texel, timed alternately in
// one run: "masked_vs_unmasked" and "masked_vs_every_texel" (>= 50).
void BM_StampWith30Strips(benchmark::State& state) {
    Engine engine;
    Surface bare(512, Vec3(0.f));
    Surface taped(512, Vec3(10.f, 0.f, 0.f));
    // The taped wall stands 10 to the side, its strips out of the bare one's reach.
    LayStrips(30, Vec3(10.f, 0.f, 0.f));
    const std::vector<TexelSample> samples = AllSamples(*bare.paintable->texelMap());
    Texture& bareTexture = *bare.paintable->texture();
    const Mat4 toWorld = bare.paintable->transform().localToWorldMatrix();
    double maskedTime = 0, bareTime = 0, everyTime = 0;
    int masked = 0, unmasked = 0, i = 0;
    for (auto _ : state) {
        const Color c = (i & 1) ? Color::Red() : Color::Blue();
        taped.decal->SetColor(c);
        bare.decal->SetColor(c);
        const auto t0 = Clock::now();
        masked = taped.decal->Paint(Vec3(10.05f, -0.03f, 0.f));
        const auto t1 = Clock::now();
        unmasked = bare.decal->Paint(Vec3(0.05f, -0.03f, 0.f));
        const auto t2 = Clock::now();
        StampEveryTexel(samples, bareTexture, toWorld, (i & 1) ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 255, 255});
        const auto t3 = Clock::now();
        maskedTime += Seconds(t0, t1);
        bareTime += Seconds(t1, t2);
        everyTime += Seconds(t2, t3);
        ++i;
        state.SetIterationTime(Seconds(t0, t1));
    }
    // The strips must keep paint off some of the stamp, and not all of it.
    if (masked <= 0 || masked >= unmasked) state.SkipWithError("the strips did not mask part of the stamp");
    state.counters["texels"] = masked;
    state.counters["masked_texels"] = unmasked - masked;
    state.counters["masked_vs_unmasked"] = maskedTime / bareTime;
    state.counters["masked_vs_every_texel"] = everyTime / maskedTime;
}
BENCHMARK(BM_StampWith30Strips)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A fill frame with 30 strips on the wall: the brush's blob grown in place
// by a 60 Hz frame's worth (1.7 a second, hardness 0.85), painting only its
// new ring, from 0.1 up to 0.7 and again; against the same frame on a bare
// wall, timed alternately: "fill_masked_vs_unmasked".
void BM_FillFrameWith30Strips(benchmark::State& state) {
    Engine engine;
    Surface taped(512, Vec3(0.f));
    Surface bare(512, Vec3(10.f, 0.f, 0.f));
    LayStrips(30);
    auto* sphere = SceneObject::Create("filler")->AddComponent<SpherePainter>();
    sphere->SetColor(Color::Red());
    sphere->SetHardness(0.85f);
    float radius = 0.1f, previous = 0.f;
    long texels = 0;
    double tapedTime = 0, bareTime = 0;
    for (auto _ : state) {
        sphere->SetRadius(radius);
        sphere->SetInnerRadius(previous);
        const auto t0 = Clock::now();
        texels += sphere->Paint(Vec3(0.05f, -0.03f, 0.f));
        const auto t1 = Clock::now();
        sphere->Paint(Vec3(10.05f, -0.03f, 0.f));
        const auto t2 = Clock::now();
        tapedTime += Seconds(t0, t1);
        bareTime += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
        previous = radius;
        radius += 1.7f / 60.f;
        if (radius > 0.7f) {
            taped.paintable->Clear();
            bare.paintable->Clear();
            sphere->SetColor(sphere->color() == Color::Red() ? Color::Blue() : Color::Red());
            radius = 0.1f;
            previous = 0.f;
        }
    }
    state.counters["texels_per_frame"] = static_cast<double>(texels) / static_cast<double>(state.iterations());
    state.counters["fill_masked_vs_unmasked"] = tapedTime / bareTime;
}
BENCHMARK(BM_FillFrameWith30Strips)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Redrawing one strip into the mask layer of the 512 x 512 wall with 30
// strips on it, as the frame that pastes a strip pays for it: the strip
// moves a hair and is redrawn over the texels it covered and now covers.
void BM_MaskLayerRedrawStrip(benchmark::State& state) {
    Engine engine;
    Surface wall(512, Vec3(0.f));
    PaintMask* strip = LayStrips(30)[15];
    const MaskLayer* layer = wall.paintable->MaskLayerFor(Vec3(0, 0, 1));  // all 30 drawn
    const Vec3 at = strip->transform().position();
    const uint64_t before = layer->draws();
    int i = 0;
    for (auto _ : state) {
        strip->transform().SetPosition(at + Vec3((i++ & 1) ? 0.001f : 0.f, 0.f, 0.f));
        strip->MarkChanged();
    }
    if (layer->draws() - before != static_cast<uint64_t>(state.iterations()))
        state.SkipWithError("the strip was not redrawn each time");
    state.counters["shadowed_texels"] = static_cast<double>(layer->ShadowedCount());
}
BENCHMARK(BM_MaskLayerRedrawStrip)->Unit(benchmark::kMicrosecond);

// A level as the scorer finds it: a 170 x 170 reference and a painted wall
// of `texels` a side, painted within the tolerance of the reference.
struct ScoredLevel {
    Engine engine;
    explicit ScoredLevel(int texels) {
        auto* picture = AssetLibrary::Current().Create<Texture>("reference.png", 170, 170, Rgba8{190, 40, 30, 255});
        auto* sprite = AssetLibrary::Current().Create<Sprite>("Reference", picture, Vec4(0.f, 0.f, 170.f, 170.f));
        auto* level = SceneObject::Create("Level");
        level->SetActive(false);
        level->AddComponent<LevelSettings>()->_levelSprite.Reset(sprite);
        auto* wall = SceneObject::Create("Wall", &level->transform())->AddComponent<PaintableTexture>();
        wall->_width = texels;
        wall->_height = texels;
        level->SetActive(true);
        wall->texture()->Fill(Rgba8{200, 30, 30, 255});
    }
    // One scoring, in seconds; false when the scorer did not find the level.
    bool Score(double& seconds) {
        PaintAccuracy accuracy;
        const auto t0 = Clock::now();
        accuracy.Calculate();
        seconds = Seconds(t0, Clock::now());
        return accuracy._rightPixelCount == PaintAccuracy::kCropSize * PaintAccuracy::kCropSize;
    }
};

// Judged by "score_2048_vs_512" (<= 1.2): a whole scoring (the copies, the
// crop, the compare) of a 2048 x 2048 wall against a 512 x 512 one, timed
// alternately in one run, best of each.
void BM_Score2048Vs512(benchmark::State& state) {
    double small = 1e9, large = 1e9;
    for (auto _ : state) {
        for (int texels : {512, 2048}) {
            ScoredLevel level(texels);
            double best = 1e9, seconds = 0;
            for (int i = 0; i < 20; ++i) {
                if (!level.Score(seconds)) {
                    state.SkipWithError("the level's reference or painted wall was not found");
                    return;
                }
                best = std::min(best, seconds);
            }
            double& keep = texels == 512 ? small : large;
            keep = std::min(keep, best);
        }
    }
    state.counters["score512_us"] = small * 1e6;
    state.counters["score2048_us"] = large * 1e6;
    state.counters["score_2048_vs_512"] = large / small;
}
BENCHMARK(BM_Score2048Vs512)->Iterations(5)->Unit(benchmark::kMillisecond);

// The scoring read-back as the level scores it: PaintAccuracy on a level
// with a 170 x 170 reference and a 512 x 512 painted wall (readable copies,
// blit, the 170 x 170 crop at (0, 342), the compare).
void BM_CropReadAndCompare(benchmark::State& state) {
    ScoredLevel level(512);
    // Every painted pixel is within the tolerance of the reference: a scene
    // the scorer cannot read would time an early return instead.
    double seconds = 0;
    if (!level.Score(seconds)) {
        state.SkipWithError("the level's reference or painted wall was not found");
        return;
    }
    PaintAccuracy accuracy;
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
