/*
 * Turns the JSON text of a level into a checked Level, or into a list of what is wrong with it.
 * Load reads the file and hands its text to Parse, which returns a Level only when Problems finds
 * nothing; ProblemsInText applies the same rules but also judges a level that could be read only
 * in part. The helpers that place the scored block divide by the wall's texels and texture span,
 * so Problems checks the wall first and lets the rules about places depend on it. ShippedLevels
 * and FindLevel give paths, not levels, so a broken file goes unnoticed until it is loaded.
 */
#include "game/level_builder/level_file.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <utility>

#include "game/accuracy/paint_accuracy.h"
#include "game/builder_kit/content_file.h"
#include "platform/log/log.h"
#include "platform/scene/content_paths.h"
#include "platform/store/json_records.h"
#include "platform/store/json_text.h"

namespace LevelFile {

namespace {

constexpr const char* kFolder = "levels";

bool Inside(Vec2 p, Vec2 min, Vec2 max) {
    // The scored corners come out of float divisions, so a point written exactly on an edge may
    // compute a hair outside it. The slack is in world units: against a max of 1, x = 1.00005
    // still passes and x = 1.001 does not.
    constexpr float kSlack = 1e-4f;
    return p.x >= min.x - kSlack && p.y >= min.y - kSlack && p.x <= max.x + kSlack && p.y <= max.y + kSlack;
}

// Whether the segment a-b passes through the rectangle (Liang-Barsky clipping).
bool Crosses(Vec2 a, Vec2 b, Vec2 min, Vec2 max) {
    // t0 to t1 is the stretch of the segment still inside, 0 at a and 1 at b, and each of the four
    // edges can only shorten it. From (-2, 0) to (2, 0) against a square from -1 to 1, the left
    // edge raises t0 to 0.25 and the right edge lowers t1 to 0.75, so the line crosses.
    float t0 = 0.f, t1 = 1.f;
    const Vec2 d = b - a;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - min.x, max.x - a.x, a.y - min.y, max.y - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.f) {
            // With p at 0 the segment runs parallel to this edge, so there is nothing to divide
            // by; a negative q then puts all of it outside.
            if (q[i] < 0.f) return false;
        } else {
            const float t = q[i] / p[i];
            // A negative p means the segment comes in over this edge, a positive one that it goes
            // out.
            if (p[i] < 0.f) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
        }
    }
    // Strict on purpose of the rule: a segment that only touches a corner has t0 equal to t1 and
    // does not count, while one wholly inside keeps 0 and 1 and does.
    return t0 < t1;
}

// The entry of a list of named records with that name, or null.
template <class T>
const T* Named(const std::vector<T>& list, const std::string& name) {
    // The first match wins. The pointer leads into the list itself, so it holds only until the
    // list is changed or destroyed.
    auto it = std::find_if(list.begin(), list.end(), [&](const T& entry) { return entry.name == name; });
    return it == list.end() ? nullptr : &*it;
}

bool IsKnownShape(const std::string& shape) {
    return shape == "cube" || shape == "sphere" || shape == "cylinder" || shape == "quad";
}

// Furniture may also be one of the furniture models made in code.
bool IsKnownFurniture(const std::string& shape) { return IsKnownShape(shape) || shape == "floorLamp" || shape == "plant"; }

// The moves a solution may make and what each needs.
std::string CheckMove(const Level& level, const Move& move, size_t i) {
    // Each branch looks only at the fields its own move uses. The others are optional in the
    // record and may sit at their defaults.
    if (move.move == "tape") {
        if (!level.FindLine(move.line)) return ContentFile::At("solution", i, "line") + ": no guide line named '" + move.line + "'";
    } else if (move.move == "pick") {
        const Item* item = level.FindItem(move.color);
        // The lookup goes by name over all items, so a stencil of that name is found too and has
        // to be turned down by its kind.
        if (!item || item->kind != "color") return ContentFile::At("solution", i, "color") + ": no colour item named '" + move.color + "'";
        if (move.size != "S" && move.size != "M" && move.size != "L")
            return ContentFile::At("solution", i, "size") + ": '" + move.size + "' is not S, M or L";
    } else if (move.move == "fill") {
        if (!Inside(ToVec2(move.at), level.ScoredMin(), level.ScoredMax()))
            return ContentFile::At("solution", i, "at") + ": the point is off the scored part of the wall";
        // hold is optional and defaults to 0, so a fill that leaves it out is caught here.
        if (move.hold <= 0.f) return ContentFile::At("solution", i, "hold") + ": the brush must be held for some time";
    } else if (move.move == "stroke") {
        if (move.path.size() < 2) return ContentFile::At("solution", i, "path") + ": a stroke needs at least two points";
        // Checking the points is enough: the scored part is a rectangle, so the straight way
        // between two points inside it stays inside.
        for (const Vec2f& point : move.path)
            if (!Inside(ToVec2(point), level.ScoredMin(), level.ScoredMax()))
                return ContentFile::At("solution", i, "path") + ": a point is off the scored part of the wall";
    } else if (move.move == "stencil") {
        if (!level.FindSpot(move.spot)) return ContentFile::At("solution", i, "spot") + ": no stencil spot named '" + move.spot + "'";
    } else {
        return ContentFile::At("solution", i, "move") + ": '" + move.move + "' is not tape, pick, fill, stroke or stencil";
    }
    // An empty string means the move is sound. A move reports only the first thing wrong with it.
    return {};
}

// A colour's parts are fractions: a 255 meant as full red would paint a
// colour no reference picture can hold.
bool IsColor(const Rgba& c) {
    // Both ends are allowed, and alpha is held to the same range as the other three parts.
    return std::all_of(c.begin(), c.end(), [](float part) { return part >= 0.f && part <= 1.f; });
}

// The first colour of the level outside 0..1, as "field: what is wrong".
// Every colour of the level, each named by its field.
void CheckColors(const Level& level, const std::function<void(std::string)>& problem) {
    const std::string rule = ": [r, g, b, a] must each be from 0 to 1";
    if (!IsColor(level.wall.baseColor)) problem("wall.baseColor" + rule);
    for (size_t i = 0; i < level.wall.furniture.size(); ++i)
        if (!IsColor(level.wall.furniture[i].color)) problem(ContentFile::At("wall.furniture", i, "color") + rule);
    if (!IsColor(level.wall.extraWall.color)) problem("wall.extraWall.color" + rule);
    // Only items of kind "color" are judged here; a kind that is neither colour nor stencil gets
    // its own message in Problems.
    for (size_t i = 0; i < level.items.size(); ++i)
        if (level.items[i].kind == "color" && !IsColor(level.items[i].color)) problem(ContentFile::At("items", i, "color") + rule);
}

}  // namespace

// The block is a fixed number of texels, so its share of the texture shrinks as the texture grows.
// With 170 x 170 at (0, 342), 512 texels give (0, 0.668, 0.332, 1) and 1024 give (0, 0.334, 0.166,
// 0.5).
Vec4 Level::ScoredUv() const {
    const float n = static_cast<float>(wall.texels);
    return {PaintAccuracy::kCropX / n, PaintAccuracy::kCropY / n, (PaintAccuracy::kCropX + PaintAccuracy::kCropSize) / n,
            (PaintAccuracy::kCropY + PaintAccuracy::kCropSize) / n};
}

// These two are the lower and upper corner only while wall.uv rises from u0 to u1 and from v0 to
// v1, which Problems demands before it uses them.
Vec2 Level::ScoredMin() const { return WallPoint({ScoredUv().x, ScoredUv().y}); }
Vec2 Level::ScoredMax() const { return WallPoint({ScoredUv().z, ScoredUv().w}); }

Vec2 Level::WallPoint(Vec2 textureUv) const {
    const Vec2 min = WallMin(), size = ToVec2(wall.size);
    // A straight-line map from the shown part of the texture onto the wall. On a wall 8 wide
    // starting at x = -4 and showing u from 0 to 1, u = 0.332 lands at -4 + 0.332 * 8 = -1.344.
    // Equal uv ends would divide by zero.
    return {min.x + (textureUv.x - wall.uv[0]) / (wall.uv[2] - wall.uv[0]) * size.x,
            min.y + (textureUv.y - wall.uv[1]) / (wall.uv[3] - wall.uv[1]) * size.y};
}

const Item* Level::FindItem(const std::string& itemName) const { return Named(items, itemName); }
const Line* Level::FindLine(const std::string& lineName) const { return Named(lines, lineName); }
const StencilSpot* Level::FindSpot(const std::string& spotName) const { return Named(stencilSpots, spotName); }

// Goes on after a broken rule, so one run lists them together. The order of the checks is the
// order of the messages.
std::vector<std::string> Problems(const Level& level) {
    std::vector<std::string> problems;
    auto problem = [&](std::string text) { problems.push_back(std::move(text)); };
    if (level.name.empty()) problem("name: a level needs a name");
    if (level.earning < 0) problem("earning: must not be negative");
    // --bake writes the picture there: only a PNG of the levels folder may be named.
    const std::filesystem::path reference(level.reference);
    // The parent must be exactly the levels folder, so "levels/extra/a.png" is refused; an empty
    // name fails on its extension.
    if (!ContentPaths::IsSafeRelative(level.reference) || reference.extension() != ".png" ||
        reference.parent_path() != std::filesystem::path(kFolder))
        problem("reference: must name a picture levels/<name>.png");

    // The wall's measures; the checks of where things lie on it need them sound.
    const size_t beforeWall = problems.size();
    if (level.wall.size[0] <= 0.f || level.wall.size[1] <= 0.f) problem("wall.size: the wall needs a width and a height");
    // The two tests are chained so that one bad value gives one message: 8 fails the range, 256
    // passes it but is too small to hold the scored block.
    if (level.wall.texels < 16 || level.wall.texels > 4096) problem("wall.texels: must be from 16 to 4096");
    else if (level.wall.texels < PaintAccuracy::kCropY + PaintAccuracy::kCropSize)
        problem("wall.texels: the scored block (170 x 170 at (0, 342)) needs at least 512");
    const auto& uv = level.wall.uv;
    // Equal ends are refused as well as swapped ones, since WallPoint divides by the difference.
    if (uv[0] < 0.f || uv[1] < 0.f || uv[2] > 1.f || uv[3] > 1.f || uv[0] >= uv[2] || uv[1] >= uv[3]) {
        problem("wall.uv: [u0, v0, u1, v1] must be a part of the texture, u0 < u1 and v0 < v1 from 0 to 1");
    } else if (problems.size() == beforeWall) {
        // The player must see the whole of what is judged.
        const Vec4 block = level.ScoredUv();
        // Lets a file round its numbers: 342 / 512 is 0.66796875, and a v0 written as 0.667969 is
        // above it by less than this.
        constexpr float kUvSlack = 1e-6f;
        if (block.x < uv[0] - kUvSlack || block.y < uv[1] - kUvSlack || block.z > uv[2] + kUvSlack ||
            block.w > uv[3] + kUvSlack)
            problem("wall.uv: the wall must show the whole scored block (170 x 170 texels at (0, 342))");
    }
    // Rules about places run only when this holds. On a broken wall the scored corners mean
    // nothing, and each point would add a false message to the real one.
    const bool wallSound = problems.size() == beforeWall;
    for (size_t i = 0; i < level.wall.furniture.size(); ++i)
        if (!IsKnownFurniture(level.wall.furniture[i].shape))
            problem(ContentFile::At("wall.furniture", i, "shape") + ": '" + level.wall.furniture[i].shape + "' is not a known shape");
    if (!IsKnownShape(level.wall.extraWall.shape))
        problem("wall.extraWall.shape: '" + level.wall.extraWall.shape + "' is not a known shape");

    CheckColors(level, problem);
    // A camera that sees nothing (0) or everything squeezed to a dot (near 180)
    // leaves the wall unplayable.
    if (!(level.camera.fieldOfView >= Camera::kMinFieldOfView && level.camera.fieldOfView <= Camera::kMaxFieldOfView))
        problem("camera.fieldOfView: must be from " + std::to_string(static_cast<int>(Camera::kMinFieldOfView)) + " to " +
                std::to_string(static_cast<int>(Camera::kMaxFieldOfView)) + " degrees");

    // Worked out even for a broken wall, but read only behind wallSound.
    const Vec2 min = level.WallMin(), max = level.WallMax();
    if (level.lines.empty()) problem("lines: a level needs at least one guide line");
    std::set<std::string> names;
    for (size_t i = 0; i < level.lines.size(); ++i) {
        const Line& line = level.lines[i];
        if (line.name.empty() || !names.insert(line.name).second)
            problem(ContentFile::At("lines", i, "name") + ": every line needs a name of its own");
        if (wallSound && !Inside(ToVec2(line.from), min, max))
            problem(ContentFile::At("lines", i, "from") + ": the line starts off the wall");
        if (wallSound && !Inside(ToVec2(line.to), min, max)) problem(ContentFile::At("lines", i, "to") + ": the line ends off the wall");
        // Tested before Crosses, which would take a single point inside the scored block for a
        // crossing.
        if (line.from == line.to) problem(ContentFile::At("lines", i, "to") + ": the line has no length");
        else if (wallSound && !Crosses(ToVec2(line.from), ToVec2(line.to), level.ScoredMin(), level.ScoredMax()))
            problem(ContentFile::At("lines", i, "from") + ": the line does not cross the scored part of the wall");
    }

    // Lines and items are named apart, so a line and an item may share a name.
    names.clear();
    for (size_t i = 0; i < level.items.size(); ++i) {
        const Item& item = level.items[i];
        if (item.name.empty() || !names.insert(item.name).second)
            problem(ContentFile::At("items", i, "name") + ": every item needs a name of its own");
        if (item.kind == "stencil") {
            // shape is optional in the record and starts empty, so a stencil without one is
            // reported here.
            if (item.shape != "Star" && item.shape != "Circle" && item.shape != "Heart" && item.shape != "Flower")
                problem(ContentFile::At("items", i, "shape") + ": '" + item.shape + "' is not Star, Circle, Heart or Flower");
        } else if (item.kind != "color") {
            problem(ContentFile::At("items", i, "kind") + ": '" + item.kind + "' is not color or stencil");
        }
    }
    // Pairs each list with its field name, so that both go through one loop and the message still
    // names the right field.
    const std::pair<const char*, const std::vector<std::string>*> itemLists[] = {
        {"requiredItems", &level.requiredItems}, {"defaultItems", &level.defaultItems}};
    for (const auto& [list, named] : itemLists)
        for (size_t i = 0; i < named->size(); ++i)
            if (!level.FindItem((*named)[i]))
                problem(ContentFile::At(list, i) + ": no item named '" + (*named)[i] + "'");
    for (size_t i = 0; i < level.probes.size(); ++i) {
        const Probe& probe = level.probes[i];
        if (wallSound && !Inside(ToVec2(probe.at), level.ScoredMin(), level.ScoredMax()))
            problem(ContentFile::At("probes", i, "at") + ": the probe is off the scored part of the wall");
        const Item* item = level.FindItem(probe.color);
        if (!item || item->kind != "color") problem(ContentFile::At("probes", i, "color") + ": no colour item named '" + probe.color + "'");
    }
    for (size_t i = 0; i < level.stencilSpots.size(); ++i) {
        const StencilSpot& spot = level.stencilSpots[i];
        if (spot.name.empty()) problem(ContentFile::At("stencilSpots", i, "name") + ": a stencil spot needs a name");
        if (wallSound && !Inside(ToVec2(spot.at), level.ScoredMin(), level.ScoredMax()))
            problem(ContentFile::At("stencilSpots", i, "at") + ": the spot is off the scored part of the wall");
        const Item* item = level.FindItem(spot.stencil);
        if (!item || item->kind != "stencil")
            problem(ContentFile::At("stencilSpots", i, "stencil") + ": no stencil item named '" + spot.stencil + "'");
    }
    if (level.toolMin[0] >= level.toolMax[0] || level.toolMin[1] >= level.toolMax[1])
        problem("toolMax: the tools' area must lie above and right of toolMin");
    // Both this and stencilScale are optional; left out, they keep 0.2 and 1, which lie within
    // their ranges.
    if (!(level.tapeWidth >= 0.05f && level.tapeWidth <= 1.f)) problem("tapeWidth: must be from 0.05 to 1");
    if (!(level.stencilScale >= 0.5f && level.stencilScale <= 4.f)) problem("stencilScale: must be from 0.5 to 4");
    if (level.solution.empty()) problem("solution: a level needs the moves of a perfect play");
    // A move's place on the wall is judged against the scored part, which needs a sound wall.
    for (size_t i = 0; wallSound && i < level.solution.size(); ++i)
        if (std::string error = CheckMove(level, level.solution[i], i); !error.empty()) problem(error);
    return problems;
}

std::vector<std::string> ProblemsInText(const std::string& text) {
    auto json = ParseJson(text);
    // Text that is not JSON has no fields to judge, so the parser's error is the whole answer.
    if (!json.ok) return {json.error};
    Level level;
    // Also fills level with what could be read; the rest keeps its defaults. A missing wall.size
    // stays 0 x 0, which makes the wall unsound and so silences the rules about places on it.
    std::vector<std::string> problems = RecordProblems(json.value, level);
    // "wall: missing field 'size'" names its field as the rules do: "wall.size: missing".
    ContentFile::NameMissingFields(problems);
    // The rules are judged on what could be read; a rule about a field that
    // could not be read would only say the same thing again.
    auto topField = [](const std::string& problem) { return problem.substr(0, problem.find_first_of(".[:")); };
    std::set<std::string> unread;
    // Must be complete before the rules' messages are added below. Whole top fields are matched:
    // "wall.size: missing" gives "wall", so a broken rule on wall.uv stays hidden until the size
    // can be read.
    for (const std::string& problem : problems) unread.insert(topField(problem));
    for (std::string& problem : Problems(level))
        if (!unread.count(topField(problem))) problems.push_back(std::move(problem));
    return problems;
}

// Reading comes first and stops on failure, so the rules here see only a level whose fields were
// all read, unlike in ProblemsInText.
std::optional<Level> Parse(const std::string& text, const std::string& path) {
    auto read = RecordFromText<Level>(text);
    if (!read.ok) {
        Log::Error("Level file " + path + ": " + read.error + "; the level is not built");
        return std::nullopt;
    }
    // Every broken rule on one line, as the file check lists them.
    if (const std::vector<std::string> problems = Problems(read.value); !problems.empty()) {
        std::string errors;
        for (const std::string& problem : problems) errors += (errors.empty() ? "" : "; ") + problem;
        Log::Error("Level file " + path + ": " + errors + "; the level is not built");
        return std::nullopt;
    }
    // Visit does not read this field, so it is set here, once the level has passed.
    read.value.file = path;
    return std::move(read.value);
}

std::optional<Level> Load(const std::filesystem::path& path) {
    // LevelFileOf and FindLevel answer an unknown name with an empty path, which ends up here with
    // a message of its own.
    if (path.empty()) {
        Log::Error("Level file: there is no such level under content/levels/; the level is not built");
        return std::nullopt;
    }
    const std::string named = ContentPaths::Describe(path);
    // A regular file within the content size limit only: a pipe would hang the start.
    std::string text, error;
    if (!ContentPaths::ReadFile(path, ContentPaths::kMaxJsonBytes, text, error)) {
        Log::Error("Level file " + named + " cannot be read (" + error + "); the level is not built");
        return std::nullopt;
    }
    return Parse(text, named);
}

std::vector<std::filesystem::path> ShippedLevels() {
    std::vector<std::filesystem::path> files;
    std::set<std::string> seen;
    for (const auto& root : ContentPaths::Roots()) {
        std::error_code ec;
        const auto folder = root / kFolder;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        std::filesystem::directory_iterator entries(folder, ec), end;
        // A failed step sets ec and ends the loop; the files found before it are kept.
        for (; !ec && entries != end; entries.increment(ec)) {
            // Comes before the name is noted: a level's picture can sit beside it, and level1.png
            // must not claim the name "level1" ahead of level1.json.
            if (entries->path().extension() != ".json") continue;
            // The first content folder that has a name wins, as for scenes.
            if (seen.insert(entries->path().stem().string()).second) files.push_back(entries->path());
        }
        // Out of file handles the folder reads as empty: say why.
        if (ec) Log::Error("content/levels cannot be listed (" + folder.string() + ": " + ec.message() + ")");
    }
    // Folders list their entries in no set order. Names compare as text, so level10.json comes
    // before level2.json.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

std::filesystem::path FindLevel(const std::string& name) {
    // The name becomes part of a path, so one that could lead out of the content folders is
    // answered like an unknown level.
    if (!ContentPaths::IsSafeRelative(name)) return {};
    return ContentPaths::Find(std::string(kFolder) + "/" + name + ".json");
}

}  // namespace LevelFile
