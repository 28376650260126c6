/*
 * Checks how the camera manager chooses the live camera through virtual camera priorities, and how
 * it sets the blend on the main camera's brain. The fixture places the virtual cameras 10 units
 * apart on x, so the main camera's x alone tells which one it shows or how far a blend has come.
 * Priorities change as soon as a switch is called, while the main camera moves only when the
 * engine runs frames. Tests that look at the position therefore have to run frames first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/level/camera_manager.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"

namespace {

class CameraManagerTest : public testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override {
        SceneObject* main = SceneObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        cameraObject = main;
    }

    VirtualCamera* AddVirtual(const char* name, const Vec3& at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        return o->AddComponent<VirtualCamera>();
    }

    // Character at x 0, level at x 10, two finish cameras at x 20 and 30.
    CameraManager* AddManager() {
        character = AddVirtual("Character", Vec3(0.f, 0.f, 0.f));
        level = AddVirtual("Level", Vec3(10.f, 0.f, 0.f));
        finishA = AddVirtual("FinishA", Vec3(20.f, 0.f, 0.f));
        finishB = AddVirtual("FinishB", Vec3(30.f, 0.f, 0.f));
        SceneObject* o = SceneObject::Create("Cameras");
        // Off while it is filled in, so the manager wakes with its camera list and scene camera
        // already set.
        o->SetActive(false);
        auto* manager = o->AddComponent<CameraManager>();
        manager->_cameras = {{character, CameraType::CharacterCamera},
                             {level, CameraType::LevelCamera},
                             {finishA, CameraType::FinishCamera},
                             {finishB, CameraType::FinishCamera}};
        // Differs on purpose from the finish cameras the manager starts on, so the tests can tell
        // the starting choice from the scene's own camera.
        manager->_sceneCamera = CameraType::LevelCamera;
        o->SetActive(true);
        return manager;
    }

    // Same order as the manager's list: character, level, finish A, finish B.
    std::vector<int> Priorities() const {
        return {character->Priority, level->Priority, finishA->Priority, finishB->Priority};
    }
    float CameraX() const { return cameraObject->transform().position().x; }

    // Declared before the engine and so destroyed after it: messages logged while the engine goes
    // down are still captured.
    LogCapture log;
    Engine engine;
    CameraBrain* brain = nullptr;
    SceneObject* cameraObject = nullptr;
    VirtualCamera *character = nullptr, *level = nullptr, *finishA = nullptr, *finishB = nullptr;
};

TEST_F(CameraManagerTest, StartsOnTheFinishCamerasWithTheMainCameraBrain) {
    auto* manager = AddManager();
    EXPECT_EQ(CameraManager::Instance(), manager);
    EXPECT_EQ(manager->_cameraBrain.get(), brain);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 10, 10})) << "both finish cameras go live";
}

TEST_F(CameraManagerTest, SwitchingGivesTheChosenTypeTenAndTheRestZero) {
    auto* manager = AddManager();
    struct Case {
        CameraType type;
        std::vector<int> priorities;
    };
    // No entry in the list has the shop type, so choosing it leaves every priority at 0. The
    // finish type raises both of its cameras.
    for (auto c : {Case{CameraType::CharacterCamera, {10, 0, 0, 0}}, Case{CameraType::LevelCamera, {0, 10, 0, 0}},
                   Case{CameraType::FinishCamera, {0, 0, 10, 10}}, Case{CameraType::ShopCamera, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        manager->SwitchToCamera(c.type);
        EXPECT_EQ(Priorities(), c.priorities);
    }
    manager->SwitchToCamera();  // the scene's own camera
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 10, 0, 0}));
}

TEST_F(CameraManagerTest, CutJumpsAndEaseInOutBlendsOverItsTime) {
    auto* manager = AddManager();
    manager->SwitchToCamera(CameraType::CharacterCamera);
    manager->SetCameraEase(CameraBlendStyle::Cut, 0.f);
    // Lets the cut settle on the character at x 0, a known start for the jump to x 10.
    engine.RunFrames(2, kStep);
    EXPECT_FLOAT_EQ(CameraX(), 0.f);

    manager->SwitchToCamera(CameraType::LevelCamera);
    engine.RunFrames(1, kStep);
    EXPECT_FLOAT_EQ(CameraX(), 10.f) << "a cut lands at once";

    manager->SetCameraEase(CameraBlendStyle::EaseInOut, 1.f);
    EXPECT_EQ(brain->defaultBlend.style, CameraBlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->defaultBlend.time, 1.f);
    manager->SwitchToCamera(CameraType::CharacterCamera);
    // Halfway through a 1 s blend from x 10 to x 0. The bounds of 2 and 8 accept any reasonable
    // ease curve but fail a camera that jumped or has not moved.
    engine.RunSeconds(0.5f, kStep);
    EXPECT_GT(CameraX(), 2.f);
    EXPECT_LT(CameraX(), 8.f);
    engine.RunSeconds(0.1f, kStep);
    // Set 0.6 s into the blend. If the running blend took over the cut, the next frame would land
    // on x 0.
    manager->SetCameraEase(CameraBlendStyle::Cut, 0.f);  // the next switch, not this one
    engine.RunFrames(1, kStep);
    EXPECT_GT(CameraX(), 0.5f) << "the blend under way keeps its ease";
    // Brings the blend to about 1.1 s in all, past its 1 s, so the camera must have arrived
    // exactly.
    engine.RunSeconds(0.5f, kStep);
    EXPECT_FLOAT_EQ(CameraX(), 0.f);
}

TEST_F(CameraManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    auto* first = AddManager();
    // Its object is active, so the manager wakes inside AddComponent; the warning is there before
    // any frame has run.
    auto* second = SceneObject::Create("MoreCameras")->AddComponent<CameraManager>();
    EXPECT_EQ(CameraManager::Instance(), first);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is being tried to create for the second time"));
    // Gives the removal of the second manager a frame to happen; that must not clear the instance
    // the first one holds.
    engine.RunFrames(1, kStep);
    EXPECT_EQ(CameraManager::Instance(), first);
    (void)second;
}

TEST_F(CameraManagerTest, WithoutABrainSwitchesStillWorkAndBlendsAreReported) {
    // Switched off before the manager exists, so the manager finds no brain when it wakes.
    cameraObject->SetActive(false);
    auto* manager = AddManager();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no camera brain"));
    // There is no brain to take the blend, yet the call must return normally. Switching depends
    // only on the virtual cameras' priorities and goes on working.
    manager->SetCameraEase(CameraBlendStyle::Cut, 0.f);
    manager->SwitchToCamera(CameraType::LevelCamera);
    EXPECT_EQ(Priorities(), (std::vector<int>{0, 10, 0, 0}));
}

}  // namespace
