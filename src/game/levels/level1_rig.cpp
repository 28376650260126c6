#include <utility>

#include "game/level/camera_data.h"
#include "game/level/camera_manager.h"
#include "game/levels/level1_parts.h"
#include "game/workbench/workbench_layout.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"

namespace Level1Build {

namespace W = WorkbenchLayout;

// The level stage and the finish stage look at the wall from where the
// workbench camera stands, so taping and painting keep their screen places.
void Cameras(WorkbenchParts& parts) {
    SceneObject* mainObject = FindChild(parts.root, "Main Camera");
    if (mainObject) mainObject->AddComponent<CameraBrain>();
    auto* cameras = SceneObject::Create("Camera Manager", &parts.root->transform())->AddComponent<CameraManager>();
    cameras->_sceneCamera = CameraType::LevelCamera;
    const std::pair<const char*, CameraType> stages[] = {{"Level Camera", CameraType::LevelCamera},
                                                         {"Finish Camera", CameraType::FinishCamera}};
    for (const auto& [name, type] : stages) {
        auto* o = SceneObject::Create(name, &parts.root->transform());
        o->transform().SetPosition(W::kCameraPosition);
        auto* camera = o->AddComponent<VirtualCamera>();
        camera->fieldOfView = W::kCameraFieldOfView;
        camera->Priority = 0;
        cameras->_cameras.push_back(CameraData{Ref<VirtualCamera>(camera), type});
    }
}

}  // namespace Level1Build
