#include <gtest/gtest.h>

#include <vector>

#include <set>
#include <string>

#include "game/level_builder/level_builder.h"
#include "game/stencil/stencil_data.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_json.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/settings_store.h"

// Each stencil of the level keeps its shape: the template's mesh is alive
// once the level is built (it shares a name with nothing else), so a pressed
// stencil is drawn and keeps paint off the wall in its shape.
TEST(StencilTemplates, KeepTheirShapeOnceTheLevelIsBuilt) {
    SettingsStore::Instance().DeleteAll();
    Screen::ResetSize();
    Engine engine;
    RegisterLevelScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene(kLevel1SceneName));
    engine.RunFrames(2, 1.f / 60);
    // The templates sleep in the template library, out of the scene's searches.
    std::vector<StencilData*> stencils;
    for (const char* shape : {"Star", "Circle", "Heart", "Flower"})
        if (SceneObject* stencil = TemplateLibrary::Current().Get(std::string("Stencils/") + shape + " Stencil"))
            for (StencilData* data : stencil->GetComponentsInChildren<StencilData>(true)) stencils.push_back(data);
    ASSERT_FALSE(stencils.empty());
    EXPECT_TRUE(FindObjectsOfType<StencilData>(true).empty()) << "a search of the scene finds no template";
    for (StencilData* data : stencils) {
        SCOPED_TRACE(data->sceneObject()->name());
        auto* filter = data->sceneObject()->GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(filter->mesh) << "the shape's mesh is gone";
        EXPECT_GE(filter->mesh->indices.size(), 3u * 5u);
    }
    // Every cut-out is in the library under its stable name, with its own
    // mesh, so a level that hands out any of them finds it there.
    std::set<const Mesh*> meshes;
    for (const char* shape : {"Star", "Circle", "Heart", "Flower"}) {
        SCOPED_TRACE(shape);
        const std::string name = std::string("Stencils/") + shape + " Stencil";
        ASSERT_TRUE(TemplateLibrary::Current().Has(name));
        SceneObject* stencil = TemplateLibrary::Current().Get(name);
        ASSERT_NE(stencil, nullptr);
        auto* filter = stencil->GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(filter->mesh);
        EXPECT_TRUE(meshes.insert(filter->mesh.get()).second) << "a shape of its own";
    }
}
