/*
 * Checks that Instantiate copies a whole object tree with its components' field values. A
 * reference to something inside the template must lead to its counterpart in the copy, while one
 * to something outside must keep its target. Linker carries plain values, an enum, references, a
 * list and a list of records, all named in FIELDS, and the last test walks the same fields through
 * a visitor. Other tests cover placement under a parent and waking a copy whose template never
 * woke.
 */
#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"

namespace {

// Holds a reference inside a record inside a list, so remapping has to reach nested fields as
// well.
struct Waypoint {
    Vec3 position{0.f};
    Ref<Transform> marker;
    RECORD_FIELDS(position, marker)
};

class Linker : public Component {
public:
    enum class Mode { Idle, Busy };
    float _speed = 1.f;
    int _count = 0;
    bool _flag = false;
    std::string _label;
    Color _tint;
    Mode _mode = Mode::Idle;
    Ref<SceneObject> _inside;
    Ref<SceneObject> _outside;
    Ref<Linker> _sibling;
    Ref<Transform> _self;
    std::vector<Ref<SceneObject>> _list;
    std::vector<Waypoint> _waypoints;
    // awakeSawSpeedTimesTen is left out because it is a result each instance works out in its own
    // Awake.
    FIELDS(_speed, _count, _flag, _label, _tint, _mode, _inside, _outside, _sibling, _self, _list, _waypoints)

    int awakeSawSpeedTimesTen = 0;
    // Tells the two possible orders apart: 10 if Awake ran with the default speed, 25 if the
    // copied 2.5 was already in place.
    void Awake() override { awakeSawSpeedTimesTen = static_cast<int>(_speed * 10); }
};
REGISTER_COMPONENT(Linker);

TEST(Instantiate, CopiesFieldsAndRemapsReferencesInsideTheTree) {
    Engine engine;
    auto* outside = SceneObject::Create("outside");
    auto* tpl = SceneObject::Create("template");
    auto* child = SceneObject::Create("child", &tpl->transform());
    child->SetTag("Line");
    child->SetLayer(5);
    child->transform().SetLocalPosition({1, 2, 3});
    // Both objects are active, so these two wake here, before the fields are set; a value of 25
    // can therefore come only from the copy's Awake.
    auto* a = tpl->AddComponent<Linker>();
    auto* b = child->AddComponent<Linker>();
    a->_speed = 2.5f;
    a->_count = 7;
    a->_flag = true;
    a->_label = "tape";
    a->_tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
    a->_mode = Linker::Mode::Busy;
    a->_inside = child;
    a->_outside = outside;
    a->_sibling = b;
    a->_self = &tpl->transform();
    // One target inside the tree and one outside, so each element has to be decided by itself.
    a->_list = {child, outside};
    a->_waypoints = {Waypoint{{1, 1, 1}, &child->transform()}};

    SceneObject* copy = Instantiate(tpl);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->transform().childCount(), 1);
    // The counterparts of child and b are fetched from the copy's own tree, to compare the
    // remapped references by address.
    SceneObject* copyChild = copy->transform().GetChild(0)->sceneObject();
    auto* ca = copy->GetComponent<Linker>();
    auto* cb = copyChild->GetComponent<Linker>();
    ASSERT_NE(ca, nullptr);
    ASSERT_NE(cb, nullptr);

    EXPECT_FLOAT_EQ(ca->_speed, 2.5f);
    EXPECT_EQ(ca->_count, 7);
    EXPECT_TRUE(ca->_flag);
    EXPECT_EQ(ca->_label, "tape");
    EXPECT_EQ(ca->_tint, a->_tint);
    EXPECT_EQ(ca->_mode, Linker::Mode::Busy);
    EXPECT_EQ(ca->_inside.get(), copyChild);
    EXPECT_EQ(ca->_outside.get(), outside);
    EXPECT_EQ(ca->_sibling.get(), cb);
    EXPECT_EQ(ca->_self.get(), &copy->transform());
    ASSERT_EQ(ca->_list.size(), 2u);
    EXPECT_EQ(ca->_list[0].get(), copyChild);
    EXPECT_EQ(ca->_list[1].get(), outside);
    ASSERT_EQ(ca->_waypoints.size(), 1u);
    EXPECT_EQ(ca->_waypoints[0].marker.get(), &copyChild->transform());
    EXPECT_EQ(copyChild->tag(), "Line");
    EXPECT_EQ(copyChild->layer(), 5);
    EXPECT_EQ(copyChild->transform().localPosition(), Vec3(1, 2, 3));
    // Awake of the copy already sees the copied fields.
    EXPECT_EQ(ca->awakeSawSpeedTimesTen, 25);
    EXPECT_TRUE(ca->state().awoken);
    EXPECT_EQ(ca->TypeName(), "Linker");
}

TEST(Instantiate, UnderAParentKeepsLocalPlacement) {
    Engine engine;
    auto* parent = SceneObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    auto* tpl = SceneObject::Create("template");
    tpl->transform().SetLocalPosition({1, 0, 0});
    SceneObject* copy = Instantiate(tpl, &parent->transform());
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The local x of 1 is kept under the parent at 10, giving 11; keeping the world position would
    // give 1.
    EXPECT_NEAR(copy->transform().position().x, 11.f, 1e-5f);
}

TEST(Instantiate, CopyOfAnInactiveTemplateChildIsActiveWhenItsOwnFlagIs) {
    Engine engine;
    auto* holder = SceneObject::Create("templates");
    // The template's own flag stays on and only its holder makes it inactive, so its Linker does
    // not wake when added.
    holder->SetActive(false);
    auto* tpl = SceneObject::Create("template", &holder->transform());
    tpl->AddComponent<Linker>();
    EXPECT_FALSE(tpl->GetComponent<Linker>()->state().awoken);
    // Made without a parent, the copy is no longer under the inactive holder, so it is active and
    // wakes at once.
    SceneObject* copy = Instantiate(tpl);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(copy->GetComponent<Linker>()->state().awoken);
    // Waking the copy must not wake the template.
    EXPECT_FALSE(tpl->GetComponent<Linker>()->state().awoken);
}

TEST(Reflection, DumpNamesEveryField) {
    Engine engine;
    auto* o = SceneObject::Create("a");
    auto* l = o->AddComponent<Linker>();
    // Points at its own object, named "a", because a set reference is dumped by name; _outside
    // stays empty and is dumped as the text "null".
    l->_inside = o;
    // Collects each visited field under its name, using the dump operation that comes with the
    // field's type.
    struct Dump : FieldVisitor {
        nlohmann::json out;
        void Field(std::string_view name, void* f, const FieldOps& ops) override { out[std::string(name)] = ops.dump(f); }
    } dump;
    l->VisitFields(dump);
    EXPECT_EQ(dump.out["_speed"], 1.0);
    EXPECT_EQ(dump.out["_inside"], "a");
    EXPECT_EQ(dump.out["_outside"], "null");
    EXPECT_TRUE(dump.out.contains("_waypoints"));
}

}  // namespace
