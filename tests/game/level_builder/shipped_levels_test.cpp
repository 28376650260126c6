#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/accuracy/paint_accuracy.h"
#include "game/core/central.h"
#include "game/shared/inventory_data.h"
#include "game/economy/inventory_manager.h"
#include "game/level/level_settings.h"
#include "game/level_builder/level_builder.h"
#include "game/level_builder/level_file.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/render/texture_io.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_json.h"
#include "platform/store/settings_store.h"
#include "support/child_names.h"

// Every level file the game ships, read and built as a level zone builds it
// on a first start: it loads without a complaint, hands the player what its
// popup lists, and its menu offers every colour and stencil it asks for.
// The rules across files hold too, because the player carries one
// inventory from level to level.

namespace {

constexpr float kDt = 1.f / 60.f;

std::vector<std::filesystem::path> Shipped() { return LevelFile::ShippedLevels(); }

std::string FileName(const testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = info.param.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The level's items a first start owns: its default items and, added as the
// level is created, its required ones; by kind, named as the menu names them.
struct Owned {
    std::set<std::string> colors, stencils;
};
Owned OwnedOnAFirstStart(const LevelFile::Level& level) {
    Owned owned;
    for (const auto* list : {&level.defaultItems, &level.requiredItems})
        for (const std::string& name : *list) {
            const LevelFile::Item* item = level.FindItem(name);
            if (!item) continue;
            if (item->kind == "stencil") owned.stencils.insert(name + " Stencil");
            else owned.colors.insert(name + " Paint");
        }
    return owned;
}

class ShippedLevel : public testing::TestWithParam<std::filesystem::path> {
protected:
    void SetUp() override {
        SettingsStore::Instance().DeleteAll();
        Screen::ResetSize();
    }
    void TearDown() override { SettingsStore::Instance().DeleteAll(); }

    Engine engine;
};

TEST_P(ShippedLevel, BuildsAndHandsOutWhatItsPopupLists) {
    LogCapture log;
    const std::optional<LevelFile::Level> level = LevelFile::Load(GetParam());
    ASSERT_TRUE(level) << GetParam();
    ASSERT_TRUE(BuildLevelFromFile(GetParam()));
    engine.RunFrames(2, kDt);

    auto* settings = FindObjectOfType<LevelSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Earning(), level->earning);
    ASSERT_NE(settings->LevelSprite(), nullptr);
    EXPECT_EQ(settings->LevelSprite()->texture->width(), 170) << "the picture is made for the scored block";
    EXPECT_EQ(settings->LevelSprite()->texture->height(), 170);

    // The popup lists the required items in the file's order, each of its kind.
    const InventoryDataList& required = settings->RequiredItems();
    ASSERT_EQ(required.size(), level->requiredItems.size());
    for (size_t i = 0; i < required.size(); ++i) {
        SCOPED_TRACE(level->requiredItems[i]);
        ASSERT_NE(required[i], nullptr);
        EXPECT_EQ(required[i]->name, level->requiredItems[i]);
        const bool stencil = level->FindItem(level->requiredItems[i])->kind == "stencil";
        EXPECT_EQ(dynamic_cast<InventoryStencilData*>(required[i].get()) != nullptr, stencil);
    }

    // Created, the level has put its items in the inventory; every stencil
    // it hands out has its template, so the menu can make it.
    ASSERT_NE(InventoryManager::Instance(), nullptr);
    for (const auto& record : required) {
        SCOPED_TRACE(record->name);
        EXPECT_TRUE(InventoryManager::Instance()->IsThereInInventory(*record));
        if (auto* stencil = dynamic_cast<InventoryStencilData*>(record.get())) {
            EXPECT_TRUE(TemplateLibrary::Current().Has(stencil->stencilName)) << stencil->stencilName;
            // The popup shows the record's picture as it stands, so it must have one.
            EXPECT_NE(stencil->sprite.get(), nullptr) << "the popup would show a blank square";
        }
    }

    DanfelHub::Central::OnGameStartedHandler.Raise();
    engine.RunFrames(2, kDt);
    const Owned owned = OwnedOnAFirstStart(*level);
    EXPECT_EQ(ChildNames("Paint Content"), owned.colors);
    EXPECT_EQ(ChildNames("Stencil Content"), owned.stencils);

    for (const auto& line : log.lines())
        EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Warning) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevel, testing::ValuesIn(Shipped()), FileName);

// A player reaches a level from the map with the inventory the earlier
// levels left, so what the perfect play picks and presses must be among
// the items the level hands out, not merely among a first start's defaults.
TEST(ShippedLevels, TheSolutionUsesOnlyItemsTheLevelHandsOut) {
    const auto files = Shipped();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::optional<LevelFile::Level> level = LevelFile::Load(file);
        ASSERT_TRUE(level);
        const std::set<std::string> required(level->requiredItems.begin(), level->requiredItems.end());
        for (const LevelFile::Move& move : level->solution) {
            if (move.move == "pick") {
                EXPECT_TRUE(required.count(move.color)) << move.color << " is picked";
            }
            if (move.move == "stencil") {
                const LevelFile::StencilSpot* spot = level->FindSpot(move.spot);
                ASSERT_NE(spot, nullptr);
                EXPECT_TRUE(required.count(spot->stencil)) << spot->stencil << " is pressed";
            }
        }
    }
}

// The stored inventory knows an item by its name alone: two levels giving
// one name to different paint would paint the second level's wall in the
// first level's colour, and its picture could never be matched.
TEST(ShippedLevels, AnItemNameMeansTheSameItemInEveryLevel) {
    std::map<std::string, std::pair<std::string, LevelFile::Item>> seen;  // name -> (file, item)
    for (const auto& file : Shipped()) {
        const std::optional<LevelFile::Level> level = LevelFile::Load(file);
        ASSERT_TRUE(level) << file;
        for (const LevelFile::Item& item : level->items) {
            auto [it, added] = seen.try_emplace(item.name, file.filename().string(), item);
            if (added) continue;
            const LevelFile::Item& first = it->second.second;
            SCOPED_TRACE(item.name + " in " + file.filename().string() + " and " + it->second.first);
            EXPECT_EQ(item.kind, first.kind);
            if (item.kind == "stencil") {
                EXPECT_EQ(item.shape, first.shape);
            } else {
                EXPECT_EQ(item.color, first.color);
            }
        }
    }
}

// A probe checks the paint at its spot against the colour the level names:
// that colour must be what the level's own picture shows there, or a
// perfect wall would be read as wrong.
TEST(ShippedLevels, EveryProbeExpectsWhatThePictureShowsAtItsSpot) {
    for (const auto& file : Shipped()) {
        SCOPED_TRACE(file.filename().string());
        const std::optional<LevelFile::Level> level = LevelFile::Load(file);
        ASSERT_TRUE(level);
        const auto path = ContentPaths::Find(level->reference);
        ASSERT_FALSE(path.empty()) << level->reference;
        const std::unique_ptr<Texture> picture = LoadPng(path.string());
        ASSERT_TRUE(picture && picture->width() > 0);
        const Vec2 min = level->ScoredMin(), max = level->ScoredMax();
        for (const LevelFile::Probe& probe : level->probes) {
            SCOPED_TRACE(probe.name);
            // Rows of a picture count from the bottom, as the wall's do.
            const Vec2 at = (LevelFile::ToVec2(probe.at) - min) / (max - min);
            const int x = std::clamp(static_cast<int>(at.x * picture->width()), 0, picture->width() - 1);
            const int y = std::clamp(static_cast<int>(at.y * picture->height()), 0, picture->height() - 1);
            const Color shown = picture->GetPixelColor(x, y);
            const LevelFile::Item* item = level->FindItem(probe.color);
            ASSERT_NE(item, nullptr);
            const Vec3 expected(item->color[0], item->color[1], item->color[2]);
            EXPECT_LT(glm::length(Vec3(shown.r, shown.g, shown.b) - expected) * 100.f, PaintAccuracy::kTolerance)
                << "texel (" << x << ", " << y << ") shows " << shown.r << ", " << shown.g << ", " << shown.b;
        }
    }
}

}  // namespace
