/*
 * Runs one scene through a chain of changes and, after each, compares the kept lists of buttons
 * and indicators with a fresh search. Every step starts from what the earlier ones left, so their
 * order matters: an object has to be switched off before a later step can bring it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera_rig_module.h"
#include "platform/render/target_indicator.h"
#include "platform/scene/find.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_event_system.h"

namespace {

// Takes its list by value, so sorting leaves the caller's alone. The order is by address, which is
// enough to compare two lists as sets.
template <class T>
std::vector<T*> Sorted(std::vector<T*> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The drawing tints buttons and draws indicator arrows from registries kept
// as they are enabled and disabled; they must hold what a search of the
// scene would find, after whatever happens to the objects.
TEST(UiRegistries, ButtonsAndIndicatorsAreWhatASearchOfTheSceneFinds) {
    Engine engine;
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Steps reach the objects by index. The first entry must not be used once its step has
    // destroyed it.
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 4; ++i) {
        auto* o = SceneObject::Create("Control", &canvas->transform());
        o->AddComponent<Button>();
        o->AddComponent<TargetIndicator>();
        objects.push_back(o);
    }
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"made", [] {}},
        {"one deactivated", [&] { objects[1]->SetActive(false); }},
        {"its components disabled", [&] {
             objects[2]->GetComponent<Button>()->SetEnabled(false);
             objects[2]->GetComponent<TargetIndicator>()->SetEnabled(false);
         }},
        {"the first destroyed", [&] { Destroy(objects[0]); }},
        {"the deactivated one back", [&] { objects[1]->SetActive(true); }},
        {"the components enabled again", [&] {
             objects[2]->GetComponent<Button>()->SetEnabled(true);
             objects[2]->GetComponent<TargetIndicator>()->SetEnabled(true);
         }},
        {"a new one", [&] {
             auto* o = SceneObject::Create("Late", &canvas->transform());
             o->AddComponent<Button>();
             o->AddComponent<TargetIndicator>();
         }},
        {"the canvas deactivated", [&] { canvas->SetActive(false); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        // A whole frame passes before the lists are compared, so they are checked between frames
        // and not in the middle of a change.
        engine.Step(1 / 60.f);
        // Buttons in the search's order: of two tinting one graphic the later wins.
        EXPECT_EQ(UiEventSystem::Find()->buttons(), FindObjectsOfType<Button>());
        // Order does not count for indicators, so both sides are sorted; the buttons above are
        // compared unsorted, and one that comes back must also stand where the search puts it.
        EXPECT_EQ(Sorted(engine.Module<CameraRigModule>().indicators()),
                  Sorted(FindObjectsOfType<TargetIndicator>()));
    }
    // The controls' own active flags were not touched by the last step; switching off their parent
    // must be enough to empty the list.
    EXPECT_TRUE(UiEventSystem::Find()->buttons().empty());
}

}  // namespace
