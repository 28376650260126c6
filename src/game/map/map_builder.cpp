/*
 * Builds a map's whole object tree from its parsed file and hands it to the template library.
 * BuildFromContent loads the file and passes it to Build, which first fetches every zone's level
 * and gives up at the first one missing, then makes the ground, zones, next-map panel, shop stall,
 * cursors and scenery under one inactive root. The helpers share small makers for shapes, flat
 * pictures, labels and trigger boxes, and the disc pictures come from the asset library once made.
 * The root is switched on again only after the template library has it.
 */
#include "game/map/map_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/economy/shop_panel_controller.h"
#include "game/art/map_scenery_models.h"
#include "game/level/level_loader.h"
#include "game/level/level_title.h"
#include "game/level/map_camera.h"
#include "game/map/level_cursor.h"
#include "game/map/level_panel_controller.h"
#include "game/map/map_panel_controller.h"
#include "platform/log/log.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/static_batch.h"
#include "platform/render/texture.h"
#include "platform/render/virtual_camera.h"
#include "platform/render/world_text.h"
#include "platform/scene/scene_json.h"

namespace {

constexpr int kDiscPixels = 128;
// The shop awning's even stripes use this colour too, so a change here shows on the stall as well.
const Color kRingColor{1.f, 1.f, 1.f, 0.95f};
const Color kBlockColor{0.32f, 0.34f, 0.42f, 0.75f};
const Color kCursorColor{1.f, 0.78f, 0.35f, 1.f};
const Color kTargetColor{0.55f, 0.85f, 0.6f, 1.f};
const Color kTextColor{0.2f, 0.22f, 0.28f, 1.f};
const Color kStallColor{0.96f, 0.82f, 0.62f, 1.f};
const Color kAwningColor{0.95f, 0.55f, 0.55f, 1.f};
const Color kLevelPad{0.99f, 0.82f, 0.68f, 1.f};      // apricot, under a white ring
const Color kLevelPadRim{0.99f, 0.95f, 0.88f, 1.f};   // cream
const Color kNextMapPad{0.62f, 0.86f, 0.72f, 1.f};    // mint
const Color kNextMapPadRim{0.99f, 0.95f, 0.88f, 1.f};

// The name carries the colour to three decimals, so shades closer than that, such as 0.3201 and
// 0.3204, end up with the same material name.
Material* ColorMaterial(const Color& c) {
    char name[96];
    std::snprintf(name, sizeof name, "Map/Color %.3f %.3f %.3f %.3f", c.r, c.g, c.b, c.a);
    return Material::Shared(name, c);
}

}  // namespace

// Rings for the fill, discs for the block overlay and round UI shapes.
Sprite* MapBuilder::DiscSprite(bool ring) {
    const char* name = ring ? "Map/Ring" : "Map/Disc";
    auto& assets = AssetLibrary::Current();
    // Later calls end here with the picture made the first time; ring and disc have separate
    // names, so neither is returned for the other.
    if (auto* s = assets.Find<Sprite>(name)) return s;
    auto* texture = assets.Create<Texture>(std::string(name) + ".png", kDiscPixels, kDiscPixels, Rgba8{255, 255, 255, 0});
    const float c = kDiscPixels / 2.f;
    for (int y = 0; y < kDiscPixels; ++y)
        for (int x = 0; x < kDiscPixels; ++x) {
            // The half pixel measures from pixel centres. The factor 24 below fades the edge over
            // 1/24 of the radius, about 2.7 of 64 pixels: r = 0.9 is solid in both pictures, r =
            // 0.5 is solid in the disc but clear in the ring, and the corners, with r above 1,
            // stay clear.
            const float r = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;  // 0 centre, 1 edge
            float alpha = std::clamp((1.f - r) * 24.f, 0.f, 1.f);
            if (ring) alpha = std::min(alpha, std::clamp((r - 0.78f) * 24.f, 0.f, 1.f));
            texture->SetPixel(x, y, Rgba8{255, 255, 255, static_cast<uint8_t>(alpha * 255.f)});
        }
    auto* sprite = assets.Create<Sprite>(name, texture, Vec4(0, 0, kDiscPixels, kDiscPixels));
    sprite->pixelsPerUnit = kDiscPixels;  // one unit across before scaling
    return sprite;
}

namespace {

// Adds no collider: a caller that wants its shape to be solid, as the ground and solid scenery do,
// adds one itself. The material is shared by colour, so altering it through one shape would alter
// the others of that colour.
SceneObject* Shape(const std::string& name, Transform* parent, Mesh* mesh, const Color& color) {
    auto* o = SceneObject::Create(name, parent);
    o->AddComponent<MeshFilter>()->mesh.Reset(mesh);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(ColorMaterial(color));
    return o;
}

// A picture lying flat on the ground, facing up.
SpriteRenderer* FlatSprite(const std::string& name, Transform* parent, Sprite* sprite, const Color& color,
                           float diameter, float height, int order) {
    auto* o = SceneObject::Create(name, parent);
    o->transform().SetLocalPosition({0.f, height, 0.f});
    o->transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    // The scale equals the diameter only because DiscSprite's pictures are one unit across; a
    // sprite of another size would need its own factor.
    o->transform().SetLocalScale(Vec3(diameter));
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite.Reset(sprite);
    r->color = color;
    r->sortingOrder = order;
    return r;
}

SpriteRenderer* Ring(Transform* panel, const std::string& mapName, const std::string& owner) {
    // Clear of a path's top (0.02 up), which would flicker through it.
    auto* ring = FlatSprite("Ring", panel, MapBuilder::DiscSprite(true), kRingColor, MapBuilder::kRingDiameter, 0.035f, 1);
    // A material of its own: the ring's "_Arc1" is this panel's alone.
    auto* m = AssetLibrary::Current().Create<Material>("Map/" + mapName + "/" + owner + "/Ring");
    m->SetFloat("_Arc1", 360.f);
    ring->SetSharedMaterial(m);
    return ring;
}

// Callers with a fixed wording set the text on the result; the countdown and the completed-levels
// text start without one and are handed to their panel instead.
WorldText* Label(const std::string& name, Transform* parent, float height, float size) {
    auto* o = SceneObject::Create(name, parent);
    o->transform().SetLocalPosition({0.f, height, 0.f});
    auto* text = o->AddComponent<WorldText>();
    text->fontSize = size;
    text->characterSize = 0.1f;
    text->color = kTextColor;
    return text;
}

// The soft round pad a zone's ring lies on: a low disc on a wider rim, its
// top under the ring, so the ring fills over it.
void Pad(Transform* panel, const Color& top, const Color& rim) {
    auto* pad = SceneObject::Create("Pad", panel);
    // The built-in cylinder is two units tall and one across.
    const float across = MapBuilder::kRingDiameter * 1.08f;
    // With a height of two units, a y scale is half the finished height, and using the same number
    // as the position rests the disc on the ground. The rim reaches 0.008 and the top 0.014, both
    // below the ring at 0.035; the rim shows 0.09 all round.
    auto* rimShape = Shape("Pad Rim", &pad->transform(), Primitives::Cylinder(), rim);
    rimShape->transform().SetLocalPosition({0.f, 0.004f, 0.f});
    rimShape->transform().SetLocalScale({across + 0.18f, 0.004f, across + 0.18f});
    auto* topShape = Shape("Pad Top", &pad->transform(), Primitives::Cylinder(), top);
    topShape->transform().SetLocalPosition({0.f, 0.007f, 0.f});
    topShape->transform().SetLocalScale({across, 0.007f, across});
}

// The box stands on the object's origin, from 0 to 2 in height. It is square, so its corners lie
// about 1.7 from the centre, slightly outside the ring's radius of 1.5.
void TriggerBox(SceneObject* o) {
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->center = {0.f, 1.f, 0.f};
    box->size = {MapBuilder::kZoneSize, 2.f, MapBuilder::kZoneSize};
}

void Cursor(Transform* parent, const Vec3& localPosition) {
    auto* cursor = Shape("Cursor", parent, Primitives::Sphere(), kCursorColor);
    cursor->transform().SetLocalPosition(localPosition);
    cursor->transform().SetLocalScale(Vec3(0.45f));
    cursor->AddComponent<LevelCursor>();
}

// The trigger and the LevelLoader sit on the zone itself, while everything the player sees hangs
// from the LevelPanel child. Build passes a level it has already checked, so the loader gets a
// template here.
void BuildZone(const MapFile& map, const MapZoneEntry& entry, LevelSettings* level, Transform* root) {
    auto* zone = SceneObject::Create(entry.name, root);
    zone->transform().SetLocalPosition(entry.position);
    if (entry.firstHouse) zone->SetTag(LevelLoader::kFirstHouseTag);
    TriggerBox(zone);
    zone->AddComponent<LevelLoader>()->_level.Reset(level);

    auto* panelObject = SceneObject::Create("LevelPanel", &zone->transform());
    auto* panel = panelObject->AddComponent<LevelPanelController>();
    Pad(&panelObject->transform(), kLevelPad, kLevelPadRim);
    panel->_fill.Reset(Ring(&panelObject->transform(), map.name, entry.name));
    auto* block = SceneObject::Create("Block", &panelObject->transform());
    // Height 0.045 and order 2 lay the shade over the ring, which has 0.035 and order 1.
    FlatSprite("Shade", &block->transform(), MapBuilder::DiscSprite(false), kBlockColor, MapBuilder::kRingDiameter, 0.045f, 2);
    // High enough that, seen from the character camera, it stands clear of the
    // shade's far edge instead of behind it.
    panel->_blockTimeText.Reset(Label("BlockTime", &block->transform(), 2.f, 44.f));
    panel->_block.Reset(block);
    // The shade and the countdown are both children of the block, so this one switch hides them
    // together; the ring and the cursor hang from the panel and stay visible.
    block->SetActive(false);
    Cursor(&panelObject->transform(), {0.f, MapBuilder::kCursorHeight, 0.f});
    // The level's number and name at the pad's front edge, below the block's
    // countdown, so the player can tell the zones apart.
    if (auto* title = level ? level->sceneObject()->GetComponent<LevelTitle>() : nullptr) {
        WorldText* label = Label("ZoneLabel", &panelObject->transform(), 0.25f, 42.f);
        // This replaces the whole position Label set, so the height is given again. The z is -(3 *
        // 0.5 + 0.45) = -1.95, just past the pad rim's radius of 1.71.
        label->transform().SetLocalPosition({0.f, 0.25f, -MapBuilder::kRingDiameter * 0.5f - 0.45f});
        label->text = title->ZoneLabel();
    }
}

// Unlike a level zone, the trigger, the panel component and the visuals share one object. The line
// saying where the panel leads is made only when the map file gives one, above the
// completed-levels text.
void BuildNextMapPanel(const MapFile& map, Transform* root) {
    auto* o = SceneObject::Create("NextMapPanel", root);
    o->transform().SetLocalPosition(map.nextMapPanel);
    TriggerBox(o);
    auto* panel = o->AddComponent<MapPanelController>();
    Pad(&o->transform(), kNextMapPad, kNextMapPadRim);
    panel->_fill.Reset(Ring(&o->transform(), map.name, "NextMapPanel"));
    panel->_completedLevelText.Reset(Label("CompletedLevels", &o->transform(), 1.4f, 48.f));
    if (!map.nextMapLeadsTo.empty()) Label("LeadsTo", &o->transform(), 2.0f, 36.f)->text = map.nextMapLeadsTo;
    auto* target = Shape("Target", &o->transform(), Primitives::Sphere(), kTargetColor);
    target->transform().SetLocalPosition({0.f, MapBuilder::kCursorHeight, 0.f});
    target->transform().SetLocalScale(Vec3(0.5f));
    // Starts hidden; the panel keeps the reference through which it can be shown.
    target->SetActive(false);
    panel->_target.Reset(target);

    // The next-map show looks at this panel from above and behind it.
    auto* overview = SceneObject::Create("NextLevelCamera", &o->transform());
    // As a child of the panel, the camera keeps its place 7 above and 9 behind wherever the map
    // file puts the panel.
    overview->transform().SetLocalPosition(MapBuilder::kOverviewOffset);
    auto* camera = overview->AddComponent<VirtualCamera>();
    camera->LookAt.Reset(&o->transform());
    camera->Priority = 0;
    overview->AddComponent<MapCamera>()->_cameraType = CameraType::NextLevelCamera;
}

// Any other name, a misspelt one included, gives a cube without an error.
Mesh* MeshOf(const std::string& shape) {
    if (shape == "cylinder") return Primitives::Cylinder();
    if (shape == "sphere") return Primitives::Sphere();
    if (shape == "plane") return Primitives::Plane();
    return Primitives::Cube();
}

// Sizes are those of the unscaled mesh, since the object's own scale stretches the collider too: a
// cylinder scaled 0.5 in y is 2 * 0.5 = 1 tall. A shape added to MeshOf needs its size here unless
// it fits a unit box.
Vec3 ColliderSizeOf(const std::string& shape) {
    if (shape == "cylinder") return {1.f, 2.f, 1.f};
    if (shape == "plane") return {10.f, 0.02f, 10.f};
    return Vec3(1.f);
}

// One piece of scenery: a built-in shape, or a model made in code. Solid
// scenery stands in the character's way, as big as the shape it shows.
void BuildScenery(const MapSceneryEntry& piece, Transform* parent) {
    if (Art::IsSceneryModel(piece.shape)) {
        // The scale goes to the model maker and to SceneryBoxOf instead of being set on the
        // transform here, as it is for built-in shapes below. The accent colour is used only by
        // models.
        auto* o = Art::BuildSceneryModel(piece.shape, parent, piece.name, piece.color, piece.accent, piece.scale);
        o->transform().SetLocalPosition(piece.position);
        o->transform().SetLocalEulerAngles(piece.rotation);
        if (piece.solid) {
            const Art::SceneryBox box = Art::SceneryBoxOf(piece.shape, piece.scale);
            auto* collider = o->AddComponent<BoxCollider>();
            collider->center = box.center;
            collider->size = box.size;
        }
        return;
    }
    auto* o = Shape(piece.name, parent, MeshOf(piece.shape), piece.color);
    o->transform().SetLocalPosition(piece.position);
    o->transform().SetLocalEulerAngles(piece.rotation);
    o->transform().SetLocalScale(piece.scale);
    if (piece.solid) o->AddComponent<BoxCollider>()->size = ColliderSizeOf(piece.shape);
}

}  // namespace

// The shop zone: a striped stall behind its ring; standing on the ring
// opens the shop.
void BuildShopZone(const MapFile& map, Transform* root) {
    auto* o = SceneObject::Create("ShopZone", root);
    o->transform().SetLocalPosition(map.shopZone);
    TriggerBox(o);
    o->AddComponent<ShopPanelController>()->_fill.Reset(Ring(&o->transform(), map.name, "ShopZone"));
    auto* stall = SceneObject::Create("Shop Stall", &o->transform());
    // The counter is 0.6 deep, so its front is at 1.9 - 0.3 = 1.6, just clear of the ring's radius
    // of 1.5. No part of the stall gets a collider.
    stall->transform().SetLocalPosition({0.f, 0.f, 1.9f});
    auto* counter = Shape("Counter", &stall->transform(), Primitives::Cube(), kStallColor);
    counter->transform().SetLocalPosition({0.f, 0.45f, 0.f});
    counter->transform().SetLocalScale({2.2f, 0.9f, 0.6f});
    for (int i = 0; i < 4; ++i) {
        auto* stripe = Shape("Awning", &stall->transform(), Primitives::Cube(), i % 2 ? kAwningColor : kRingColor);
        // Four stripes of 0.55 cover the counter's width of 2.2: their centres run from -0.825 to
        // 0.825, their outer edges from -1.1 to 1.1.
        stripe->transform().SetLocalPosition({-0.825f + 0.55f * i, 1.9f, -0.15f});
        stripe->transform().SetLocalScale({0.55f, 0.12f, 1.f});
        stripe->transform().SetLocalEulerAngles({-15.f, 0.f, 0.f});
    }
    for (float x : {-1.f, 1.f}) {
        auto* post = Shape("Post", &stall->transform(), Primitives::Cylinder(), kStallColor);
        // Half of the post's 1.9 height, so it stands on the ground and ends at the height of the
        // awning's centre.
        post->transform().SetLocalPosition({x, 0.95f, 0.25f});
        post->transform().SetLocalScale({0.1f, 0.95f, 0.1f});
    }
    Label("ShopLabel", &o->transform(), 2.6f, 48.f)->text = "Shop";
}

SceneObject* MapBuilder::Build(const MapFile& map, const LevelSource& levels) {
    // Every level first: a map missing one is refused before anything is made.
    std::vector<LevelSettings*> templates;
    for (size_t i = 0; i < map.zones.size(); ++i) {
        // Calling an empty std::function would throw, so a missing source counts as a missing
        // level. A map without zones never asks and is built even then.
        LevelSettings* level = levels ? levels(map.zones[i].level) : nullptr;
        if (!level) {
            Log::Error(map.fileName + ": zones[" + std::to_string(i) + "].level \"" + map.zones[i].level +
                       "\" could not be built; the map is not used.");
            return nullptr;
        }
        // One entry per zone in the same order, which lets the second loop pair templates[i] with
        // zones[i].
        templates.push_back(level);
    }

    auto* root = SceneObject::Create(map.name);
    root->SetActive(false);  // nothing in a template wakes
    Transform* t = &root->transform();

    auto* ground = Shape("Ground", t, Primitives::Cube(), map.groundColor);
    // The character's height setter is given this layer as its ground.
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    // The slab is 0.2 thick, so sinking its centre by 0.1 puts the walking surface at height 0,
    // which the pads and rings measure from.
    ground->transform().SetLocalPosition({0.f, -0.1f, 0.f});
    ground->transform().SetLocalScale({map.groundSize.x, 0.2f, map.groundSize.y});
    ground->AddComponent<BoxCollider>()->size = Vec3(1.f);

    for (size_t i = 0; i < map.zones.size(); ++i) BuildZone(map, map.zones[i], templates[i], t);
    BuildNextMapPanel(map, t);
    BuildShopZone(map, t);
    for (const Vec3& at : map.cursors) Cursor(t, at);
    // A parent of its own limits the merging below to scenery, leaving out the zones and panels
    // with parts that are switched on and off. The pieces have to be in place before they are
    // combined.
    auto* scenery = SceneObject::Create("Scenery", t);
    for (const auto& piece : map.scenery) BuildScenery(piece, &scenery->transform());
    // The scenery never moves: drawn as a few merged meshes, not hundreds of parts.
    StaticBatching::Combine(scenery, "Map/" + map.name + "/Scenery ");

    TemplateLibrary::Current().Add("maps/" + map.name, root);
    // Has to come after Add, or the tree would wake in the scene. It is needed because
    // MapController instantiates the template without switching the copy on.
    root->SetActive(true);  // active itself, asleep under the library's holder
    return root;
}

// A file that does not load gives null just as a missing level does, so callers have one failure
// to check; no level is asked for in that case.
SceneObject* MapBuilder::BuildFromContent(const std::string& name, const LevelSource& levels) {
    auto map = MapFileReader::Load(name);
    return map ? Build(*map, levels) : nullptr;
}
