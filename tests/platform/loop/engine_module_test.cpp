#include <gtest/gtest.h>

#include <memory>

#include "platform/loop/engine.h"

// Each engine answers with its own modules, however engines come and go:
// one made inside another's life, one made where a gone one stood.

namespace {

struct Counter : EngineModule {
    int value = 0;
};

TEST(EngineModules, EachEngineFindsOnlyItsOwnModules) {
    Engine outer;
    EXPECT_EQ(outer.FindModule<Counter>(), nullptr) << "not made yet";
    outer.Module<Counter>().value = 1;
    ASSERT_NE(outer.FindModule<Counter>(), nullptr);
    {
        Engine inner;
        EXPECT_EQ(inner.FindModule<Counter>(), nullptr) << "the other engine's is not this one's";
        inner.Module<Counter>().value = 2;
        struct Ask {
            Engine* engine;
            int expected;
        };
        // Asked in turn, each time from the other engine than the last.
        const Ask asks[] = {{&outer, 1}, {&inner, 2}, {&outer, 1}, {&outer, 1}, {&inner, 2}};
        for (const Ask& a : asks) {
            ASSERT_NE(a.engine->FindModule<Counter>(), nullptr);
            EXPECT_EQ(a.engine->FindModule<Counter>()->value, a.expected);
            EXPECT_EQ(&a.engine->Module<Counter>(), a.engine->FindModule<Counter>());
        }
    }
    // Engines made and dropped one after another, likely at one address.
    for (int i = 0; i < 3; ++i) {
        auto next = std::make_unique<Engine>();
        EXPECT_EQ(next->FindModule<Counter>(), nullptr) << "engine " << i << " sees a gone engine's module";
        next->Module<Counter>().value = 10 + i;
        EXPECT_EQ(next->FindModule<Counter>()->value, 10 + i);
    }
    EXPECT_EQ(outer.FindModule<Counter>()->value, 1);
}

}  // namespace
