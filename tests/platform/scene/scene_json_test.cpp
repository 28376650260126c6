/*
 * Loads scenes and templates from JSON and checks the objects, field values, wake order and logged
 * errors that result. Gadget is the probe: it has a field for each kind of value and records every
 * Awake in a static list. The fixture gives each test its own engine and log capture, clears that
 * list beforehand and resets the extra content folder afterwards. Tests that need files write them
 * to a temporary folder, which must be set as the extra root before content is looked up by name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/texture.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_json.h"
#include "platform/scene/scene_manager.h"

namespace {

// A component with one field of each kind content sets.
class Gadget : public Component {
public:
    float _speed = 1.f;
    int _count = 0;
    bool _on = false;
    std::string _label = "none";
    Vec3 _offset{0.f};
    Color _tint{1, 1, 1, 1};
    std::vector<float> _weights{0.5f};
    Ref<SceneObject> _target;
    // In JSON a reference names an object by id, and the field's type picks what is stored: the
    // object itself, its Gadget or its Transform.
    Ref<Gadget> _peer;
    Ref<Transform> _pivot;
    Ref<Texture> _picture;
    Ref<SceneObject> _prefab;
    // The names listed here are the keys content may set; any other key in the component, such as
    // the misspelt _sped below, is logged as no such field.
    FIELDS(_speed, _count, _on, _label, _offset, _tint, _weights, _target, _peer, _pivot, _picture, _prefab)

    // What each Awake saw: fields are set before any object wakes.
    static inline std::vector<std::string> awoken;
    // Adds the object's name, with "+peer" when _peer is already set. A reference filled in only
    // after waking would therefore show up as a bare name.
    void Awake() override { awoken.push_back(sceneObject()->name() + (_peer ? "+peer" : "")); }
};
// Makes the type known to the loader under the name "Gadget"; a name that is not registered gives
// the unknown component type error.
REGISTER_COMPONENT(Gadget);

nlohmann::json Parse(const char* text) { return nlohmann::json::parse(text); }

class SceneJsonTest : public testing::Test {
protected:
    // The list is static and outlives a test, so entries from an earlier one would spoil the
    // comparisons.
    void SetUp() override { Gadget::awoken.clear(); }
    void TearDown() override { ContentPaths::SetExtraRoot({}); }
    Engine engine;
    LogCapture log;
};

TEST_F(SceneJsonTest, BuildsObjectsWithForwardReferencesBeforeWaking) {
    // A refers to b and c, which come later in the file, so references can be resolved only once
    // all objects exist. The leading # means an id in a reference field and a colour in _tint.
    bool ok = SceneJson::LoadScene(Parse(R"({"objects": [
        {"name": "A", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
         "components": [{"type": "Gadget", "_speed": 2.5, "_count": 4, "_on": true, "_label": "hi",
                         "_offset": [1, 0, 0], "_tint": "#ff000080", "_weights": [1, 2, 3],
                         "_target": "#b", "_peer": "#b", "_pivot": "#c"}]},
        {"name": "B", "id": "b", "components": [{"type": "Gadget", "enabled": false}],
         "children": [{"name": "C", "id": "c", "position": [0, 1, 0]},
                      {"name": "Sleeper", "active": false, "components": [{"type": "Gadget"}]}]}
    ]})"), "content/scenes/test.json");
    EXPECT_TRUE(ok);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    SceneObject* a = FindByName("A");
    SceneObject* b = FindByName("B");
    SceneObject* c = FindByName("C");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->layer(), 3);
    EXPECT_EQ(a->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(a->transform().localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(a->transform().localScale(), Vec3(2.f));
    EXPECT_EQ(c->transform().parent(), &b->transform());

    auto* g = a->GetComponent<Gadget>();
    ASSERT_TRUE(g);
    EXPECT_FLOAT_EQ(g->_speed, 2.5f);
    EXPECT_EQ(g->_count, 4);
    EXPECT_TRUE(g->_on);
    EXPECT_EQ(g->_label, "hi");
    EXPECT_EQ(g->_offset, Vec3(1, 0, 0));
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(g->_tint.a, 128 / 255.f, 1e-4f);
    EXPECT_EQ(g->_weights, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(g->_target.get(), b);
    EXPECT_EQ(g->_peer.get(), b->GetComponent<Gadget>());  // "#b" cast to the field's type
    EXPECT_EQ(g->_pivot.get(), &c->transform());
    EXPECT_TRUE(g->isActiveAndEnabled());
    // A disabled component on an active object still wakes: B is in the list below, without
    // "+peer" because its _peer was not given.
    EXPECT_FALSE(b->GetComponent<Gadget>()->isActiveAndEnabled());

    // Woke at once, with the forward reference already set; the inactive child did not wake.
    EXPECT_EQ(Gadget::awoken, (std::vector<std::string>{"A+peer", "B"}));
    // The second argument takes in inactive objects, which this one is.
    SceneObject* sleeper = FindByName("Sleeper", true);
    ASSERT_TRUE(sleeper);
    EXPECT_FALSE(sleeper->activeSelf());
}

TEST_F(SceneJsonTest, BadItemsAreLoggedWithFileAndFieldAndTheRestLoads) {
    bool ok = SceneJson::LoadScene(Parse(R"({"objects": [
        {"name": "Good", "components": [
            {"type": "Nope"},
            {"type": "Gadget", "_speed": "fast", "_count": 3, "_sped": 1, "_weights": [1, "x"],
             "_target": "#missing", "_peer": "asset:ghost", "_pivot": "somewhere", "enabled": 1},
            {"enabled": true}]},
        7,
        {"name": "Odd", "colour": 1, "layer": 99, "position": [1, 2], "children": {}}
    ], "title": "x"})"), "content/scenes/boot.json");
    // False means that something was wrong, not that nothing was loaded: the objects that could be
    // read are in the scene.
    EXPECT_FALSE(ok);
    // Each message gives the file, then the path to the item, then the fault. Indices count the
    // bad entries as well, so after the 7 at objects[1] the next object is still objects[2].
    const char* expected[] = {
        "content/scenes/boot.json: title: no such member of a scene",
        "content/scenes/boot.json: objects[0].components[0]: unknown component type 'Nope'",
        "content/scenes/boot.json: objects[0].components[1] (Gadget).enabled: expected true or false",
        "content/scenes/boot.json: objects[0].components[2]: expected a \"type\" naming a component",
        "content/scenes/boot.json: objects[1]: expected an object",
        "content/scenes/boot.json: objects[2].colour: no such member of an object",
        "content/scenes/boot.json: objects[2].layer: expected a layer number from 0 to 31",
        "content/scenes/boot.json: objects[2].position: expected a list of 3 numbers",
        "content/scenes/boot.json: objects[2].children: expected a list",
        "content/scenes/boot.json: objects[0].components[1] (Gadget)._speed: expected a number",
        "content/scenes/boot.json: objects[0].components[1] (Gadget)._sped: no such field",
        "content/scenes/boot.json: objects[0].components[1] (Gadget)._weights: [1]: expected a number",
        "content/scenes/boot.json: objects[0].components[1] (Gadget)._target: no object with id 'missing'",
        "content/scenes/boot.json: objects[0].components[1] (Gadget)._peer: no asset named 'ghost'",
        "content/scenes/boot.json: objects[0].components[1] (Gadget)._pivot: unknown reference 'somewhere'",
    };
    for (const char* line : expected) EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
    // The loop above finds each expected line in whatever order it was logged; the equal count
    // rules out extra or repeated errors.
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(std::size(expected)));

    // What could be read is there; what could not keeps its default, not half a value.
    SceneObject* good = FindByName("Good");
    ASSERT_TRUE(good);
    auto* g = good->GetComponent<Gadget>();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->_count, 3);
    EXPECT_FLOAT_EQ(g->_speed, 1.f);
    // The 1 in [1, "x"] was readable, yet the list is replaced whole or not at all, so the default
    // 0.5 stays.
    EXPECT_EQ(g->_weights, (std::vector<float>{0.5f}));
    EXPECT_FALSE(g->_target);
    // A 1 does not count as true for "enabled"; it is logged and the component keeps its default,
    // which is on.
    EXPECT_TRUE(g->isActiveAndEnabled());
    EXPECT_TRUE(FindByName("Odd"));
}

TEST_F(SceneJsonTest, UnreadableFilesAreLoggedNotFatal) {
    TempFolder dir;
    // The first text is cut off and fails to parse; the second is valid JSON of the wrong shape.
    // They take different error paths, as does the file that was never written.
    auto broken = dir.Write("broken.json", "{\"objects\": [");
    auto wrong = dir.Write("wrong.json", "[1, 2]");
    EXPECT_FALSE(SceneJson::LoadScene(dir.path() / "absent.json"));
    EXPECT_FALSE(SceneJson::LoadScene(broken));
    EXPECT_FALSE(SceneJson::LoadScene(wrong));
    EXPECT_FALSE(SceneJson::LoadTree(wrong));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "absent.json: cannot be read"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.json: not valid JSON"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wrong.json: expected an object with \"objects\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wrong.json: expected an object"));
}

TEST_F(SceneJsonTest, AssetReferencesComeFromTheLibrary) {
    Texture* wall = AssetLibrary::Current().Create<Texture>("wall", 4, 4);
    SceneJson::LoadScene(Parse(R"({"objects": [{"name": "P", "components": [{"type": "Gadget", "_picture": "asset:wall"}]}]})"),
                         "t.json");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Compares pointers: the field refers to the library's own texture, not to a copy of it.
    EXPECT_EQ(FindByName("P")->GetComponent<Gadget>()->_picture.get(), wall);
}

TEST_F(SceneJsonTest, TemplatesSurviveSceneLoadsAndInstantiateWithTheirOwnReferences) {
    TempFolder content;
    ContentPaths::SetExtraRoot(content.path());
    // A template file holds one object at the top level, where a scene file has an "objects" list.
    // The id "handle" is resolved among the template's own objects.
    content.Write("templates/AppTestBucket.json", R"({"name": "Bucket", "components": [
        {"type": "Gadget", "_target": "#handle", "_peer": "#handle"}],
        "children": [{"name": "Handle", "id": "handle", "components": [{"type": "Gadget", "_count": 9}]}]})");
    content.Write("templates/AppTestLoop.json", R"({"name": "Loop", "components": [{"type": "Gadget", "_prefab": "template:AppTestLoop"}]})");
    content.Write("scenes/AppTestFirst.json", R"({"objects": [{"name": "Spawner", "components": [
        {"type": "Gadget", "_prefab": "template:AppTestBucket"}]}]})");
    content.Write("scenes/AppTestSecond.json", R"({"objects": [{"name": "Other"}]})");

    // At least 2, since other content folders may add scenes of their own.
    EXPECT_GE(RegisterContentScenes(engine.scenes()), 2);
    int first = engine.scenes().BuildIndexOf("AppTestFirst");
    int second = engine.scenes().BuildIndexOf("AppTestSecond");
    ASSERT_GE(first, 0);
    EXPECT_GT(second, first);  // file-name order

    ASSERT_TRUE(engine.scenes().LoadScene("AppTestFirst"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    // Loading the scene also loaded the template, because the Spawner's field names it.
    SceneObject* bucket = FindByName("Spawner")->GetComponent<Gadget>()->_prefab.get();
    ASSERT_TRUE(bucket);
    // The template sits inactive: nothing in it woke.
    EXPECT_FALSE(bucket->activeInHierarchy());
    // Bucket and Handle carry a Gadget each, so either would be listed here if it had woken.
    EXPECT_EQ(Gadget::awoken, (std::vector<std::string>{"Spawner"}));
    EXPECT_EQ(TemplateLibrary::Current().Get("AppTestBucket"), bucket);  // loaded once

    ASSERT_TRUE(engine.scenes().LoadScene("AppTestSecond"));
    // Get loads a template that is not in the library yet, as it does for AppTestLoop below, so
    // Has is asked first to show that this one outlived the change of scene.
    ASSERT_TRUE(TemplateLibrary::Current().Has("AppTestBucket"));
    SceneObject* copy = Instantiate(TemplateLibrary::Current().Get("AppTestBucket"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeInHierarchy());
    SceneObject* handle = copy->transform().children().at(0)->sceneObject();
    // The copy's references must lead to its own handle; one still pointing into the template
    // would change the template when used.
    EXPECT_EQ(copy->GetComponent<Gadget>()->_target.get(), handle);
    EXPECT_EQ(copy->GetComponent<Gadget>()->_peer.get(), handle->GetComponent<Gadget>());
    EXPECT_EQ(handle->GetComponent<Gadget>()->_count, 9);

    // A template that holds itself is an error, not an endless load.
    EXPECT_TRUE(TemplateLibrary::Current().Get("AppTestLoop"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template 'AppTestLoop' contains itself."));
    // The scene file this path leads to does exist in the temporary folder, so the null result
    // comes from refusing the name, not from failing to find a file.
    EXPECT_FALSE(TemplateLibrary::Current().Get("../scenes/AppTestFirst"));
    EXPECT_FALSE(TemplateLibrary::Current().Get("AppTestNothing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content/templates/AppTestNothing.json not found"));
}

TEST(ContentPaths, FindsTheFirstFolderThatHasTheFileAndStaysInside) {
    TempFolder extra;
    ContentPaths::SetExtraRoot(extra.path());
    extra.Write("scenes/AppTestOnlyHere.json", "{}");
    auto found = ContentPaths::Find("scenes/AppTestOnlyHere.json");
    EXPECT_EQ(found.filename(), "AppTestOnlyHere.json");
    // The description starts at "content/" whichever root the file was found in, so messages do
    // not depend on where the folder lies.
    EXPECT_EQ(ContentPaths::Describe(found), "content/scenes/AppTestOnlyHere.json");
    EXPECT_FALSE(ContentPaths::Roots().empty());
    // The level maker's folder is looked in first: a copy of a shipped file there wins.
    EXPECT_EQ(ContentPaths::Roots().front(), std::filesystem::weakly_canonical(extra.path()));
    extra.Write("maps/house1.json", "{}");
    // Expected paths go through weakly_canonical because Find returns resolved ones, and the
    // temporary folder may be reached through a symbolic link.
    EXPECT_EQ(ContentPaths::Find("maps/house1.json"), std::filesystem::weakly_canonical(extra.path() / "maps/house1.json"));
    std::filesystem::remove(extra.path() / "maps/house1.json");
    // The answer changes as soon as the file is removed, so Find looks at the disk on each call.
    // This check relies on a shipped maps/house1.json.
    EXPECT_NE(ContentPaths::Find("maps/house1.json"), std::filesystem::path()) << "the shipped one again";
    // Empty, absolute and climbing paths are refused. "scenes/../../x" goes down one folder and up
    // two, ending above the root; "./x" stays inside but is refused as well.
    for (const char* bad : {"", "/etc/passwd", "../CMakeLists.txt", "scenes/../../x", "./x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ContentPaths::IsSafeRelative(bad));
        EXPECT_TRUE(ContentPaths::Find(bad).empty());
    }
    // A well-formed name that no root holds gives an empty path.
    EXPECT_TRUE(ContentPaths::Find("scenes/AppTestNotAnywhere.json").empty());
    // The extra root is shared state and this test has no fixture to reset it, so it must be
    // cleared here for the tests that follow.
    ContentPaths::SetExtraRoot({});
}

}  // namespace

// Templates are not scene content: a search that takes in inactive objects
// finds a template's copy and an inactive object of the scene, never the
// template itself, by type or by name.
TEST_F(SceneJsonTest, SearchesOfTheSceneLeaveTemplatesOut) {
    SceneObject* tree = SceneObject::Create("Kept");
    tree->AddComponent<Gadget>();
    SceneObject::Create("Kept Child", &tree->transform())->AddComponent<Gadget>();
    // From here on the tree is a template. Its two Gadgets were ordinary scene objects until this
    // call, and the searches below must no longer see them.
    TemplateLibrary::Current().Add("KeptTemplate", tree);
    EXPECT_EQ(FindObjectOfType<Gadget>(true), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Gadget>(true).empty());
    EXPECT_EQ(FindByName("Kept Child", true), nullptr);

    SceneObject* asleep = SceneObject::Create("Asleep");
    // Switched off before the Gadget is added, so that component does not wake.
    asleep->SetActive(false);
    asleep->AddComponent<Gadget>();
    SceneObject* copy = Instantiate(tree);
    // One on the sleeping object and two in the copy; the template's own two would make it 5.
    EXPECT_EQ(FindObjectsOfType<Gadget>(true).size(), 3u) << "the sleeping object and the copy's two";
    EXPECT_EQ(FindObjectOfType<Gadget>(true)->sceneObject(), asleep);
    // The template's child has the same name, so the root is what proves that the copy's child was
    // found.
    EXPECT_EQ(FindByName("Kept Child", true)->transform().root(), &copy->transform());
}
