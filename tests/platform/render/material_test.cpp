/*
 * Checks named material properties, the private copies that renderers make of shared materials,
 * and the library that holds assets by name. Asking a renderer for its material puts a copy in
 * that slot, while the shared accessors leave the slot as it is. Such a copy lives in the library
 * under its own name, so the tests look that name up after destroying objects and stepping the
 * engine to see whether it was released.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace {

TEST(Material, NamedPropertiesAndMainColour) {
    Engine engine;
    auto* m = AssetLibrary::Current().Create<Material>("Bristles", "Lit");
    EXPECT_EQ(m->shader, "Lit");
    // Reading a property that was never set gives a zero value, so HasProperty is the way to tell
    // it from one set to 0.
    EXPECT_FALSE(m->HasProperty("_Arc1"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Arc1"), 0.f);
    EXPECT_EQ(m->GetColor("_Color"), Color::Clear());

    // The version has to grow on a write, so a holder can notice a change by comparing numbers;
    // the size of the increase is left open.
    uint64_t v = m->version();
    m->SetFloat("_Arc1", 360.f);
    EXPECT_GT(m->version(), v);
    EXPECT_TRUE(m->HasProperty("_Arc1"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Arc1"), 360.f);

    // Without "_BaseColor" the main colour is "_Color"; with it, "_BaseColor".
    m->SetColor(Color::Red());
    EXPECT_EQ(m->GetColor("_Color"), Color::Red());
    m->SetColor("_BaseColor", Color::Green());
    m->SetColor(Color::Blue());
    EXPECT_EQ(m->GetColor("_BaseColor"), Color::Blue());
    // Still the earlier red: the call without a name writes one property, not both.
    EXPECT_EQ(m->GetColor("_Color"), Color::Red());
    EXPECT_EQ(m->color(), Color::Blue());

    auto* tex = AssetLibrary::Current().Create<Texture>("Paint", 4, 4);
    m->SetMainTexture(tex);
    EXPECT_EQ(m->GetTexture("_MainTex"), tex);
    AssetLibrary::Current().Remove("Paint");
    EXPECT_EQ(m->mainTexture(), nullptr);  // a removed texture reads as none
}

TEST(Renderer, MaterialGivesEachRendererItsOwnCopy) {
    Engine engine;
    auto* shared = AssetLibrary::Current().Create<Material>("Brush");
    shared->SetColor("_BaseColor", Color::White());
    auto* r1 = SceneObject::Create("Brush A")->AddComponent<MeshRenderer>();
    auto* r2 = SceneObject::Create("Brush B")->AddComponent<MeshRenderer>();
    // Two slots share one material, so the test can tell whether copying slot 1 also disturbs slot
    // 0.
    r1->sharedMaterials = {Ref<Material>(shared), Ref<Material>(shared)};
    r2->SetSharedMaterial(shared);

    // The first request makes the copy and stores it in the slot. Later requests return the same
    // one, so changes made through it last and never reach the shared material.
    Material* own = r1->GetMaterial(1);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(r1->GetMaterial(1), own);  // made once
    own->SetColor("_BaseColor", Color::Red());
    EXPECT_EQ(shared->GetColor("_BaseColor"), Color::White());
    EXPECT_EQ(r2->sharedMaterial(), shared);
    EXPECT_EQ(r1->sharedMaterials[0].get(), shared);  // other slots untouched
    // Only slots 0 and 1 exist; an index past the end gives null.
    EXPECT_EQ(r1->GetMaterial(5), nullptr);

    // Kept as a string of its own, because the material it came from is gone by the last check.
    std::string name = own->assetName();
    EXPECT_EQ(AssetLibrary::Current().Find<Material>(name), own);
    Destroy(r1->sceneObject());
    engine.Step(1 / 60.f);
    EXPECT_EQ(AssetLibrary::Current().Find<Material>(name), nullptr);  // the copy goes with its renderer
}

TEST(Renderer, CloneKeepsSharingAnInstanceItsOriginalMade) {
    Engine engine;
    auto* shared = AssetLibrary::Current().Create<Material>("Stencil");
    auto* r = SceneObject::Create("Stencil")->AddComponent<SpriteRenderer>();
    r->SetSharedMaterial(shared);
    // Has to come before Instantiate, so that the clone's slot refers to this copy and not to the
    // shared asset.
    Material* own = r->material();
    SceneObject* copy = Instantiate(r->sceneObject());
    Destroy(r->sceneObject());
    engine.Step(1 / 60.f);
    auto* cr = copy->GetComponent<SpriteRenderer>();
    EXPECT_EQ(cr->sharedMaterial(), own);  // still there for the copy
}

// The copy a renderer made goes with it, unless another renderer (drawn or
// not: an inactive one may be shown later) still holds it.
TEST(Renderer, AnInstanceGoesWithItsOwnerUnlessSomeoneHoldsIt) {
    // Each value is one state the second holder can be in when the owner is destroyed.
    enum class Holder { Nobody, ActiveCopy, InactiveCopy, DisabledRenderer, DestroyedToo };
    for (Holder holder : {Holder::Nobody, Holder::ActiveCopy, Holder::InactiveCopy, Holder::DisabledRenderer,
                          Holder::DestroyedToo}) {
        SCOPED_TRACE(static_cast<int>(holder));
        Engine engine;
        auto* shared = AssetLibrary::Current().Create<Material>("Paint");
        auto* r = SceneObject::Create("Bristles")->AddComponent<SpriteRenderer>();
        r->SetSharedMaterial(shared);
        // Calling material() here makes the copy whose fate is tested, and its name is saved while
        // it is still alive.
        const std::string name = r->material()->assetName();
        SceneObject* other = nullptr;
        if (holder != Holder::Nobody) {
            // Cloned after the copy was made, so both renderers hold the same instance.
            other = Instantiate(r->sceneObject());
            if (holder == Holder::InactiveCopy) other->SetActive(false);
            if (holder == Holder::DisabledRenderer) other->GetComponent<SpriteRenderer>()->SetEnabled(false);
            // Both objects now go before the next step, so neither may keep the instance alive for
            // the other.
            if (holder == Holder::DestroyedToo) Destroy(other);
        }
        Destroy(r->sceneObject());
        engine.Step(1 / 60.f);
        // Inactive and disabled holders count as much as a drawn one; only having no holder, or
        // one that is destroyed too, frees the instance.
        const bool kept = holder != Holder::Nobody && holder != Holder::DestroyedToo;
        EXPECT_EQ(AssetLibrary::Current().Find<Material>(name) != nullptr, kept);
    }
}

}  // namespace

namespace {

// Replacing an asset under its name is allowed (a level rebuilds its picture),
// but a name reused for another kind silently swaps what references get.
TEST(AssetLibrary, ReplacingAnAssetOfAnotherKindIsLogged) {
    Engine engine;
    LogCapture log;
    AssetLibrary::Current().Create<Texture>("Star", 4, 4);
    // Same name and same kind, only a new size: this must replace the first texture without an
    // error.
    AssetLibrary::Current().Create<Texture>("Star", 8, 8);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "is replaced by"));
    AssetLibrary::Current().Create<Material>("Star", "Lit");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Asset 'Star' (Texture) is replaced by a Material"));
    // The error only reports the change of kind; the replacement still goes ahead.
    EXPECT_NE(AssetLibrary::Current().Find<Material>("Star"), nullptr);
}

}  // namespace
