/*
 * Looks at an object carrying KillTime shortly before and shortly after its delay, to see it alive
 * and then gone.
 */
#include <gtest/gtest.h>

#include "game/util/kill_time.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"

namespace {

TEST(KillTime, RemovesItsObjectAfterTheDelay) {
    struct Case {
        float delay;
    };
    for (auto c : {Case{1.f}, Case{0.25f}}) {
        SCOPED_TRACE(c.delay);
        Engine engine;
        SceneObject* o = SceneObject::Create("Effect");
        o->SetActive(false);
        o->AddComponent<KillTime>()->KillDelayTime = c.delay;
        o->SetActive(true);
        Ref<SceneObject> ref(o);
        // A delay of 0.25 s is checked at about 0.15 s and again at about 0.35 s.
        engine.RunSeconds(c.delay - 0.1f, 1.f / 60);
        EXPECT_TRUE(ref);
        engine.RunSeconds(0.2f, 1.f / 60);
        EXPECT_FALSE(ref);
    }
}

}  // namespace
