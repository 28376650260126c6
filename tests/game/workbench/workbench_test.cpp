/*
 * Loads the workbench scene into a real engine, drives it with scripted input and checks what
 * comes of it: the objects in the scene, the current mode, the log and the texels of the wall. The
 * fixture gives each of its tests a freshly loaded scene, and time there moves only when a test
 * runs frames or plays a script. Checks on the wall go from a world point to a texel, so they
 * measure the paint itself and not a flag. The last test starts the built program as a separate
 * process and judges it by its exit code and its JSON report.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/accuracy/feedback_controller.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/painting/brush.h"
#include "game/stencil/stencil.h"
#include "game/taping/tape.h"
#include "game/taping/tape_anchor_manager.h"
#include "game/taping/tape_creator.h"
#include "game/taping/tape_machine_controller.h"
#include "game/taping/tape_trimmer.h"
#include "game/ui/density_item.h"
#include "game/ui/paint_item.h"
#include "game/ui/stencil_item.h"
#include "game/ui/tape_item.h"
#include "game/workbench/workbench.h"
#include "game/tool_rigs/rig_layout.h"
#include "platform/input/input_system.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/paint/decal_painter.h"
#include "platform/paint/mask_camera.h"
#include "platform/paint/paintable_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "script_replay.h"

namespace L = RigLayout;

namespace {

// Built from the source directory the build passes in, so the path holds whatever directory the
// tests run from. The in-process replay and the headless host share this one script.
const std::string kStripScript = std::string(TP_SOURCE_DIR) + "/tests/game/workbench/strip_script.txt";

}  // namespace

// Clears the stored settings and the screen size before loading the scene, so nothing an earlier
// test left there shapes this one. The assertions in SetUp are fatal, and a fatal failure there
// makes gtest skip the test body; the tests can therefore use wall and wallPaint without checking
// them for null.
class Workbench : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Screen::ResetSize();
        RegisterGameScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene(kWorkbenchSceneName));
        wall = FindByName("Wall");
        ASSERT_NE(wall, nullptr);
        wallPaint = wall->GetComponent<PaintableTexture>();
        ASSERT_NE(wallPaint, nullptr);
    }

    // The wall's texel under a world point on the wall.
    Rgba8 WallAt(float x, float y) {
        // Distance from the wall's left edge as a share of its width: 0 at the left, 0.5 at the
        // centre, 1 at the right. Scaled by kWallTexels, the centre lands on the middle texel. A
        // point exactly on the right or top edge would give an index one past the last texel, so
        // pass points inside the wall.
        const float u = (x - (L::kWallCenter.x - L::kWallSize.x / 2)) / L::kWallSize.x;
        const float v = (y - (L::kWallCenter.y - L::kWallSize.y / 2)) / L::kWallSize.y;
        return wallPaint->texture()->GetPixel(static_cast<int>(u * L::kWallTexels), static_cast<int>(v * L::kWallTexels));
    }
    // Red is matched with some slack, for paint that blends with the wall. White is matched
    // exactly, so the faintest trace of paint on a masked texel fails the test.
    bool IsRed(Rgba8 c) { return c.r > 200 && c.g < 80 && c.b < 80; }
    bool IsWhite(Rgba8 c) { return c.r == 255 && c.g == 255 && c.b == 255; }

    // Must stay above input: members are initialised in the order declared, so the engine exists
    // by the time InputSystem::Current() is called.
    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    SceneObject* wall = nullptr;
    PaintableTexture* wallPaint = nullptr;
};

// "tapepaint --scene workbench" finds the scene by that name.
TEST(WorkbenchScenes, TheGameRegistersTheWorkbench) {
    Engine engine;
    RegisterGameScenes(engine.scenes());
    // Any index from 0 up will do, so scenes can be reordered without breaking this.
    EXPECT_GE(engine.scenes().BuildIndexOf("workbench"), 0);
}

// Everything a player needs is there, and play starts in painting mode.
TEST_F(Workbench, BuildsEveryPartAndStartsPainting) {
    engine.RunFrames(5, kDt);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "workbench");

    EXPECT_EQ(wallPaint->texture()->width(), 512);
    EXPECT_EQ(wallPaint->texture()->height(), 512);
    EXPECT_NE(wall->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(wall->layer(), LayerMask::NameToLayer("Paintable"));

    const auto lines = FindObjectsWithTag("Line");
    EXPECT_EQ(lines.size(), 2u);
    for (SceneObject* line : lines) EXPECT_NE(line->GetComponent<BoxCollider>(), nullptr);
    auto* anchors = FindObjectOfType<TapeAnchorManager>();
    ASSERT_NE(anchors, nullptr);
    EXPECT_EQ(anchors->_tapeAncors.size(), 2u);
    for (const AnchorPair& pair : anchors->_tapeAncors) EXPECT_EQ(pair.anchors.size(), 2u);

    EXPECT_NE(Camera::main(), nullptr);
    EXPECT_NE(FindObjectOfType<MaskCamera>(), nullptr) << "active, so tape and stencils mask";
    EXPECT_NE(FindObjectOfType<FeedbackController>(), nullptr);
    EXPECT_NE(FindObjectOfType<Canvas>(), nullptr);
    EXPECT_NE(FindObjectOfType<TapeTrimmer>(), nullptr);
    // Passing true makes the search take in inactive objects as well. The Undo button is shown in
    // taping mode and play starts in painting mode, so a plain search could miss it.
    EXPECT_NE(FindByName("Undo Button", true), nullptr);
    EXPECT_NE(FindByName("Directional Light"), nullptr);
    EXPECT_EQ(FindObjectsOfType<Item::PaintItem>().size(), 4u);
    EXPECT_EQ(FindObjectsOfType<Item::DensityItem>().size(), 3u);
    EXPECT_EQ(FindObjectsOfType<Item::TapeItem>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Item::StencilItem>().size(), 2u);

    auto* manager = FindObjectOfType<Gameplay::GameplayModeManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentMode(), manager->_paintingMode.get());
    auto* brush = FindObjectOfType<Brush>();
    ASSERT_NE(brush, nullptr) << "the brush is out";
    // The search has to include inactive objects here too, since being inactive is the very thing
    // checked.
    EXPECT_FALSE(FindByName("Tape Machine", true)->activeInHierarchy());
    EXPECT_FALSE(FindObjectOfType<Stencil>(true)->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(FindObjectOfType<Item::TapeItem>()->IsActive()) << "the tape button starts released";
}

// The wall fills most of the portrait screen above the menu, and its texture
// runs from (0, 0) at the bottom-left to (1, 1) at the top-right.
TEST_F(Workbench, TheWallFillsTheScreenAndMapsItsTexture) {
    engine.RunFrames(2, kDt);
    Camera* camera = Camera::main();
    // Opposite corners of the wall, bottom-left and top-right, projected to the screen. Their
    // differences give the share of the screen the wall covers.
    const Vec3 lo = camera->WorldToScreenPoint(L::kWallCenter - Vec3(L::kWallSize / 2.f, 0.f));
    const Vec3 hi = camera->WorldToScreenPoint(L::kWallCenter + Vec3(L::kWallSize / 2.f, 0.f));
    EXPECT_GE(lo.x, 0.f);
    EXPECT_LE(hi.x, Screen::width());
    EXPECT_GT((hi.x - lo.x) / Screen::width(), 0.9f);
    EXPECT_GT((hi.y - lo.y) / Screen::height(), 0.75f);
    EXPECT_LE(hi.y, Screen::height());
    EXPECT_GT(lo.y, 0.15f * Screen::height()) << "clear of the tool menu";

    auto* painter = SceneObject::Create("Painter")->AddComponent<DecalPainter>();
    painter->SetColor(Color::Red());
    // The dab's centre lies 0.1 in from both edges, about 0.14 from the corner, so a radius of 0.2
    // covers the corner and the texels beside it.
    painter->SetRadius(0.2f);
    const Vec2 bottomLeft = Vec2(L::kWallCenter) - L::kWallSize / 2.f;
    painter->Paint(Vec3(bottomLeft + Vec2(0.1f, 0.1f), -0.01f));
    Texture* t = wallPaint->texture();
    // Texel 5 and texel 506 mirror each other in a 512 texel row (511 - 5 = 506). A texture
    // flipped along either axis would put the first dab in another corner and fail here.
    EXPECT_TRUE(IsRed(t->GetPixel(5, 5)));
    EXPECT_TRUE(IsWhite(t->GetPixel(506, 506)));
    painter->Paint(Vec3(bottomLeft + L::kWallSize - Vec2(0.1f, 0.1f), -0.01f));
    EXPECT_TRUE(IsRed(t->GetPixel(506, 506)));
    EXPECT_TRUE(IsWhite(t->GetPixel(5, 506)));
}

// The whole stage by input alone: a strip laid on the upper guide line,
// painted over with a stroke across it, then ripped off, leaves an unpainted
// stripe where it lay and paint on either side.
TEST_F(Workbench, AStripRippedAfterPaintingLeavesAStripe) {
    std::vector<Tape*> pasted;
    // Subscribe before the replay, because the events are raised while it plays. Only the number
    // of strips is read afterwards: the strip has been ripped off by then, so its pointer must not
    // be followed.
    TapeCreator::OnCreatedTape.Add([&](Tape* t) { pasted.push_back(t); });
    int correct = 0;
    FeedbackController::OnPastedCorrect.Add([&] { ++correct; });
    LogCapture log;

    ScriptReplay replay(engine, input);
    ASSERT_TRUE(replay.PlayFile(kStripScript)) << replay.error();

    ASSERT_EQ(pasted.size(), 1u) << "one strip laid";
    EXPECT_EQ(correct, 1) << "on the guide line";
    EXPECT_TRUE(FindObjectsOfType<Tape>().empty()) << "ripped off (only the inactive template is left)";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Workbench: the tapes are off"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    const float y = L::kLines[0].from.y;
    // Red on both sides shows that the stroke really crossed the strip, so white at the line's
    // height means masked and not missed. The three x values check this across the width of the
    // stroke.
    for (float x : {-0.08f, 0.f, 0.08f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(IsWhite(WallAt(x, y))) << "under the strip";
        EXPECT_TRUE(IsRed(WallAt(x, y - 0.2f))) << "below the strip";
        EXPECT_TRUE(IsRed(WallAt(x, y + 0.25f))) << "above the strip";
    }
    // The control for the red checks: a wall painted red all over outside the strip would pass
    // those but not this.
    EXPECT_TRUE(IsWhite(WallAt(1.f, y - 0.2f))) << "away from the stroke";

    auto* manager = FindObjectOfType<Gameplay::GameplayModeManager>();
    EXPECT_EQ(manager->CurrentMode(), manager->_paintingMode.get()) << "work goes on after the rip";
}

// Undo takes the last strip back; a stencil chosen from the menu is placed
// and pressed on with its 3D apply button.
TEST_F(Workbench, UndoAStripAndApplyAStencil) {
    ScriptReplay replay(engine, input);
    // The first tap switches to taping. The press is then held for 0.8 seconds before it drags 260
    // pixels to the right and lets go, which leaves one strip.
    ASSERT_TRUE(replay.PlayText(R"(
        wait 0.2
        tap 960 1830
        wait 0.2
        down 540 1000
        wait 0.8
        move 800 1000 0.3
        up
        wait 0.3
    )")) << replay.error();
    auto* undo = FindByName("Undo Button")->GetComponent<Button>();
    ASSERT_TRUE(undo->sceneObject()->activeInHierarchy()) << "shown in taping mode";
    ASSERT_TRUE(undo->interactable());
    ASSERT_EQ(FindObjectsOfType<Tape>().size(), 1u);
    // The strip curls away over time instead of vanishing at the tap, so the wait has to outlast
    // that before the strips are counted. With none left to undo, the button then stops being
    // interactable.
    ASSERT_TRUE(replay.PlayText("tap 640 1710\nwait 1.5")) << replay.error();
    EXPECT_TRUE(FindObjectsOfType<Tape>().empty()) << "curled away";
    EXPECT_FALSE(undo->interactable());

    // The star stencil: stencil mode, a see-through copy to place.
    ASSERT_TRUE(replay.PlayText("tap 80 1710\nwait 0.2")) << replay.error();
    auto* manager = FindObjectOfType<Gameplay::GameplayModeManager>();
    EXPECT_EQ(manager->CurrentMode(), manager->_stencilMode.get());
    auto* stencil = FindObjectOfType<Stencil>();
    ASSERT_NE(stencil, nullptr);
    ASSERT_NE(stencil->CurrentStencil(), nullptr);
    SceneObject* apply = nullptr;
    // The button sits two levels below the placed copy, inside a group, and no deeper level is
    // searched. Inactive buttons of the same name are passed over.
    for (Transform* group : stencil->CurrentStencil()->children())
        for (Transform* b : group->children())
            if (b->sceneObject()->name() == "Apply Button" && b->sceneObject()->activeInHierarchy()) apply = b->sceneObject();
    ASSERT_NE(apply, nullptr);
    // The button is an object in the world, so its tap position is worked out through the camera
    // and follows any change of layout, unlike the fixed menu taps above.
    const Vec3 at = Camera::main()->WorldToScreenPoint(apply->transform().position());
    input.QueueTap({at.x, at.y});
    // The tap is only queued until frames run, so the checks below need these steps first.
    engine.RunFrames(3, kDt);
    EXPECT_EQ(stencil->CurrentStencil(), nullptr);
    SceneObject* holder = FindByName("Pasted Stencil");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform().children().size(), 1u) << "pressed onto the wall";
}

// The same script through the headless host: it runs to the end in the
// workbench without an error, and the rip reports the tapes off.
TEST(WorkbenchHost, PlaysTheStripScript) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("tapepaint-workbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto report = dir / "report.json";
    // The report, the saved data and the captured output all go into the temporary directory,
    // which keeps the run away from a player's own data.
    const std::string command = std::string(TAPEPAINT_BIN) + " --headless --scene workbench --script " +
                                kStripScript + " --report " + report.string() + " --data-dir " +
                                (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(report);
    // Stops at a report that cannot be opened, before the parser would throw on it.
    ASSERT_TRUE(in) << report;
    const nlohmann::json r = nlohmann::json::parse(in);
    EXPECT_EQ(r["scene"], "workbench");
    bool off = false;
    for (const auto& line : r["log"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
        if (line["text"] == "Workbench: the tapes are off") off = true;
    }
    EXPECT_TRUE(off);
    // Reached only if no ASSERT above failed. After a fatal failure the directory stays, with the
    // program's output in out.txt.
    std::filesystem::remove_all(dir);
}
