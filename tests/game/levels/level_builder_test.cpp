#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/central.h"
#include "game/economy/inventory_data.h"
#include "game/economy/inventory_manager.h"
#include "game/level/gameplay_mode_manager.h"
#include "game/levels/autoplay_bot.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_file.h"
#include "game/painting/paint_reader.h"
#include "game/taping/tape_creator.h"
#include "game/taping/tape_machine_controller.h"
#include "game/ui/hand_controller.h"
#include "game/ui/paint_item.h"
#include "game/ui/tape_item.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/two_point_hitter.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/render/texture_io.h"
#include "platform/scene/content_paths.h"
#include "platform/store/settings_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "support/child_names.h"
#include "support/temp_folder.h"

// A small level file built by the level builder, its wiring checked as the
// game's rules say: the menu holds what the player owns, the outline frames
// the chosen colour, the tape guide moves the machine, the probe reads, and
// nothing answers the pointer before gameplay starts.

namespace {

constexpr float kDt = 1.f / 60.f;

const std::filesystem::path kFixture =
    std::filesystem::path(TP_SOURCE_DIR) / "tests" / "game" / "levels" / "fixtures" / "small_level.json";

class SmallLevel : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Screen::ResetSize();
        level = LevelFile::Load(kFixture);
        ASSERT_TRUE(level);
    }
    void TearDown() override { SettingsStore::Instance().DeleteAll(); }

    // Builds the level as a zone would and switches it on.
    void Build() {
        root = BuildLevel(*level);
        ASSERT_NE(root, nullptr);
        if (!services) {
            services = BuildLevelServices(*level);
            services->SetActive(true);
        }
        root->SetActive(true);
        engine.RunFrames(2, kDt);
    }
    void StartRun() {
        DanfelHub::Central::OnGameStartedHandler.Raise();
        engine.RunFrames(2, kDt);
    }
    Rgba8 WallTexel(int x, int y) {
        auto* wall = root->GetComponentInChildren<PaintableTexture>();
        return wall->texture()->GetPixel(x, y);
    }
    bool WallUntouched() {
        auto* wall = root->GetComponentInChildren<PaintableTexture>();
        const Texture& t = *wall->texture();
        for (int y = 0; y < t.height(); y += 4)
            for (int x = 0; x < t.width(); x += 4) {
                const Rgba8 c = t.GetPixel(x, y);
                if (c.r != 255 || c.g != 255 || c.b != 255) return false;
            }
        return true;
    }

    std::optional<LevelFile::Level> level;
    Engine engine;
    ScriptedInputSource& input = InputSystem::Current().Scripted();
    SceneObject* root = nullptr;
    SceneObject* services = nullptr;
};

// The menu shows exactly the owned items, filled when the run starts; an
// item added to the stored inventory is in the menu of the next level.
TEST_F(SmallLevel, TheMenuHoldsExactlyTheOwnedItems) {
    LogCapture log;
    Build();
    EXPECT_TRUE(ChildNames("Paint Content").empty()) << "filled when the run starts";
    StartRun();
    EXPECT_EQ(ChildNames("Paint Content"), (std::set<std::string>{"Red Paint"})) << "default and required items";
    EXPECT_EQ(ChildNames("Stencil Content"), (std::set<std::string>{"Star Stencil"}));

    auto blue = std::make_shared<InventoryColorData>();
    blue->name = "Blue";
    blue->color = Color(0.2f, 0.45f, 0.9f, 1.f);
    ASSERT_NE(InventoryManager::Instance(), nullptr);
    InventoryManager::Instance()->AddDataToInventory(blue);
    // The next level, with an inventory read again from the store.
    engine.DestroyNow(root);
    engine.DestroyNow(services);
    services = nullptr;
    engine.RunFrames(1, kDt);

    Build();
    StartRun();
    EXPECT_EQ(ChildNames("Paint Content"), (std::set<std::string>{"Red Paint", "Blue Paint"}));
    EXPECT_EQ(ChildNames("Stencil Content"), (std::set<std::string>{"Star Stencil"}));
    // The stored stencil was found again (the fixture has no picture of its own).
    for (const auto& line : log.lines())
        if (line.level == LogLevel::Error) { EXPECT_NE(line.text.find("field 'reference'"), std::string::npos) << line.text; }
}

// More owned colours than the menu's window shows (twelve: a second house's
// inventory and more): each keeps its full finger-sized width in a row as
// wide as they are, clear of each other, and the window scrolls over the row.
TEST_F(SmallLevel, ManyOwnedColoursScrollInTheirRow) {
    Build();
    for (int i = 0; i < 11; ++i) {
        auto extra = std::make_shared<InventoryColorData>();
        extra->name = "Extra " + std::to_string(i);
        InventoryManager::Instance()->AddDataToInventory(extra);
    }
    StartRun();
    auto* modes = FindObjectOfType<Gameplay::GameplayModeManager>();
    ASSERT_NE(modes, nullptr);
    modes->Init();  // the tool menu shows with gameplay
    engine.RunFrames(2, kDt);
    auto* row = FindByName("Paint Content")->GetComponent<RectTransform>();
    ASSERT_EQ(row->transform().childCount(), 12);
    auto* window = FindObjectOfType<ScrollView>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->content(), row);
    const UiRect rowRect = row->ScreenRect();
    EXPECT_GT(rowRect.size.x, window->viewport()->ScreenRect().size.x) << "more than the window shows";
    float lastRight = -1.f;
    for (int i = 0; i < row->transform().childCount(); ++i) {
        auto* item = row->transform().GetChild(i)->sceneObject()->GetComponent<RectTransform>();
        const UiRect box = item->ScreenRect();
        EXPECT_FLOAT_EQ(item->sizeDelta().x, 100.f) << i;
        EXPECT_GE(box.min.x, rowRect.min.x - 0.5f) << i;
        EXPECT_LE(box.max().x, rowRect.max().x + 0.5f) << i;
        EXPECT_GT(box.min.x, lastRight) << "item " << i << " clear of the one before";
        lastRight = box.max().x;
    }
    window->SetHorizontalNormalizedPosition(1.f);
    EXPECT_NEAR(row->ScreenRect().max().x, window->viewport()->ScreenRect().max().x, 1.f) << "scrolled to its end";
}

// The outline frames the colour chosen in the menu.
TEST_F(SmallLevel, TheOutlineFramesTheChosenColour) {
    Build();
    StartRun();
    SceneObject* red = FindByName("Red Paint", true);
    SceneObject* outline = FindByName("Outline", true);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->activeSelf());
    red->GetComponent<Item::PaintItem>()->FireEvent();
    EXPECT_TRUE(outline->activeSelf());
    EXPECT_EQ(outline->transform().parent(), &red->transform());
}

// The guide, once shown, snaps the machine's own rig onto the line's start
// and starts the strip.
TEST_F(SmallLevel, TheTapeGuideMovesTheMachine) {
    Build();
    auto* modes = FindObjectOfType<Gameplay::GameplayModeManager>();
    ASSERT_NE(modes, nullptr);
    modes->Init();
    // The tool menu shows with gameplay, and its tape button fires once as it shows.
    engine.RunFrames(1, kDt);
    const Item::TapeItem::TapeItemDTO tapeOn(nullptr, true);
    modes->MenuItem_OnClick(&tapeOn);
    auto* machine = FindObjectOfType<TapeMachineController>();
    ASSERT_NE(machine, nullptr);
    SceneObject* guide = FindByName("Tape Guide", true);
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->activeSelf()) << "off until the tutorial shows it";
    guide->SetActive(true);

    Transform& rig = machine->_tape->transform();
    const Vec2 start = LevelFile::ToVec2(level->lines[0].from);
    rig.SetPosition(Vec3(start + Vec2(0.1f, 0.1f), rig.position().z));
    engine.RunSeconds(0.3f, kDt);
    EXPECT_NEAR(rig.position().x, start.x, 1e-3f);
    EXPECT_NEAR(rig.position().y, start.y, 1e-3f);
    EXPECT_TRUE(machine->tapping());
}

// The probe reads the paint under it against the colour its item names.
TEST_F(SmallLevel, TheProbeReadsThePaintUnderIt) {
    Build();
    std::vector<PaintReader*> probes = FindObjectsOfType<PaintReader>();
    ASSERT_EQ(probes.size(), 1u);
    PaintReader* probe = probes[0];
    auto read = [&] {
        probe->hitter()->SetEnabled(true);
        engine.RunFrames(2, kDt);
        return probe->IsRight();
    };
    EXPECT_FALSE(read()) << "a white wall where red is asked";
    root->GetComponentInChildren<PaintableTexture>()->SetStartColor(Color(0.9f, 0.2f, 0.2f, 1.f));
    EXPECT_TRUE(read());
}

// Before Init no tool answers: the tape button's first firing, a tap on it,
// a press held on the wall and a drag leave no tool on, no paint and no strip.
TEST_F(SmallLevel, NoToolAnswersThePointerBeforeInit) {
    int strips = 0;
    TapeCreator::OnCreatedTape.Add([&](Tape*) { ++strips; });
    Build();
    auto* modes = FindObjectOfType<Gameplay::GameplayModeManager>();
    ASSERT_NE(modes, nullptr);
    auto* tape = FindByName("Tape Button", true)->GetComponent<Item::TapeItem>();
    tape->FireEvent();
    input.QueueTap(ScriptedInputSource::ReferenceToPixels({540.f, 700.f}));
    input.QueueDown(ScriptedInputSource::ReferenceToPixels({300.f, 600.f}));
    engine.RunSeconds(2.f, kDt);
    for (int i = 0; i < 30; ++i) {
        input.QueueMove(ScriptedInputSource::ReferenceToPixels({300.f + 5.f * i, 600.f}));
        engine.Step(kDt);
    }
    input.QueueUp();
    engine.RunFrames(3, kDt);

    EXPECT_EQ(modes->CurrentMode(), nullptr);
    EXPECT_FALSE(modes->InGameplay());
    EXPECT_FALSE(FindByName("Brush", true)->activeSelf());
    EXPECT_FALSE(FindByName("Tape Machine", true)->activeSelf());
    EXPECT_EQ(strips, 0);
    EXPECT_TRUE(WallUntouched());

    modes->Init();
    EXPECT_EQ(modes->CurrentMode(), modes->_paintingMode.get()) << "gameplay starts in painting, the tape off";
    EXPECT_FALSE(FindByName("Tape Machine", true)->activeSelf());
    EXPECT_TRUE(FindByName("Brush", true)->activeSelf());
}

// The solver plays any level from its file: here the small level's strips,
// its fill and its stencil press, through the pointer, to the end.
TEST_F(SmallLevel, TheSolverPlaysTheSolution) {
    int strips = 0, pressed = 0;
    TapeCreator::OnCreatedTape.Add([&](Tape*) { ++strips; });
    Build();
    AutoplayBot bot(engine, input, kDt);
    ASSERT_TRUE(bot.WaitForStartButton(5.f));
    ASSERT_TRUE(bot.Start());
    ASSERT_TRUE(bot.PlaySolution(*level));
    EXPECT_EQ(strips, 2);
    if (SceneObject* holder = FindByName("Pasted Stencil", true)) pressed = holder->transform().childCount();
    EXPECT_EQ(pressed, 1) << "the star pressed on its spot";
    SceneObject* star = FindByName("Pasted Stencil", true)->transform().GetChild(0)->sceneObject();
    const Vec2 spot = LevelFile::ToVec2(level->stencilSpots[0].at);
    EXPECT_NEAR(star->transform().position().x, spot.x, 0.02f);
    EXPECT_NEAR(star->transform().position().y, spot.y, 0.02f);
    ASSERT_TRUE(bot.FinishLevel());
}

// The built tree is a template: a copy made from it, as a level zone makes
// one, is a level of its own that the solver plays to the end, and the
// template stays as it was.
TEST_F(SmallLevel, ACopyOfTheTemplatePlays) {
    SceneObject* templateRoot = BuildLevel(*level);
    ASSERT_NE(templateRoot, nullptr);
    services = BuildLevelServices(*level);
    services->SetActive(true);
    SceneObject* copy = Instantiate(templateRoot);
    ASSERT_NE(copy, nullptr);
    copy->SetActive(true);
    root = copy;
    // The copy's hand works the copy's own tape machine and guide.
    auto* hand = copy->GetComponentInChildren<HandController>(true);
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->_tapeMachine && hand->_tapeGuide);
    EXPECT_EQ(hand->_tapeMachine->transform().root(), &copy->transform());
    EXPECT_EQ(hand->_tapeGuide->transform().root(), &copy->transform());
    engine.RunFrames(2, kDt);
    AutoplayBot bot(engine, input, kDt);
    ASSERT_TRUE(bot.WaitForStartButton(5.f));
    ASSERT_TRUE(bot.PlayCarefully(*level));
    EXPECT_FALSE(templateRoot->activeSelf());
    SceneObject* startScreen = copy->transform().Find("Canvas")->Find("Level Start Screen")->sceneObject();
    EXPECT_FALSE(startScreen->activeSelf()) << "the copy's own start screen closed";
}

// A level's tape keeps paint off a stripe as wide as the level says when a
// brush stroke is dragged across it, and its stencils are pressed at the
// level's size.
struct SizesCase {
    float tapeWidth, stencilScale;
};
class LevelSizes : public SmallLevel, public testing::WithParamInterface<SizesCase> {};

TEST_P(LevelSizes, TheTapeIsAsWideAndTheStencilsAsLargeAsTheLevelSays) {
    const SizesCase c = GetParam();
    level->tapeWidth = c.tapeWidth;
    level->stencilScale = c.stencilScale;
    Build();
    AutoplayBot bot(engine, input, kDt);
    ASSERT_TRUE(bot.WaitForStartButton(5.f));
    ASSERT_TRUE(bot.Start());
    const float y = 3.f;  // the upper line, from x -2 to 0
    ASSERT_TRUE(bot.TapeLine({-2.f, y}, {0.f, y}));
    ASSERT_TRUE(bot.Pick("Red", "L"));
    ASSERT_TRUE(bot.Stroke({{-1.5f, y + 0.6f}, {-1.5f, y - 0.6f}}));
    // Down the stroke's middle: white under the strip, red beside it.
    auto texel = [&](float worldY) {
        const int tx = static_cast<int>((-1.5f + 2.5f) / 5.f * 512.f);
        const int ty = static_cast<int>((worldY + 3.1f) / 7.5f * 512.f);
        return WallTexel(tx, ty);
    };
    const float half = c.tapeWidth * 0.5f;
    for (float d : {0.f, half - 0.05f, -(half - 0.05f)}) {
        const Rgba8 under = texel(y + d);
        EXPECT_TRUE(under.r > 240 && under.g > 240 && under.b > 240) << "masked at " << d;
    }
    for (float d : {half + 0.06f, -(half + 0.06f), 0.45f, -0.45f}) {
        const Rgba8 beside = texel(y + d);
        EXPECT_TRUE(beside.r > 200 && beside.g < 100) << "painted at " << d;
    }
    ASSERT_TRUE(bot.PressStencil("Star", LevelFile::ToVec2(level->stencilSpots[0].at)));
    SceneObject* holder = FindByName("Pasted Stencil", true);
    ASSERT_TRUE(holder && holder->transform().childCount() == 1);
    EXPECT_NEAR(holder->transform().GetChild(0)->lossyScale().x, c.stencilScale, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelSizes, testing::Values(SizesCase{0.2f, 1.f}, SizesCase{0.6f, 2.f}));

// A reference picture no play could match is refused with the level file
// and the field named, and the level is not built; a missing one still
// builds (against a placeholder), so the level can be baked.
TEST_F(SmallLevel, AReferencePictureNoPlayCanMatchRefusesTheLevel) {
    TempFolder content;
    ContentPaths::SetExtraRoot(content.path());
    std::filesystem::create_directories(content.path() / "levels");
    struct Case {
        const char* name;
        int side;              // a picture of side x side, or 0 for bytes that are no PNG
        const char* message;   // empty: the level builds
    };
    for (const Case& c : {Case{"Right", 170, ""}, Case{"TooSmall", 100, "is 100 x 100, not the scored block's 170 x 170"},
                          Case{"TooLarge", 512, "is 512 x 512, not the scored block's 170 x 170"},
                          Case{"Garbled", 0, "cannot be read"}, Case{"Missing", -1, ""}}) {
        SCOPED_TRACE(c.name);
        level->name = std::string("Reference") + c.name;
        level->reference = "levels/" + level->name + ".png";
        const auto file = content.path() / level->reference;
        if (c.side > 0) {
            ASSERT_TRUE(SavePng(Texture(c.side, c.side, Rgba8{255, 255, 255, 255}), file.string()));
        }
        if (c.side == 0) std::ofstream(file) << "not a picture";
        LogCapture log;
        SceneObject* built = BuildLevel(*level);
        if (*c.message) {
            EXPECT_EQ(built, nullptr);
            ASSERT_EQ(log.Count(LogLevel::Error), 1);
            const std::string line = log.lines().front().text;
            for (const std::string& part : {level->file, std::string("field 'reference'"), level->reference,
                                            std::string(c.message), std::string("not built")})
                EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
        } else {
            EXPECT_NE(built, nullptr);
            EXPECT_EQ(log.Count(LogLevel::Error), c.side < 0 ? 1 : 0) << "only a missing picture is reported";
            if (built) Destroy(built);
        }
        engine.RunFrames(1, kDt);
    }
    ContentPaths::SetExtraRoot({});
}

}  // namespace
