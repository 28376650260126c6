#include "game/map/map_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "game/art/map_scenery_models.h"
#include "game/economy/content_reader.h"
#include "platform/log/log.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/scene_json.h"

namespace {

using nlohmann::json;

// The built-in shapes; the models made in code are the art's to name.
bool IsShape(const std::string& shape) {
    static const std::set<std::string> shapes{"cube", "cylinder", "sphere", "plane"};
    return shapes.count(shape) > 0 || Art::IsSceneryModel(shape);
}

// The shapes built as a row of parts as long as the piece's scale.
bool RepeatsAlong(const std::string& shape) { return shape == "fence" || shape == "flowerBed" || shape == "path"; }

}  // namespace

std::optional<MapFile> MapFileReader::Load(const std::string& name) {
    const std::string relative = "maps/" + name + ".json";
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
    ContentReader r(fileName, "the map is not used.");
    std::optional<MapFile> read = ReadAll(document, name, fileName, r);
    if (problems) *problems = r.problems();
    if (!r.ok()) return std::nullopt;
    return read;
}

// Every part is read even after a fault, so a level maker sees all that is
// wrong at once; an entry with a fault of its own is left out.
std::optional<MapFile> MapFileReader::ReadAll(const json& document, const std::string& name,
                                              const std::string& fileName, ContentReader& r) {
    MapFile map;
    map.name = name;
    map.fileName = fileName;
    if (!document.is_object()) {
        r.Fail("the file", "must hold one JSON object");
        return std::nullopt;
    }

    if (document.contains("ground")) {
        const json& ground = document["ground"];
        if (!ground.is_object()) r.Fail("ground", "must be an object");
        else {
            if (ground.contains("size")) {
                float v[2];
                if (r.Numbers(ground["size"], "ground.size", v, 2)) {
                    if (v[0] <= 0.f || v[1] <= 0.f) r.Fail("ground.size", "must be positive");
                    map.groundSize = Vec2(v[0], v[1]);
                }
            }
            r.ColorAt(ground, "color", "ground", map.groundColor);
        }
    }

    if (!document.contains("zones") || !document["zones"].is_array()) r.Fail("zones", "must be a list");
    else {
        std::set<std::string> names;
        std::map<std::string, std::string> levelZones;  // level -> the zone that has it
        const json& zones = document["zones"];
        for (size_t i = 0; i < zones.size(); ++i) {
            const std::string field = "zones[" + std::to_string(i) + "]";
            const json& z = zones[i];
            if (!z.is_object()) {
                r.Fail(field, "must be an object");
                continue;
            }
            const size_t before = r.problems().size();
            MapZoneEntry zone;
            // The name keys the zone's stored wins: two alike would share them.
            if (r.String(z, "name", field, zone.name) && !names.insert(zone.name).second)
                r.Fail(field + ".name", "\"" + zone.name + "\" is used by another zone");
            if (r.String(z, "level", field, zone.level)) {
                if (!ContentPaths::IsSafeRelative("levels/" + zone.level + ".json"))
                    r.Fail(field + ".level", "\"" + zone.level + "\" does not name a file under content/levels");
                // Start goes to every zone holding the chosen level: two would both load it.
                else if (auto [it, added] = levelZones.emplace(zone.level, zone.name); !added)
                    r.Fail(field + ".level", "\"" + zone.level + "\" is already the level of " + it->second);
            }
            r.Vec3At(z, "position", field, zone.position, true);
            if (z.contains("firstHouse")) {
                if (!z["firstHouse"].is_boolean()) r.Fail(field + ".firstHouse", "must be true or false");
                else zone.firstHouse = z["firstHouse"].get<bool>();
            }
            if (r.problems().size() == before) map.zones.push_back(zone);
        }
    }

    if (!document.contains("nextMapPanel") || !document["nextMapPanel"].is_object())
        r.Fail("nextMapPanel", "must be an object");
    else if (r.Vec3At(document["nextMapPanel"], "position", "nextMapPanel", map.nextMapPanel, true) &&
             document["nextMapPanel"].contains("leadsTo"))
        r.String(document["nextMapPanel"], "leadsTo", "nextMapPanel", map.nextMapLeadsTo);

    if (document.contains("shopZone")) {
        if (!document["shopZone"].is_object())
            r.Fail("shopZone", "must be an object");
        else
            r.Vec3At(document["shopZone"], "position", "shopZone", map.shopZone, true);
    }

    if (document.contains("cursors")) {
        const json& cursors = document["cursors"];
        if (!cursors.is_array()) r.Fail("cursors", "must be a list");
        for (size_t i = 0; cursors.is_array() && i < cursors.size(); ++i) {
            const std::string field = "cursors[" + std::to_string(i) + "]";
            Vec3 at{0.f};
            if (!cursors[i].is_object()) r.Fail(field, "must be an object");
            else if (r.Vec3At(cursors[i], "position", field, at, true)) map.cursors.push_back(at);
        }
    }

    if (document.contains("scenery")) {
        const json& scenery = document["scenery"];
        if (!scenery.is_array()) r.Fail("scenery", "must be a list");
        else if (scenery.size() > kMaxScenery)
            r.Fail("scenery", "holds " + std::to_string(scenery.size()) + " pieces; a map may have at most " +
                                  std::to_string(kMaxScenery));
        for (size_t i = 0; scenery.is_array() && scenery.size() <= kMaxScenery && i < scenery.size(); ++i) {
            const std::string field = "scenery[" + std::to_string(i) + "]";
            const json& s = scenery[i];
            if (!s.is_object()) {
                r.Fail(field, "must be an object");
                continue;
            }
            const size_t before = r.problems().size();
            MapSceneryEntry piece;
            piece.name = "Scenery" + std::to_string(i + 1);
            if (s.contains("name")) r.String(s, "name", field, piece.name);
            if (r.String(s, "shape", field, piece.shape) && !IsShape(piece.shape))
                r.Fail(field + ".shape", "\"" + piece.shape + "\" is not one of cube, cylinder, sphere, plane, house, tree, bush, fence, flowerBed, path, lighthouse, beachHut");
            r.Vec3At(s, "position", field, piece.position, true);
            r.Vec3At(s, "rotation", field, piece.rotation, false);
            if (r.Vec3At(s, "scale", field, piece.scale, false) && RepeatsAlong(piece.shape) &&
                std::max({std::abs(piece.scale.x), std::abs(piece.scale.z)}) > kMaxRepeatLength)
                r.Fail(field + ".scale", "a " + piece.shape + " may be at most " +
                                             std::to_string(static_cast<int>(kMaxRepeatLength)) + " units long");
            r.ColorAt(s, "color", field, piece.color);
            r.ColorAt(s, "accent", field, piece.accent);
            if (s.contains("solid")) {
                if (!s["solid"].is_boolean()) r.Fail(field + ".solid", "must be true or false");
                else piece.solid = s["solid"].get<bool>();
            }
            if (r.problems().size() == before) map.scenery.push_back(piece);
        }
    }

    if (!r.ok()) return std::nullopt;
    return map;
}

namespace {

// A name split into its text and the number it ends with ("house12" is
// "house" and 12); -1 for a name without a number.
std::pair<std::string, long> Split(const std::string& name) {
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    const std::string number = name.substr(digits);
    // Long runs of digits compare as text: no name should overflow the count.
    if (number.empty() || number.size() > 9) return {name, -1};
    return {name.substr(0, digits), std::stol(number)};
}

}  // namespace

bool MapFileReader::PlayedBefore(const std::string& a, const std::string& b) {
    if (a == b) return false;
    if (a == kFirstMap) return true;
    if (b == kFirstMap) return false;
    const auto [textA, numberA] = Split(a);
    const auto [textB, numberB] = Split(b);
    if (textA != textB) return a < b;
    if (numberA != numberB) return numberA < numberB;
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
