#include <gtest/gtest.h>

#include "game/painting/marker_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/art/room_model.h"
#include "game/boot/boot_layout.h"
#include "game/accuracy/paint_accuracy.h"
#include "game/core/danfel_event_handler.h"
#include "game/level/game_manager.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/level/level_settings.h"
#include "game/level/operation_manager.h"
#include "game/level_builder/autoplay_bot.h"
#include "game/level_builder/level_file.h"
#include "game/level_builder/level_builder.h"
#include "game/taping/tape_creator.h"
#include "game/taping/tape_curler.h"
#include "game/ui/hand_controller.h"
#include "game/tool_rigs/rig_layout.h"
#include "game/ui/tape_item.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/texture_io.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

namespace {

constexpr int kBlock = PaintAccuracy::kCropSize;

bool IsWhite(Rgba8 c) { return c.r > 240 && c.g > 240 && c.b > 240; }

// The 170 x 170 texels at (0, 342), the block the level is scored on.
std::unique_ptr<Texture> ReadBlock(PaintableTexture& wall) {
    auto block = std::make_unique<Texture>(kBlock, kBlock);
    const Texture* painted = wall.texture();
    for (int y = 0; y < kBlock; ++y)
        for (int x = 0; x < kBlock; ++x)
            block->SetPixel(x, y, painted->GetPixel(PaintAccuracy::kCropX + x, PaintAccuracy::kCropY + y));
    return block;
}

constexpr float kDt = 1.f / 60.f;

}  // namespace

class Level1 : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Screen::ResetSize();
        file = LevelFile::Load(LevelFileOf(kLevel1SceneName));
        ASSERT_TRUE(file);
        RegisterLevelScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(kLevel1SceneName));
        level = FindObjectOfType<LevelSettings>();
        ASSERT_NE(level, nullptr);
        wall = level->sceneObject()->GetComponentInChildren<PaintableTexture>();
        ASSERT_NE(wall, nullptr);
        GameManager::OnWinGame.Add([this] { status = "Win"; });
        GameManager::OnFailGame.Add([this] { status = "Fail"; });
        TapeCreator::OnCreatedTape.Add([this](Tape*) { ++strips; });
        // What Central.SetIncome credits; the coin counters themselves are
        // the loop framework's, which this scene does not hold.
        DF::Handlers::DanfelEventHandler::OnCollectCoin.Add([this](int coins, bool realtime) {
            income += coins;
            ++credits;
            creditedRealtime = realtime;
        });
    }

    // Prints what the player would see at the end of the level.
    void Report(const char* play) {
        auto* accuracy = FindObjectOfType<AccuracyCalculatorManager>();
        ASSERT_NE(accuracy, nullptr);
        std::cout << "[" << play << "] success rate " << accuracy->LevelSuccessRate() << " %, paint accuracy "
                  << accuracy->PaintAccuracy() << " %, tape accuracy " << accuracy->TapeAccuracy() << " %, income "
                  << income << " (earning " << level->Earning()
                  << "), end status " << status << ", strips " << strips << ", frames " << solver.frames() << "\n";
    }

    std::optional<LevelFile::Level> file;
    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    AutoplayBot solver{engine, input, kDt};
    LevelSettings* level = nullptr;
    PaintableTexture* wall = nullptr;
    std::string status = "none";
    int strips = 0;
    int income = 0;
    int credits = 0;
    bool creditedRealtime = false;
};

// The level's own parts: a 170 x 170 reference, the guide lines where its
// file puts them, the room's finished look before the start and its work
// look after it.
TEST_F(Level1, BuildsALevelWithItsPictureLinesAndSteps) {
    engine.RunFrames(3, kDt);
    ASSERT_NE(level->LevelSprite(), nullptr);
    EXPECT_EQ(level->LevelSprite()->texture->width(), kBlock);
    EXPECT_EQ(level->LevelSprite()->texture->height(), kBlock);
    EXPECT_EQ(level->Earning(), file->earning);
    EXPECT_EQ(level->RequiredItems().size(), 1u);
    EXPECT_EQ(wall->texture()->width(), 512);
    EXPECT_EQ(wall->texture()->height(), 512);
    // One tagged guide line per line of the file, where the file puts it.
    for (const auto& line : file->lines) {
        SceneObject* built = FindByName("Line " + line.name, true);
        ASSERT_NE(built, nullptr) << line.name;
        EXPECT_EQ(built->tag(), "Line");
        const Vec2 mid = (LevelFile::ToVec2(line.from) + LevelFile::ToVec2(line.to)) * 0.5f;
        EXPECT_NEAR(built->transform().position().x, mid.x, 1e-4f);
        EXPECT_NEAR(built->transform().position().y, mid.y, 1e-4f);
    }
    EXPECT_FALSE(FindByName("Lines", true)->activeSelf()) << "hidden until the run starts";
    EXPECT_TRUE(FindByName("Stuffs", true)->activeSelf());
    // The finished room's furniture stands on the floor in front of the wall,
    // clear of the wall's middle, where the level-start screen has its button.
    const float floorTop = file->wall.center[1] - file->wall.size[1] * 0.5f - Art::kSkirtingHeight;
    ASSERT_FALSE(file->wall.furniture.empty());
    for (const auto& piece : file->wall.furniture) {
        SCOPED_TRACE(piece.name);
        SceneObject* built = FindByName(piece.name, true);
        ASSERT_NE(built, nullptr);
        EXPECT_NEAR(built->transform().position().y, floorTop, 1e-3f);
        EXPECT_LT(built->transform().position().z, -0.5f);
        EXPECT_GT(std::abs(built->transform().position().x), file->wall.size[0] * 0.3f);
        EXPECT_NE(piece.shape, "cube") << "real furniture, not a box";
    }

    auto* manager = FindObjectOfType<OperationManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->OperationCount(), 4);
    const char* steps[] = {"Go To Level", "Paint Wall", "Rip Tapes", "Finish"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(manager->_operations[i]->sceneObject()->name(), steps[i]);

    // The level-start screen: a start button a tap reaches; the coin display
    // waits for the finish, and no rip button (the tapes come off in a step).
    EXPECT_TRUE(solver.WaitForStartButton(0.1f));
    EXPECT_FALSE(FindByName("Money UI", true)->activeSelf());
    EXPECT_EQ(FindByName("Rip Button", true), nullptr);

    ASSERT_TRUE(solver.Start());
    EXPECT_FALSE(FindByName("Level Start Screen", true)->activeSelf()) << "closed once pressed, so a run starts once";
    // The wall is the player's now: taping, with the tape machine alone on
    // (the tape button's first firing turned it on) and the button pressed.
    auto* modes = FindObjectOfType<Gameplay::GameplayModeManager>();
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(modes->InGameplay());
    EXPECT_EQ(modes->CurrentMode(), modes->_tapingMode.get());
    EXPECT_FALSE(FindByName("Brush", true)->activeInHierarchy());
    EXPECT_TRUE(FindByName("Tape Machine", true)->activeInHierarchy());
    SceneObject* tapeButton = FindByName("Tape Button");
    ASSERT_NE(tapeButton, nullptr);
    EXPECT_TRUE(tapeButton->GetComponent<Item::TapeItem>()->IsActive());
    EXPECT_FALSE(tapeButton->GetComponent<Shadow>()->enabled()) << "the pressed look: down on its shadow";
    // The menu holds the owned colours and stencils.
    for (const char* item : {"Red Paint", "Yellow Paint", "Blue Paint", "Green Paint", "Star Stencil", "Circle Stencil"})
        EXPECT_NE(FindByName(item, true), nullptr) << item;
    EXPECT_TRUE(GameManager::IsGame());
    EXPECT_TRUE(FindByName("Lines", true)->activeSelf());
    EXPECT_FALSE(FindByName("Stuffs", true)->activeSelf());
    EXPECT_TRUE(FindByName("Extra Wall", true)->activeSelf());
}

// A perfect play: it leaves two white stripes on red in the scored block
// (the committed picture is checked against it with the recorded scripts),
// scores a near-perfect result against the committed picture, wins and is
// paid the whole earning.
TEST_F(Level1, APerfectPlayLeavesTheReferenceWinsAndIsPaidInFull) {
    LogCapture log;
    // When the strips have all curled off, and when each step ends.
    double curled = -1.0;
    std::vector<double> stepEnds;
    Operation::OnFinishedOperation.Add([&] { stepEnds.push_back(engine.clock().time); });
    ASSERT_TRUE(solver.Start());
    ASSERT_TRUE(solver.PlaySolution(*file));
    auto* curler = FindObjectOfType<TapeCurler>();
    ASSERT_NE(curler, nullptr);
    curler->OnFinishedCurling.Add([&] { curled = engine.clock().time; });
    ASSERT_TRUE(solver.FinishLevel());
    Report("perfect");

    EXPECT_EQ(strips, 2);
    auto block = ReadBlock(*wall);

    // Two masked stripes and paint around them, in one colour.
    int white = 0, red = 0, other = 0;
    for (int y = 0; y < kBlock; ++y)
        for (int x = 0; x < kBlock; ++x) {
            const Rgba8 c = block->GetPixel(x, y);
            if (IsWhite(c)) ++white;
            else if (c.r > 200 && c.g < 80 && c.b < 80) ++red;
            else ++other;
        }
    std::cout << "[reference] white " << white << ", red " << red << ", other " << other << " of "
              << kBlock * kBlock << "\n";
    const int column = kBlock / 2;
    int stripes = 0;
    for (int y = 1; y < kBlock; ++y)
        if (IsWhite(block->GetPixel(column, y)) && !IsWhite(block->GetPixel(column, y - 1))) ++stripes;
    EXPECT_EQ(stripes, 2) << "one stripe per strip across the block's middle column";
    EXPECT_GT(red, white);
    // A strip 0.2 wide on a wall 7.5 high whose face shows the 170 texels
    // of the block: about 4.5 rows of white each.
    EXPECT_GT(white, 2 * 4 * (kBlock - 10)) << "two strips' worth of unpainted stripes";

    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The rip step (the third) ends half a second after the last strip is
    // off, never earlier; the strips take their time to curl.
    ASSERT_EQ(stepEnds.size(), 4u);
    ASSERT_GT(curled, stepEnds[1] + 0.5) << "the curl took some time after the wall was done";
    EXPECT_GE(stepEnds[2] - curled, 0.5 - 1e-6);
    EXPECT_LT(stepEnds[2] - curled, 0.5 + 2 * kDt);

    auto* accuracy = FindObjectOfType<AccuracyCalculatorManager>();
    EXPECT_GE(accuracy->LevelSuccessRate(), 98.f);
    EXPECT_EQ(accuracy->LevelEndStatus(), LevelEndStatus::Win);
    EXPECT_FLOAT_EQ(accuracy->TapeAccuracy(), 100.f) << "both strips on their lines";
    EXPECT_EQ(status, "Win");
    EXPECT_EQ(credits, 1) << "paid once, at the end of the count-up";
    EXPECT_TRUE(creditedRealtime);
    EXPECT_EQ(income, static_cast<int>(accuracy->LevelSuccessRate() / 100.f * level->Earning()));
    EXPECT_FALSE(GameManager::IsGame());
    // The level-end panel as it was last filled in.
    const int rate = static_cast<int>(accuracy->LevelSuccessRate());
    EXPECT_EQ(FindByName("Accuracy Text", true)->GetComponent<Text>()->_text, std::to_string(rate) + "%");
    EXPECT_EQ(FindByName("Net Income Text", true)->GetComponent<Text>()->_text, "$" + std::to_string(income));
    EXPECT_EQ(FindByName("Budget Text", true)->GetComponent<Text>()->_text, "$250");
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// Careless plays: the block painted all over in the wrong colour with no
// tape, or nothing painted at all; both score under 25 and fail, and are
// paid their share of the earning all the same.
class Level1Careless : public Level1, public testing::WithParamInterface<int> {};

TEST_P(Level1Careless, ScoresUnderAQuarterAndFails) {
    const int colour = GetParam();  // -1: no paint
    ASSERT_TRUE(solver.Start());
    if (colour >= 0) {
        // The solution's fill, in the wrong colour and with no tape.
        for (const auto& move : file->solution)
            if (move.move == "fill") {
                ASSERT_TRUE(solver.Pick("Blue", "L"));
                ASSERT_TRUE(solver.Fill(LevelFile::ToVec2(move.at), move.hold));
            }
    }
    ASSERT_TRUE(solver.FinishLevel());
    Report(colour >= 0 ? "blue everywhere, no tape" : "no paint, no tape");

    auto* accuracy = FindObjectOfType<AccuracyCalculatorManager>();
    EXPECT_LT(accuracy->LevelSuccessRate(), 25.f);
    EXPECT_EQ(accuracy->LevelEndStatus(), LevelEndStatus::Fail);
    EXPECT_FLOAT_EQ(accuracy->TapeAccuracy(), 100.f) << "no strips laid";
    EXPECT_EQ(status, "Fail");
    EXPECT_EQ(credits, 1) << "paid once, at the end of the count-up";
    EXPECT_TRUE(creditedRealtime);
    EXPECT_EQ(income, static_cast<int>(accuracy->LevelSuccessRate() / 100.f * level->Earning()));
}

INSTANTIATE_TEST_SUITE_P(Plays, Level1Careless, testing::Values(2, -1));

// After Start the player waits for the cover, the marker's two-second flight
// and the cover again before the wall is theirs: under three seconds, and in
// every frame of it the cover, the marker or the camera moves, so the game
// never looks stuck.
TEST_F(Level1, StartGivesTheWallBackAfterTheMarkersFlightAndSomethingMovesAllTheWhile) {
    ASSERT_TRUE(solver.WaitForStartButton(1.f));
    auto* manager = FindObjectOfType<OperationManager>();
    ASSERT_NE(manager, nullptr);
    auto isPainting = [&] {
        return manager->CurrentOperation() && manager->CurrentOperation()->sceneObject()->name() == "Paint Wall";
    };
    // What the player sees move: the cover's halves, the marker and the camera.
    std::vector<Transform*> moving;
    for (const char* name : {"Cover Left", "Cover Right", "Marker"}) {
        SceneObject* o = FindByName(name, true);
        ASSERT_NE(o, nullptr) << name;
        moving.push_back(&o->transform());
    }
    auto pose = [&] {
        std::vector<float> now;
        for (Transform* t : moving) {
            const Vec3 p = t->position(), s = t->localScale();
            const bool shown = t->sceneObject()->activeInHierarchy();
            now.insert(now.end(), {shown ? p.x : 0.f, shown ? p.y : 0.f, shown ? s.x : 0.f, shown ? 1.f : 0.f});
        }
        const Camera* camera = Camera::main();
        const Vec3 c = camera ? camera->transform().position() : Vec3(0.f);
        now.insert(now.end(), {c.x, c.y, c.z});
        return now;
    };
    const Vec2 start = ScriptedInputSource::ReferenceToPixels(BootLayout::kStartButtonPoint);
    input.QueueTap(start);
    engine.RunFrames(2, kDt);  // the tap lands
    std::vector<float> before = pose();
    int frames = 0, still = 0, longestStill = 0;
    while (!isPainting() && frames < 600) {
        engine.RunFrames(1, kDt);
        ++frames;
        const std::vector<float> now = pose();
        still = now == before ? still + 1 : 0;
        longestStill = std::max(longestStill, still);
        before = now;
    }
    ASSERT_TRUE(isPainting());
    const float flight = MarkerController::kPopTime + MarkerController::kGlideTime + MarkerController::kShrinkTime;
    EXPECT_GE(frames * kDt, flight) << "seconds from Start to the wall";
    EXPECT_LE(frames * kDt, flight + 0.9f) << "seconds from Start to the wall";
    // The cover rests closed for a beat before it opens on the marker.
    EXPECT_LE(longestStill * kDt, 0.15f) << "the longest stretch with nothing moving";
}

// A new player obeys the hand: the level opens with the tape tool on, so the
// first drag lays a strip, and the colour "Select Paint" points at is the
// one the level's picture is painted with first.
TEST_F(Level1, TheWalkThroughOpensInTapingAndPointsAtTheJobsColour) {
    ASSERT_TRUE(solver.WaitForStartButton(5.f));
    ASSERT_TRUE(solver.Start());
    ASSERT_TRUE(solver.WaitForHand("Tap and Drag To Taping", 1.f));
    auto* modes = FindObjectOfType<Gameplay::GameplayModeManager>();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->CurrentMode(), modes->_tapingMode.get()) << "the hint's drag lays tape";

    const LevelFile::Line& first = file->lines.front();
    ASSERT_TRUE(solver.TapeLine(LevelFile::ToVec2(first.from), LevelFile::ToVec2(first.to)));
    EXPECT_EQ(strips, 1);
    ASSERT_TRUE(solver.WaitForHand("Select Paint", 2.f));

    std::string jobColour;
    for (const LevelFile::Move& move : file->solution)
        if (move.move == "pick" && jobColour.empty()) jobColour = move.color;
    ASSERT_FALSE(jobColour.empty());
    auto* hand = FindObjectOfType<HandController>();
    ASSERT_NE(hand, nullptr);
    const Transform* pointedAt = hand->_hand->parent();
    ASSERT_NE(pointedAt, nullptr);
    EXPECT_EQ(pointedAt->sceneObject()->name(), jobColour + " Paint");
}

// A slide too short to pull the strips off leaves them curled part way,
// waiting for more: the release shows the rip hint again, the next press
// closes it, and once the strips are off no hint stays for the finish.
TEST_F(Level1, TheRipHintComesBackWhileTheStripsStillCurl) {
    ASSERT_TRUE(solver.WaitForStartButton(5.f));
    ASSERT_TRUE(solver.Start());
    const LevelFile::Line& first = file->lines.front();
    ASSERT_TRUE(solver.TapeLine(LevelFile::ToVec2(first.from), LevelFile::ToVec2(first.to)));
    auto* hand = FindObjectOfType<HandController>();
    ASSERT_NE(hand, nullptr);
    auto shown = [&] {
        Text* info = hand->_infoText.get();
        return info && info->sceneObject()->activeInHierarchy() && info->enabled() ? info->text() : std::string();
    };
    auto slide = [&](float canvasUnits) {
        const Vec2 from{540.f, 600.f};
        input.QueueDown(ScriptedInputSource::ReferenceToPixels(from));
        engine.Step(kDt);
        for (int i = 1; i <= 10; ++i) {
            input.QueueMove(ScriptedInputSource::ReferenceToPixels(from + Vec2(0.f, canvasUnits * i / 10.f)));
            engine.Step(kDt);
        }
        input.QueueUp();
        engine.RunFrames(2, kDt);
    };
    const Vec2 done = RigLayout::MenuScriptPoint(RigLayout::kMenuDone, static_cast<float>(Screen::width()),
                                                       static_cast<float>(Screen::height()));
    input.QueueTap(ScriptedInputSource::ReferenceToPixels(done));
    engine.RunSeconds(1.f, kDt);
    auto* curler = FindObjectOfType<TapeCurler>();
    ASSERT_NE(curler, nullptr);
    ASSERT_TRUE(curler->isOpenCurling());
    EXPECT_EQ(shown(), "Slide To Rip Tape");

    for (int shortSlide = 0; shortSlide < 2; ++shortSlide) {
        SCOPED_TRACE(shortSlide);
        slide(60.f);
        EXPECT_TRUE(curler->isOpenCurling()) << "curled part way, still on the wall";
        EXPECT_EQ(shown(), "Slide To Rip Tape") << "shown again after the release";
    }
    slide(900.f);
    engine.RunFrames(3, kDt);
    EXPECT_FALSE(curler->isOpenCurling()) << "the strips came off";
    EXPECT_EQ(shown(), "");
    engine.RunSeconds(6.f, kDt);
    EXPECT_EQ(shown(), "") << "nothing over the finish panel";
}
