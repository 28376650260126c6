#pragma once
#include "game/shared/inventory_data.h"
#include "game/shared/inventory_database.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/render/sprite.h"

// A level's own settings: its reward, its reference picture, its guide
// lines, furniture and extra wall, and the items it needs. A new level shows
// the finished room; when the run starts the room switches to its work look
// (furniture hidden, guide lines and extra wall shown).
class LevelSettings : public Component {
public:
    int _earning = 0;
    Ref<Sprite> _levelSprite;
    Ref<SceneObject> _lines;
    Ref<SceneObject> _stuffs;
    Ref<SceneObject> _extraWall;
    Ref<InventoryDatabase> _inventoryDatabase;  // for authoring only
    InventoryDataList _requiredItems;
    FIELDS(_earning, _levelSprite, _lines, _stuffs, _extraWall, _inventoryDatabase, _requiredItems)

    // The income for a 100 % result.
    int Earning() const { return _earning; }
    // The finished wall as the player should paint it.
    Sprite* LevelSprite() const { return _levelSprite.get(); }
    const InventoryDataList& RequiredItems() const { return _requiredItems; }

    void OpenLines();
    void CloseLines();
    void OpenStuffs();
    void CloseStuffs();
    void OpenExtraWall();
    void CloseExtraWall();
    // Swaps the paintable surface's box for its exact mesh, so later ray
    // hits follow the real surface.
    void ChangeCollider();
    void AddLevelDatasToInventory();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
