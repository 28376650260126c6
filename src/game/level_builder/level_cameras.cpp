#include <utility>

#include "game/shared/camera_type.h"
#include "game/level/map_camera.h"
#include "game/level_builder/level_parts.h"
#include "platform/object/scene_object.h"
#include "platform/render/virtual_camera.h"

namespace LevelBuild {

// The level stage and the finish stage look at the wall from where the
// level's camera stands, so taping and painting keep their screen places.
// They join the scene's camera manager while the level is there and leave
// with it.
void Cameras(RigParts& parts, const LevelFile::Level& level) {
    const std::pair<const char*, CameraType> stages[] = {{"Level Camera", CameraType::LevelCamera},
                                                         {"Finish Camera", CameraType::FinishCamera}};
    for (const auto& [name, type] : stages) {
        auto* o = SceneObject::Create(name, &parts.root->transform());
        o->transform().SetPosition(LevelFile::ToVec3(level.camera.position));
        auto* camera = o->AddComponent<VirtualCamera>();
        camera->fieldOfView = level.camera.fieldOfView;
        camera->Priority = 0;
        o->AddComponent<MapCamera>()->_cameraType = type;
    }
}

}  // namespace LevelBuild
