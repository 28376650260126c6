/*
 * Builds the scene objects of the store, the coin bale and the shop from the records of their
 * content files. For a store tool, the working model is built and registered first, then an item
 * template that carries a display copy, the id and price, and a reference to that model. Store and
 * bale templates go into the current TemplateLibrary by name, and SharedStoreItems looks there
 * before it builds; the shop set is made directly under the caller's parent and is not registered.
 */
#include "game/economy/economy_templates.h"

#include <optional>

#include <glm/gtx/quaternion.hpp>

#include "game/art/art_piece.h"
#include "game/art/store_tool_models.h"
#include "game/art/tape_dispenser_model.h"
#include "game/art/shopkeeper_model.h"
#include "game/economy/money.h"
#include "game/economy/shop_stuff.h"
#include "game/economy/store_item_label.h"
#include "game/economy/store_ui_controller.h"
#include "game/painting/brush_hit.h"
#include "game/painting/brush_model_settings.h"
#include "game/taping/tape_machine_model_settings.h"
#include "platform/log/log.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/scene/scene_json.h"

namespace EconomyTemplates {

namespace {

const Quat kNoTurn(1.f, 0.f, 0.f, 0.f);

// A short burst of paint drops, gone within half a second.
ParticleSystem* Drops(const std::string& name, Transform* parent, const Color& color) {
    // With an emission rate of zero the particles come from the burst of 8 alone, and the cap of
    // 24 leaves room for three bursts at once. Starting it is left to the owner unless playOnAwake
    // is switched on afterwards, as BuildCoinBale does.
    auto* o = SceneObject::Create(name, parent);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->looping = false;
    p->duration = 0.3f;
    p->emissionRate = 0.f;
    p->burstCount = 8;
    p->startLifetime = 0.45f;
    p->startSpeed = 1.2f;
    p->startSize = 0.07f;
    p->gravityModifier = 1.f;
    p->maxParticles = 24;
    o->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(Art::ArtMaterial(name, color));
    return p;
}

Art::ToolColors ColorsOf(const StoreFileItem& item) { return Art::ToolColors{item.body, item.trim, item.tip}; }

// The look of a tool model without its working parts (tip, bones, drops,
// triggers), for the store's display spot.
// Each stands on the display spot about 1.8 units tall, its foot on the
// spot, turning about its own middle.
void BuildDisplay(const std::string& className, const StoreFileItem& entry, Transform& parent) {
    SceneObject* display = SceneObject::Create("Display", &parent);
    // Made from class and id, so two items with the same shown name still get prefixes of their
    // own.
    const std::string prefix = ItemTemplateName(className, entry.id) + " Display";
    Transform& t = display->transform();
    if (className == "BrushStoreItem") {
        Art::BuildStoreBrush(t, entry.model, prefix, ColorsOf(entry), nullptr);
        // Upright, tip down: the brush's axis turned onto +Y.
        const Vec3 axis = glm::normalize(Art::kBrushAxis);
        // glm::rotation expects unit vectors, which is why the axis is normalised first.
        t.SetLocalRotation(glm::rotation(axis, Vec3(0.f, 1.f, 0.f)));
        t.SetLocalScale(Vec3(0.85f));
    } else {
        SceneObject* roll = SceneObject::Create("Tape Top", &t);
        // The same offset as in BuildTapeMachineModel, so the roll sits alike in the display and
        // in the working model; change both together.
        roll->transform().SetLocalPosition({0.f, Art::kRollHeight, -0.1f});
        Art::BuildStoreTapeMachine(t, roll->transform(), entry.model, prefix, ColorsOf(entry));
        t.SetLocalScale(Vec3(1.7f));
    }
    // No blob under each piece of a turning model in the air.
    for (MeshRenderer* r : display->GetComponentsInChildren<MeshRenderer>(true)) r->castShadows = false;
}

template <class Item>
StoreItem* MakeItem(const StoreFileItem& entry, SceneObject* model) {
    // A throwaway Item supplies the class name. It has to equal the literals "BrushStoreItem" and
    // "TapeMachineStoreItem" used elsewhere here: BuildDisplay and the label choose by it, and
    // SharedStoreItems finds the finished template by it.
    const std::string className = Item().ClassName();
    const std::string name = ItemTemplateName(className, entry.id);
    SceneObject* tree = TemplateLibrary::Current().Add(name, SceneObject::Create(name));
    BuildDisplay(className, entry, tree->transform());
    auto* item = tree->AddComponent<Item>();
    item->_id = entry.id;
    item->_price = entry.price;
    // The item refers to the working model, not to its own display, so the model must be built
    // before this call.
    item->_targetModel.Reset(model);
    auto* label = tree->AddComponent<StoreItemLabel>();
    label->_name = entry.name;
    label->_tool = className == "BrushStoreItem" ? "brush" : "tape machine";
    return item;
}

// The item template already in the library under its name, if any.
StoreItem* Existing(const std::string& className, int id) {
    const std::string name = ItemTemplateName(className, id);
    if (!TemplateLibrary::Current().Has(name)) return nullptr;
    return TemplateLibrary::Current().Get(name)->GetComponent<StoreItem>();
}

// Moves each channel halfway to white: 0.2 becomes 0.6, 0 becomes 0.5 and 1 stays 1. The colour's
// own alpha is dropped for a fixed 0.55.
Color Pale(const Color& c) { return Color(0.5f + c.r * 0.5f, 0.5f + c.g * 0.5f, 0.5f + c.b * 0.5f, 0.55f); }

// A name that is none of these three, "cube" included, gives a cube; nothing is logged.
PrimitiveType ShapeOf(const std::string& shape) {
    if (shape == "cylinder") return PrimitiveType::Cylinder;
    if (shape == "sphere") return PrimitiveType::Sphere;
    if (shape == "capsule") return PrimitiveType::Capsule;
    return PrimitiveType::Cube;
}

// A piece is named by its prefix and its index in the list, so the third piece under "Desk Look 0"
// is "Desk Look 0 2". Callers must give each view a prefix of its own.
void Pieces(const std::vector<ShopPiece>& pieces, const std::string& prefix, Transform* parent, bool pale) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        const ShopPiece& piece = pieces[i];
        // Materials are shared by name: one per piece of one view.
        Art::Piece(ShapeOf(piece.shape), prefix + " " + std::to_string(i), parent, piece.position, kNoTurn, piece.scale,
                   pale ? Pale(piece.color) : piece.color);
    }
}

}  // namespace

// The library key of an item: class BrushStoreItem with id 3 gives "Store/BrushStoreItem_3".
// MakeItem stores under it and Existing searches by it, and the working model's key is the same
// text with " Model" added.
std::string ItemTemplateName(const std::string& className, int id) {
    return "Store/" + className + "_" + std::to_string(id);
}

SceneObject* BuildBrushModel(const StoreFileItem& item) {
    const std::string name = ItemTemplateName("BrushStoreItem", item.id) + " Model";
    SceneObject* model = SceneObject::Create(name);
    // Named by class and id because materials are shared by name: each brush gets a paint material
    // of its own, and colouring one does not colour another.
    Material* paint = Art::ArtMaterial(name + " Paint", Color::White());
    Art::BrushModel parts = Art::BuildStoreBrush(model->transform(), item.model, item.name, ColorsOf(item), paint);
    // An unknown kind is logged but does not stop the build: the model is still registered, with
    // no bristles for the settings to refer to.
    if (!parts.bristles) Log::Error("Store brush " + std::to_string(item.id) + ": no model of kind \"" + item.model + "\".");
    BrushModelSettings* settings = AddBrushTip(*model);
    settings->_paintRenderer.Reset(parts.bristles);
    settings->_dropParticle.Reset(Drops(item.name + " Drop", &model->transform(), Color::White()));
    settings->_splashParticle.Reset(Drops(item.name + " Splash", &model->transform(), Color::White()));
    return TemplateLibrary::Current().Add(name, model);
}

SceneObject* BuildTapeMachineModel(const StoreFileItem& item) {
    const std::string name = ItemTemplateName("TapeMachineStoreItem", item.id) + " Model";
    SceneObject* model = SceneObject::Create(name);
    SceneObject* roll = SceneObject::Create("Tape Top", &model->transform());
    roll->transform().SetLocalPosition({0.f, Art::kRollHeight, -0.1f});
    if (!Art::BuildStoreTapeMachine(model->transform(), roll->transform(), item.model, item.name, ColorsOf(item)))
        Log::Error("Store tape machine " + std::to_string(item.id) + ": no model of kind \"" + item.model + "\".");
    // The roll has a node of its own so that the settings can refer to it apart from the body.
    model->AddComponent<TapeMachineModelSettings>()->_tapeTop.Reset(&roll->transform());
    AddTapeGuideTrigger(*model);
    return TemplateLibrary::Current().Add(name, model);
}

// Builds and registers every entry without looking in the library first; SharedStoreItems is the
// variant that reuses what is there. Both lists keep the file's order.
StoreItems BuildStoreItems(const StoreFile& file) {
    StoreItems items;
    for (const auto& entry : file.brushes) items.brushes.push_back(MakeItem<BrushStoreItem>(entry, BuildBrushModel(entry)));
    for (const auto& entry : file.tapeMachines)
        items.tapeMachines.push_back(MakeItem<TapeMachineStoreItem>(entry, BuildTapeMachineModel(entry)));
    return items;
}

// Returns one item per entry, in file order, building only those the library lacks. With ids 1 and
// 2 in the file and 1 already registered, item 1 is reused and only item 2 is made. A file that
// cannot be read gives two empty lists.
StoreItems SharedStoreItems() {
    std::optional<StoreFile> file = StoreFileReader::Load();
    if (!file) return {};
    StoreItems items;
    for (const auto& entry : file->brushes) {
        StoreItem* item = Existing("BrushStoreItem", entry.id);
        // Only the chosen branch of the conditional runs, so no second model is built or
        // registered for a reused item. That item keeps the name and price it was built with;
        // entry is not applied to it again.
        items.brushes.push_back(item ? item : MakeItem<BrushStoreItem>(entry, BuildBrushModel(entry)));
    }
    for (const auto& entry : file->tapeMachines) {
        StoreItem* item = Existing("TapeMachineStoreItem", entry.id);
        items.tapeMachines.push_back(item ? item : MakeItem<TapeMachineStoreItem>(entry, BuildTapeMachineModel(entry)));
    }
    return items;
}

// Both sections come in by value with their settings filled in; the items are added after any
// content they already hold. The brushes go in before the tape machines, and both sections are
// added even when there are no items.
void AddStoreContents(StoreUIController& store, StoreContent brushes, StoreContent tapeMachines) {
    const StoreItems items = SharedStoreItems();
    for (StoreItem* item : items.brushes) brushes.content.emplace_back(item);
    for (StoreItem* item : items.tapeMachines) tapeMachines.content.emplace_back(item);
    store._contents.push_back(std::move(brushes));
    store._contents.push_back(std::move(tapeMachines));
}

// Registers the burst and the bale without checking for earlier ones; EconomyStage::CoinBale looks
// in the library before calling. The coins all refer to the one burst template.
SceneObject* BuildCoinBale(const CoinBaleFile& file) {
    SceneObject* bale = SceneObject::Create("Money Bale");
    SceneObject* burstObject = SceneObject::Create("Coin Burst");
    ParticleSystem* burst = Drops("Coin Sparkle", &burstObject->transform(), file.color);
    // Drops switches this off; the sparkle has to start by itself when its object wakes.
    burst->playOnAwake = true;
    SceneObject* burstTemplate = TemplateLibrary::Current().Add("Economy/Coin Burst", burstObject);
    for (size_t i = 0; i < file.coins.size(); ++i) {
        SceneObject* coin = SceneObject::Create("Coin " + std::to_string(i + 1), &bale->transform());
        coin->transform().SetLocalPosition(file.coins[i]);
        Art::BuildCoin(coin->transform(), file.coinRadius, file.color);
        auto* sphere = coin->AddComponent<SphereCollider>();
        // The reach is separate from the picture: with the default radii of 0.5 and 0.25 a coin is
        // picked up from twice its drawn radius.
        sphere->radius = file.pickupRadius;
        sphere->isTrigger = true;
        auto* body = coin->AddComponent<Rigidbody>();
        // Kinematic and without gravity, so the coin stays where code moves it instead of falling,
        // while its trigger can still report a touch.
        body->isKinematic = true;
        body->useGravity = false;
        coin->AddComponent<Money>()->_collectParticle.Reset(burstTemplate);
    }
    return TemplateLibrary::Current().Add("Economy/Money Bale", bale);
}

ShopSet BuildShopSet(const ShopFile& file, Transform* parent) {
    ShopSet set;
    set.root = SceneObject::Create("Shop", parent);
    for (const ShopStuffEntry& entry : file.stuffs) {
        SceneObject* root = SceneObject::Create(entry.name, &set.root->transform());
        // Kept inactive until the looks and the name are in place, so that ShopStuff does not wake
        // on a half-built object.
        root->SetActive(false);
        root->transform().SetLocalPosition(entry.position);
        // Looks are added in level order, starting at 0, and each holds a "Normal" child followed
        // by a "Preview" child made from the same pieces.
        for (size_t level = 0; level < entry.looks.size(); ++level) {
            const std::string lookName = entry.name + " Look " + std::to_string(level);
            SceneObject* look = SceneObject::Create(lookName, &root->transform());
            SceneObject* normal = SceneObject::Create("Normal", &look->transform());
            Pieces(entry.looks[level], lookName, &normal->transform(), false);
            SceneObject* preview = SceneObject::Create("Preview", &look->transform());
            // The extra word in the prefix matters: under the same names the pale pieces would
            // share materials with the solid ones.
            Pieces(entry.looks[level], lookName + " Preview", &preview->transform(), true);
        }
        auto* stuff = root->AddComponent<ShopStuff>();
        stuff->_stuffName = entry.name;
        root->SetActive(true);
        // Keeps the file's order, which BuildShop passes on to the shop manager.
        set.stuffs.push_back(stuff);
    }
    // The shopkeeper, in a shop apron, who looks at each upgrade.
    set.character = SceneObject::Create("Shopkeeper", &set.root->transform());
    set.character->transform().SetLocalPosition(file.character.position);
    Art::BuildShopkeeper(&set.character->transform(), file.character.color);
    // BuildShop fetches this Animator from the character to hand it to the shop manager.
    set.character->AddComponent<Animator>();
    return set;
}

}  // namespace EconomyTemplates
