#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/math.h"

// The store's catalogue as content/store/store.json writes it:
//
//   {"brushes": [{"id": 1, "price": 0, "name": "Round Brush", "model": "round",
//                 "handle": [r, g, b, a], "trim": [r, g, b, a], "tip": [r, g, b, a]}, ...],
//    "tapeMachines": [{"id": 1, "price": 0, "name": "Desk Dispenser", "model": "desk",
//                      "body": [...], "trim": [...], "tape": [...]}, ...]}
//
// Ids key the stored purchase and selection, so they are unique within a
// category and stay the same once shipped. Each item of a category has a
// model of its own, and each costs more than the one before it; the first
// one is given at the very first start whatever its price.
struct StoreFileItem {
    int id = 0;
    int price = 0;
    std::string name;
    std::string model;  // brushes: "round", "flat", "roller"; tape machines: "desk", "gun", "ring"
    Color body = Color::White();  // brushes: the handle; tape machines: the body
    Color trim = Color::White();  // the ferrule or frame; the base or handle
    Color tip = Color::White();   // the bristles or roller cover; the tape on the roll
    // The colours' keys are the parts' own names in each category.
    template <class V>
    void Visit(V& v, const char* bodyKey, const char* tipKey) {
        v.Field("id", id);
        v.Field("price", price);
        v.Field("name", name);
        v.Field("model", model);
        v.Field(bodyKey, body);
        v.Field("trim", trim);
        v.Field(tipKey, tip);
    }
};

struct StoreFile {
    std::string fileName;
    std::vector<StoreFileItem> brushes;
    std::vector<StoreFileItem> tapeMachines;
};

class StoreFileReader {
public:
    static constexpr const char* kPath = "store/store.json";

    static const std::vector<std::string>& BrushModels();
    static const std::vector<std::string>& TapeMachineModels();

    // Empty (and an error naming the file and the field) when anything is wrong.
    static std::optional<StoreFile> Load();
    static std::optional<StoreFile> Read(const nlohmann::json& document, const std::string& fileName);
    // The first thing wrong with a catalogue read whole, as "field: what is wrong"; empty when sound.
    static std::string Check(const StoreFile& file);
};
