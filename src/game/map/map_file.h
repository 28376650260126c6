#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/math.h"

// A map as content/maps/<name>.json writes it:
//
//   {"ground": {"size": [24, 24], "color": [0.82, 0.9, 0.76, 1]},
//    "zones": [{"name": "Zone1", "level": "level1", "position": [-6, 0, 4], "firstHouse": true}, ...],
//    "nextMapPanel": {"position": [0, 0, 9], "leadsTo": "On to the Seaside"},
//    "shopZone": {"position": [6, 0, -9]},
//    "cursors": [{"position": [0, 2.5, 9]}],
//    "scenery": [{"name": "House", "shape": "cube", "position": [0, 1.5, 14],
//                 "rotation": [0, 0, 0], "scale": [8, 3, 4], "color": [0.95, 0.8, 0.7, 1],
//                 "solid": true},
//                {"shape": "house", "position": [0, 0, 14], "color": [0.98, 0.88, 0.8, 1],
//                 "accent": [0.93, 0.6, 0.56, 1]}]}
//
// Zone names are the played-level keys' zone part, so they are unique and
// stay the same once shipped. "level" is a level file's name under
// content/levels/ (without ".json"). Cursors listed here are markers of
// their own; every zone also gets one over its panel. Every map has a shop
// zone; a file that does not place it gets it at kDefaultShopZone.
struct MapZoneEntry {
    std::string name;
    std::string level;
    Vec3 position{0.f};
    bool firstHouse = false;
    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("level", level);
        v.Field("position", position);
        v.OptionalField("firstHouse", firstHouse);
    }
};

struct MapSceneryEntry {
    std::string name;
    // "cube", "cylinder", "sphere" or "plane", or a model made in code:
    // "house", "tree", "bush", "fence", "flowerBed" or "path" (see
    // game/art/map_scenery_models.h for how each takes its scale).
    std::string shape;
    Vec3 position{0.f};
    Vec3 rotation{0.f};  // Euler degrees
    Vec3 scale{1.f};
    Color color = Color::White();
    Color accent{0.f, 0.f, 0.f, 0.f};  // a house's roof; none given: the palette's
    bool solid = true;  // stands in the character's way
    template <class V>
    void Visit(V& v) {
        v.OptionalField("name", name);  // none: "Scenery<n>" by its place in the list
        v.Field("shape", shape);
        v.Field("position", position);
        v.OptionalField("rotation", rotation);
        v.OptionalField("scale", scale);
        v.OptionalField("color", color);
        v.OptionalField("accent", accent);
        v.OptionalField("solid", solid);
    }
};

struct MapFile {
    std::string name;      // the file's name without ".json"
    std::string fileName;  // as messages name it ("content/maps/house1.json")
    Vec2 groundSize{24.f, 24.f};
    Color groundColor{0.82f, 0.9f, 0.76f, 1.f};
    std::vector<MapZoneEntry> zones;
    Vec3 nextMapPanel{0.f};
    // What the next-map panel says of where it leads; none: it shows only the count.
    std::string nextMapLeadsTo;
    // Beside the character's start, clear of the zones down the middle.
    static constexpr Vec3 kDefaultShopZone{5.5f, 0.f, -10.f};
    Vec3 shopZone = kDefaultShopZone;
    std::vector<Vec3> cursors;
    std::vector<MapSceneryEntry> scenery;
};

class MapFileReader {
public:
    // Reads content/maps/<name>.json. Empty (and an error naming the file and
    // the field) when the file is missing or any part of it is wrong: a map
    // is shown whole or not at all.
    static std::optional<MapFile> Load(const std::string& name);
    // With `problems`, every fault of the file is listed there ("zones[2].level
    // ..."), not only the first, which is the one logged.
    static std::optional<MapFile> Read(const nlohmann::json& document, const std::string& name,
                                       const std::string& fileName, std::vector<std::string>* problems = nullptr);
    // The names of the maps in content/maps/ in play order: "house1" first,
    // then by name, a number in a name counting by its value (house2 before
    // house10). The first content folder that has a name wins.
    static std::vector<std::string> ShippedMaps();
    // Whether map a is played before map b by that order.
    static bool PlayedBefore(const std::string& a, const std::string& b);
    static constexpr const char* kFirstMap = "house1";
    // A map's scenery is built into objects: a piece that repeats a part along
    // its length (fence pickets, path stones, flowers) and the number of
    // pieces are bounded, so a slip of the pen cannot build millions.
    static constexpr size_t kMaxScenery = 1000;
    static constexpr float kMaxRepeatLength = 200.f;
};
