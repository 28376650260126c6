#include "game/shared/inventory_data.h"

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/scene/scene_json.h"

void InventoryStencilData::SetSprite(Sprite* picture) {
    sprite.Reset(picture);
    spriteName = picture ? picture->assetName() : std::string();
}

void InventoryStencilData::SetStencil(SceneObject* stencilTemplate, std::string templateName) {
    stencil.Reset(stencilTemplate);
    stencilName = std::move(templateName);
}

bool InventoryStencilData::Resolve() {
    // Records can be read with no engine running (tools, tests of the
    // stored form); they keep their names and resolve later.
    if (!Engine::CurrentOrNull()) return sprite && stencil;
    if (!sprite && !spriteName.empty()) {
        sprite.Reset(AssetLibrary::Current().Find<Sprite>(spriteName));
        if (!sprite) Log::Error("Stencil item '" + name + "': no sprite asset named '" + spriteName + "'.");
    }
    // The template library logs a name it cannot find.
    if (!stencil && !stencilName.empty()) stencil.Reset(TemplateLibrary::Current().Get(stencilName));
    return sprite && stencil;
}

std::string InventoryStencilData::SpriteNameForStore() const {
    if (Sprite* picture = sprite.get(); picture && !picture->assetName().empty()) return picture->assetName();
    return spriteName;
}

std::string InventoryStencilData::StencilNameForStore() const {
    if (!stencilName.empty()) return stencilName;
    SceneObject* tree = stencil.get();
    if (tree && Engine::CurrentOrNull()) {
        // A template added under its own object name can still be named.
        auto& templates = TemplateLibrary::Current();
        if (templates.Has(tree->name()) && templates.Get(tree->name()) == tree) return tree->name();
        Log::Error("Stencil item '" + name + "': its template has no name in the template library; stored without it.");
    }
    return {};
}

const RecordKinds<InventoryData>& InventoryRecordKinds() {
    static const RecordKinds<InventoryData> kinds = [] {
        RecordKinds<InventoryData> k;
        k.Register<InventoryColorData>("InventoryColorData").Register<InventoryStencilData>("InventoryStencilData");
        return k;
    }();
    return kinds;
}
