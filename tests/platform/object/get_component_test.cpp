#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/scene/find.h"

// Asking an object for a kind of component answers by what each component
// is, base classes and interfaces included, however often and in whatever
// order the kinds are asked for.

namespace {

class Shape {
public:
    virtual ~Shape() = default;
    virtual std::string Kind() const = 0;
};
class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
// A component that is also an interface, second in its bases: a cast to
// the interface moves the pointer.
class Both : public Other, public Shape {
public:
    std::string Kind() const override { return "both"; }
};

// The objects with a T, by name, once for each T they have.
template <class T>
std::vector<std::string> NamesOf() {
    std::vector<std::string> names;
    for (SceneObject* o : Engine::Current().objects())
        for (size_t i = 0; i < o->GetComponents<T>().size(); ++i) names.push_back(o->name());
    return names;
}

TEST(GetComponent, AnswersByWhatEachComponentIsInAnyOrderOfAsking) {
    Engine engine;
    auto* a = SceneObject::Create("a");
    a->AddComponent<Base>();
    auto* b = SceneObject::Create("b");
    b->AddComponent<Derived>();
    b->AddComponent<Other>();
    auto* c = SceneObject::Create("c");
    c->AddComponent<Other>();
    auto* d = SceneObject::Create("d");
    Both* both = d->AddComponent<Both>();

    struct Ask {
        const char* kind;
        std::vector<std::string> (*find)();
        std::vector<std::string> expected;
    };
    const Ask asks[] = {
        {"Base", &NamesOf<Base>, {"a", "b"}},
        {"Derived", &NamesOf<Derived>, {"b"}},
        {"Other", &NamesOf<Other>, {"b", "c", "d"}},
        {"Both", &NamesOf<Both>, {"d"}},
        {"Shape", &NamesOf<Shape>, {"d"}},
    };
    // Forwards, backwards, and forwards again: every kind asked after every other.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5; ++i) {
            const Ask& ask = asks[round == 1 ? 4 - i : i];
            SCOPED_TRACE(std::string(ask.kind) + " in round " + std::to_string(round));
            EXPECT_EQ(ask.find(), ask.expected);
        }
    }
    EXPECT_EQ(a->GetComponent<Derived>(), nullptr);
    EXPECT_NE(b->GetComponent<Base>(), nullptr);
    EXPECT_EQ(b->GetComponent<Base>(), b->GetComponent<Derived>());
    Shape* shape = d->GetComponent<Shape>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape, static_cast<Shape*>(both));
    EXPECT_EQ(shape->Kind(), "both");
    EXPECT_EQ(c->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(d->GetComponents<Other>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Other>().size(), 3u);
    EXPECT_EQ(FindObjectOfType<Derived>(), b->GetComponent<Derived>());
}

}  // namespace
