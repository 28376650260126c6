/*
 * Hands the scene system the functions that copy, load and dump a list of inventory records. A
 * string element is looked up in a catalogue asset, so the list shares that catalogue's own
 * record; any other element is read as a record written out with its kind. Loading builds the list
 * aside and moves it into the field only when every element was read, so one bad element leaves
 * the field as it was.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "game/shared/inventory_data.h"
#include "game/shared/inventory_database.h"

// How lists of inventory records are copied, read from content and dumped
// as scene fields.
namespace {

void CopyList(void* dst, const void* src, const RefRemap&) {
    // Records are shared, not cloned: identity is what the tool menu and the
    // inventory compare.
    *static_cast<InventoryDataList*>(dst) = *static_cast<const InventoryDataList*>(src);
}

std::shared_ptr<InventoryData> LoadCatalogueEntry(const std::string& path, const RefResolver& resolver,
                                                  std::string& error) {
    // Splits at the last '#': "asset:shop#Red" gives the path "asset:shop", prefix included, and
    // the item "Red". An item name that itself holds a '#' therefore cannot be reached.
    auto hash = path.rfind('#');
    if (path.rfind("asset:", 0) != 0 || hash == std::string::npos) {
        error = "expected a record or \"asset:<catalogue>#<item name>\", found '" + path + "'";
        return nullptr;
    }
    std::string itemName = path.substr(hash + 1);
    Object* target = resolver.Resolve(path.substr(0, hash), error);
    if (!target) return nullptr;
    auto* catalogue = dynamic_cast<InventoryDatabase*>(target);
    if (!catalogue) {
        error = "'" + path.substr(0, hash) + "' is not an inventory database";
        return nullptr;
    }
    auto record = catalogue->Find(itemName);
    if (!record) error = "the catalogue '" + catalogue->assetName() + "' has no item named '" + itemName + "'";
    return record;
}

bool LoadList(void* dst, const nlohmann::json& j, const RefResolver& resolver, std::string& error) {
    if (!j.is_array()) {
        error = "expected a list";
        return false;
    }
    InventoryDataList list;
    for (size_t i = 0; i < j.size(); ++i) {
        std::shared_ptr<InventoryData> record;
        if (j[i].is_string()) {
            record = LoadCatalogueEntry(j[i].get<std::string>(), resolver, error);
        } else {
            auto read = InventoryRecordKinds().Read(j[i]);
            // A read can succeed and still yield no record; it is turned into an error here, so
            // loading never puts a null in the list.
            if (read.ok && !read.value) read.error = "expected a record, found null";
            if (read.ok && read.value) record = std::move(read.value);
            else error = read.error;
        }
        if (!record) {
            // The index counts from zero: a failure in the third element reads "[2]: ...".
            error = "[" + std::to_string(i) + "]: " + error;
            return false;
        }
        list.push_back(std::move(record));
    }
    *static_cast<InventoryDataList*>(dst) = std::move(list);
    return true;
}

nlohmann::json DumpList(const void* src) {
    auto written = InventoryRecordKinds().WriteList(*static_cast<const InventoryDataList*>(src));
    // A list that cannot be written dumps as its error text, a plain string, which LoadList would
    // refuse as not being a list.
    return written.ok ? written.value : nlohmann::json(written.error);
}

}  // namespace

template <>
const FieldOps& OpsOf<InventoryDataList>() {
    static const FieldOps ops{"InventoryDataList", &CopyList, &LoadList, &DumpList};
    return ops;
}
