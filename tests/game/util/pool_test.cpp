/*
 * Follows copies in and out of a component pool: idle ones wait inactive under the pool object,
 * are handed out active, and come back at once or after a delay. MakePool prepares a template and
 * a pool, and the tests then read the idle count, the children and their active flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/util/pool.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

namespace {

class Coin : public Component {
public:
    int id = 0;
    FIELDS(id)
};
class CoinPool : public Pool<Coin> {};

class PoolTest : public testing::Test {
protected:
    CoinPool* MakePool(int size) {
        SceneObject* t = SceneObject::Create("CoinTemplate");
        t->AddComponent<Coin>();
        SceneObject* o = SceneObject::Create("Pool");
        // Size and template must be set before the pool wakes, since waking is what makes the
        // copies.
        o->SetActive(false);
        pool = o->AddComponent<CoinPool>();
        pool->_startPoolSize = size;
        pool->_objectToPool = t->GetComponent<Coin>();
        o->SetActive(true);
        return pool;
    }
    Engine engine;
    CoinPool* pool = nullptr;
};

TEST_F(PoolTest, StartsWithInactiveChildCopies) {
    MakePool(3);
    EXPECT_EQ(pool->idleCount(), 3u);
    ASSERT_EQ(pool->transform().childCount(), 3);
    for (Transform* child : pool->transform().children()) EXPECT_FALSE(child->sceneObject()->activeSelf());
    // After filling, `temp` still refers to the last copy: child 2 of three.
    EXPECT_EQ(pool->temp.get(), pool->transform().GetChild(2)->sceneObject()->GetComponent<Coin>());
}

TEST_F(PoolTest, NeverRefusesAndHandsOutActiveCopies) {
    MakePool(3);
    std::vector<Coin*> out;
    // One request more than the pool holds, so the last one finds it empty.
    for (int i = 0; i < 4; ++i) out.push_back(pool->GetObjectFromPool());
    EXPECT_EQ(pool->transform().childCount(), 4) << "a fourth copy is made";
    for (Coin* c : out) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->sceneObject()->activeSelf());
    }
    EXPECT_EQ(out[0], pool->transform().GetChild(0)->sceneObject()->GetComponent<Coin>()) << "oldest first";
}

TEST_F(PoolTest, CopiesComeBackOutInTheOrderTheyWerePutBack) {
    MakePool(3);
    Coin* a = pool->GetObjectFromPool();
    Coin* b = pool->GetObjectFromPool();
    Coin* c = pool->GetObjectFromPool();
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    // Moved away so that the return has a parent to restore.
    b->transform().SetParent(&elsewhere->transform());
    // The order c, a, b differs from the order they were taken in, so handing them out by child
    // order would fail.
    for (Coin* coin : {c, a, b}) pool->PutObjectToPool(coin);
    EXPECT_FALSE(b->sceneObject()->activeSelf());
    EXPECT_EQ(b->transform().parent(), &pool->transform()) << "put back under the pool";
    EXPECT_EQ(pool->GetObjectFromPool(), c);
    EXPECT_EQ(pool->GetObjectFromPool(), a);
    EXPECT_EQ(pool->GetObjectFromPool(), b);
}

TEST_F(PoolTest, DelayedReturnWaitsItsTime) {
    MakePool(1);
    Coin* a = pool->GetObjectFromPool();
    pool->PutObjectToPool(a, 0.5f);
    engine.RunSeconds(0.4f, 1.f / 60);
    EXPECT_TRUE(a->sceneObject()->activeSelf());
    // A copy waiting for its delayed return is not idle yet, so it cannot be handed out again in
    // the meantime.
    EXPECT_EQ(pool->idleCount(), 0u);
    engine.RunSeconds(0.2f, 1.f / 60);
    EXPECT_FALSE(a->sceneObject()->activeSelf());
    EXPECT_EQ(pool->idleCount(), 1u);
}

TEST_F(PoolTest, MissingTemplateIsLoggedAndGivesNothing) {
    // Capturing starts before the pool wakes, so the error is found whether waking or the request
    // logs it.
    LogCapture log;
    SceneObject* o = SceneObject::Create("Pool");
    o->SetActive(false);
    pool = o->AddComponent<CoinPool>();
    pool->_startPoolSize = 2;
    o->SetActive(true);
    EXPECT_EQ(pool->GetObjectFromPool(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no object to pool"));
}

}  // namespace
