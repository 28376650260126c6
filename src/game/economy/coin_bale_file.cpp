/*
 * Loads the coin bale's JSON and yields it only when it parses and passes Check; either failure
 * gives an empty result. Read also takes a document already in memory.
 */
#include "game/economy/coin_bale_file.h"

#include "game/economy/content_file.h"

std::optional<CoinBaleFile> CoinBaleFileReader::Load() {
    std::string fileName;
    auto document = ContentFile::Load(kPath, fileName);
    if (!document) return std::nullopt;
    return Read(*document, fileName);
}

std::optional<CoinBaleFile> CoinBaleFileReader::Read(const nlohmann::json& document, const std::string& fileName) {
    auto file = ContentFile::Read<CoinBaleFile>(document, fileName, &CoinBaleFileReader::Check);
    // Visit does not list fileName, so reading the record does not fill it.
    if (file) file->fileName = fileName;
    return file;
}

std::string CoinBaleFileReader::Check(const CoinBaleFile& file) {
    if (file.coinRadius <= 0.f) return "coinRadius: must be positive";
    // Equal radii pass; with the test above, this keeps the pickup radius positive too.
    if (file.pickupRadius < file.coinRadius) return "pickupRadius: must be at least the coin's radius";
    if (!ContentFile::IsColor(file.color)) return ContentFile::ColorProblem("color");
    if (file.coins.size() != kCoins) return "coins: must list exactly twelve coins";
    return {};
}
