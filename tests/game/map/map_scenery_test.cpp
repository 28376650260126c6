/*
 * Builds small maps from JSON through MapFileReader and MapBuilder and inspects the scenery that
 * comes out: its parts, colliders, lengths and colours. Build reads and builds a document, and
 * Piece then finds a model by name under the map's Scenery object. One test goes further and walks
 * two characters into houses to see the collider at work. The last stops at the reader, which must
 * refuse a bad colour and say where it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/art/map_scenery_models.h"
#include "game/level/prefs.h"
#include "game/map/character_walk_pose.h"
#include "game/map/map_builder.h"
#include "game/map/map_character_builder.h"
#include "map_fixture.h"
#include "platform/input/input_system.h"
#include "platform/input/joystick.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"

namespace {

using nlohmann::json;

// The scenery models a map file names, built through the map builder.
class MapSceneryTest : public MapFixture {
protected:
    // Makes a level the first time a file is asked for and hands back the same one afterwards. The
    // returned function holds this fixture's pointer, so it must not outlive the test.
    MapBuilder::LevelSource Levels() {
        return [this](const std::string& file) -> LevelSettings* {
            auto it = levels.find(file);
            if (it == levels.end()) it = levels.emplace(file, MakeLevel(file)).first;
            return it->second;
        };
    }
    // A one-zone map (its zone well out of the way) holding `scenery`.
    static json MapWith(const json& scenery) {
        // The zone and the next-map panel sit at z = -8, which leaves the area around the origin
        // free for the scenery under test.
        json map = json::parse(R"({
            "zones": [{"name": "Zone1", "level": "a", "position": [8, 0, -8]}],
            "nextMapPanel": {"position": [-8, 0, -8]}})");
        map["scenery"] = scenery;
        return map;
    }
    // The counter gives every build its own map name, so one test can build several maps side by
    // side. A document the reader refuses gives null, which callers assert on before going
    // further.
    SceneObject* Build(const json& document) {
        const std::string name = "scenic" + std::to_string(++built);
        auto file = MapFileReader::Read(document, name, "content/maps/" + name + ".json");
        if (!file) return nullptr;
        return MapBuilder::Build(*file, Levels());
    }
    // Null when the map has no Scenery object or no piece of that name.
    static Transform* Piece(SceneObject* map, const std::string& name) {
        Transform* scenery = map->transform().Find("Scenery");
        return scenery ? scenery->Find(name) : nullptr;
    }

    std::map<std::string, LevelSettings*> levels;
    int built = 0;
};

TEST_F(MapSceneryTest, EachModelIsBuiltFromItsShapeWithABoxOnlyWhenSolid) {
    struct Case {
        const char* shape;
        size_t fewestShapes;  // a model, not one box
        bool solid;
    };
    // The house is listed both solid and not solid, which shows that the collider follows the flag
    // and not the shape.
    const Case cases[] = {
        {"house", 20, true},   {"tree", 4, true},  {"bush", 5, true},          {"fence", 10, true},
        {"flowerBed", 12, false}, {"path", 6, false}, {"house", 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + (c.solid ? " solid" : " not solid"));
        // Cleared for each case, so the error check at the end speaks only for this case's build.
        log.Clear();
        SceneObject* map = Build(MapWith(json::array({json{{"name", "Piece"},
                                                           {"shape", c.shape},
                                                           {"position", {1, 0, 2}},
                                                           {"scale", {3, 1, 6}},
                                                           {"color", {0.9, 0.8, 0.95, 1}},
                                                           {"solid", c.solid}}})));
        ASSERT_NE(map, nullptr);
        Transform* piece = Piece(map, "Piece");
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->localPosition(), Vec3(1.f, 0.f, 2.f));
        EXPECT_GE(piece->sceneObject()->GetComponentsInChildren<MeshRenderer>(true).size(), c.fewestShapes);
        // One box on the model itself when solid; its parts are only seen.
        const auto boxes = piece->sceneObject()->GetComponentsInChildren<Collider>(true);
        ASSERT_EQ(boxes.size(), c.solid ? 1u : 0u);
        if (c.solid) { EXPECT_EQ(boxes[0]->sceneObject(), piece->sceneObject()); }
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    }
}

TEST_F(MapSceneryTest, FencesAndFlowerBedsRepeatAlongTheirLengthInsteadOfStretching) {
    for (const char* shape : {"fence", "flowerBed"}) {
        SCOPED_TRACE(shape);
        std::vector<size_t> parts;
        std::vector<float> widest;
        // Both lengths go through the same steps, so index 0 below is the 3 unit piece and index 1
        // the 6 unit one.
        for (float length : {3.f, 6.f}) {
            SceneObject* map = Build(MapWith(json::array(
                {json{{"name", "Piece"}, {"shape", shape}, {"position", {0, 0, 0}}, {"scale", {length, 1, 1}}}})));
            ASSERT_NE(map, nullptr);
            Transform* piece = Piece(map, "Piece");
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->localScale(), Vec3(1.f)) << "the length is built, not scaled";
            parts.push_back(piece->sceneObject()->GetComponentsInChildren<MeshRenderer>(true).size());
            // The model's reach along x, from its parts' boxes.
            float reach = 0.f;
            for (auto* r : piece->sceneObject()->GetComponentsInChildren<MeshRenderer>(true)) {
                const Transform& t = r->transform();
                // A part reaches as far as its centre's distance from the middle plus half its
                // width: one at x = 1.4 that is 0.2 wide reaches 1.5. This takes the parts as
                // unit-sized meshes, scaled and placed directly under the piece.
                reach = std::max(reach, std::abs(t.localPosition().x) + t.localScale().x * 0.5f);
            }
            widest.push_back(reach);
            }
        // Asks for more than half as many again, not an exact double, which leaves room for parts
        // that do not repeat. The division is in whole numbers: 11 parts at length 3 need more
        // than 16 at length 6.
        EXPECT_GT(parts[1], parts[0] * 3 / 2) << "twice as long holds about twice the posts or flowers";
        // The piece is centred on its position, so its reach to one side is half its length.
        EXPECT_NEAR(widest[0], 1.5f, 0.1f);
        EXPECT_NEAR(widest[1], 3.f, 0.1f);
    }
}

TEST_F(MapSceneryTest, TwoHousesInTwoColoursKeepTheirOwnWallsAndRoofs) {
    // Both houses stand in one map, so a material shared between them and recoloured for the
    // second would give the first the wrong walls. Only Mint names an accent, which leaves Rose to
    // the default roof.
    SceneObject* map = Build(MapWith(json::parse(R"([
        {"name": "Mint", "shape": "house", "position": [-5, 0, 0], "color": [0.8, 0.95, 0.9, 1], "accent": [0.6, 0.7, 0.9, 1]},
        {"name": "Rose", "shape": "house", "position": [5, 0, 0], "color": [0.98, 0.85, 0.9, 1]}])")));
    ASSERT_NE(map, nullptr);
    // A missing part fails the expectation and yields a default colour, so the test goes on to its
    // other checks instead of reading through null.
    auto colorOf = [&](const char* house, const char* part) {
        Transform* t = Piece(map, house)->Find(part);
        EXPECT_NE(t, nullptr) << house << " " << part;
        return t ? t->sceneObject()->GetComponent<MeshRenderer>()->sharedMaterial()->color() : Color();
    };
    EXPECT_EQ(colorOf("Mint", "House Walls"), Color(0.8f, 0.95f, 0.9f, 1.f));
    EXPECT_EQ(colorOf("Rose", "House Walls"), Color(0.98f, 0.85f, 0.9f, 1.f));
    EXPECT_EQ(colorOf("Mint", "Roof Front"), Color(0.6f, 0.7f, 0.9f, 1.f));
    EXPECT_NE(colorOf("Rose", "Roof Front"), colorOf("Mint", "Roof Front")) << "no accent: the palette's roof";
    EXPECT_NE(Piece(map, "Rose")->Find("Chimney"), nullptr);
    EXPECT_NE(Piece(map, "Rose")->Find("Door"), nullptr);
}

// One stick drives two characters up into two houses on their way: the
// solid house stops its character at its front, the other lets it through.
TEST_F(MapSceneryTest, ASolidHouseStopsTheCharacterAtItsFront) {
    // The drag below is measured in pixels from the screen's centre, so the size is put back to
    // its default before the centre is worked out.
    Screen::ResetSize();
    // The first house leaves out "solid" and is still expected to stop its character, so a house
    // is solid unless the file says otherwise.
    SceneObject* map = Build(MapWith(json::parse(R"([
        {"name": "Solid", "shape": "house", "position": [-4, 0, 6]},
        {"name": "Open", "shape": "house", "position": [4, 0, 6], "solid": false}])")));
    ASSERT_NE(map, nullptr);
    Prefs::SetLevelTutorial(0);
    SceneObject::Create("Joystick")->AddComponent<Joystick>();
    // Each character starts at the x of its own house and six units in front of its centre, so
    // walking straight up the map leads right into it.
    SceneObject* stopped = BuildMapCharacter({-4.f, 0.02f, 0.f});
    SceneObject* through = BuildMapCharacter({4.f, 0.02f, 0.f});
    MakeController({map});
    Run(0.2f);
    const Vec2 centre(Screen::width() / 2.f, Screen::height() / 2.f);
    auto& script = InputSystem::Current().Scripted();
    script.QueueDown(centre);
    // No release is queued, so the stick stays pushed for the whole 3 s run and both characters
    // keep walking.
    script.QueueMovePath(centre, centre + Vec2(0.f, 300.f), 5, 1);  // up the screen
    Run(3.f);
    // The houses are centred on z = 6, so the front wall is half the model's depth nearer to the
    // characters.
    const float front = 6.f - Art::kHouseSize.z * 0.5f;
    EXPECT_LT(stopped->transform().position().z, front);
    EXPECT_GT(stopped->transform().position().z, front - 1.f) << "it walked up to the wall";
    EXPECT_GT(through->transform().position().z, 9.f) << "it walked through";
}

TEST_F(MapSceneryTest, AnAccentOutOfRangeIsRefusedNamingTheField) {
    log.Clear();
    // Only the second number, 2, is out of range; one bad component is enough to refuse the whole
    // file.
    EXPECT_FALSE(MapFileReader::Read(MapWith(json::parse(R"([{"shape": "house", "position": [0, 0, 0], "accent": [0, 2, 0, 1]}])")),
                                     "scenic", "content/maps/scenic.json"));
    // The message starts with the path passed to Read and gives the entry's index and field, so an
    // author can find the value in a long list.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content/maps/scenic.json: scenery[0].accent: must hold numbers from 0 to 1"));
}

}  // namespace
