/*
 * Turns the store's JSON catalogue into a StoreFile, or into nothing when it breaks a rule. Load
 * fetches the document and passes it to Read, which parses it into a Catalogue shaped like the
 * file, flattens that into plain StoreFileItem lists and has Check go over them. Check takes the
 * brushes before the tape machines and stops at the first problem, so one error is reported at a
 * time.
 */
#include "game/economy/store_file.h"

#include <algorithm>
#include <set>

#include "game/economy/content_file.h"

const std::vector<std::string>& StoreFileReader::BrushModels() {
    static const std::vector<std::string> models{"round", "flat", "roller"};
    return models;
}

const std::vector<std::string>& StoreFileReader::TapeMachineModels() {
    static const std::vector<std::string> models{"desk", "gun", "ring"};
    return models;
}

namespace {

// The entry types add no data to StoreFileItem. They only bind the category's own colour keys, so
// a brush's "handle" lands in body.
struct BrushEntry : StoreFileItem {
    template <class V>
    void Visit(V& v) { StoreFileItem::Visit(v, "handle", "tip"); }
};

struct TapeMachineEntry : StoreFileItem {
    template <class V>
    void Visit(V& v) { StoreFileItem::Visit(v, "body", "tape"); }
};

// The catalogue as the file writes it.
struct Catalogue {
    std::vector<BrushEntry> brushes;
    std::vector<TapeMachineEntry> tapeMachines;
    template <class V>
    void Visit(V& v) {
        v.Field("brushes", brushes);
        v.Field("tapeMachines", tapeMachines);
    }
};

// Borrows its lists from the StoreFile under check and from the static model lists, so it must not
// outlive the Check call.
struct Category {
    const char* key;
    const char* bodyKey;
    const char* tipKey;
    const std::vector<StoreFileItem>* items;
    const std::vector<std::string>* models;
};

std::string CheckCategory(const Category& category) {
    const std::string key = category.key;
    const auto& items = *category.items;
    const auto& models = *category.models;
    if (items.empty()) return key + ": must list at least one item";
    std::set<int> ids;
    std::set<std::string> usedModels;
    for (size_t i = 0; i < items.size(); ++i) {
        const StoreFileItem& item = items[i];
        const std::string field = ContentFile::At(key, i);
        for (const auto& [name, number] : {std::pair{"id", item.id}, std::pair{"price", item.price}})
            if (number < 0 || number > 1000000000) return field + "." + name + ": must be from 0 to 1000000000";
        if (item.name.empty()) return field + ".name: must be a non-empty text";
        // Ids key the stored purchase and selection.
        if (!ids.insert(item.id).second) return field + ".id: " + std::to_string(item.id) + " is used by another item";
        if (std::find(models.begin(), models.end(), item.model) == models.end()) {
            std::string known;
            for (const auto& m : models) known += (known.empty() ? "" : ", ") + m;
            return field + ".model: \"" + item.model + "\" is not one of " + known;
        }
        // With the lookup above, this limits a category to as many items as it has models: three.
        if (!usedModels.insert(item.model).second)
            return field + ".model: \"" + item.model + "\" is the model of another item";
        // Strictly rising, so prices 0, 100, 100 fail at index 2. Comparing neighbours is enough,
        // as the earlier pairs have already passed.
        if (i > 0 && item.price <= items[i - 1].price) return field + ".price: must be above the price of the item before it";
        for (const auto& [name, color] : {std::pair{category.bodyKey, item.body}, std::pair{"trim", item.trim},
                                           std::pair{category.tipKey, item.tip}})
            if (!ContentFile::IsColor(color)) return ContentFile::ColorProblem(field + "." + name);
    }
    return {};
}

// Copying entries into StoreFileItem slices them, which loses nothing while the entry types have
// no fields of their own. The file name stays empty here; Read sets it.
StoreFile Items(const Catalogue& read) {
    StoreFile file;
    file.brushes.assign(read.brushes.begin(), read.brushes.end());
    file.tapeMachines.assign(read.tapeMachines.begin(), read.tapeMachines.end());
    return file;
}

}  // namespace

std::optional<StoreFile> StoreFileReader::Load() {
    std::string fileName;
    auto document = ContentFile::Load(kPath, fileName);
    if (!document) return std::nullopt;
    return Read(*document, fileName);
}

std::optional<StoreFile> StoreFileReader::Read(const nlohmann::json& document, const std::string& fileName) {
    auto catalogue = ContentFile::Read<Catalogue>(document, fileName, [](const Catalogue& read) { return Check(Items(read)); });
    if (!catalogue) return std::nullopt;
    StoreFile file = Items(*catalogue);
    file.fileName = fileName;
    return file;
}

std::string StoreFileReader::Check(const StoreFile& file) {
    // The colour keys must match those the entry types pass to Visit, or an error would name a
    // field the file doesn't have.
    const Category categories[] = {{"brushes", "handle", "tip", &file.brushes, &BrushModels()},
                                   {"tapeMachines", "body", "tape", &file.tapeMachines, &TapeMachineModels()}};
    for (const auto& category : categories)
        if (std::string error = CheckCategory(category); !error.empty()) return error;
    return {};
}
