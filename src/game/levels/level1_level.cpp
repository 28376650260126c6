#include <memory>
#include <string>

#include "game/economy/inventory_data.h"
#include "game/level/level_settings.h"
#include "game/levels/level1_layout.h"
#include "game/levels/level1_parts.h"
#include "game/levels/level_scene.h"
#include "game/workbench/workbench_layout.h"
#include "platform/log/log.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_io.h"
#include "platform/scene/content_paths.h"

namespace Level1Build {

namespace {

namespace L = Level1Layout;
namespace W = WorkbenchLayout;
using WorkbenchBuild::Shape;

constexpr const char* kReferenceAsset = "Levels/Level1 Reference";

}  // namespace

// The reference picture, read once per engine from content. A missing or
// broken file is logged by the loader and shows as its placeholder, so the
// level still plays (and scores against the placeholder).
Sprite* ReferenceSprite() {
    AssetLibrary& assets = AssetLibrary::Current();
    if (auto* existing = assets.Find<Sprite>(kReferenceAsset)) return existing;
    const auto file = ContentPaths::Find(kLevel1ReferencePath);
    std::unique_ptr<Texture> picture;
    if (file.empty()) {
        Log::Error(std::string("Level1: the reference picture content/") + kLevel1ReferencePath +
                   " is missing; the level is scored against a placeholder");
        picture = MakeMissingTexture();
    } else {
        picture = LoadPng(file.string());
    }
    Texture* texture = assets.Add(std::string(kReferenceAsset) + " Texture", std::move(picture));
    return assets.Create<Sprite>(kReferenceAsset, texture,
                                 Vec4(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

SceneObject* FindChild(SceneObject* parent, const std::string& name) {
    Transform* child = parent ? parent->transform().Find(name) : nullptr;
    if (!child) Log::Error("Level1: the scene has no '" + name + "'");
    return child ? child->sceneObject() : nullptr;
}

LevelSettings* Level(WorkbenchParts& parts) {
    SceneObject* level = SceneObject::Create("Level 1", &parts.root->transform());
    // The wall and its lines under the level object, so the level's settings
    // find the paintable surface and the lines among their descendants.
    parts.wall = WorkbenchBuild::PaintableWall(level);
    WorkbenchBuild::GuideLines(parts, level, L::kLines);

    // The finished room: a sofa and a lamp in front of the wall, hidden while
    // the wall is worked on.
    SceneObject* stuffs = SceneObject::Create("Stuffs", &level->transform());
    Shape(PrimitiveType::Cube, "Sofa", stuffs, {0.8f, -2.6f, -0.6f}, {2.4f, 0.8f, 0.9f}, Color(0.35f, 0.5f, 0.6f, 1.f));
    Shape(PrimitiveType::Cylinder, "Lamp", stuffs, {-1.7f, -2.2f, -0.6f}, {0.2f, 0.9f, 0.2f}, Color(0.8f, 0.7f, 0.4f, 1.f));
    // The side wall of the room, shown while the wall is worked on.
    SceneObject* extraWall = Shape(PrimitiveType::Cube, "Extra Wall", level, {2.7f, 0.65f, -1.f},
                                   {0.1f, W::kWallSize.y, 2.f}, Color(0.9f, 0.88f, 0.84f, 1.f));

    auto* settings = level->AddComponent<LevelSettings>();
    settings->_earning = L::kEarning;
    settings->_levelSprite.Reset(ReferenceSprite());
    settings->_lines.Reset(parts.lines);
    settings->_stuffs.Reset(stuffs);
    settings->_extraWall.Reset(extraWall);
    auto red = std::make_shared<InventoryColorData>();
    red->name = "Red";
    red->color = Color(0.9f, 0.2f, 0.2f, 1.f);
    settings->_requiredItems.push_back(red);
    return settings;
}

}  // namespace Level1Build
