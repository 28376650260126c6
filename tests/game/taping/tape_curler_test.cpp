#include "game/taping/tape_curler.h"
#include "taping_scene.h"

namespace {

class Curler : public TapingScene {
protected:
    void SetUp() override {
        TapingScene::SetUp();
        auto* o = SceneObject::Create("Curler");
        curlAudio = o->AddComponent<AudioSource>();
        curlAudio->SetPlayOnAwake(false);
        curlAudio->SetClip(TapeClip());
        curler = o->AddComponent<TapeCurler>();
        curler->OnFinishedCurling.Add([this] { ++finished; });
    }
    // A strip laid from `from` in direction `dir`, made straight from the template.
    Tape* MakeStrip(Vec3 from, Vec3 dir, float length = 1.f) {
        SceneObject* root = Instantiate(stripTemplate, from, Quat(1.f, 0.f, 0.f, 0.f));
        Tape* tape = root->GetComponentInChildren<Tape>();
        tape->transform().SetLocalScale({1.f, 0.2f, length});
        tape->transform().SetRotation(math::LookRotation(dir));
        tape->Paste();
        return tape;
    }
    static BendDeformer* BendOf(Tape* t) { return t->sceneObject()->GetComponentInChildren<BendDeformer>(); }

    TapeCurler* curler = nullptr;
    AudioSource* curlAudio = nullptr;
    int finished = 0;
};

TEST_F(Curler, NoStripsFinishesAtOnce) {
    curler->Run();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(curler->isOpenCurling());
}

TEST_F(Curler, SignedAngles) {
    struct Case { float in, out; };
    for (auto c : {Case{0.f, 0.f}, Case{180.f, 180.f}, Case{180.5f, -179.5f}, Case{270.f, -90.f}, Case{90.f, 90.f}})
        EXPECT_FLOAT_EQ(TapeCurler::GetSignedAngle(c.in), c.out) << c.in;
}

TEST_F(Curler, WaitsForAPressThenBendsToTheLimitThenSlidesOff) {
    Tape* tape = MakeStrip({-1.f, 0.f, kMachineZ}, {1.f, 0.f, 0.f});
    Ref<Tape> tapeRef(tape);
    BendDeformer* bend = BendOf(tape);
    ParticleSystem* spark = tape->SparkParticle();
    engine.RunFrames(3, kDt);
    // A drag already under way when ripping opens does nothing.
    Press();
    curler->Run();
    EXPECT_TRUE(curler->isOpenCurling());
    // Sparks start at the far end for a deformer at the strip's start.
    EXPECT_NEAR(spark->transform().localPosition().z, 1.f, 1e-5f);
    EXPECT_NEAR(spark->transform().lossyScale().y, 1.f, 1e-5f);
    Drag({0.f, -6.f}, 5);
    EXPECT_FLOAT_EQ(bend->angle(), 0.f);
    Release();

    // Each frame of a 6 px drag down is a delta of -0.1: 3.7 degrees of bend.
    Press();
    Drag({0.f, -6.f}, 10);
    EXPECT_NEAR(bend->angle(), 37.f, 1e-3f);
    EXPECT_FLOAT_EQ(bend->offset().y, 0.f);
    EXPECT_TRUE(curlAudio->isPlaying());
    EXPECT_TRUE(spark->isPlaying());
    EXPECT_NEAR(spark->transform().localPosition().z, 1.f - 10 * 0.1f / 6.f, 1e-4f);

    // Holding still, or moving up, neither bends nor slides; sound and sparks pause.
    engine.RunFrames(3, kDt);
    Drag({0.f, 6.f}, 3);
    EXPECT_NEAR(bend->angle(), 37.f, 1e-3f);
    EXPECT_FALSE(curlAudio->isPlaying());
    EXPECT_TRUE(spark->isPaused());

    // Bending stops at the limit; sliding starts there, with the part of
    // the crossing frame's drag that went past it (1.7 degrees' worth).
    Drag({0.f, -6.f}, 31);
    EXPECT_NEAR(bend->angle(), 151.7f, 1e-2f);
    const float past = 1.7f / 37.f;
    EXPECT_NEAR(bend->offset().y, past / 6.f, 1e-4f);
    Drag({0.f, -6.f}, 3);
    EXPECT_NEAR(bend->angle(), 151.7f, 1e-2f);
    EXPECT_NEAR(bend->offset().y, (past + 3 * 0.1f) / 6.f, 1e-4f);
    EXPECT_EQ(finished, 0);

    for (int i = 0; i < 80 && tapeRef; ++i) Drag({0.f, -6.f}, 1);
    // Off on the frame after the offset reached 0.9; over on the frame after that.
    ASSERT_FALSE(tapeRef);
    EXPECT_EQ(finished, 0);
    Drag({0.f, -6.f}, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(curler->isOpenCurling());
    Drag({0.f, -6.f}, 3);
    EXPECT_EQ(finished, 1);
}

TEST_F(Curler, StripsLaidInOppositeDirectionsCurlOppositeWaysAndComeOffTogether) {
    Tape* right = MakeStrip({-1.f, 0.5f, kMachineZ}, {1.f, 0.f, 0.f});
    Tape* left = MakeStrip({1.f, -0.5f, kMachineZ}, {-1.f, 0.f, 0.f});
    Ref<Tape> rightRef(right), leftRef(left);
    BendDeformer* rightBend = BendOf(right);
    BendDeformer* leftBend = BendOf(left);
    engine.RunFrames(3, kDt);
    curler->Run();
    EXPECT_EQ(curler->tapeBendCount(), 2u);
    Press();
    Drag({0.f, -6.f}, 45);
    EXPECT_GE(rightBend->angle(), TapeCurler::kBendLimit);
    EXPECT_LE(leftBend->angle(), -TapeCurler::kBendLimit);
    EXPECT_FLOAT_EQ(rightBend->offset().y, leftBend->offset().y);
    for (int i = 0; i < 80 && rightRef; ++i) Drag({0.f, -6.f}, 1);
    EXPECT_FALSE(rightRef);
    EXPECT_FALSE(leftRef);
    Drag({0.f, -6.f}, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(Curler, StripLaidDownwardComesOffFromItsFarEnd) {
    Tape* down = MakeStrip({0.f, 1.f, kMachineZ}, {0.001f, -1.f, 0.f});
    BendDeformer* bend = BendOf(down);
    engine.RunFrames(3, kDt);
    curler->Run();
    EXPECT_NEAR(bend->transform().localPosition().z, 1.f, 1e-5f);
    // Turned to run back along the strip: its own +z is the strip's -z.
    const Vec3 along = down->transform().InverseTransformDirection(bend->transform().TransformDirection({0, 0, 1}));
    EXPECT_NEAR(along.z, -1.f, 1e-4f);
    // A deformer at the far end leaves the sparks at the start.
    EXPECT_NEAR(down->SparkParticle()->transform().localPosition().z, 0.f, 1e-5f);
}

TEST_F(Curler, UndoCurlTakesAStripAwayWithinOnePointThreeSeconds) {
    struct Case { Vec3 dir; float angle; };
    for (auto c : {Case{{1.f, 0.f, 0.f}, 130.f}, Case{{-1.f, 0.f, 0.f}, -130.f}}) {
        SCOPED_TRACE(c.angle);
        Tape* tape = MakeStrip({0.f, 0.f, kMachineZ}, c.dir);
        Ref<SceneObject> root(tape->transform().parent()->sceneObject());
        BendDeformer* bend = BendOf(tape);
        engine.RunFrames(3, kDt);
        curler->RunForSelected(tape);
        EXPECT_TRUE(tape->SparkParticle()->isPlaying());
        engine.RunSeconds(0.85f, kDt);
        EXPECT_NEAR(bend->angle(), c.angle, 1e-3f);
        engine.RunSeconds(0.35f, kDt);
        EXPECT_TRUE(root);
        EXPECT_GT(bend->offset().y, 0.f);
        engine.RunSeconds(0.15f, kDt);
        EXPECT_FALSE(root);
    }
}

}  // namespace
