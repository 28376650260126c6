/*
 * Reads the shop's JSON file into a ShopFile and checks it on the way, giving back either the
 * whole file or nothing. Load fetches the document and passes it to Read, which takes the prices,
 * then the character, then the stuffs with their looks and pieces. All of these steps report
 * through one ContentReader, whose ok() state decides whether the next section is read, so a
 * failure skips the sections after it.
 */
#include "game/economy/shop_file.h"

#include <set>

#include <nlohmann/json.hpp>

#include "game/economy/content_reader.h"

using nlohmann::json;

namespace {

const std::set<std::string>& Shapes() {
    static const std::set<std::string> shapes{"cube", "cylinder", "sphere", "capsule"};
    return shapes;
}

// The field argument carries the path used in error messages: the second piece of level 2 of the
// first stuff is reported as "stuffs[0].looks[2][1]".
bool ReadPiece(ContentReader& r, const json& o, const std::string& field, ShopPiece& piece) {
    if (!o.is_object()) return r.Fail(field, "must be an object");
    if (!r.String(o, "shape", field, piece.shape)) return false;
    if (!Shapes().count(piece.shape)) return r.Fail(field + ".shape", "\"" + piece.shape + "\" is not cube, cylinder, sphere or capsule");
    if (!r.Vec3At(o, "position", field, piece.position) || !r.Vec3At(o, "scale", field, piece.scale, true) ||
        !r.ColorAt(o, "color", field, piece.color, true))
        return false;
    if (piece.scale.x <= 0.f || piece.scale.y <= 0.f || piece.scale.z <= 0.f)
        return r.Fail(field + ".scale", "must be positive");
    return true;
}

bool ReadStuff(ContentReader& r, const json& o, const std::string& field, ShopStuffEntry& stuff) {
    if (!o.is_object()) return r.Fail(field, "must be an object");
    if (!r.String(o, "name", field, stuff.name) || !r.Vec3At(o, "position", field, stuff.position, true)) return false;
    const json* looks = r.List(o, "looks", field);
    if (!looks) return false;
    // Equal sizes keep stuff.looks[level] in range in the loop below, which never grows that
    // container.
    if (looks->size() != stuff.looks.size()) return r.Fail(field + ".looks", "must list four looks, level 0 to 3");
    for (size_t level = 0; level < looks->size(); ++level) {
        const std::string lookField = field + ".looks[" + std::to_string(level) + "]";
        const json& pieces = (*looks)[level];
        if (!pieces.is_array() || pieces.empty()) return r.Fail(lookField, "must be a list of at least one piece");
        for (size_t p = 0; p < pieces.size(); ++p) {
            ShopPiece piece;
            if (!ReadPiece(r, pieces[p], lookField + "[" + std::to_string(p) + "]", piece)) return false;
            stuff.looks[level].push_back(piece);
        }
    }
    return true;
}

}  // namespace

std::optional<ShopFile> ShopFileReader::Load() {
    std::string fileName;
    auto document = ContentReader::Load(kPath, fileName);
    if (!document) return std::nullopt;
    return Read(*document, fileName);
}

std::optional<ShopFile> ShopFileReader::Read(const json& document, const std::string& fileName) {
    ContentReader r(fileName);
    if (!document.is_object()) {
        r.Fail("the file", "must hold one JSON object");
        return std::nullopt;
    }
    ShopFile file;
    file.fileName = fileName;
    if (const json* prices = r.List(document, "prices", "")) {
        if (prices->size() != kUpgrades) r.Fail("prices", "must list three prices, one per upgrade");
        // Testing ok() in the condition skips the loop after a wrong count and ends it at the
        // first bad price.
        for (size_t i = 0; i < prices->size() && r.ok(); ++i) {
            const json& p = (*prices)[i];
            // The integer test comes first, so the range is checked on whole numbers alone; 250.0
            // parses as a floating-point value and is refused. The upper bound also keeps the cast
            // to int below within range.
            if (!p.is_number_integer() || p.get<long long>() <= 0 || p.get<long long>() > 1000000000)
                r.Fail("prices[" + std::to_string(i) + "]", "must be a whole number from 1 to 1000000000");
            else file.prices.push_back(static_cast<int>(p.get<long long>()));
        }
    }
    if (r.ok()) {
        if (!document.contains("character") || !document["character"].is_object()) r.Fail("character", "must be an object");
        else {
            // The && stops at the first failure. Its result is dropped because the ok() checks
            // further down see what the reader recorded.
            r.Vec3At(document["character"], "position", "character", file.characterPosition, true) &&
                r.ColorAt(document["character"], "color", "character", file.characterColor, true);
        }
    }
    if (r.ok()) {
        if (const json* stuffs = r.List(document, "stuffs", "")) {
            if (stuffs->empty()) r.Fail("stuffs", "must list at least one stuff");
            std::set<std::string> names;
            for (size_t i = 0; i < stuffs->size() && r.ok(); ++i) {
                const std::string field = "stuffs[" + std::to_string(i) + "]";
                ShopStuffEntry stuff;
                if (!ReadStuff(r, (*stuffs)[i], field, stuff)) break;
                // The second member of insert's result is false when the name is already in the
                // set, which is how a duplicate is found.
                if (!names.insert(stuff.name).second) {
                    r.Fail(field + ".name", "\"" + stuff.name + "\" is used by another stuff");
                    break;
                }
                file.stuffs.push_back(std::move(stuff));
            }
        }
    }
    if (!r.ok()) return std::nullopt;
    return file;
}
