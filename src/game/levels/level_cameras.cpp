#include <utility>

#include "game/level/camera_data.h"
#include "game/level/camera_manager.h"
#include "game/levels/level_parts.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"

namespace LevelBuild {

// The level stage and the finish stage look at the wall from where the
// level's main camera stands, so taping and painting keep their screen places.
void Cameras(WorkbenchParts& parts, const LevelFile::Level& level) {
    SceneObject* mainObject = FindChild(parts.root, "Main Camera");
    if (mainObject) mainObject->AddComponent<CameraBrain>();
    auto* cameras = SceneObject::Create("Camera Manager", &parts.root->transform())->AddComponent<CameraManager>();
    cameras->_sceneCamera = CameraType::LevelCamera;
    const std::pair<const char*, CameraType> stages[] = {{"Level Camera", CameraType::LevelCamera},
                                                         {"Finish Camera", CameraType::FinishCamera}};
    for (const auto& [name, type] : stages) {
        auto* o = SceneObject::Create(name, &parts.root->transform());
        o->transform().SetPosition(LevelFile::ToVec3(level.camera.position));
        auto* camera = o->AddComponent<VirtualCamera>();
        camera->fieldOfView = level.camera.fieldOfView;
        camera->Priority = 0;
        cameras->_cameras.push_back(CameraData{Ref<VirtualCamera>(camera), type});
    }
}

}  // namespace LevelBuild
