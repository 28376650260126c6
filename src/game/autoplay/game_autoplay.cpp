/*
 * Plays the game through the bot's taps and walks, reading the scene's objects to decide what
 * comes next. PlayAll runs the loop: on each map it picks the first unwon zone, walks in, plays
 * the level, goes shopping, and takes the next-map panel when no zone is left. Event callbacks set
 * flags such as _openedMap and _coinsIn and the waits poll them, so a flag has to be cleared
 * before the action whose event it awaits. Stop records why the play ended and sends false up the
 * call chain, while a failure in shopping ends only that shopping trip.
 */
#include "game/autoplay/game_autoplay.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "game/accuracy/accuracy_calculator_manager.h"
#include "game/core/central.h"
#include "game/economy/money_spawner.h"
#include "game/economy/shop_manager.h"
#include "game/economy/shop_panel_controller.h"
#include "game/economy/shop_stuff.h"
#include "game/economy/shop_stuff_button.h"
#include "game/economy/store_ui_controller.h"
#include "game/level/level_loader.h"
#include "game/level/level_settings.h"
#include "game/levels/autoplay_bot.h"
#include "game/levels/level_file.h"
#include "game/map/map_builder.h"
#include "game/map/map_controller.h"
#include "game/map/map_panel_controller.h"
#include "platform/object/scene_object.h"
#include "platform/scene/find.h"

using DanfelHub::Central;

namespace {

// How long a person would give each answer of the game before calling it stuck.
constexpr float kMapSeconds = 30.f;
// The limit for one walk, whether to a zone, the shop or the next-map panel.
constexpr float kWalkSeconds = 40.f;
constexpr float kButtonSeconds = 4.f;
// Near enough to a zone's middle that the character stands well inside its trigger.
constexpr float kInZone = 0.3f;
// A zone tried this often without a win stops the play: something is wrong.
constexpr int kTriesPerZone = 3;

// The rate is in percent already and is not scaled: 87.46 gives "87.5 %".
std::string Percent(float rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", rate);
    return text;
}

// The buttons an end panel over the map closes with: next after a win,
// restart after a fail (both go on from the map).
constexpr const char* kEndPanelButtons[] = {"Next Button", "Restart Button"};

}  // namespace

// The callbacks hold `this`, so their handles are kept for the destructor to remove. The bot is
// held by reference and must outlive this object.
GameAutoplay::GameAutoplay(AutoplayBot& bot) : _bot(bot) {
    _openedListener = MapController::OnOpenedMap.Add([this] { _openedMap = true; });
    _coinsListener = MoneySpawner::OnCollectedAllMoneys.Add([this] { _coinsIn = true; });
    _enterShopListener = ShopManager::OnEnterShop.Add([this] { _inShop = true; });
    _exitShopListener = ShopManager::OnExitShop.Add([this] { _inShop = false; });
    // The event carries true at the show's start and false at its end, hence the negation.
    _showListener = MapPanelController::OnShowedAnimation.Add([this](bool started) { _showEnded = !started; });
}

GameAutoplay::~GameAutoplay() {
    MapController::OnOpenedMap.Remove(_openedListener);
    MoneySpawner::OnCollectedAllMoneys.Remove(_coinsListener);
    ShopManager::OnEnterShop.Remove(_enterShopListener);
    ShopManager::OnExitShop.Remove(_exitShopListener);
    MapPanelController::OnShowedAnimation.Remove(_showListener);
}

// Returns false in every case, so a caller can record the reason and give up in one statement.
bool GameAutoplay::Stop(const std::string& why) {
    _summary.stoppedBecause = why + " (frame " + std::to_string(_bot.frames()) + ")";
    Step("Stopped: " + _summary.stoppedBecause);
    return false;
}

// onStep may be left unset; the lines are then dropped.
void GameAutoplay::Step(const std::string& line) {
    if (onStep) onStep(line);
}

// Either an active character with no LevelSettings in the scene or a level already up ends the
// wait. Only the first needs the extra second; a level already up can go straight to PlayLevelOf.
bool GameAutoplay::WaitForMap(float seconds) {
    auto onMap = [] {
        SceneObject* player = FindWithTag(MapController::kPlayerTag);
        return player && player->activeInHierarchy() && !FindObjectOfType<LevelSettings>();
    };
    // Or a level that started by itself (the first house's first level).
    if (!_bot.WaitUntil([&] { return onMap() || !ZoneOfLevelUp().empty(); }, seconds)) return false;
    if (!ZoneOfLevelUp().empty()) return true;
    _bot.Wait(1.f);  // the cover opens on the map
    return true;
}

// Loads a file only when none is held or the map's name has changed. The result points into
// _mapFile, so it holds only until a call made on another map. Null means that no map is up or its
// file did not load.
const MapFile* GameAutoplay::CurrentMapFile() {
    auto* controller = FindObjectOfType<MapController>();
    SceneObject* map = controller ? controller->CurrentMap() : nullptr;
    if (!map) return nullptr;
    if (!_mapFile || _mapFile->name != map->name()) _mapFile = MapFileReader::Load(map->name());
    return _mapFile ? &*_mapFile : nullptr;
}

// Looks only under the current map and matches by object name, so a map file's entry and its
// LevelLoader must share that name.
LevelLoader* GameAutoplay::Zone(const std::string& name) const {
    auto* controller = FindObjectOfType<MapController>();
    SceneObject* map = controller ? controller->CurrentMap() : nullptr;
    if (!map) return nullptr;
    for (LevelLoader* zone : map->GetComponentsInChildren<LevelLoader>(true))
        if (zone->sceneObject()->name() == name) return zone;
    return nullptr;
}

// A zone's level counts as up while its loader holds a loaded instance.
std::string GameAutoplay::ZoneOfLevelUp() const {
    for (LevelLoader* zone : FindObjectsOfType<LevelLoader>(true))
        if (zone->LoadedInstance()) return zone->sceneObject()->name();
    return {};
}

// The map file's order decides, not the scene's. An entry with no loader on the map is passed over
// just like a won one.
std::string GameAutoplay::NextZone() {
    const MapFile* map = CurrentMapFile();
    if (!map) return {};
    for (const MapZoneEntry& entry : map->zones)
        if (LevelLoader* zone = Zone(entry.name); zone && !zone->IsPlayed()) return entry.name;
    return {};
}

// The time is counted from the frames that went by, whether or not the goal was reached: 120
// frames of 1/60 s add 2 seconds.
bool GameAutoplay::WalkTo(float x, float z, float near, float seconds) {
    SceneObject* player = FindWithTag(MapController::kPlayerTag);
    if (!player) return false;
    const int before = _bot.frames();
    const bool there = _bot.WalkTo(player->transform(), {x, z}, near, seconds);
    _summary.walkedSeconds += static_cast<float>(_bot.frames() - before) * _bot.frameTime();
    return there;
}

// A walk that fails stops the play at once, but a popup that stays shut gets a second try.
bool GameAutoplay::EnterZone(const std::string& name) {
    LevelLoader* zone = Zone(name);
    if (!zone) return false;
    const Vec3 at = zone->transform().position();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!WalkTo(at.x, at.z, kInZone, kWalkSeconds)) return Stop("the character never reached " + name);
        // The ring fills while the character stands still; then the popup.
        if (_bot.StartFromPopup(4.f)) return true;
        // The ring was broken off (a nudge out of the zone): out and in again.
        const Vec3 now = FindWithTag(MapController::kPlayerTag)->transform().position();
        // Heads two zone sizes toward -z so that the next walk comes in from outside. Its result
        // is ignored, as the next try walks to the middle from wherever the character is.
        WalkTo(now.x, now.z - 2.f * MapBuilder::kZoneSize, 0.3f, 5.f);
    }
    return Stop("the popup of " + name + " never opened");
}

// Expects the level to be up or loading already, from the popup or by itself. A lost level returns
// true as well; false means that a file was missing or the game did not answer in time. PlayAll
// sees a loss by the zone still not being played.
bool GameAutoplay::PlayLevelOf(const std::string& name) {
    const MapFile* map = CurrentMapFile();
    const auto entry = map ? std::find_if(map->zones.begin(), map->zones.end(),
                                          [&](const MapZoneEntry& z) { return z.name == name; })
                           : std::vector<MapZoneEntry>::const_iterator();
    // The map test must come first: without a map, `entry` is a default-made iterator that belongs
    // to no list and may not be compared.
    if (!map || entry == map->zones.end()) return Stop("no zone " + name + " on the map file");
    const std::optional<LevelFile::Level> level = LevelFile::Load(LevelFile::FindLevel(entry->level));
    if (!level) return Stop("the level file of " + name + " does not load");
    if (!_bot.WaitForStartButton(30.f)) return Stop("the level of " + name + " never showed its start button");
    // Both flags are cleared before the play, or one left over from the level before would end the
    // waits below at once.
    _openedMap = false;
    _coinsIn = false;
    const int coinsBefore = Central::GetIncome();
    if (!_bot.PlayCarefully(*level)) return Stop("the play of " + entry->level + " did not finish");
    auto* accuracy = FindObjectOfType<AccuracyCalculatorManager>();
    const float rate = accuracy ? accuracy->LevelSuccessRate() : -1.f;
    // A rate of exactly kFailBelow still wins. The -1 above marks that no calculator was found.
    const bool won = rate >= AccuracyCalculatorManager::kFailBelow;
    ++_summary.levelsPlayed;
    if (won) ++_summary.levelsWon;
    if (!_bot.WaitUntil([&] { return _openedMap; }, kMapSeconds)) return Stop("the map never came back after " + name);
    // The bale's coins fly to the character and pay as they touch it.
    if (won && !_bot.WaitUntil([&] { return _coinsIn; }, 8.f)) return Stop("the coins of " + name + " never all came in");
    _bot.Wait(0.5f);
    CloseEndPanel();
    // Taken from the change in the coins in hand, so it has to be read before any shopping. Going
    // from 140 to 200 counts as 60.
    const int paid = Central::GetIncome() - coinsBefore;
    _summary.coinsEarned += paid;
    Step(map->name + " " + name + " (" + entry->level + "): " + (won ? "won" : "failed") + " with " + Percent(rate) +
         ", " + std::to_string(paid) + " coins in, " + std::to_string(Central::GetIncome()) + " in hand");
    return true;
}

// Stops at the first button that is on show and takes the tap. When neither is up the play simply
// goes on, since a panel need not open after a level.
void GameAutoplay::CloseEndPanel() {
    // The panel opens a moment after the map does; give it that moment.
    for (const char* name : kEndPanelButtons) {
        SceneObject* button = FindByName(name);
        if (button && button->activeInHierarchy() && _bot.TapButton(*button, 2.f)) {
            _bot.Wait(0.5f);
            return;
        }
    }
}

// Only the first unowned item of each category competes. If those cost 50 and 80 the answer is 50,
// even when a later item costs 30. With no store, or everything owned, there is no price.
std::optional<int> GameAutoplay::NextStorePrice() const {
    auto* store = FindObjectOfType<StoreUIController>(true);
    if (!store) return std::nullopt;
    std::optional<int> cheapest;
    for (const StoreContent& category : store->Contents())
        for (const Ref<StoreItem>& item : category.content)
            if (item && !item->Purchased()) {
                if (!cheapest || item->Price() < *cheapest) cheapest = item->Price();
                break;  // a category's items are bought in their order
            }
    return cheapest;
}

// A stuff's level is also the index of its next look's price: at level 1 it pays _priceList[1].
// The two level checks skip finished stuffs and keep the index inside the list.
std::optional<int> GameAutoplay::CheapestUpgrade() const {
    auto* shop = FindObjectOfType<ShopManager>(true);
    if (!shop) return std::nullopt;
    std::optional<int> cheapest;
    for (const Ref<ShopStuff>& stuff : shop->_shopStuffs)
        if (stuff && stuff->Level() < ShopStuff::kLastLevel &&
            stuff->Level() < static_cast<int>(shop->_priceList.size())) {
            const int price = shop->_priceList[static_cast<size_t>(stuff->Level())];
            if (!cheapest || price < *cheapest) cheapest = price;
        }
    return cheapest;
}

// Makes the same choice as NextStorePrice but keeps the category too, because its button has to be
// tapped before the item can be reached. The result drives the loop in Shop, so true must mean
// that an item changed hands.
bool GameAutoplay::BuyNextStoreItem() {
    auto* store = FindObjectOfType<StoreUIController>(true);
    if (!store) return false;
    // The item to buy: the first not owned of the category whose next is cheapest.
    StoreContent* category = nullptr;
    StoreItem* wanted = nullptr;
    for (StoreContent& content : store->Contents())
        for (const Ref<StoreItem>& item : content.content)
            if (item && !item->Purchased()) {
                if (!wanted || item->Price() < wanted->Price()) {
                    category = &content;
                    wanted = item.get();
                }
                break;
            }
    // Decided before the first tap, so a refusal here leaves the screen as it was. On equal prices
    // the earlier category was kept.
    if (!wanted || Central::GetIncome() < wanted->Price() || !category->contentButton) return false;
    if (!_bot.TapNamed("Store Button", kButtonSeconds)) return false;
    if (!_bot.TapButton(*category->contentButton->sceneObject(), kButtonSeconds)) return false;
    // Next, as often as it takes to bring the item onto the stand.
    for (size_t i = 0; i <= category->content.size(); ++i) {
        // Matches by purchase key. The loop looks once more than the category has items: with 3
        // items, the fourth look still sees what the third tap brought.
        StoreItem* shown = store->CurrentItem();
        if (shown && shown->PurchasedKey() == wanted->PurchasedKey()) break;
        if (!_bot.TapNamed("Store Next Button", kButtonSeconds)) return false;
    }
    const int before = Central::GetIncome();
    // A tap alone does not count as a purchase; the item's own state after it decides.
    const bool bought = _bot.TapNamed("Store Buy Button", kButtonSeconds) && wanted->Purchased();
    if (bought) {
        ++_summary.purchases;
        _summary.coinsSpent += before - Central::GetIncome();
        Step("Store: bought " + wanted->ClassName() + " " + std::to_string(wanted->_id) + " for " +
             std::to_string(wanted->Price()) +
             " coins, " + std::to_string(Central::GetIncome()) + " left");
    }
    _bot.TapNamed("Store Back Button", kButtonSeconds);
    return bought;
}

// Upgrades one stuff a round until the coins run short or a tap fails, then leaves by the back
// button. _inShop, set by the enter event, tells that the walk really opened the shop.
bool GameAutoplay::UpgradeInTheShop() {
    auto* zone = FindObjectOfType<ShopPanelController>();
    auto* shop = FindObjectOfType<ShopManager>(true);
    if (!zone || !shop) return false;
    const Vec3 at = zone->transform().position();
    if (!WalkTo(at.x, at.z, kInZone, kWalkSeconds)) return false;
    if (!_bot.WaitUntil([&] { return _inShop; }, 4.f)) return false;
    _bot.Wait(0.3f);  // the stuffs' buttons are placed over them at the end of the frame
    bool upgraded = false;
    for (;;) {
        // The stuff whose next look costs least; the store's next item keeps
        // its share of the coins.
        ShopStuffButton* pick = nullptr;
        // Starting from the largest int lets the first button with a price become the pick.
        int price = std::numeric_limits<int>::max();
        for (ShopStuffButton* button : FindObjectsOfType<ShopStuffButton>()) {
            ShopStuff* stuff = button->Stuff();
            if (!stuff || stuff->Level() >= static_cast<int>(shop->_priceList.size())) continue;
            const int cost = shop->_priceList[static_cast<size_t>(stuff->Level())];
            if (cost < price) {
                price = cost;
                pick = button;
            }
        }
        // Looked up afresh each round, as an upgrade changes both the coins and that stuff's next
        // price. !pick has to be tested first: price is then still the largest int, and adding to
        // it could overflow.
        if (!pick || Central::GetIncome() < price + NextStorePrice().value_or(0)) break;
        ShopStuff* stuff = pick->Stuff();
        const int level = stuff->Level();
        const std::string name = stuff->_stuffName;
        if (!_bot.TapButton(*pick->sceneObject(), kButtonSeconds)) break;
        // The upgrade counts only if the level rose by exactly one from the value kept before the
        // taps.
        if (!_bot.TapNamed("Shop Upgrade Button", kButtonSeconds) || stuff->Level() != level + 1) break;
        upgraded = true;
        ++_summary.upgrades;
        _summary.coinsSpent += price;
        Step("Shop: the " + name + " goes to look " + std::to_string(level + 1) + " for " + std::to_string(price) +
             " coins, " + std::to_string(Central::GetIncome()) + " left");
        _bot.Wait(0.5f);
    }
    _bot.TapNamed("Shop Back Button", kButtonSeconds);
    // The exit event clears _inShop; after 2 seconds the play goes on either way.
    _bot.WaitUntil([&] { return !_inShop; }, 2.f);
    _bot.Wait(0.5f);
    return upgraded;
}

// The store is served first, and its next price is held back from the shop. With 150 coins, an
// upgrade at 100 and a next item at 200, the shop is left alone; with the store sold out, 150 is
// enough. Checking here also saves a walk that could buy nothing.
void GameAutoplay::Shop() {
    while (BuyNextStoreItem()) {
    }
    const std::optional<int> upgrade = CheapestUpgrade();
    if (upgrade && Central::GetIncome() >= *upgrade + NextStorePrice().value_or(0)) UpgradeInTheShop();
}

bool GameAutoplay::GoToNextMap() {
    auto* panel = FindObjectOfType<MapPanelController>();
    if (!panel) return Stop("the map has no next-map panel");
    if (!_bot.WaitUntil([&] { return panel->_isEnterable; }, 5.f)) return Stop("the next-map panel never opened");
    // The panel's show of the way on plays first; the stick waits for it.
    _bot.WaitUntil([&] { return _showEnded; }, 12.f);
    // Read before the walk, because reaching the panel is what changes the index.
    const int before = MapController::MapIndex();
    const Vec3 at = panel->transform().position();
    if (!WalkTo(at.x, at.z, kInZone, kWalkSeconds)) return Stop("the character never reached the next-map panel");
    if (!_bot.WaitUntil([&] { return MapController::MapIndex() != before; }, 6.f))
        return Stop("the next-map panel led nowhere");
    ++_summary.mapsDone;
    // Cleared for the next map, or the wait for its show would end at once on the old one.
    _showEnded = false;
    return true;
}

// True means that either all maps are done or the level limit was reached; only the first sets
// `finished`.
bool GameAutoplay::PlayAll(std::optional<int> levelLimit) {
    const int maps = static_cast<int>(MapFileReader::ShippedMaps().size());
    if (maps == 0) return Stop("there is no map to play");
    if (!WaitForMap(kMapSeconds)) return Stop("the map never showed");
    // A saved game goes on from the map it reached, to the last.
    for (int m = MapController::MapIndex(); m < maps; ++m) {
        if (!WaitForMap(kMapSeconds)) return Stop("the map never showed");
        const MapFile* map = CurrentMapFile();
        if (!map) return Stop("the map on show has no map file");
        const std::string mapName = map->name;
        Step("Map " + std::to_string(m + 1) + " of " + std::to_string(maps) + ": " + mapName + ", " +
             std::to_string(map->zones.size()) + " zones");
        std::string lastZone;
        int tries = 0;
        for (;;) {
            // A level that is already up, after a restart or by itself, needs no walk and no
            // popup.
            std::string zone = ZoneOfLevelUp();
            if (zone.empty()) {
                zone = NextZone();
                if (zone.empty()) break;  // every zone won
                if (!EnterZone(zone)) return false;
            }
            // Counts plays of the same zone in a row. After three losses the fourth pick makes
            // this 4, and the play stops before another try.
            tries = zone == lastZone ? tries + 1 : 1;
            lastZone = zone;
            if (tries > kTriesPerZone) return Stop(zone + " was not won in " + std::to_string(kTriesPerZone) + " tries");
            if (!PlayLevelOf(zone)) return false;
            // Checked after the play and before the shopping, so the last level's coins stay
            // unspent.
            if (levelLimit && _summary.levelsPlayed >= *levelLimit) return true;
            // A lost level's restart brings it straight back: shopping waits for the map.
            if (ZoneOfLevelUp().empty()) Shop();
        }
        if (m + 1 < maps && !GoToNextMap()) return false;
        // The last map has no next-map panel to walk onto, so it is counted here; GoToNextMap
        // counts the others.
        if (m + 1 == maps) ++_summary.mapsDone;
    }
    _summary.finished = true;
    Step("Every map played round: " + std::to_string(_summary.levelsWon) + " levels won on " +
         std::to_string(_summary.mapsDone) + " maps, " + std::to_string(_summary.purchases) + " store items bought, " +
         std::to_string(_summary.upgrades) + " shop upgrades");
    return true;
}
