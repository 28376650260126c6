/*
 * Turns the store's JSON into a checked StoreFile, or into nothing at all. Load fetches the
 * document and Read checks it, with one ContentReader carrying the failure state through both
 * categories. ReadCategory stops at the first bad item, and Read then drops whatever was gathered,
 * so callers get no half-read catalogue.
 */
#include "game/economy/store_file.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "game/economy/content_reader.h"

using nlohmann::json;

// These names are the ones the file may use. As a model serves one item only, a category holds at
// most as many items as its list has names, here three.
const std::vector<std::string>& StoreFileReader::BrushModels() {
    static const std::vector<std::string> models{"round", "flat", "roller"};
    return models;
}

const std::vector<std::string>& StoreFileReader::TapeMachineModels() {
    static const std::vector<std::string> models{"desk", "gun", "ring"};
    return models;
}

namespace {

std::vector<StoreFileItem> ReadCategory(ContentReader& r, const json& document, const char* key,
                                        const std::vector<std::string>& models) {
    std::vector<StoreFileItem> items;
    const json* list = r.List(document, key, "");
    if (!list) return items;
    if (list->empty()) r.Fail(key, "must list at least one item");
    // Both sets are made anew for each category, so a brush and a tape machine may share id 1.
    std::set<int> ids;
    std::set<std::string> usedModels;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        const json& o = (*list)[i];
        if (!o.is_object()) {
            r.Fail(field, "must be an object");
            break;
        }
        StoreFileItem item;
        // The fields are read in turn and the first that fails ends the reading.
        if (!r.Int(o, "id", field, item.id) || !r.Int(o, "price", field, item.price) ||
            !r.String(o, "name", field, item.name) || !r.String(o, "model", field, item.model))
            break;
        if (!ids.insert(item.id).second) {
            r.Fail(field + ".id", std::to_string(item.id) + " is used by another item");
            break;
        }
        if (std::find(models.begin(), models.end(), item.model) == models.end()) {
            std::string known;
            for (const auto& m : models) known += (known.empty() ? "" : ", ") + m;
            r.Fail(field + ".model", "\"" + item.model + "\" is not one of " + known);
            break;
        }
        if (!usedModels.insert(item.model).second) {
            r.Fail(field + ".model", "\"" + item.model + "\" is the model of another item");
            break;
        }
        // Equal prices fail as well: after 0 and 100, another 100 is refused. The first item has
        // nothing to be compared with.
        if (!items.empty() && item.price <= items.back().price) {
            r.Fail(field + ".price", "must be above the price of the item before it");
            break;
        }
        // Both categories fill the same three colours, but the file names two of them differently:
        // "handle" and "tip" for brushes, "body" and "tape" for tape machines.
        const bool brush = std::string(key) == "brushes";
        if (!r.ColorAt(o, brush ? "handle" : "body", field, item.body, true) ||
            !r.ColorAt(o, "trim", field, item.trim, true) ||
            !r.ColorAt(o, brush ? "tip" : "tape", field, item.tip, true))
            break;
        items.push_back(std::move(item));
    }
    // After a failure this holds the items read before it; the caller has to ask r.ok() before
    // using them.
    return items;
}

}  // namespace

std::optional<StoreFile> StoreFileReader::Load() {
    std::string fileName;
    auto document = ContentReader::Load(kPath, fileName);
    if (!document) return std::nullopt;
    return Read(*document, fileName);
}

std::optional<StoreFile> StoreFileReader::Read(const json& document, const std::string& fileName) {
    ContentReader r(fileName);
    if (!document.is_object()) {
        r.Fail("the file", "must hold one JSON object");
        return std::nullopt;
    }
    StoreFile file;
    file.fileName = fileName;
    file.brushes = ReadCategory(r, document, "brushes", BrushModels());
    // The second category is read only when the first one passed.
    if (r.ok()) file.tapeMachines = ReadCategory(r, document, "tapeMachines", TapeMachineModels());
    if (!r.ok()) return std::nullopt;
    return file;
}
