#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/math.h"

// The shop set as content/shop/shop.json writes it:
//
//   {"prices": [100, 250, 500],
//    "character": {"position": [x, y, z], "color": [r, g, b, a]},
//    "stuffs": [{"name": "Sofa", "position": [x, y, z],
//                "looks": [[{"shape": "cube", "position": [...], "scale": [...], "color": [...]}, ...],
//                          ... four looks, level 0 to 3]}, ...]}
//
// A stuff's name keys its stored level ("ShopStuff_<name>"), so names are
// unique and stay the same once shipped. Each look is the pieces of its
// normal view; the preview view is the same pieces, drawn pale.
struct ShopPiece {
    std::string shape;  // "cube", "cylinder", "sphere", "capsule"
    Vec3 position{0.f};
    Vec3 scale{1.f};
    Color color = Color::White();
    template <class V>
    void Visit(V& v) {
        v.Field("shape", shape);
        v.OptionalField("position", position);
        v.Field("scale", scale);
        v.Field("color", color);
    }
};

struct ShopStuffEntry {
    std::string name;
    Vec3 position{0.f};
    std::array<std::vector<ShopPiece>, 4> looks;
    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("position", position);
        v.Field("looks", looks);
    }
};

// The shopkeeper standing in the shop.
struct ShopCharacter {
    Vec3 position{0.f};
    Color color = Color::White();
    template <class V>
    void Visit(V& v) {
        v.Field("position", position);
        v.Field("color", color);
    }
};

struct ShopFile {
    std::string fileName;
    std::vector<int> prices;  // upgrade from level L at index L
    ShopCharacter character;
    std::vector<ShopStuffEntry> stuffs;
    template <class V>
    void Visit(V& v) {
        v.Field("prices", prices);
        v.Field("character", character);
        v.Field("stuffs", stuffs);
    }
};

class ShopFileReader {
public:
    static constexpr const char* kPath = "shop/shop.json";
    static constexpr int kUpgrades = 3;

    static std::optional<ShopFile> Load();
    static std::optional<ShopFile> Read(const nlohmann::json& document, const std::string& fileName);
    // The first thing wrong with a shop read whole, as "field: what is wrong"; empty when sound.
    static std::string Check(const ShopFile& file);
};
