#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/math.h"

// The coin bale as content/store/coin_bale.json writes it:
//
//   {"coinRadius": 0.25, "pickupRadius": 0.5, "color": [r, g, b, a], "coins": [[x, y, z], ...]}
//
// A bale holds exactly twelve coins: the count that ends a bale is twelve.
// A coin still flying stops 2 above the character's feet, above the map
// character's head, so its pickup reach is wider than its picture: a coin
// must touch the character where it stops, or it is never collected.
struct CoinBaleFile {
    std::string fileName;
    float coinRadius = 0.25f;
    float pickupRadius = 0.5f;
    Color color{1.f, 0.84f, 0.35f, 1.f};
    std::vector<Vec3> coins;
    template <class V>
    void Visit(V& v) {
        v.OptionalField("coinRadius", coinRadius);
        v.OptionalField("pickupRadius", pickupRadius);
        v.OptionalField("color", color);
        v.Field("coins", coins);
    }
};

class CoinBaleFileReader {
public:
    static constexpr const char* kPath = "store/coin_bale.json";
    static constexpr int kCoins = 12;

    static std::optional<CoinBaleFile> Load();
    static std::optional<CoinBaleFile> Read(const nlohmann::json& document, const std::string& fileName);
    // The first thing wrong with a bale read whole, as "field: what is wrong"; empty when sound.
    static std::string Check(const CoinBaleFile& file);
};
