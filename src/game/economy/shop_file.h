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
};

struct ShopStuffEntry {
    std::string name;
    Vec3 position{0.f};
    std::array<std::vector<ShopPiece>, 4> looks;
};

struct ShopFile {
    std::string fileName;
    std::vector<int> prices;  // upgrade from level L at index L
    Vec3 characterPosition{0.f};
    Color characterColor = Color::White();
    std::vector<ShopStuffEntry> stuffs;
};

class ShopFileReader {
public:
    static constexpr const char* kPath = "shop/shop.json";
    static constexpr int kUpgrades = 3;

    static std::optional<ShopFile> Load();
    static std::optional<ShopFile> Read(const nlohmann::json& document, const std::string& fileName);
};
