/*
 * Turns the coin bale's JSON into a CoinBaleFile, or gives nullopt if any check fails. Load
 * fetches the document and Read checks it, so Read can also be given a document directly. One
 * ContentReader carries the error state through the steps, and each later step runs only while it
 * is still ok.
 */
#include "game/economy/coin_bale_file.h"

#include <nlohmann/json.hpp>

#include "game/economy/content_reader.h"

using nlohmann::json;

std::optional<CoinBaleFile> CoinBaleFileReader::Load() {
    std::string fileName;
    auto document = ContentReader::Load(kPath, fileName);
    if (!document) return std::nullopt;
    return Read(*document, fileName);
}

std::optional<CoinBaleFile> CoinBaleFileReader::Read(const json& document, const std::string& fileName) {
    ContentReader r(fileName);
    if (!document.is_object()) {
        r.Fail("the file", "must hold one JSON object");
        return std::nullopt;
    }
    CoinBaleFile file;
    file.fileName = fileName;
    if (r.Float(document, "coinRadius", "bale", file.coinRadius, false) && file.coinRadius <= 0.f)
        r.Fail("bale.coinRadius", "must be positive");
    // An absent pickupRadius is tested too, with its default: coinRadius 0.6 alone fails, since
    // 0.5 is smaller.
    if (r.ok() && r.Float(document, "pickupRadius", "bale", file.pickupRadius, false) &&
        file.pickupRadius < file.coinRadius)
        r.Fail("bale.pickupRadius", "must be at least the coin's radius");
    if (r.ok()) r.ColorAt(document, "color", "bale", file.color);
    if (r.ok()) {
        if (const json* coins = r.List(document, "coins", "")) {
            if (coins->size() != kCoins) r.Fail("coins", "must list exactly twelve coins");
            for (size_t i = 0; i < coins->size() && r.ok(); ++i) {
                // Vec3At looks a value up by key, so each bare coin array is wrapped in an object.
                // A bad fourth coin is reported as "coins[3].at".
                json holder = {{"at", (*coins)[i]}};
                Vec3 at{0.f};
                if (r.Vec3At(holder, "at", "coins[" + std::to_string(i) + "]", at, true)) file.coins.push_back(at);
            }
        }
    }
    if (!r.ok()) return std::nullopt;
    return file;
}
