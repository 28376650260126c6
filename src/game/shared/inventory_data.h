#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/object.h"
#include "platform/object/reflection.h"
#include "platform/object/scene_object.h"
#include "platform/render/sprite.h"
#include "platform/store/json_records.h"

// An item the player can own: a paint colour or a stencil. Two records with
// the same name are the same item, whatever else they carry. Records are
// held by shared pointer, so the inventory can keep the very record a level
// handed to it and the tool menu can tell records apart by identity.
class InventoryData {
public:
    virtual ~InventoryData() = default;

    std::string name;
    int price = 0;  // carried and stored; nothing charges it

    template <class V>
    void Visit(V& v) {
        v.Field("name", name);
        v.Field("price", price);
    }
};

class InventoryColorData : public InventoryData {
public:
    Color color = Color::White();

    template <class V>
    void Visit(V& v);
};

// A stencil: its picture and the template the stencil tool copies. Both are
// kept by their stable names as well (the sprite's asset name, the
// template's name in the template library), because the stored inventory
// must name them again at the next start, when these objects are new, and
// at shutdown, when the assets may already be gone.
class InventoryStencilData : public InventoryData {
public:
    Ref<Sprite> sprite;
    Ref<SceneObject> stencil;
    std::string spriteName;
    std::string stencilName;

    // Sets the picture and its name together.
    void SetSprite(Sprite* picture);
    // Sets the template and the name it is found under in the template library.
    void SetStencil(SceneObject* stencilTemplate, std::string templateName);
    // Looks the picture and template up again by name where they are missing
    // (an asset that was not loaded yet when the record was read). True when
    // both are there afterwards.
    bool Resolve();

    std::string SpriteNameForStore() const;
    std::string StencilNameForStore() const;

    template <class V>
    void Visit(V& v);
};

using InventoryDataList = std::vector<std::shared_ptr<InventoryData>>;

// The kinds a stored record may take ("$type": "InventoryColorData" or
// "InventoryStencilData").
const RecordKinds<InventoryData>& InventoryRecordKinds();

// ---- stored form of the fields ---------------------------------------------

namespace inventory_detail {
// Colours are stored as {"r", "g", "b", "a"}.
struct ColorFields {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    template <class V>
    void Visit(V& v) {
        v.Field("r", r);
        v.Field("g", g);
        v.Field("b", b);
        v.Field("a", a);
    }
};
}  // namespace inventory_detail

template <class V>
void InventoryColorData::Visit(V& v) {
    InventoryData::Visit(v);
    inventory_detail::ColorFields fields{color.r, color.g, color.b, color.a};
    v.Field("color", fields);
    if constexpr (std::is_same_v<V, JsonReader>) {
        if (v.ok()) color = Color(fields.r, fields.g, fields.b, fields.a);
    }
}

template <class V>
void InventoryStencilData::Visit(V& v) {
    InventoryData::Visit(v);
    if constexpr (std::is_same_v<V, JsonReader>) {
        v.Field("sprite", spriteName);
        v.Field("stencil", stencilName);
        if (v.ok()) {
            sprite.Reset();
            stencil.Reset();
            Resolve();
        }
    } else {
        v.Field("sprite", SpriteNameForStore());
        v.Field("stencil", StencilNameForStore());
    }
}

// Lists of records as scene fields (a level's required items, the default
// items, the catalogue). In content each element is either a record written
// out with its kind ({"$type": "InventoryColorData", "name": ...}) or a
// catalogue entry "asset:<catalogue>#<item name>". Copying a component
// shares the records, so a level made from its template hands the
// inventory the template's very records.
template <>
const FieldOps& OpsOf<InventoryDataList>();
