/*
 * Tests the store, shop and coin bale data from two sides. Load brings in the shipped files, which
 * must meet the counts and orderings asserted here; Read takes small documents written in the
 * tests, which must be refused once a single rule is broken. A refusal is judged by an empty
 * result together with a logged error that starts with the file name and the place of the fault.
 * The LogCapture has to exist before the read whose error it is to hold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/economy/coin_bale_file.h"
#include "game/economy/shop_file.h"
#include "game/economy/store_file.h"
#include "platform/log/log.h"

using nlohmann::json;

namespace {

TEST(EconomyContent, TheShippedStoreSellsThreeDistinctModelsPerToolAtRisingPrices) {
    auto store = StoreFileReader::Load();
    ASSERT_TRUE(store);
    // Both lists obey the same rules, so one body checks them through pointers without copying.
    // The size is asserted first because front() below needs an element.
    for (const auto* category : {&store->brushes, &store->tapeMachines}) {
        ASSERT_EQ(category->size(), 3u);
        std::set<std::string> models;
        for (size_t i = 0; i < category->size(); ++i) {
            models.insert((*category)[i].model);
            // Strictly greater, so equal neighbours fail too: prices of 0, 10, 10 would stop at i
            // = 2. The first item has no predecessor to compare with.
            if (i > 0) { EXPECT_GT((*category)[i].price, (*category)[i - 1].price); }
        }
        // The set drops repeats, so two items sharing a model would leave 2 here instead of 3.
        EXPECT_EQ(models.size(), 3u);
        EXPECT_EQ(category->front().price, 0) << "the first item is the free one";
    }
}

TEST(EconomyContent, TheShippedShopAndBaleAreWhole) {
    auto shop = ShopFileReader::Load();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->prices, (std::vector<int>{100, 250, 500}));
    EXPECT_GE(shop->stuffs.size(), 6u);
    for (const auto& stuff : shop->stuffs)
        for (const auto& look : stuff.looks) EXPECT_FALSE(look.empty()) << stuff.name;
    auto bale = CoinBaleFileReader::Load();
    ASSERT_TRUE(bale);
    EXPECT_EQ(bale->coins.size(), 12u);
}

// A broken file is refused whole, with its name and the field in the log.
TEST(EconomyContent, ABrokenFileNamesTheFileAndTheField) {
    // Two brushes let a case break a rule between neighbours (id, price, model); one tape machine
    // is enough for faults inside a single item.
    const json store = R"({"brushes": [
        {"id": 1, "price": 0, "name": "A", "model": "round", "handle": [1,1,1,1], "trim": [1,1,1,1], "tip": [1,1,1,1]},
        {"id": 2, "price": 10, "name": "B", "model": "flat", "handle": [1,1,1,1], "trim": [1,1,1,1], "tip": [1,1,1,1]}],
      "tapeMachines": [
        {"id": 1, "price": 0, "name": "C", "model": "desk", "body": [1,1,1,1], "trim": [1,1,1,1], "tape": [1,1,1,1]}]})"_json;
    const json shop = R"({"prices": [1, 2, 3], "character": {"position": [0,0,0], "color": [1,1,1,1]},
            "stuffs": [{"name": "Sofa", "position": [0,0,0], "looks": [
              [{"shape": "cube", "scale": [1,1,1], "color": [1,1,1,1]}],
              [{"shape": "cube", "scale": [1,1,1], "color": [1,1,1,1]}],
              [{"shape": "cube", "scale": [1,1,1], "color": [1,1,1,1]}],
              [{"shape": "cube", "scale": [1,1,1], "color": [1,1,1,1]}]]}]})"_json;
    // The untouched documents must read first. Otherwise a refusal below could come from the base
    // document and not from the one change a case makes.
    ASSERT_TRUE(StoreFileReader::Read(store, "store.json"));
    ASSERT_TRUE(ShopFileReader::Read(shop, "shop.json"));

    // breakIt edits its document in place. The field is the text expected right after the file
    // name: a path, or a "missing field" message.
    struct Case {
        const char* file;
        std::function<void(json&)> breakIt;
        std::string field;
    };
    // The second brush's price of 0 is refused for not rising above the first brush's 0, while -5
    // on the first is wrong by itself. An erased key is reported at its parent, so one erased at
    // the top level has no path before "missing field".
    const Case cases[] = {
        {"store", [](json& d) { d["brushes"][1]["id"] = 1; }, "brushes[1].id:"},
        {"store", [](json& d) { d["brushes"][1]["price"] = 0; }, "brushes[1].price:"},
        {"store", [](json& d) { d["brushes"][1]["model"] = "round"; }, "brushes[1].model:"},
        {"store", [](json& d) { d["brushes"][1]["model"] = "spray"; }, "brushes[1].model:"},
        {"store", [](json& d) { d["tapeMachines"][0].erase("tape"); }, "tapeMachines[0]: missing field 'tape'"},
        {"store", [](json& d) { d["tapeMachines"][0]["trim"] = json::array({1, 2, 1, 1}); }, "tapeMachines[0].trim:"},
        {"store", [](json& d) { d["brushes"][0]["price"] = -5; }, "brushes[0].price:"},
        {"store", [](json& d) { d.erase("tapeMachines"); }, "missing field 'tapeMachines'"},
        {"store", [](json& d) { d["brushes"][1]["name"] = ""; }, "brushes[1].name:"},
        {"store", [](json& d) { d["brushes"][0]["id"] = 1.5; }, "brushes[0].id:"},
        {"shop", [](json& d) { d["prices"] = json::array({100, 250}); }, "prices:"},
        {"shop", [](json& d) { d["prices"][2] = 0; }, "prices[2]:"},
        {"shop", [](json& d) { d["stuffs"][0]["looks"].erase(3); }, "stuffs[0].looks:"},
        {"shop", [](json& d) { d["stuffs"][0]["looks"][2][0]["shape"] = "torus"; }, "stuffs[0].looks[2][0].shape:"},
        {"shop", [](json& d) { d["stuffs"][0]["looks"][1][0]["scale"] = json::array({1, 0, 1}); }, "stuffs[0].looks[1][0].scale:"},
        {"shop", [](json& d) { d["stuffs"].push_back(d["stuffs"][0]); }, "stuffs[1].name:"},
        {"shop", [](json& d) { d.erase("character"); }, "missing field 'character'"},
        {"shop", [](json& d) { d["character"]["color"][0] = 255; }, "character.color:"},
        {"shop", [](json& d) { d["stuffs"][0]["looks"][3] = json::array(); }, "stuffs[0].looks[3]:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        LogCapture log;
        // A fresh copy for each case keeps one case's damage out of the next. The std::string
        // matters: == on two const char* would compare addresses.
        json doc = std::string(c.file) == "store" ? store : shop;
        c.breakIt(doc);
        const std::string name = std::string(c.file) + ".json";
        // The readers return different types, so has_value() brings both branches to a bool.
        const bool read = std::string(c.file) == "store" ? StoreFileReader::Read(doc, name).has_value()
                                                         : ShopFileReader::Read(doc, name).has_value();
        EXPECT_FALSE(read);
        // For the first case the text sought is "store.json: brushes[1].id:". The empty check
        // guards back(), which is undefined on an empty list.
        EXPECT_TRUE(log.Contains(LogLevel::Error, name + ": " + c.field)) << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one error, for the first fault";
    }
}

TEST(EconomyContent, ABaleOfAnyOtherCountIsRefused) {
    json bale = {{"coins", json::array()}};
    // Eleven well-formed coins, one short, so only the count is at fault.
    for (int i = 0; i < 11; ++i) bale["coins"].push_back(json::array({0, 0, i}));
    LogCapture log;
    EXPECT_FALSE(CoinBaleFileReader::Read(bale, "bale.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bale.json: coins: must list exactly twelve coins"));
    // The twelfth entry makes the count right, so the refusal must now come from the text standing
    // where a number belongs. Its index is 11, counting from 0.
    bale["coins"].push_back(json::array({0, "high", 0}));
    EXPECT_FALSE(CoinBaleFileReader::Read(bale, "bale.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bale.json: coins[11]"));
}

}  // namespace
