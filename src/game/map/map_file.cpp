#include "game/map/map_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "game/art/map_scenery_models.h"
#include "game/economy/content_file.h"
#include "platform/log/log.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/scene_json.h"

namespace {

using nlohmann::json;

// The built-in shapes; the models made in code are the art's to name.
bool IsShape(const std::string& shape) {
    // A shape accepted here must also be one that MapBuilder can make: its MeshOf draws an unknown
    // name as a cube without complaint.
    static const std::set<std::string> shapes{"cube", "cylinder", "sphere", "plane"};
    return shapes.count(shape) > 0 || Art::IsSceneryModel(shape);
}

// The shapes built as a row of parts as long as the piece's scale.
bool RepeatsAlong(const std::string& shape) { return shape == "fence" || shape == "flowerBed" || shape == "path"; }

struct Ground {
    Vec2 size{24.f, 24.f};
    Color color{0.82f, 0.9f, 0.76f, 1.f};
    template <class V>
    void Visit(V& v) {
        v.OptionalField("size", size);
        v.OptionalField("color", color);
    }
};

struct Place {
    Vec3 position{0.f};
    template <class V>
    void Visit(V& v) { v.Field("position", position); }
};

struct NextMapPanel {
    Vec3 position{0.f};
    std::string leadsTo;
    template <class V>
    void Visit(V& v) {
        v.Field("position", position);
        v.OptionalField("leadsTo", leadsTo);
    }
};

// The map as its file writes it; the zones, cursors and scenery are judged
// entry by entry, so a level maker sees all that is wrong at once.
struct MapRecord {
    Ground ground;
    KeptEntries<MapZoneEntry> zones;
    NextMapPanel nextMapPanel;
    Place shopZone{MapFile::kDefaultShopZone};
    KeptEntries<Place> cursors;
    KeptEntries<MapSceneryEntry> scenery;
    template <class V>
    void Visit(V& v) {
        v.OptionalField("ground", ground);
        v.Field("zones", zones);
        v.Field("nextMapPanel", nextMapPanel);
        v.OptionalField("shopZone", shopZone);
        v.OptionalField("cursors", cursors);
        v.OptionalField("scenery", scenery);
    }
};

void ZoneRules(const MapRecord& map, std::vector<std::string>& problems) {
    std::set<std::string> names;
    std::map<std::string, std::string> levelZones;  // level -> the zone that has it
    for (const auto& [i, zone] : map.zones.entries) {
        const std::string field = ContentFile::At("zones", i);
        // The name keys the zone's stored wins: two alike would share them.
        if (zone.name.empty()) problems.push_back(field + ".name: must be a non-empty text");
        else if (!names.insert(zone.name).second)
            problems.push_back(field + ".name: \"" + zone.name + "\" is used by another zone");
        if (zone.level.empty()) problems.push_back(field + ".level: must be a non-empty text");
        else if (!ContentPaths::IsSafeRelative("levels/" + zone.level + ".json"))
            problems.push_back(field + ".level: \"" + zone.level + "\" does not name a file under content/levels");
        // Start goes to every zone holding the chosen level: two would both load it.
        else if (auto [it, added] = levelZones.emplace(zone.level, zone.name); !added)
            problems.push_back(field + ".level: \"" + zone.level + "\" is already the level of " + it->second);
    }
}

void SceneryRules(const MapRecord& map, std::vector<std::string>& problems) {
    if (map.scenery.count > MapFileReader::kMaxScenery) {
        problems.push_back("scenery: holds " + std::to_string(map.scenery.count) + " pieces; a map may have at most " +
                           std::to_string(MapFileReader::kMaxScenery));
        return;
    }
    for (const auto& [i, piece] : map.scenery.entries) {
        const std::string field = ContentFile::At("scenery", i);
        if (!IsShape(piece.shape))
            problems.push_back(field + ".shape: \"" + piece.shape +
                               "\" is not one of cube, cylinder, sphere, plane, house, tree, bush, fence, flowerBed, "
                               "path, lighthouse, beachHut");
        if (RepeatsAlong(piece.shape) &&
            std::max({std::abs(piece.scale.x), std::abs(piece.scale.z)}) > MapFileReader::kMaxRepeatLength)
            problems.push_back(field + ".scale: a " + piece.shape + " may be at most " +
                               std::to_string(static_cast<int>(MapFileReader::kMaxRepeatLength)) + " units long");
        if (!ContentFile::IsColor(piece.color)) problems.push_back(ContentFile::ColorProblem(field + ".color"));
        if (!ContentFile::IsColor(piece.accent)) problems.push_back(ContentFile::ColorProblem(field + ".accent"));
    }
}

// Every rule the map breaks, in the file's order, as "field: what is wrong".
std::vector<std::string> Rules(const MapRecord& map) {
    std::vector<std::string> problems;
    if (map.ground.size.x <= 0.f || map.ground.size.y <= 0.f) problems.push_back("ground.size: must be positive");
    if (!ContentFile::IsColor(map.ground.color)) problems.push_back(ContentFile::ColorProblem("ground.color"));
    ZoneRules(map, problems);
    SceneryRules(map, problems);
    return problems;
}

template <class T>
std::vector<T> Entries(const KeptEntries<T>& kept) {
    std::vector<T> list;
    for (const auto& [i, entry] : kept.entries) list.push_back(entry);
    return list;
}

MapFile FromRecord(const MapRecord& record) {
    MapFile map;
    map.groundSize = record.ground.size;
    map.groundColor = record.ground.color;
    map.zones = Entries(record.zones);
    map.nextMapPanel = record.nextMapPanel.position;
    map.nextMapLeadsTo = record.nextMapPanel.leadsTo;
    map.shopZone = record.shopZone.position;
    for (const auto& [i, cursor] : record.cursors.entries) map.cursors.push_back(cursor.position);
    for (const auto& [i, piece] : record.scenery.entries) {
        map.scenery.push_back(piece);
        if (piece.name.empty()) map.scenery.back().name = "Scenery" + std::to_string(i + 1);
    }
    return map;
}

}  // namespace

std::optional<MapFile> MapFileReader::Load(const std::string& name) {
    const std::string relative = "maps/" + name + ".json";
    // The name becomes part of a path, so it is checked before any file is looked up.
    if (!ContentPaths::IsSafeRelative(relative)) {
        Log::Error("Map name \"" + name + "\" does not name a file under content/maps; the map is not used.");
        return std::nullopt;
    }
    const auto path = ContentPaths::Find(relative);
    if (path.empty()) {
        Log::Error("content/" + relative + " is missing; the map is not used.");
        return std::nullopt;
    }
    json document;
    std::string fileName;
    if (!SceneJson::ReadDocument(path, document, fileName)) return std::nullopt;
    return Read(document, name, fileName);
}

std::optional<MapFile> MapFileReader::Read(const json& document, const std::string& name, const std::string& fileName,
                                           std::vector<std::string>* problems) {
    auto record = ContentFile::ReadListing<MapRecord>(document, fileName, Rules, "the map is not used.", problems);
    if (!record) return std::nullopt;
    MapFile map = FromRecord(*record);
    map.name = name;
    map.fileName = fileName;
    return map;
}

namespace {

// A name split into its text and the number it ends with ("house12" is
// "house" and 12); -1 for a name without a number.
std::pair<std::string, long> Split(const std::string& name) {
    // Walks back over the trailing digits only: "house12" stops at 5, and a number in the middle
    // of a name stays in the text. The cast is needed because isdigit is undefined for negative
    // char values.
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    const std::string number = name.substr(digits);
    // Long runs of digits compare as text: no name should overflow the count.
    if (number.empty() || number.size() > 9) return {name, -1};
    // At most nine digits get here, and 999999999 fits even a 32-bit long.
    return {name.substr(0, digits), std::stol(number)};
}

}  // namespace

bool MapFileReader::PlayedBefore(const std::string& a, const std::string& b) {
    // Must come before the tests for the first map, or that map would count as played before
    // itself.
    if (a == b) return false;
    if (a == kFirstMap) return true;
    if (b == kFirstMap) return false;
    const auto [textA, numberA] = Split(a);
    const auto [textB, numberB] = Split(b);
    if (textA != textB) return a < b;
    // Compared as numbers, "house2" comes before "house10", which plain text order would reverse.
    // A bare "house" has -1 and precedes both.
    if (numberA != numberB) return numberA < numberB;
    // Reached when only leading zeros differ, as in "house01" and "house1"; the text then decides.
    return a < b;
}

std::vector<std::string> MapFileReader::ShippedMaps() {
    std::set<std::string> names;
    for (const auto& root : ContentPaths::Roots()) {
        std::error_code ec;
        const auto folder = root / "maps";
        if (!std::filesystem::is_directory(folder, ec)) continue;
        std::filesystem::directory_iterator entries(folder, ec), end;
        for (; !ec && entries != end; entries.increment(ec))
            if (entries->path().extension() == ".json") names.insert(entries->path().stem().string());
        // Out of file handles the folder reads as empty: say why, or the
        // player is told there are no maps at all.
        if (ec) Log::Error("content/maps cannot be listed (" + folder.string() + ": " + ec.message() + ")");
    }
    std::vector<std::string> ordered(names.begin(), names.end());
    std::sort(ordered.begin(), ordered.end(), PlayedBefore);
    return ordered;
}
