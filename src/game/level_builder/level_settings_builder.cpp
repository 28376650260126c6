#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/accuracy/paint_accuracy.h"
#include "game/art/furniture_models.h"
#include "game/shared/inventory_data.h"
#include "game/level/level_settings.h"
#include "game/level/level_title.h"
#include "game/level_builder/level_parts.h"
#include "game/painting/paint_reader.h"
#include "platform/log/log.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/paint/color_reader.h"
#include "platform/paint/two_point_hitter.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_io.h"
#include "platform/scene/content_paths.h"

namespace LevelBuild {

namespace {

using ToolRigs::Shape;
namespace W = RigLayout;

PrimitiveType ShapeType(const std::string& shape) {
    if (shape == "sphere") return PrimitiveType::Sphere;
    if (shape == "cylinder") return PrimitiveType::Cylinder;
    if (shape == "quad") return PrimitiveType::Quad;
    return PrimitiveType::Cube;
}

SceneObject* RoomPiece(const LevelFile::Shape& piece, SceneObject* parent) {
    // A furniture model stands on its foot at the position, in the file's
    // scale, the colour its accent (the lamp's shade, the plant's pot).
    SceneObject* model = nullptr;
    if (piece.shape == "floorLamp") model = Art::BuildFloorLamp(&parent->transform(), piece.name, LevelFile::ToColor(piece.color));
    if (piece.shape == "plant") model = Art::BuildPlant(&parent->transform(), piece.name, LevelFile::ToColor(piece.color));
    if (model) {
        model->transform().SetLocalPosition(LevelFile::ToVec3(piece.position));
        model->transform().SetLocalScale(LevelFile::ToVec3(piece.scale));
        return model;
    }
    return Shape(ShapeType(piece.shape), piece.name, parent, LevelFile::ToVec3(piece.position),
                 LevelFile::ToVec3(piece.scale), LevelFile::ToColor(piece.color));
}

// A probe: a ray from just in front of the wall to just behind it, read
// before scoring; the colour the level expects there is its item's.
void Probe(const LevelFile::Level& level, const LevelFile::Probe& probe, SceneObject* parent) {
    const Vec2 at = LevelFile::ToVec2(probe.at);
    auto* o = SceneObject::Create("Probe " + probe.name, &parent->transform());
    o->transform().SetPosition(Vec3(at, 0.f));
    auto* front = SceneObject::Create("Front", &o->transform());
    front->transform().SetPosition(Vec3(at, -0.5f));
    auto* back = SceneObject::Create("Back", &o->transform());
    back->transform().SetPosition(Vec3(at, 0.5f));
    auto* hitter = o->AddComponent<TwoPointHitter>();
    hitter->_pointA.Reset(&front->transform());
    hitter->_pointB.Reset(&back->transform());
    o->AddComponent<ColorReader>();
    auto* reader = o->AddComponent<PaintReader>();
    if (const LevelFile::Item* item = level.FindItem(probe.color)) reader->SetRightColor(LevelFile::ToColor(item->color));
}

}  // namespace

std::shared_ptr<InventoryData> ItemRecord(const LevelFile::Level& level, const std::string& itemName) {
    const LevelFile::Item* item = level.FindItem(itemName);
    if (!item) return nullptr;  // the file's checks name every item
    if (item->kind == "stencil") {
        auto record = std::make_shared<InventoryStencilData>();
        record->name = item->name;
        // By name: the templates and pictures are made with the tools, and the
        // stored inventory names them again at the next start.
        const std::string stencil = item->shape + " Stencil";
        record->stencilName = "Stencils/" + stencil;
        // The picture is made now, not found later: the level popup shows the
        // required stencils before any menu has asked for their pictures.
        record->SetSprite(ToolRigs::StencilPicture(stencil));
        return record;
    }
    auto record = std::make_shared<InventoryColorData>();
    record->name = item->name;
    record->color = LevelFile::ToColor(item->color);
    return record;
}

Sprite* ReferenceSprite(const LevelFile::Level& level) {
    AssetLibrary& assets = AssetLibrary::Current();
    const std::string key = "Levels/" + level.name + " Reference";
    if (auto* existing = assets.Find<Sprite>(key)) return existing;
    const auto file = ContentPaths::Find(level.reference);
    std::unique_ptr<Texture> picture;
    const std::string field = "Level file " + level.file + ": field 'reference': the picture content/" + level.reference;
    if (file.empty()) {
        // Until --bake writes it: the level still builds, so it can be baked.
        Log::Error(field + " is missing; the level is scored against a placeholder");
        picture = MakeMissingTexture();
    } else {
        std::string error;
        picture = ReadPng(file.string(), error);
        if (!picture) {
            Log::Error(field + " cannot be read (" + error + "); the level is not built");
            return nullptr;
        }
        // The picture is compared pixel by pixel with the scored block: any
        // other size scores even a perfect play as a fail.
        constexpr int kSide = PaintAccuracy::kCropSize;
        if (picture->width() != kSide || picture->height() != kSide) {
            Log::Error(field + " is " + std::to_string(picture->width()) + " x " + std::to_string(picture->height()) +
                       ", not the scored block's " + std::to_string(kSide) + " x " + std::to_string(kSide) +
                       "; the level is not built");
            return nullptr;
        }
    }
    Texture* texture = assets.Add(key + " Texture", std::move(picture));
    return assets.Create<Sprite>(key, texture,
                                 Vec4(0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

SceneObject* FindChild(SceneObject* parent, const std::string& name) {
    Transform* child = parent ? parent->transform().Find(name) : nullptr;
    if (!child) Log::Error("Level: the scene has no '" + name + "'");
    return child ? child->sceneObject() : nullptr;
}

LevelSettings* Level(RigParts& parts, const LevelFile::Level& level) {
    // The level's settings are the template's root: the wall and its lines
    // are among its descendants, as are its tools and screens.
    SceneObject* levelObject = parts.root;
    parts.wall = ToolRigs::PaintableWall(parts.setup, levelObject);
    std::vector<W::GuideLine> lines;
    std::vector<std::string> names;
    for (const auto& line : level.lines) {
        lines.push_back({LevelFile::ToVec2(line.from), LevelFile::ToVec2(line.to)});
        names.push_back(line.name);
    }
    ToolRigs::GuideLines(parts, levelObject, lines, names);

    // The finished room, hidden while the wall is worked on, and the piece
    // of wall shown only then.
    SceneObject* stuffs = SceneObject::Create("Stuffs", &levelObject->transform());
    for (const auto& piece : level.wall.furniture) RoomPiece(piece, stuffs);
    SceneObject* extraWall = RoomPiece(level.wall.extraWall, levelObject);
    extraWall->SetName("Extra Wall");

    SceneObject* probes = SceneObject::Create("Probes", &levelObject->transform());
    for (const auto& probe : level.probes) Probe(level, probe, probes);
    // Where the picture has its stencils pressed: the solver presses them there.
    SceneObject* spots = SceneObject::Create("Stencil Spots", &levelObject->transform());
    for (const auto& spot : level.stencilSpots)
        SceneObject::Create("Spot " + spot.name, &spots->transform())
            ->transform()
            .SetPosition(Vec3(LevelFile::ToVec2(spot.at), W::kStencilPlaneZ));

    auto* settings = levelObject->AddComponent<LevelSettings>();
    settings->_earning = level.earning;
    settings->_levelSprite.Reset(ReferenceSprite(level));
    settings->_lines.Reset(parts.lines);
    settings->_stuffs.Reset(stuffs);
    settings->_extraWall.Reset(extraWall);
    for (const auto& name : level.requiredItems) settings->_requiredItems.push_back(ItemRecord(level, name));
    auto* title = levelObject->AddComponent<LevelTitle>();
    title->_number = LevelTitle::NumberIn(std::filesystem::path(level.file).stem().string());
    title->_title = level.title;
    return settings;
}

}  // namespace LevelBuild
