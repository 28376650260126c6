#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "paint_test_scene.h"
#include "platform/deform/bend_deformer.h"
#include "platform/object/lifetime.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/mask_camera.h"
#include "platform/paint/mask_layer.h"
#include "platform/paint/mask_occlusion.h"
#include "platform/paint/paint_mask.h"
#include "platform/paint/paint_stamp.h"
#include "platform/render/primitives.h"

using namespace paint_test;

namespace {

const Vec3 kAlongZ(0, 0, 1);

// A 1 x 1 wall at z = 0 (200 x 200 texels) with the mask camera on, and
// masks laid in front of it as a level lays them.
struct MaskedWall {
    Engine engine;
    SceneObject* wallObject = SceneObject::Create("wall");
    PaintableTexture* wall = AddPaintable(wallObject, MakeQuad("wall"), 200, 200);
    MaskCamera* camera = SceneObject::Create("mask camera")->AddComponent<MaskCamera>();
    int made = 0;

    // A strip of tape as the game makes it: a thin box, just off the wall.
    PaintMask* Strip(Vec2 at, float degrees, float length = 0.9f, float width = 0.03f) {
        Mesh* mesh = AssetLibrary::Current().Create<Mesh>("strip " + std::to_string(made++));
        Primitives::BuildCube(*mesh, Vec3(width, length, 0.004f));
        auto* o = SceneObject::Create("strip");
        o->transform().SetPosition(Vec3(at, -0.003f));
        o->transform().SetRotation(math::Euler(Vec3(0, 0, degrees)));
        o->AddComponent<MeshFilter>()->mesh = mesh;
        return o->AddComponent<PaintMask>();
    }

    // A strip curled off the wall from a third of its length on, as a rip
    // bends it: its far part stands out of the wall but still shadows it.
    PaintMask* CurledStrip(Vec2 at, float bend) {
        Mesh* mesh = AssetLibrary::Current().Create<Mesh>("curl " + std::to_string(made++));
        Primitives::BuildCube(*mesh, Vec3(0.04f, 0.004f, 0.8f));
        for (Vec3& p : mesh->positions) p.z += 0.5f * 0.8f;
        mesh->MarkChanged();
        auto* o = SceneObject::Create("curled strip");
        // Local z along the wall (up), local y out of it toward the painter.
        o->transform().SetPosition(Vec3(at, -0.003f));
        o->transform().SetRotation(math::LookRotation(Vec3(0, 1, 0), Vec3(0, 0, -1)));
        o->AddComponent<MeshFilter>()->mesh = mesh;
        auto* bender = o->AddComponent<BendDeformer>();
        bender->SetAxis(BendAxis::X);
        bender->SetAlong(BendAxis::Z);
        bender->SetRegion(0.2f);
        bender->SetOffset(Vec3(0, 0.27f, 0));
        bender->SetAngle(bend);
        bender->Apply();
        return o->AddComponent<PaintMask>();
    }

    // A stencil card with a hole cut in its picture, and a paintable texture
    // of its own (its own mask never keeps paint off it).
    PaintMask* Stencil(Vec2 at, float size) {
        auto* o = SceneObject::Create("stencil");
        o->transform().SetPosition(Vec3(at, 0.f));
        AddPaintable(o, MakeQuad("stencil " + std::to_string(made++), -size / 2, -size / 2, size / 2, size / 2, -0.01f),
                     64, 64);
        auto* picture = AssetLibrary::Current().Create<Texture>("cut-out " + std::to_string(made++), 8, 8, kWhite);
        for (int y = 2; y < 6; ++y)
            for (int x = 3; x < 7; ++x) picture->SetPixel(x, y, Rgba8{255, 255, 255, 0});
        auto* mask = o->AddComponent<PaintMask>();
        mask->_shape.Reset(picture);
        return mask;
    }

    const MaskLayer& Layer() { return *wall->MaskLayerFor(kAlongZ); }
};

// The layer against the per-texel test of every texel of the wall, as a
// stamp covering the wall from `centre` would make it. Where the two differ
// the texel must lie on a mask's edge or on the rim of a hole in its
// picture: nudged by a millionth of the wall either way, the per-texel test
// itself changes its answer, so neither answer is the better one.
struct Comparison {
    int mismatches = 0, offEdge = 0, shadowed = 0, texels = 0;
    std::vector<int> onEdge;  // texel indices where the per-texel test turns under a nudge
};
Comparison CompareEveryTexel(MaskedWall& scene, Vec3 centre) {
    const MaskLayer& layer = scene.Layer();
    PaintStamp everything;
    everything.kind = PaintStamp::Kind::Sphere;
    everything.center = centre;
    everything.radius = 4.f;
    const MaskOcclusion tested = MaskOcclusion::Gather(everything);
    const Mat4 toWorld = scene.wallObject->transform().localToWorldMatrix();
    Comparison c;
    scene.wall->texelMap()->ForEachSample([&](const TexelSample& s) {
        const Vec3 rel = Vec3(toWorld * Vec4(s.position, 1.f)) - centre;
        const bool old = tested.Blocks(rel.x, rel.y, rel.z, scene.wallObject);
        const bool now = layer.Blocks(s.x, s.y);
        c.shadowed += now;
        ++c.texels;
        bool onEdge = false;
        for (Vec2 nudge : {Vec2(1e-6f, 0), Vec2(-1e-6f, 0), Vec2(0, 1e-6f), Vec2(0, -1e-6f)})
            onEdge |= tested.Blocks(rel.x + nudge.x, rel.y + nudge.y, rel.z, scene.wallObject) != old;
        if (onEdge) c.onEdge.push_back(s.y * scene.wall->texture()->width() + s.x);
        if (old == now) return;
        ++c.mismatches;
        c.offEdge += !onEdge;
    });
    return c;
}

// Stamps of both kinds, turned and soft, painted through the layer and with
// every texel tested against the mask triangles: the same wall.
// Texels in `exempt` (on an edge, where the two tests may differ) aside.
void ExpectSamePictures(MaskedWall& scene, const std::vector<int>& exempt) {
    struct Dab {
        PaintStamp::Kind kind;
        Vec3 at;
        float radius, angle, hardness;
    };
    const Dab dabs[] = {
        {PaintStamp::Kind::Decal, {0.05f, -0.03f, 0}, 0.12f, 0, 1},
        {PaintStamp::Kind::Decal, {-0.2f, 0.2f, 0}, 0.25f, 35, 1},
        {PaintStamp::Kind::Decal, {0.25f, 0.1f, 0}, 0.2f, -60, 0.4f},
        {PaintStamp::Kind::Sphere, {0.f, -0.2f, 0}, 0.35f, 10, 1},
        {PaintStamp::Kind::Sphere, {-0.1f, 0.1f, 0}, 0.3f, 0, 0.85f},
    };
    Texture& t = *scene.wall->texture();
    const Color colours[] = {Color::Red(), Color::Blue(), Color(0.2f, 0.8f, 0.3f, 1.f)};
    int i = 0;
    for (const Dab& d : dabs) {
        SCOPED_TRACE(testing::Message() << "dab " << i);
        PaintStamp stamp;
        stamp.kind = d.kind;
        stamp.center = d.at;
        SetStampFrame(stamp, Quat(1, 0, 0, 0), d.angle);
        stamp.radius = stamp.depth = d.radius;
        stamp.hardness = d.hardness;
        stamp.color = colours[i++ % 3];
        const std::vector<Rgba8> before = t.pixels();
        const int layered = ApplyStampToScene(stamp);
        const std::vector<Rgba8> throughLayer = t.pixels();
        t.pixels() = before;
        const MaskOcclusion tested = MaskOcclusion::Gather(stamp);
        const int perTexel = scene.wall->ApplyStamp(stamp, &tested);
        EXPECT_GT(layered, 0);
        EXPECT_GT(perTexel, 0);
        int differing = 0;
        for (size_t k = 0; k < throughLayer.size(); ++k)
            differing += !(t.pixels()[k] == throughLayer[k]) &&
                         std::find(exempt.begin(), exempt.end(), static_cast<int>(k)) == exempt.end();
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace

// Masks of every kind, and masks changed after the layer was drawn: the
// layer shadows exactly the texels the per-texel test blocks, and stamps
// read from it paint the same wall.
TEST(MaskLayer, ShadowsWhatThePerTexelTestBlocks) {
    struct Case {
        const char* name;
        std::function<void(MaskedWall&)> lay;     // before the layer is first drawn
        std::function<void(MaskedWall&)> change;  // after, or nothing
    };
    std::vector<PaintMask*> laid;
    const Case cases[] = {
        {"strips at angles",
         [&](MaskedWall& s) {
             for (auto [x, a] : {std::pair{-0.35f, 0.f}, {-0.12f, 17.f}, {0.1f, 45.f}, {0.3f, 98.f}})
                 s.Strip({x, 0.f}, a);
         },
         nullptr},
        {"a curled strip", [&](MaskedWall& s) { s.CurledStrip({0.1f, -0.4f}, -75.f); }, nullptr},
        {"a stencil cut-out", [&](MaskedWall& s) { s.Stencil({0.05f, 0.f}, 0.5f); }, nullptr},
        {"overlapping masks",
         [&](MaskedWall& s) {
             s.Strip({0.f, 0.f}, 30.f);
             s.Strip({0.f, 0.f}, -30.f);
             s.Stencil({0.05f, 0.05f}, 0.4f);
         },
         nullptr},
        {"a mask removed",
         [&](MaskedWall& s) {
             laid = {s.Strip({0.f, 0.f}, 30.f), s.Strip({0.f, 0.f}, -30.f), s.Strip({0.02f, 0.f}, 28.f)};
         },
         [&](MaskedWall& s) {
             Destroy(laid[0]->sceneObject());
             s.engine.RunFrames(1);
         }},
        {"a mask deactivated", [&](MaskedWall& s) { laid = {s.Strip({0.f, 0.f}, 30.f), s.Stencil({0.f, 0.f}, 0.4f)}; },
         [&](MaskedWall&) { laid[1]->sceneObject()->SetActive(false); }},
        {"a mask moved", [&](MaskedWall& s) { laid = {s.Strip({0.f, 0.f}, 30.f), s.Strip({0.2f, 0.f}, 0.f)}; },
         [&](MaskedWall&) {
             laid[0]->transform().SetPosition(Vec3(-0.17f, 0.05f, -0.003f));
             laid[0]->transform().SetRotation(math::Euler(Vec3(0, 0, 71.f)));
         }},
        {"a parent moved",
         [&](MaskedWall& s) {
             laid = {s.Strip({0.f, 0.f}, 10.f)};
             auto* holder = SceneObject::Create("holder");
             laid[0]->transform().SetParent(&holder->transform());
         },
         [&](MaskedWall&) { laid[0]->transform().parent()->SetLocalPosition(Vec3(0.13f, 0.02f, 0.f)); }},
        {"a curl bent further", [&](MaskedWall& s) { laid = {s.CurledStrip({0.f, -0.4f}, -20.f)}; },
         [&](MaskedWall&) {
             auto* bender = laid[0]->GetComponent<BendDeformer>();
             bender->SetAngle(-110.f);
             bender->Apply();
         }},
        // A change neither the mesh's version nor the pose shows: the owner says so.
        {"a mesh reshaped in place, marked changed", [&](MaskedWall& s) { laid = {s.Strip({0.f, 0.f}, 30.f)}; },
         [&](MaskedWall&) {
             for (Vec3& p : laid[0]->mesh()->positions) p.x *= 4.f;
             laid[0]->MarkChanged();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaskedWall scene;
        c.lay(scene);
        if (c.change) {
            EXPECT_EQ(CompareEveryTexel(scene, Vec3(0.f)).offEdge, 0);
            c.change(scene);
        }
        std::vector<int> exempt;
        for (Vec3 centre : {Vec3(0.f), Vec3(0.37f, -0.21f, -0.05f)}) {
            const Comparison now = CompareEveryTexel(scene, centre);
            EXPECT_EQ(now.offEdge, 0) << now.mismatches << " differ of " << now.texels;
            EXPECT_LT(now.mismatches, now.texels / 1000);
            EXPECT_GT(now.shadowed, 0);
            EXPECT_LT(now.shadowed, now.texels / 2);
            exempt.insert(exempt.end(), now.onEdge.begin(), now.onEdge.end());
        }
        ExpectSamePictures(scene, exempt);
    }
}

// Stamps read the layer: it is drawn once, and afterwards only the mask that
// changed is drawn again, however many stamps come in between.
TEST(MaskLayer, RedrawsOnlyTheMaskThatChanged) {
    MaskedWall scene;
    std::vector<PaintMask*> strips;
    for (int i = 0; i < 6; ++i) strips.push_back(scene.Strip({-0.4f + 0.16f * static_cast<float>(i), 0.f}, 5.f * i));
    auto* decal = SceneObject::Create("painter")->AddComponent<DecalPainter>();
    decal->SetRadius(0.2f);
    decal->SetColor(Color::Red());
    decal->Paint(Vec3(0.f));
    const MaskLayer& layer = scene.Layer();
    const uint64_t drawn = layer.draws();
    EXPECT_EQ(drawn, 6u);
    for (int i = 0; i < 20; ++i) decal->Paint(Vec3(0.01f * static_cast<float>(i), 0.f, 0.f));
    EXPECT_EQ(layer.draws(), drawn) << "stamps alone redraw nothing";
    // A touched transform that did not move redraws nothing either.
    strips[2]->transform().SetPosition(strips[2]->transform().position());
    decal->Paint(Vec3(0.f));
    EXPECT_EQ(layer.draws(), drawn);
    // A strip moved and one marked changed: each drawn once again.
    strips[3]->transform().SetPosition(strips[3]->transform().position() + Vec3(0.05f, 0.f, 0.f));
    decal->Paint(Vec3(0.f));
    decal->Paint(Vec3(0.1f, 0.f, 0.f));
    EXPECT_EQ(layer.draws(), drawn + 1);
    strips[4]->MarkChanged();
    decal->Paint(Vec3(0.f));
    EXPECT_EQ(layer.draws(), drawn + 2);
    EXPECT_EQ(CompareEveryTexel(scene, Vec3(0.f)).offEdge, 0);
}

// Paint along another direction is masked along that direction: one stamp
// is tested texel by texel, and when the painting keeps to the new
// direction the layer is drawn for it. Both give the per-texel picture.
TEST(MaskLayer, FollowsPaintThatComesFromAnotherWay) {
    MaskedWall scene;
    scene.Strip({0.f, 0.f}, 20.f);
    scene.Stencil({-0.2f, 0.1f}, 0.3f);
    const Vec3 tilted = glm::normalize(Vec3(0.45f, -0.3f, 1.f));
    ASSERT_EQ(scene.Layer().direction(), kAlongZ);
    Texture& t = *scene.wall->texture();
    Vec3 forward(0.f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "stamp " << i);
        PaintStamp stamp;
        stamp.center = Vec3(0.05f * static_cast<float>(i), 0.f, 0.f);
        SetStampFrame(stamp, math::LookRotation(tilted), 15.f);
        forward = stamp.forward;
        stamp.radius = stamp.depth = 0.3f;
        stamp.color = i % 2 ? Color::Blue() : Color::Red();
        const std::vector<Rgba8> before = t.pixels();
        ApplyStampToScene(stamp);
        const std::vector<Rgba8> throughScene = t.pixels();
        t.pixels() = before;
        const MaskOcclusion tested = MaskOcclusion::Gather(stamp);
        scene.wall->ApplyStamp(stamp, &tested);
        EXPECT_TRUE(t.pixels() == throughScene);
        EXPECT_NE(CountNot(t, kWhite), 0);
    }
    const MaskLayer* turned = scene.wall->MaskLayerFor(forward);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->direction(), forward);
}

// More masks on one texel than a byte counts: taking them off one by one
// still leaves the texel shadowed until the last is gone.
TEST(MaskLayer, CountsMoreMasksThanAByteHolds) {
    Engine engine;
    auto* wallObject = SceneObject::Create("wall");
    PaintableTexture* wall = AddPaintable(wallObject, MakeQuad("wall"), 8, 8);
    SceneObject::Create("mask camera")->AddComponent<MaskCamera>();
    Mesh* patch = MakeQuad("patch", -0.2f, -0.2f, 0.2f, 0.2f, -0.01f);
    std::vector<SceneObject*> patches;
    for (int i = 0; i < 300; ++i) {
        patches.push_back(SceneObject::Create("patch"));
        patches.back()->AddComponent<MeshFilter>()->mesh = patch;
        patches.back()->AddComponent<PaintMask>();
    }
    const Vec3 along(0, 0, 1);
    const size_t shadowed = wall->MaskLayerFor(along)->ShadowedCount();
    ASSERT_GT(shadowed, 0u);
    for (size_t left : {299u, 256u, 255u, 254u, 1u, 0u}) {
        SCOPED_TRACE(testing::Message() << left << " left");
        while (patches.size() > left) {
            patches.back()->SetActive(false);
            patches.pop_back();
        }
        EXPECT_EQ(wall->MaskLayerFor(along)->ShadowedCount(), left > 0 ? shadowed : 0u);
    }
}
