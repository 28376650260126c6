/*
 * Follows a map's camera as it joins and leaves the list of the CameraManager. The manager starts
 * with the character camera alone; the overview camera adds itself when its object becomes active
 * and drops out when that is hidden or destroyed. Its priority on arrival depends on the camera
 * type the manager last switched to.
 */
#include "game/level/map_camera.h"

#include <gtest/gtest.h>

#include "game/level/camera_manager.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"

namespace {

class MapCameraTest : public testing::Test {
protected:
    void SetUp() override {
        auto* main = SceneObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<Camera>();
        main->AddComponent<CameraBrain>();
        character = SceneObject::Create("Character")->AddComponent<VirtualCamera>();
        auto* o = SceneObject::Create("Cameras");
        // The camera list is assigned while the manager is inactive, so it wakes with the
        // character camera already known.
        o->SetActive(false);
        manager = o->AddComponent<CameraManager>();
        manager->_cameras = {{character, CameraType::CharacterCamera}};
        o->SetActive(true);
    }
    // Sets the camera type before activation, since joining happens on waking and the type decides
    // the starting priority.
    VirtualCamera* MapOverview() {
        auto* o = SceneObject::Create("Overview");
        o->SetActive(false);
        auto* camera = o->AddComponent<VirtualCamera>();
        o->AddComponent<MapCamera>()->_cameraType = CameraType::NextLevelCamera;
        o->SetActive(true);
        return camera;
    }

    LogCapture log;
    Engine engine;
    CameraManager* manager = nullptr;
    VirtualCamera* character = nullptr;
};

TEST_F(MapCameraTest, AMapsCameraJoinsTheManagerWhileItsMapIsShownAtTheRightPriority) {
    manager->SwitchToCamera(CameraType::CharacterCamera);
    VirtualCamera* overview = MapOverview();
    EXPECT_EQ(overview->Priority, 0) << "a camera arriving off stage does not take over";
    EXPECT_EQ(manager->_cameras.size(), 2u);
    manager->SwitchToCamera(CameraType::NextLevelCamera);
    EXPECT_EQ(overview->Priority, 10);
    EXPECT_EQ(character->Priority, 0);

    // Leaving the list does not change the manager's live type, so the camera comes back at 10
    // without another SwitchToCamera.
    overview->sceneObject()->SetActive(false);
    EXPECT_EQ(manager->_cameras.size(), 1u);
    overview->sceneObject()->SetActive(true);
    EXPECT_EQ(overview->Priority, 10) << "back while its stage is live";
    EXPECT_EQ(manager->_cameras.size(), 2u) << "joined once";

    Destroy(overview->sceneObject());
    engine.RunFrames(1, 1.f / 60.f);
    EXPECT_EQ(manager->_cameras.size(), 1u);
    // Switching after the destruction shows that the manager works on with the one entry left.
    manager->SwitchToCamera(CameraType::CharacterCamera);
    EXPECT_EQ(character->Priority, 10);
}

TEST_F(MapCameraTest, WithoutAVirtualCameraItSaysSo) {
    // The object is active from the start, so the component wakes inside AddComponent, reports the
    // error and adds nothing to the list.
    SceneObject::Create("Bare")->AddComponent<MapCamera>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MapCamera Bare needs a VirtualCamera"));
    EXPECT_EQ(manager->_cameras.size(), 1u);
}

}  // namespace
