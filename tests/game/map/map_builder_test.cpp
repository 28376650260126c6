/*
 * Follows a map from its JSON file to a playable scene. MapFileReader::Read turns JSON into a
 * MapFile or logs an error naming the file and field. MapBuilder::Build then turns the MapFile
 * into a sleeping template, asking a level source for each zone's level, and the map controller
 * shows a copy of that template. Tests start from one small map, change the JSON or the parsed
 * MapFile, and look at the built objects, the events raised while a player walks about, or the
 * captured log.
 */
#include "game/map/map_builder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "game/economy/shop_panel_controller.h"
#include "game/level/level_title.h"
#include "game/level/prefs.h"
#include "game/level_builder/level_file.h"
#include "game/map/level_cursor.h"
#include "map_fixture.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/world_text.h"

namespace {

using nlohmann::json;

class MapBuilderTest : public MapFixture {
protected:
    // Level templates by file name, made on demand; "missing" cannot be had.
    MapBuilder::LevelSource Levels() {
        // The source remembers what it made: asking twice for "a" gives the same LevelSettings,
        // and a level that a test puts into the map beforehand is returned instead of a new one.
        // It captures the fixture, so it must not be called after the test ends.
        return [this](const std::string& file) -> LevelSettings* {
            if (file == "missing") return nullptr;
            auto it = levels.find(file);
            if (it == levels.end()) it = levels.emplace(file, MakeLevel(file)).first;
            return it->second;
        };
    }
    // Parsed anew on every call, so a test can change its copy freely. It names no shopZone,
    // ground or leadsTo, which leaves those to the defaults unless a test adds them.
    static json SmallMap() {
        return json::parse(R"({
            "zones": [{"name": "Zone1", "level": "a", "position": [-3, 0, 0], "firstHouse": true},
                      {"name": "Zone2", "level": "b", "position": [3, 0, 0]}],
            "nextMapPanel": {"position": [0, 0, 6]},
            "cursors": [{"position": [0, 2, 6]}],
            "scenery": [{"shape": "cube", "position": [0, 1, 10], "scale": [4, 2, 1], "color": [1, 0.9, 0.8, 1]}]
        })");
    }

    // Keyed by the file name a zone uses. Tests compare a zone's level with the entry here to see
    // that the builder passed on the very object it was given.
    std::map<std::string, LevelSettings*> levels;
};

TEST_F(MapBuilderTest, TheShippedMapBuildsFiveZonesWithTheirLevelsAndANextMapPanel) {
    SceneObject* map = MapBuilder::BuildFromContent("house1", Levels());
    ASSERT_NE(map, nullptr) << log.lines().size();
    EXPECT_FALSE(map->activeInHierarchy()) << "a template sleeps until instantiated";
    // The template is inactive, so the search is told to take in inactive objects too.
    auto zones = map->GetComponentsInChildren<LevelLoader>(true);
    ASSERT_EQ(zones.size(), 5u);
    for (size_t i = 0; i < zones.size(); ++i) {
        EXPECT_EQ(zones[i]->sceneObject()->name(), "Zone" + std::to_string(i + 1));
        // Besides comparing pointers, at() throws if the builder never asked the source for that
        // level, so a zone wired to another file cannot slip through.
        EXPECT_EQ(zones[i]->Level(), levels.at("level" + std::to_string(i + 1)));
    }
    EXPECT_TRUE(zones[0]->sceneObject()->CompareTag("First House"));
    EXPECT_FALSE(zones[1]->sceneObject()->CompareTag("First House"));
    EXPECT_EQ(map->GetComponentsInChildren<MapPanelController>(true).size(), 1u);
    EXPECT_EQ(map->GetComponentsInChildren<LevelCursor>(true).size(), 5u);
    Transform* ground = map->transform().Find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->sceneObject()->layer(), LayerMask::NameToLayer("Ground"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// Each zone names its level (as much of its number and name as the level
// has; none without a title), and the next-map panel says where it leads
// when the file says so.
TEST_F(MapBuilderTest, ZonesNameTheirLevelsAndTheNextMapPanelWhereItLeads) {
    struct Case {
        int number;
        const char* title;
        const char* label;  // the zone's label; null: none
    };
    // A number of 0 counts as having no number, which is why {0, "Bonus"} reads "Bonus" and not
    // "0. Bonus".
    const Case cases[] = {{7, "Chevrons", "7. Chevrons"}, {3, "", "3"}, {0, "Bonus", "Bonus"}};
    json file = SmallMap();
    file["zones"] = json::array();
    for (size_t i = 0; i < std::size(cases); ++i)
        file["zones"].push_back({{"name", "Zone" + std::to_string(i + 1)}, {"level", "t" + std::to_string(i)},
                                 {"position", {3.0 * i, 0, 0}}});
    // No level is prepared under "untitled", so the source makes one on demand, and it carries no
    // LevelTitle.
    file["zones"].push_back({{"name", "Plain"}, {"level", "untitled"}, {"position", {-6, 0, 0}}});
    file["nextMapPanel"]["leadsTo"] = "On to the Seaside";
    // The titled levels have to be in place before Build runs, since the source hands out a stored
    // level before making a plain one of the same name.
    for (size_t i = 0; i < std::size(cases); ++i) {
        LevelSettings* level = MakeLevel("t" + std::to_string(i));
        auto* title = level->sceneObject()->AddComponent<LevelTitle>();
        title->_number = cases[i].number;
        title->_title = cases[i].title;
        levels["t" + std::to_string(i)] = level;
    }
    const std::optional<MapFile> map = MapFileReader::Read(file, "titled", "titled.json");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->nextMapLeadsTo, "On to the Seaside");
    SceneObject* built = MapBuilder::Build(*map, Levels());
    ASSERT_NE(built, nullptr);
    // Gives null both when there is no panel to look under and when the panel has no label, so
    // callers check the pointer before reading the text.
    auto labelOf = [](Transform* under) -> const WorldText* {
        Transform* label = under ? under->Find("ZoneLabel") : nullptr;
        return label ? label->sceneObject()->GetComponent<WorldText>() : nullptr;
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        Transform* panel = built->transform().Find("Zone" + std::to_string(i + 1))->Find("LevelPanel");
        const WorldText* label = labelOf(panel);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, cases[i].label);
    }
    EXPECT_EQ(labelOf(built->transform().Find("Plain")->Find("LevelPanel")), nullptr) << "a level without a title";
    Transform* leads = built->transform().Find("NextMapPanel")->Find("LeadsTo");
    ASSERT_NE(leads, nullptr);
    EXPECT_EQ(leads->sceneObject()->GetComponent<WorldText>()->text, "On to the Seaside");
}

TEST_F(MapBuilderTest, ABuiltMapPlaysOnTheMap) {
    auto file = MapFileReader::Read(SmallMap(), "small", "content/maps/small.json");
    ASSERT_TRUE(file);
    SceneObject* map = MapBuilder::Build(*file, Levels());
    ASSERT_NE(map, nullptr);
    Prefs::SetLevelTutorial(0);  // the first house would start by itself
    MakePlayer({0.f, 0.f, -8.f});
    MakeController({map});
    Run(0.1f);
    // The name comes from the second argument of Read, not from the path in the third, which
    // serves the error messages.
    EXPECT_EQ(controller->CurrentMap()->name(), "small");
    // None of the two zones has been won yet; the total is counted from the map's own zones.
    EXPECT_EQ(NextPanel()->_completedLevelText->text, "0/2");
    ASSERT_EQ(Zones().size(), 2u);
    EXPECT_EQ(Zones()[1]->transform().position(), Vec3(3.f, 0.f, 0.f));
    EXPECT_EQ(Zones()[0]->_levelPanelController->Arc(), 360.f);

    std::vector<LevelSettings*> entered;
    LevelLoader::OnEnteredZone.Add([&](const LevelLoader::DTO& dto) { entered.push_back(dto.levelSettings.get()); });
    // The stay is long enough for the zone's ring to fill, and a single entry shows that standing
    // on it does not raise the event again.
    WalkTo({3.f, 0.f, 0.f}, 1.5f);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], levels.at("b"));
    // One cursor is listed in the file; the other two are supplied by the builder, matching the
    // two zones.
    EXPECT_EQ(controller->CurrentMap()->GetComponentsInChildren<LevelCursor>(true).size(), 3u);
}

// Every map has the shop's zone, where its file puts it or beside the
// start; standing on its ring opens the shop.
TEST_F(MapBuilderTest, EveryMapHasAShopZoneThatOpensTheShop) {
    // The first half stops at reading: a file without a shopZone must get the default position.
    // The second half places the zone and walks there.
    auto unplaced = MapFileReader::Read(SmallMap(), "small", "content/maps/small.json");
    ASSERT_TRUE(unplaced);
    EXPECT_EQ(unplaced->shopZone, MapFile::kDefaultShopZone);
    json document = SmallMap();
    document["shopZone"] = json::parse(R"({"position": [5, 0, -3]})");
    auto file = MapFileReader::Read(document, "small", "content/maps/small.json");
    ASSERT_TRUE(file);
    SceneObject* map = MapBuilder::Build(*file, Levels());
    ASSERT_NE(map, nullptr);
    Prefs::SetLevelTutorial(0);
    MakePlayer({0.f, 0.f, -8.f});
    MakeController({map});
    Run(0.1f);
    Transform* zone = controller->CurrentMap()->transform().Find("ShopZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->position(), Vec3(5.f, 0.f, -3.f));
    int opened = 0;
    ShopPanelController::OnEnteredZone.Add([&] { ++opened; });
    // One second is short of the 1.3 s the ring needs, so nothing may open yet. The further second
    // below brings the stay to about two, past the mark, and the shop must open once.
    WalkTo({5.f, 0.f, -3.f}, 1.f);
    EXPECT_EQ(opened, 0) << "the ring takes 1.3 s to fill";
    Run(1.f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Arc(zone->sceneObject()->GetComponent<ShopPanelController>()), 360.f) << "ready for the next visit";
}

TEST_F(MapBuilderTest, TheNextMapShowLooksAtTheShownMapsOwnPanel) {
    MakeCameras();
    auto file = MapFileReader::Read(SmallMap(), "small", "content/maps/small.json");
    ASSERT_TRUE(file);
    file->zones.clear();  // nothing to win: the show plays at once
    SceneObject* map = MapBuilder::Build(*file, Levels());
    ASSERT_NE(map, nullptr);
    MakeController({map});
    Run(0.1f);
    // The path goes through the panel to its child camera inside the shown copy, not inside the
    // template it was made from.
    auto* overview = controller->CurrentMap()->transform().Find("NextMapPanel/NextLevelCamera");
    ASSERT_NE(overview, nullptr);
    auto* camera = overview->sceneObject()->GetComponent<VirtualCamera>();
    // The camera with the higher priority is live: the show raises the overview to 10 and drops
    // the character's camera to 0, and the two are swapped back once it has played.
    EXPECT_EQ(camera->Priority, 10);
    EXPECT_EQ(characterCamera->Priority, 0);
    // Compared by address with the panel of the map on show. A camera still pointing at the
    // template's panel would fail here, although that panel has the same name and place.
    EXPECT_EQ(camera->LookAt.get(), &NextPanel()->transform());
    Run(4.f);
    EXPECT_EQ(camera->Priority, 0);
    EXPECT_EQ(characterCamera->Priority, 10);
}

TEST_F(MapBuilderTest, ABadMapFileIsRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* patch;  // JSON merged over the small map
        const char* message;
    };
    // The messages are fragments looked for in the log, so most leave out the folder. The length
    // limit goes by size and not sign, so a flowerBed scaled to -300 is refused as well as a fence
    // at 1e6. The 1e300 is a valid JSON number and a finite double, but far beyond the largest
    // float (about 3.4e38), so it has to be caught as out of range before it is narrowed.
    const Case cases[] = {
        {R"({"zones": 3})", "content/maps/small.json: zones: expected an array, found number"},
        {R"({"zones": [{"name": "Zone1", "position": [0, 0, 0]}]})", "small.json: zones[0].level: missing"},
        {R"({"zones": [{"name": "Zone1", "level": "a", "position": [0, 0]}]})", "small.json: zones[0].position: expected an array of 3 values, found 2 values"},
        {R"({"zones": [{"name": "Z", "level": "a", "position": [0, 0, 0]}, {"name": "Z", "level": "b", "position": [1, 0, 0]}]})",
         "small.json: zones[1].name: \"Z\" is used by another zone"},
        {R"({"zones": [{"name": "Z", "level": "../secret", "position": [0, 0, 0]}]})",
         "small.json: zones[0].level: \"../secret\" does not name a file under content/levels"},
        {R"({"zones": [{"name": "A", "level": "a", "position": [0, 0, 0]}, {"name": "B", "level": "a", "position": [1, 0, 0]}]})",
         "small.json: zones[1].level: \"a\" is already the level of A"},
        {R"({"nextMapPanel": null})", "small.json: nextMapPanel: missing"},
        {R"({"shopZone": 4})", "small.json: shopZone: expected an object, found number"},
        {R"({"shopZone": {"position": [1, 2]}})", "small.json: shopZone.position: expected an array of 3 values, found 2 values"},
        {R"({"scenery": [{"shape": "teapot", "position": [0, 0, 0]}]})", "small.json: scenery[0].shape: \"teapot\" is not one of"},
        {R"({"scenery": [{"shape": "cube", "position": [0, 0, 0], "color": [2, 0, 0, 1]}]})",
         "small.json: scenery[0].color: must hold numbers from 0 to 1"},
        {R"({"ground": {"size": [0, 10]}})", "small.json: ground.size: must be positive"},
        {R"({"scenery": [{"shape": "fence", "position": [0, 0, 0], "scale": [1e6, 1, 1]}]})",
         "small.json: scenery[0].scale: a fence may be at most 200 units long"},
        {R"({"scenery": [{"shape": "path", "position": [0, 0, 0], "scale": [1, 1, 5000]}]})",
         "small.json: scenery[0].scale: a path may be at most 200 units long"},
        {R"({"scenery": [{"shape": "flowerBed", "position": [0, 0, 0], "scale": [-300, 1, 1]}]})",
         "small.json: scenery[0].scale: a flowerBed may be at most 200 units long"},
        {R"({"ground": {"size": [1e300, 10]}})", "small.json: ground.size[0]: expected a number in range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        // Without this, an error logged for an earlier case could satisfy the check for this one.
        log.Clear();
        json document = SmallMap();
        // A merge patch joins objects member by member but replaces arrays whole, so a patch with
        // "zones" drops both of the small map's zones. A null removes the member, which is how the
        // nextMapPanel case comes to be reported as missing.
        document.merge_patch(json::parse(c.patch));
        if (document.contains("nextMapPanel") && document["nextMapPanel"].is_null()) document["nextMapPanel"] = 1;
        EXPECT_FALSE(MapFileReader::Read(document, "small", "content/maps/small.json"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
    // Scenery by the hundred thousand would build millions of objects.
    log.Clear();
    json crowded = SmallMap();
    crowded["scenery"] = json::array();
    // The bound is inclusive on purpose: i runs from 0 to 1000, which makes 1001 pieces, one more
    // than allowed.
    for (size_t i = 0; i <= MapFileReader::kMaxScenery; ++i)
        crowded["scenery"].push_back({{"shape", "bush"}, {"position", {0, 0, 0}}});
    EXPECT_FALSE(MapFileReader::Read(crowded, "small", "content/maps/small.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "small.json: scenery: holds 1001 pieces; a map may have at most 1000"));
    // Taking one away leaves exactly 1000, so both sides of the limit are tested: 1001 is refused
    // and 1000 is read.
    crowded["scenery"].erase(crowded["scenery"].begin());
    EXPECT_TRUE(MapFileReader::Read(crowded, "small", "content/maps/small.json")) << "the most a map may have";
}

TEST_F(MapBuilderTest, AMapWhoseLevelCannotBeBuiltIsRefusedWhole) {
    json document = SmallMap();
    document["zones"][1]["level"] = "missing";
    // Reading succeeds because it looks at the form of the file and never asks for a level. The
    // failure comes in Build, when the source returns null for the second zone.
    auto file = MapFileReader::Read(document, "small", "content/maps/small.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(MapBuilder::Build(*file, Levels()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content/maps/small.json: zones[1].level \"missing\" could not be built"));
    // The first zone's level was available, yet no half-made map may stay behind in the library
    // under the map's name.
    EXPECT_FALSE(TemplateLibrary::Current().Has("maps/small"));
}

TEST_F(MapBuilderTest, AMissingOrUnsafeMapNameIsAnErrorAndTheFirstMapIsShown) {
    EXPECT_EQ(MapBuilder::BuildFromContent("nowhere", Levels()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content/maps/nowhere.json is missing"));
    // A name holding ".." would lead out of content/maps, so it is turned down for its form; the
    // level file it points to is not read as a map.
    EXPECT_EQ(MapBuilder::BuildFromContent("../levels/level1", Levels()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not name a file under content/maps"));

    // Index 1 names the second entry below, which is null because its build failed, so the
    // controller has to fall back to house1.
    SettingsStore::Instance().SetInt("SavedMap", 1);
    MakeController({MapBuilder::BuildFromContent("house1", Levels()), MapBuilder::BuildFromContent("nowhere", Levels())});
    ASSERT_NE(controller->CurrentMap(), nullptr);
    EXPECT_EQ(controller->CurrentMap()->name(), "house1");
}

// Out of file handles, the maps and levels folders cannot be listed: the
// error says so, rather than that there are none.
TEST_F(MapBuilderTest, AMapsFolderThatCannotBeListedSaysWhy) {
    // Shows first that the folder can be listed under normal limits, so the empty result in the
    // child is due to the limit alone.
    EXPECT_FALSE(MapFileReader::ShippedMaps().empty());
    // The lowered limit holds for a whole process and the hard limit cannot be raised again
    // without privileges, so it is applied in a child and the test process keeps its handles. The
    // child reports back through its exit code.
    const pid_t child = fork();
    if (child == 0) {
        // The child needs a capture of its own, created before the listing, to see the errors
        // logged on its side of the fork.
        LogCapture inChild;
        // Every handle below the lowest free one is in use: a limit there leaves none.
        const int lowestFree = dup(0);
        close(lowestFree);
        rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
        setrlimit(RLIMIT_NOFILE, &limit);
        // The levels folder is listed only if the maps came back empty, so an exit code of 0 means
        // both listings ran and both failed.
        const bool empty = MapFileReader::ShippedMaps().empty() && LevelFile::ShippedLevels().empty();
        // _exit leaves at once, without the exit handlers and buffered output copied from the
        // parent, and without going on to run the remaining tests a second time in the child.
        _exit(empty && inChild.Contains(LogLevel::Error, "content/maps cannot be listed") &&
                      inChild.Contains(LogLevel::Error, "content/levels cannot be listed") &&
                      inChild.Contains(LogLevel::Error, "Too many open files")
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so WIFEXITED is asked before WEXITSTATUS is
    // read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
