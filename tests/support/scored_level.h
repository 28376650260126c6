#pragma once
#include <string>

#include "game/level/level_settings.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

// A level as its scoring sees it: the level's settings holding a reference
// picture of one colour, and a painted wall under the level's root. The root
// is made inactive, so a test adds what else its level holds (lines, stuffs,
// a map's earning and items) before it wakes it with `Wake`.
struct ScoredLevel {
    SceneObject* root = nullptr;
    LevelSettings* level = nullptr;
    Texture* picture = nullptr;
    PaintableTexture* paint = nullptr;

    struct Picture {
        std::string file = "reference.png";
        std::string sprite = "Reference";
        int width = 100, height = 100;
        Rgba8 fill{200, 40, 40, 255};
    };

    static ScoredLevel Begin(const std::string& name, const Picture& reference) {
        auto& assets = AssetLibrary::Current();
        ScoredLevel made;
        made.picture = assets.Create<Texture>(reference.file, reference.width, reference.height, reference.fill);
        auto* sprite = assets.Create<Sprite>(
            reference.sprite, made.picture,
            Vec4(0, 0, static_cast<float>(reference.width), static_cast<float>(reference.height)));
        made.root = SceneObject::Create(name);
        made.root->SetActive(false);
        made.level = made.root->AddComponent<LevelSettings>();
        made.level->_levelSprite.Reset(sprite);
        return made;
    }
    // Adds the wall (the scored texture) and wakes the level.
    ScoredLevel& Wake() {
        paint = SceneObject::Create("Wall", &root->transform())->AddComponent<PaintableTexture>();
        root->SetActive(true);
        return *this;
    }
};
