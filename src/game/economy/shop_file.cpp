/*
 * Reads the shop set's JSON into a ShopFile and hands it on only when every rule here holds. Load
 * fetches the document and gives it to Read, which has ContentFile fill the struct and run Check.
 * Check goes from prices to character to stuffs and stops at the first problem, so one error is
 * reported at a time.
 */
#include "game/economy/shop_file.h"

#include <set>

#include "game/economy/content_file.h"

namespace {

std::string CheckPiece(const ShopPiece& piece, const std::string& field) {
    // Shape names match exactly: "Cube" is refused.
    static const std::set<std::string> shapes{"cube", "cylinder", "sphere", "capsule"};
    if (!shapes.count(piece.shape))
        return field + ".shape: \"" + piece.shape + "\" is not cube, cylinder, sphere or capsule";
    if (piece.scale.x <= 0.f || piece.scale.y <= 0.f || piece.scale.z <= 0.f) return field + ".scale: must be positive";
    if (!ContentFile::IsColor(piece.color)) return ContentFile::ColorProblem(field + ".color");
    return {};
}

std::string CheckStuff(const ShopStuffEntry& stuff, const std::string& field) {
    if (stuff.name.empty()) return field + ".name: must be a non-empty text";
    // The array fixes the number of looks at four, so only an empty look needs refusing here.
    for (size_t level = 0; level < stuff.looks.size(); ++level) {
        const std::string look = ContentFile::At(field + ".looks", level);
        if (stuff.looks[level].empty()) return look + ": must be a list of at least one piece";
        for (size_t p = 0; p < stuff.looks[level].size(); ++p)
            if (std::string error = CheckPiece(stuff.looks[level][p], ContentFile::At(look, p)); !error.empty())
                return error;
    }
    return {};
}

}  // namespace

std::optional<ShopFile> ShopFileReader::Load() {
    std::string fileName;
    auto document = ContentFile::Load(kPath, fileName);
    if (!document) return std::nullopt;
    return Read(*document, fileName);
}

std::optional<ShopFile> ShopFileReader::Read(const nlohmann::json& document, const std::string& fileName) {
    auto file = ContentFile::Read<ShopFile>(document, fileName, &ShopFileReader::Check);
    // Visit leaves fileName out, so it is filled in after the read.
    if (file) file->fileName = fileName;
    return file;
}

std::string ShopFileReader::Check(const ShopFile& file) {
    // The index is the level upgraded from, so a missing price would leave one level without an
    // upgrade.
    if (file.prices.size() != kUpgrades) return "prices: must list three prices, one per upgrade";
    for (size_t i = 0; i < file.prices.size(); ++i)
        if (file.prices[i] <= 0 || file.prices[i] > 1000000000)
            return ContentFile::At("prices", i) + ": must be a whole number from 1 to 1000000000";
    if (!ContentFile::IsColor(file.character.color)) return ContentFile::ColorProblem("character.color");
    if (file.stuffs.empty()) return "stuffs: must list at least one stuff";
    // The later of two equal names is reported: with "Sofa" at 0 and 2, the error points at entry
    // 2.
    std::set<std::string> names;
    for (size_t i = 0; i < file.stuffs.size(); ++i) {
        const std::string field = ContentFile::At("stuffs", i);
        if (std::string error = CheckStuff(file.stuffs[i], field); !error.empty()) return error;
        // A name keys the stuff's stored level.
        if (!names.insert(file.stuffs[i].name).second)
            return field + ".name: \"" + file.stuffs[i].name + "\" is used by another stuff";
    }
    return {};
}
