#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/object/object.h"
#include "platform/object/object_pool.h"

namespace {

struct Thing : Object {
    int value = 0;
};
struct BigThing : Object {
    char bytes[4096] = {};
};

// A reference reads empty once its target is gone, even when a newer object
// now sits in the same slot and the same storage: the generation tells them
// apart.
TEST(LifeToken, AReferenceToADeadObjectStaysEmptyWhenItsSlotAndStorageAreReused) {
    auto first = std::make_unique<Thing>();
    Ref<Thing> toFirst(first.get());
    const LifeToken token = first->lifeToken();
    Thing* address = first.get();
    EXPECT_EQ(toFirst.get(), address);
    first.reset();
    EXPECT_EQ(toFirst.get(), nullptr);
    EXPECT_TRUE(token.expired());

    // The newest free slot and block are taken first: the same ones (a
    // sanitized build uses the plain heap, which need not hand it back).
    auto second = std::make_unique<Thing>();
#if TP_OBJECT_POOL
    EXPECT_EQ(second.get(), address) << "the pool hands the freed block to the next object of its size";
#endif
    EXPECT_EQ(toFirst.get(), nullptr);
    EXPECT_TRUE(token.expired());
    Ref<Thing> toSecond(second.get());
    EXPECT_EQ(toSecond.get(), second.get());
    EXPECT_FALSE(second->lifeToken().expired());
    EXPECT_TRUE(LifeToken().expired()) << "a token of nothing is expired";
}

// Many objects of mixed sizes (the largest past the pool's sizes) live and
// die in any order; every reference reads exactly whether its target lives,
// and every live object keeps its own storage.
TEST(LifeToken, MixedSizesAndOrdersKeepEveryReferenceTrue) {
    std::vector<std::unique_ptr<Object>> live;
    std::vector<Ref<Object>> refs;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            if (i % 7 == 0) live.push_back(std::make_unique<BigThing>());
            else live.push_back(std::make_unique<Thing>());
            refs.emplace_back(live.back().get());
            if (auto* t = dynamic_cast<Thing*>(live.back().get())) t->value = i;
        }
        for (size_t i = round; i < live.size(); i += 3) live[i].reset();
        size_t alive = 0;
        for (auto& o : live) alive += o ? 1 : 0;
        size_t reading = 0;
        for (auto& r : refs) reading += r ? 1 : 0;
        EXPECT_EQ(reading, alive);
        for (size_t i = 0; i < live.size(); ++i)
            if (auto* t = dynamic_cast<Thing*>(live[i].get())) { EXPECT_EQ(t->value, static_cast<int>(i % 300)); }
    }
}

}  // namespace
