/*
 * Checks PaintableTexture::ApplyStamp against a slow reference that tests each sample of the texel
 * map on its own. Where the two are compared, a second texture starts with the same pixels and
 * takes the same stamps in the same order, since soft or faint stamps blend with what earlier ones
 * left. The match must be exact, so the reference has to follow the painter's rounding too. The
 * remaining tests compare growing rings with whole blobs and check the rectangle a texture reports
 * as dirty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "paint_test_scene.h"
#include "platform/paint/paint_stamp.h"
#include "platform/paint/texel_map.h"
#include "platform/render/primitives.h"

using namespace paint_test;

namespace {

// The plain way to paint a stamp: visit every texel of the map and test its
// surface point. The row spans must give the very same picture.
void PaintEveryTexel(PaintableTexture& p, const PaintStamp& stamp, Texture& out) {
    const glm::mat3 linear(p.transform().localToWorldMatrix());
    const float det = glm::determinant(linear);
    const glm::mat3 inverseLinear = glm::inverse(linear);
    const Vec3 centre = Vec3(p.transform().worldToLocalMatrix() * Vec4(stamp.center, 1.f));
    // Facing is tested in local space: a normal taken to the world by the inverse transpose and
    // dotted with -forward gives the same as the local normal dotted with this vector, so no
    // normal needs converting per texel.
    Vec3 toward = inverseLinear * -stamp.forward;
    // A mirroring scale has a negative determinant and swaps which side counts as facing the
    // stamp.
    if (det < 0.f) toward = -toward;
    toward /= glm::length(toward);
    // Since dot(M q, a) equals dot(q, transpose(M) a), the converted axes measure local offsets in
    // world units: on a wall scaled 3 along x, a local 0.1 along x counts as 0.3.
    const glm::mat3 linearT = glm::transpose(linear);
    const Vec3 right = linearT * stamp.right, up = linearT * stamp.up, forward = linearT * stamp.forward;
    const float r2 = stamp.radius * stamp.radius, inner2 = stamp.innerRadius * stamp.innerRadius;
    const Rgba8 target = ToRgba8(Color(stamp.color.r, stamp.color.g, stamp.color.b, 1.f));
    p.texelMap()->ForEachSample([&](const TexelSample& s) {
        const Vec3 q = s.position - centre;
        const float w = glm::dot(q, forward), u = glm::dot(q, right), v = glm::dot(q, up);
        float d2;
        if (stamp.kind == PaintStamp::Kind::Decal) {
            // A decal reaches depth both ways along forward and skips texels facing away or nearly
            // edge-on. Its distance leaves out w, so it is a cylinder where the other kind is a
            // ball.
            if (std::abs(w) > stamp.depth || glm::dot(s.normal, toward) <= 1e-3f) return;
            d2 = u * u + v * v;
        } else {
            d2 = u * u + v * v + w * w;
            if (stamp.innerRadius > 0.f) {
                // A soft stamp's hole is only the full-strength core of the inner radius:
                // innerRadius 0.3 at hardness 0.5 leaves alone what lies within 0.15. A hard
                // stamp's hole is the whole inner radius, edge included.
                const bool hole = stamp.hardness < 1.f ? std::sqrt(d2) * (1.f / stamp.innerRadius) <= stamp.hardness
                                                       : d2 <= inner2;
                if (hole) return;
            }
        }
        if (d2 > r2) return;
        float alpha = 1.f;
        if (stamp.hardness < 1.f) {
            const float t = std::sqrt(d2) * (1.f / stamp.radius);  // as the painter rounds it
            if (t > stamp.hardness) {
                // Smoothstep from the core to the rim: at hardness 0.3 and t 0.65, k is 0.5 and
                // alpha 0.5. Hardness 1 never gets here, where it would divide by zero.
                const float k = std::clamp((t - stamp.hardness) / (1.f - stamp.hardness), 0.f, 1.f);
                alpha = 1.f - k * k * (3.f - 2.f * k);
            }
        }
        alpha *= stamp.opacity;
        if (alpha <= 0.f) return;
        // Alpha in 256ths, rounded: 0.5 gives 128. A tiny alpha can give 0, which leaves the pixel
        // as it was.
        const int weight = static_cast<int>(alpha * 256.f + 0.5f);
        Rgba8& px = out.pixels()[static_cast<size_t>(s.y) * out.width() + s.x];
        if (weight >= 256) {
            px = target;
            return;
        }
        // The difference can be negative, hence the int; adding 128 before the shift rounds to
        // nearest. From 255 to 0 at weight 128 the step is (-32640 + 128) >> 8 = -127, giving 128.
        auto mix = [&](uint8_t from, uint8_t to) {
            return static_cast<uint8_t>(from + (((static_cast<int>(to) - from) * weight + 128) >> 8));
        };
        px = {mix(px.r, target.r), mix(px.g, target.g), mix(px.b, target.b), mix(px.a, 255)};
    });
}

int Differing(const Texture& a, const Texture& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) n += !(a.pixels()[i] == b.pixels()[i]);
    return n;
}

}  // namespace

// Stamps of every kind on flat, boxed and curved surfaces, moved, turned and
// stretched: the spans paint exactly what a visit of every texel paints.
TEST(StampRaster, PaintsTheSameTexelsAsAVisitOfEveryTexel) {
    enum class Surface { Quad, Cube, Sphere };
    struct Case {
        const char* name;
        Surface surface;
        Vec3 position, euler, scale;
        int size;
    };
    const Case cases[] = {
        {"quad", Surface::Quad, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 256},
        {"far, stretched, turned quad", Surface::Quad, {40, -25, 7}, {10, 20, 35}, {3, 1.5f, 1}, 512},
        {"mirrored quad", Surface::Quad, {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, 128},
        {"cube atlas", Surface::Cube, {0.2f, 0.1f, 0}, {25, 40, 0}, {1, 1, 1}, 192},
        {"sphere", Surface::Sphere, {0, 0, 0.3f}, {0, 30, 0}, {0.8f, 0.8f, 0.8f}, 256},
    };
    struct Dab {
        PaintStamp::Kind kind;
        Vec3 offset;
        float radius, angle, hardness, opacity, inner;
        Vec3 lookEuler;  // the stamp's rotation
    };
    const Dab dabs[] = {
        {PaintStamp::Kind::Decal, {0.05f, -0.03f, 0}, 0.1f, 0, 1, 1, 0, {0, 0, 0}},
        {PaintStamp::Kind::Decal, {-0.2f, 0.15f, 0}, 0.23f, 30, 1, 1, 0, {20, -35, 0}},
        {PaintStamp::Kind::Decal, {0.1f, 0.1f, 0}, 0.17f, 0, 0.3f, 1, 0, {0, 0, 0}},
        {PaintStamp::Kind::Decal, {0.3f, -0.3f, 0}, 0.2f, 0, 1, 0.5f, 0, {0, 60, 0}},
        {PaintStamp::Kind::Sphere, {0, 0, 0}, 0.3f, 0, 1, 1, 0, {0, 0, 0}},
        {PaintStamp::Kind::Sphere, {0.1f, 0.2f, -0.1f}, 0.45f, 10, 1, 1, 0.3f, {0, 0, 0}},
        {PaintStamp::Kind::Sphere, {-0.25f, 0, 0}, 0.2f, 0, 0.5f, 0.7f, 0, {0, 0, 0}},
        {PaintStamp::Kind::Decal, {0, 0, 0}, 0.004f, 0, 1, 1, 0, {0, 0, 0}},  // under a texel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        auto* wall = SceneObject::Create("wall");
        wall->transform().SetPosition(c.position);
        wall->transform().SetRotation(math::Euler(c.euler));
        wall->transform().SetLocalScale(c.scale);
        Mesh* mesh = c.surface == Surface::Quad   ? MakeQuad("quad")
                     : c.surface == Surface::Cube ? MakeCube("cube")
                                                  : Primitives::Sphere();
        PaintableTexture* p = AddPaintable(wall, mesh, c.size, c.size);
        Texture expected(c.size, c.size);
        expected.pixels() = p->texture()->pixels();
        const Color colours[] = {Color::Red(), Color::Blue(), Color(0.2f, 0.8f, 0.3f, 1.f)};
        int i = 0, touched = 0;
        for (const Dab& d : dabs) {
            SCOPED_TRACE(testing::Message() << "dab " << i);
            PaintStamp stamp;
            stamp.kind = d.kind;
            stamp.center = wall->transform().TransformPoint(d.offset);
            SetStampFrame(stamp, math::Euler(d.lookEuler), d.angle);
            // The radius is in world units, so it follows the larger stretch: 0.1 on the wall
            // scaled 3 by 1.5 becomes 0.3. The absolute value keeps it positive on the mirrored
            // quad.
            stamp.radius = stamp.depth = d.radius * std::max({std::abs(c.scale.x), std::abs(c.scale.y)});
            stamp.color = colours[i++ % 3];
            stamp.hardness = d.hardness;
            stamp.opacity = d.opacity;
            stamp.innerRadius = d.inner;
            touched += p->ApplyStamp(stamp, nullptr);
            PaintEveryTexel(*p, stamp, expected);
            // Stops at the first difference, as later dabs go onto the same two pictures and would
            // mostly repeat it.
            ASSERT_EQ(Differing(*p->texture(), expected), 0);
        }
        // Two pictures that nobody painted would agree as well, so some texels must have been
        // touched.
        EXPECT_GT(touched, 0);
    }
}

// A blob grown in place, hard or soft, painted only outside what it painted
// at full strength a step before, leaves the very picture of whole blobs.
TEST(StampRaster, AGrowingBlobPaintsOnlyWhatIsNew) {
    for (float hardness : {1.f, 0.85f, 0.3f}) {
        SCOPED_TRACE(testing::Message() << "hardness " << hardness);
        Engine engine;
        PaintableTexture* p = AddPaintable(SceneObject::Create("wall"), MakeQuad("quad"), 256, 256);
        // Growing, then held at its largest, as the brush's fill does; with
        // and without leaving alone what the step before painted.
        auto paint = [&](bool ringsOnly, int& texels) {
            // Both runs share one texture, so each starts by wiping it.
            p->Clear();
            PaintStamp stamp;
            stamp.kind = PaintStamp::Kind::Sphere;
            stamp.center = Vec3(0.03f, -0.02f, 0.f);
            stamp.color = Color::Red();
            stamp.hardness = hardness;
            float previous = 0.f;
            for (float r : {0.1f, 0.13f, 0.16f, 0.19f, 0.22f, 0.25f, 0.25f, 0.25f}) {
                stamp.radius = r;
                // The first step has no hole, as previous is still 0. In the held steps a hard
                // blob's hole equals its radius and nothing is left to paint; at hardness 0.3 the
                // hole ends at 0.075 and the soft rim goes on thickening, just as with whole
                // blobs.
                stamp.innerRadius = ringsOnly ? previous : 0.f;
                texels += p->ApplyStamp(stamp, nullptr);
                previous = r;
            }
            return p->texture()->pixels();
        };
        int ringTexels = 0, wholeTexels = 0;
        const std::vector<Rgba8> rings = paint(true, ringTexels);
        const std::vector<Rgba8> whole = paint(false, wholeTexels);
        // Exact equality can be asked for because full-strength paint of one colour over itself
        // changes nothing.
        EXPECT_TRUE(rings == whole);
        EXPECT_LT(ringTexels, wholeTexels);  // what each step painted at full strength was left alone
    }
}

// A stamp marks only the box of the texels it painted for the next upload;
// the box grows over several stamps and is gone once uploaded.
TEST(StampRaster, MarksOnlyThePaintedBoxForUpload) {
    Engine engine;
    PaintableTexture* p = AddPaintable(SceneObject::Create("wall"), MakeQuad("quad"), 128, 128);
    Texture& t = *p->texture();
    // Clears whatever setup may have marked, so the box holds only what the stamps add.
    t.ClearDirty();
    auto paintedBox = [&] {
        // The box starts inside out, so the first painted texel sets all four edges; x1 and y1 lie
        // one past the last painted texel.
        Texture::Rect box{t.width(), t.height(), 0, 0};
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (!(t.GetPixel(x, y) == kWhite))
                    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
        return box;
    };
    PaintStamp stamp;
    stamp.color = Color::Red();
    for (Vec3 at : {Vec3(-0.2f, -0.1f, 0), Vec3(0.25f, 0.3f, 0)}) {
        stamp.center = at;
        ASSERT_GT(p->ApplyStamp(stamp, nullptr), 0);
        // Nothing is cleared between the two stamps, so the second time the wanted box spans both
        // marks and the gap between them.
        const Texture::Rect want = paintedBox(), got = t.dirtyRect();
        EXPECT_TRUE(t.dirty());
        EXPECT_EQ(std::tie(got.x0, got.y0, got.x1, got.y1), std::tie(want.x0, want.y0, want.x1, want.y1));
    }
    t.ClearDirty();
    EXPECT_FALSE(t.dirty());
    EXPECT_TRUE(t.dirtyRect().empty());
    t.Fill(kWhite);
    EXPECT_EQ(t.dirtyRect().x1 - t.dirtyRect().x0, 128);
    EXPECT_EQ(t.dirtyRect().y1 - t.dirtyRect().y0, 128);
}

// Many stamps of random size, place, frame, edge, depth and strength, on a
// wall that moves, turns and is carried by a parent between them: each
// paints exactly what a visit of every texel paints where the wall now
// stands, the texels on a row's very edge included.
TEST(StampRaster, RandomStampsOnAMovingWallPaintWhatAVisitOfEveryTexelPaints) {
    Engine engine;
    auto* carrier = SceneObject::Create("carrier");
    auto* wall = SceneObject::Create("wall", &carrier->transform());
    PaintableTexture* p = AddPaintable(wall, MakeQuad("quad"), 300, 300);
    Texture expected(300, 300);
    expected.pixels() = p->texture()->pixels();
    // The fixed seed lets a failing stamp number be replayed with the same build.
    std::mt19937 rng(20240105);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int i = 0; i < 160; ++i) {
        SCOPED_TRACE(testing::Message() << "stamp " << i);
        if (i % 20 == 10) wall->transform().SetLocalPosition(Vec3(uniform(-0.2f, 0.2f), uniform(-0.2f, 0.2f), 0.f));
        // Here only the parent moves: the wall's local transform stays as it was, yet its world
        // matrix changes and the next stamp must follow it.
        if (i % 20 == 0) {
            carrier->transform().SetPosition(Vec3(uniform(-3.f, 3.f), uniform(-3.f, 3.f), uniform(-1.f, 1.f)));
            carrier->transform().SetRotation(math::Euler(Vec3(uniform(-30, 30), uniform(-30, 30), uniform(0, 360))));
        }
        PaintStamp stamp;
        stamp.kind = i % 3 == 2 ? PaintStamp::Kind::Sphere : PaintStamp::Kind::Decal;
        // The quad ends at 0.5, so centres out to 0.6 let some stamps hang over its edge.
        stamp.center = wall->transform().TransformPoint(Vec3(uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f), 0.f));
        SetStampFrame(stamp, wall->transform().rotation() * math::Euler(Vec3(uniform(-50, 50), uniform(-50, 50), 0)),
                      uniform(0, 360));
        // A texel is 1/300 wide, about 0.0033, so the smallest stamps can fall between samples and
        // paint nothing.
        stamp.radius = i % 7 == 0 ? uniform(0.002f, 0.02f) : uniform(0.03f, 0.35f);
        stamp.depth = i % 2 ? stamp.radius : uniform(0.01f, 0.3f);
        stamp.color = Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), 1.f);
        // The choices repeat with different periods and so meet in many mixes: stamp 19, for one,
        // is both soft and faint.
        stamp.hardness = i % 4 == 3 ? uniform(0.f, 1.f) : 1.f;
        stamp.opacity = i % 5 == 4 ? uniform(0.1f, 1.f) : 1.f;
        p->ApplyStamp(stamp, nullptr);
        PaintEveryTexel(*p, stamp, expected);
        ASSERT_EQ(Differing(*p->texture(), expected), 0);
    }
}
