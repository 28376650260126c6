/*
 * Checks how three loopers turn the stored level number into a level: by scene name, by a copy of
 * an inactive template, or by switching on a child of a parent object. GamePrefs supplies the
 * number, so tests set it before a load. The copying and child-switching loopers do their first
 * load while their object is switched on, so fields are filled in beforehand and results can be
 * checked right after. A Remote component can supply a comma-separated order that maps positions
 * to level indices. Refused input shows up in the captured error log.
 */
#include <gtest/gtest.h>

#include "game/unplaced/instantiate_based_loop.h"
#include "game/core/load_game_scene.h"
#include "game/unplaced/load_main_scene.h"
#include "game/core/loop_index.h"
#include "game/core/loop_test_fixture.h"
#include "game/unplaced/open_close_based_loop.h"
#include "game/core/remote.h"
#include "game/core/scene_based_loop.h"
#include "platform/object/lifetime.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_manager.h"

using DF::Core::GamePrefs;
using DF::Handlers::DanfelEventHandler;
using DF::Looper::InstantiateBasedLoop;
using DF::Looper::OpenCloseBasedLoop;
using DF::Looper::SceneBasedLoop;

namespace {

class LoopersTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        // Start is the first scene and the active one, so loopers made by the tests load their
        // level at once. With Other active and the development flag still false, they go back to
        // Start instead.
        engine.scenes().Register("Start", [](Scene&) { return true; });
        engine.scenes().Register("Other", [](Scene&) { return true; });
        engine.scenes().LoadScene("Start");
    }

    // The text is set while the object is inactive, so it is in place before any creation step
    // runs.
    DF::Core::Remote* AddRemote(const std::string& order) {
        SceneObject* o = Inactive("Remote");
        auto* r = o->AddComponent<DF::Core::Remote>();
        r->levelArray = order;
        o->SetActive(true);
        return r;
    }

    // `count` level templates named L0, L1, ... kept inactive as templates are.
    std::vector<Ref<SceneObject>> Templates(int count) {
        std::vector<Ref<SceneObject>> out;
        for (int i = 0; i < count; ++i) {
            SceneObject* t = Inactive("L" + std::to_string(i));
            // The x coordinate equals the template's index, so a copy's position also tells which
            // template it came from.
            t->transform().SetPosition(Vec3(float(i), 2.f, 0.f));
            out.push_back(t);
        }
        return out;
    }

    // On return the first load has already been tried, so _createdLevel holds its copy or is empty
    // if the load was refused. `sorted` stands for an order already saved with the scene.
    InstantiateBasedLoop* AddInstantiateLoop(std::vector<Ref<SceneObject>> levels, bool useRemote,
                                             std::vector<int> sorted = {}) {
        SceneObject* o = Inactive("Looper");
        auto* l = o->AddComponent<InstantiateBasedLoop>();
        l->levels = std::move(levels);
        l->useRemote = useRemote;
        l->sortedLevels = std::move(sorted);
        o->SetActive(true);
        return l;
    }

    // A parent with `count` active children C0, C1, ...
    Transform* Children(int count) {
        SceneObject* parent = SceneObject::Create("Levels");
        for (int i = 0; i < count; ++i) SceneObject::Create("C" + std::to_string(i), &parent->transform());
        return &parent->transform();
    }

    static std::vector<int> ActiveChildren(Transform* parent) {
        std::vector<int> out;
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->GetChild(i)->sceneObject()->activeSelf()) out.push_back(i);
        return out;
    }

    // The index of the level that a copy was made from (copies keep the name).
    static int CopiedIndex(InstantiateBasedLoop* loop) {
        // -1 means no copy was made; otherwise a copy named L2 gives 2.
        if (!loop->_createdLevel) return -1;
        return std::stoi(loop->_createdLevel->name().substr(1));
    }
};

TEST_F(LoopersTest, LevelIndexWrapsAfterTheLastLevel) {
    struct Case {
        int levelNo, size, index;
    };
    // Past the end the index starts over: level 7 of 3 gives 1. A negative number wraps upward, so
    // -1 of 3 gives 2, where C++'s plain % would give -1, an invalid index.
    for (auto c : {Case{0, 5, 0}, Case{4, 5, 4}, Case{5, 5, 0}, Case{7, 3, 1}, Case{12, 1, 0}, Case{-1, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelNo << " of " << c.size);
        GamePrefs::SetLevelNo(c.levelNo);
        // The object stays inactive throughout, so no load runs and the index methods can be
        // called on lists of empty entries.
        SceneObject* o = Inactive("Scenes");
        auto* scenes = o->AddComponent<SceneBasedLoop>();
        scenes->levelList.resize(c.size);
        EXPECT_EQ(scenes->GetLoopLevelNo(), c.index);

        auto* copies = o->AddComponent<InstantiateBasedLoop>();
        copies->levels.resize(c.size);
        // Every entry of this order is 0, yet level 4 of 5 still expects 4: GetRemoteLevelNo
        // returns the wrapped position in the order, not the level index stored there.
        copies->sortedLevels.resize(c.size);
        EXPECT_EQ(copies->GetLoopLevelNo(), c.index);
        EXPECT_EQ(copies->GetRemoteLevelNo(), c.index);

        auto* children = o->AddComponent<OpenCloseBasedLoop>();
        children->levelParentObject = Children(c.size);
        EXPECT_EQ(children->GetLoopLevelNo(), c.index);
    }
}

TEST_F(LoopersTest, InstantiateLoopCopiesTheTemplateAtItsPlace) {
    // 6 mod 4 is 2, so template L2 at (2, 2, 0) is copied, and the copy stands at the scene root.
    GamePrefs::SetLevelNo(6);
    auto* loop = AddInstantiateLoop(Templates(4), false);
    ASSERT_TRUE(loop->_createdLevel);
    EXPECT_EQ(CopiedIndex(loop), 2);
    EXPECT_EQ(loop->_createdLevel->transform().parent(), nullptr);
    EXPECT_EQ(loop->_createdLevel->transform().position(), Vec3(2.f, 2.f, 0.f));

    SceneObject* first = loop->_createdLevel.get();
    GamePrefs::SetLevelNo(7);
    loop->LoadLevel();
    EXPECT_EQ(CopiedIndex(loop), 3);
    EXPECT_TRUE(Ref<SceneObject>(first)) << "the previous copy is not removed";

    // _createdLevel now refers to the second copy, and closing or opening acts on that one.
    loop->CloseLevel();
    EXPECT_FALSE(loop->_createdLevel->activeSelf());
    loop->OpenLevel();
    EXPECT_TRUE(loop->_createdLevel->activeSelf());
}

TEST_F(LoopersTest, RemoteOrderIsReadAfterTheFirstLoad) {
    AddRemote("2,0,1");
    auto* loop = AddInstantiateLoop(Templates(3), true);
    EXPECT_FALSE(loop->_createdLevel) << "the first load sees the scene's own, empty order";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sortedLevels"));
    EXPECT_EQ(loop->sortedLevels, (std::vector<int>{2, 0, 1}));

    std::vector<int> indices;
    // Positions 0 to 3 in the order 2,0,1 give 2, 0, 1 and then 2 again, since 3 mod 3 is 0.
    for (int level : {0, 1, 2, 3}) {
        GamePrefs::SetLevelNo(level);
        loop->LoadLevel();
        indices.push_back(CopiedIndex(loop));
    }
    EXPECT_EQ(indices, (std::vector<int>{2, 0, 1, 2}));
}

TEST_F(LoopersTest, OpenCloseLoopReadsTheRemoteOrderFirst) {
    AddRemote("2,0,1");
    // All three children start switched on, so the first load also has to switch off the ones it
    // did not pick. Level 0 maps to child 2 through the remote order.
    Transform* levels = Children(3);
    SceneObject* o = Inactive("Looper");
    auto* loop = o->AddComponent<OpenCloseBasedLoop>();
    loop->levelParentObject = levels;
    loop->useRemote = true;
    o->SetActive(true);
    EXPECT_EQ(ActiveChildren(levels), (std::vector<int>{2}));

    GamePrefs::SetLevelNo(1);
    // Level 1 maps to child 0. A later load only adds its child; the switching off belongs to the
    // first load.
    loop->LoadLevel();
    EXPECT_EQ(ActiveChildren(levels), (std::vector<int>{0, 2})) << "earlier levels stay on";
}

TEST_F(LoopersTest, RemotePiecesThatAreNotNumbersAreSkipped) {
    struct Case {
        std::string text;
        std::vector<int> order;
        bool error;
    };
    // Spaces around a number are accepted. An empty text counts as one bad piece, and so does the
    // gap in "1,,2", while the good pieces around it are kept in order. "4a" is dropped whole, not
    // read as 4.
    for (const auto& c : {Case{"2,0,1", {2, 0, 1}, false}, Case{" 3 , 1", {3, 1}, false},
                          Case{"2,x,1", {2, 1}, true}, Case{"", {}, true}, Case{"1,,2", {1, 2}, true},
                          Case{"4a", {}, true}}) {
        SCOPED_TRACE(c.text);
        // The capture spans all cases, so an error left from the previous one would otherwise
        // count here.
        log.Clear();
        // Remotes from earlier cases are not removed here, so the expected orders also require
        // that the newest one is read.
        AddRemote(c.text);
        std::vector<int> order;
        DF::Looper::ReadRemoteOrder(order);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(log.Contains(LogLevel::Error, "not a number"), c.error);
    }
}

TEST_F(LoopersTest, EmptyListsLogAndLoadNothing) {
    GamePrefs::SetLevelNo(3);
    SceneObject* scenes = SceneObject::Create("Scenes");
    scenes->AddComponent<SceneBasedLoop>()->LoadLevel();
    // A scene load can wait for the end of a frame, so a few frames pass before checking that
    // Start is still active.
    engine.RunFrames(3, 1.f / 60);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Start");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levelList"));

    auto* copies = AddInstantiateLoop({}, false);
    EXPECT_FALSE(copies->_createdLevel);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'levels' is empty"));

    // The templates exist but there is no Remote, so the order stays empty and both the first load
    // and the explicit one make no copy.
    auto* remoteCopies = AddInstantiateLoop(Templates(2), true);
    remoteCopies->LoadLevel();
    EXPECT_FALSE(remoteCopies->_createdLevel);

    SceneObject* o = Inactive("Children");
    auto* children = o->AddComponent<OpenCloseBasedLoop>();
    children->levelParentObject = Children(0);
    o->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "levelParentObject children"));
}

TEST_F(LoopersTest, RemoteIndexOutsideTheListIsRefused) {
    // Level 0 picks the order's single entry, 5. Only the position is wrapped, so an entry beyond
    // the two templates is refused, not folded back into range.
    auto* loop = AddInstantiateLoop(Templates(2), true, {5});
    EXPECT_FALSE(loop->_createdLevel);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Level index 5"));
}

TEST_F(LoopersTest, LevelSceneStartedOnItsOwnGoesToTheFirstSceneOnce) {
    engine.scenes().LoadScene("Other");
    AddInstantiateLoop(Templates(2), false);
    EXPECT_TRUE(DanfelEventHandler::isDevelopmentMode);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Other") << "the load waits for the end of the frame";
    engine.RunFrames(1, 1.f / 60);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Start");
    // The looper belonged to Other and went away with it, which is why the pointer returned above
    // is not kept.
    EXPECT_TRUE(FindObjectsOfType<InstantiateBasedLoop>(true).empty());

    engine.scenes().LoadScene("Other");
    // The flag is still true from the first redirect, so this looper stays in Other and loads its
    // level normally.
    auto* loop = AddInstantiateLoop(Templates(2), false);
    engine.RunFrames(1, 1.f / 60);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Other") << "only once";
    EXPECT_TRUE(loop->_createdLevel);

    // Clearing the flag arms the redirect again, this time for the child-switching looper.
    DanfelEventHandler::isDevelopmentMode = false;
    Transform* levels = Children(2);
    SceneObject* o = Inactive("Children");
    auto* children = o->AddComponent<OpenCloseBasedLoop>();
    children->levelParentObject = levels;
    o->SetActive(true);
    EXPECT_EQ(levels->GetChild(0)->sceneObject()->activeSelf(), true) << "it stopped before switching levels";
    EXPECT_TRUE(DanfelEventHandler::isDevelopmentMode);
    engine.RunFrames(1, 1.f / 60);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Start");
}

TEST_F(LoopersTest, MainMenuLoads) {
    SceneObject* o = SceneObject::Create("Loop");
    // The looper is used again after the scene change, so its object has to outlive Start.
    DontDestroyOnLoad(o);
    auto* scenes = o->AddComponent<SceneBasedLoop>();
    scenes->mainLevel.levelScene = "Other";
    o->AddComponent<DF::Loader::LoadMainScene>()->Load();
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Other");
    EXPECT_EQ(scenes->GetRemoteLevelNo(), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no remote level order"));
}

}  // namespace
