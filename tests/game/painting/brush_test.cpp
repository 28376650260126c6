/*
 * Feeds menu records to a brush and checks what the player would see and hear. A size record sets
 * thickness and model scale and plays the knock; a colour record recolours the paint material and
 * the particles. Some records travel through MenuItem::OnClick and others go straight to SetBrush,
 * so both the listening and the handling are covered. The fixture adds the renderer and sounds
 * that the shared scene leaves out.
 */
#include "brush_test_scene.h"
#include "game/ui/density_item.h"
#include "game/ui/paint_item.h"
#include "game/ui/tape_item.h"

using Item::DensityItem;
using Item::MenuItem;
using Item::PaintItem;
using Item::TapeItem;

class BrushLook : public BrushScene {
protected:
    void SetUp() override {
        BrushScene::SetUp();
        auto* renderer = model->AddComponent<MeshRenderer>();
        // Both slots start from one default material, so a colour written to that shared object
        // instead of to slot 1 would show up in slot 0 too.
        renderer->sharedMaterials = {Ref<Material>(Material::Default()), Ref<Material>(Material::Default())};
        brush->SetPaintRenderer(renderer);
        brush->_woodHit.Reset(MakeSound("Wood", DefaultClips::kKnock));
        brush->_splahSound.Reset(MakeSound("Splash sound", DefaultClips::kSplash));
    }
    AudioSource* MakeSound(const char* name, const char* clip) {
        auto* source = SceneObject::Create(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(AssetLibrary::Current().Find<AudioClip>(clip));
        return source;
    }
    static Color ParticleColor(ParticleSystem* p) {
        return p->GetComponent<ParticleSystemRenderer>()->GetMaterial(0)->GetColor("_Color");
    }
    static ParticleSystem* Child(ParticleSystem* p) {
        return p->transform().GetChild(0)->sceneObject()->GetComponent<ParticleSystem>();
    }
};

TEST_F(BrushLook, ASizeChoiceRescalesTheModelAndKnocks) {
    struct Case { float thickness, scale; };
    for (auto c : {Case{0.05f, 0.5f}, Case{0.1f, 1.f}, Case{0.2f, 2.f}}) {
        SCOPED_TRACE(c.thickness);
        // Silenced first, so a playing knock at the end belongs to this size and not to the
        // previous one.
        brush->_woodHit->Stop();
        const DensityItem::DensityItemDTO size(nullptr, c.thickness);
        MenuItem::OnClick.Raise(&size);
        EXPECT_FLOAT_EQ(brush->Thickness(), c.thickness);
        // The scale is the thickness divided by 0.1: 0.05 gives 0.5 and 0.2 gives 2.
        EXPECT_NEAR(glm::distance(model->transform().localScale(), Vec3(c.scale)), 0.f, 1e-5f);
        EXPECT_TRUE(brush->_woodHit->isPlaying());
    }
}

// A colour choice recolours the bristles and all four particle effects and
// splashes; the splash sound is heard from the second choice on.
TEST_F(BrushLook, AColourChoiceRecoloursBristlesAndParticlesSilentlyTheFirstTime) {
    const Color colors[] = {Color(0.2f, 0.4f, 0.6f, 1.f), Color(0.9f, 0.8f, 0.1f, 1.f)};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The splash and its child are cleared, so isPlaying below proves that this choice started
        // it.
        splash->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
        const PaintItem::PaintItemDTO paint(nullptr, colors[i]);
        brush->SetBrush(&paint);
        EXPECT_EQ(brush->Color(), colors[i]);
        EXPECT_EQ(brush->PaintRenderer()->GetMaterial(1)->GetColor("_BaseColor"), colors[i]);
        EXPECT_NE(brush->PaintRenderer()->GetMaterial(0)->GetColor("_BaseColor"), colors[i]) << "only the paint slot";
        for (ParticleSystem* p : {drop, Child(drop), splash, Child(splash)}) EXPECT_EQ(ParticleColor(p), colors[i]);
        EXPECT_TRUE(splash->isPlaying());
        EXPECT_EQ(brush->_splahSound->isPlaying(), i == 1);
    }
}

TEST_F(BrushLook, OtherRecordsAndNoneAreIgnored) {
    const Vec3 scale = model->transform().localScale();
    const TapeItem::TapeItemDTO tape(nullptr, true);
    brush->SetBrush(&tape);
    brush->SetBrush(nullptr);
    // Red and the 0.05 checked below are the values BrushScene::SetUp gave the brush.
    EXPECT_EQ(brush->Color(), Color::Red());
    EXPECT_EQ(model->transform().localScale(), scale);
    EXPECT_FALSE(brush->_woodHit->isPlaying());
    // Disabled, the brush no longer listens to the menu.
    brush->SetEnabled(false);
    const DensityItem::DensityItemDTO size(nullptr, 0.3f);
    MenuItem::OnClick.Raise(&size);
    EXPECT_FLOAT_EQ(brush->Thickness(), 0.05f);
}
