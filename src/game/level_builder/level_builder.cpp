#include "game/level_builder/level_builder.h"
#include "game/art/palette.h"

#include <cctype>

#include "game/economy/economy_templates.h"
#include "game/economy/inventory_manager.h"
#include "game/level/camera_manager.h"
#include "game/level/transitions_controller.h"
#include "game/level_builder/scene_services.h"
#include "game/level_builder/level_parts.h"
#include "game/tool_rigs/rig_layout.h"
#include "platform/log/log.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene_manager.h"

namespace LevelBuild {

RigSetup Setup(const LevelFile::Level& level) {
    namespace W = RigLayout;
    RigSetup setup;
    setup.toolMin = LevelFile::ToVec2(level.toolMin);
    setup.toolMax = LevelFile::ToVec2(level.toolMax);
    setup.wallCenter = Vec3(LevelFile::ToVec2(level.wall.center), 0.f);
    setup.wallSize = LevelFile::ToVec2(level.wall.size);
    setup.wallTexels = level.wall.texels;
    setup.wallColor = LevelFile::ToColor(level.wall.baseColor);
    setup.wallUv = LevelFile::ToVec4(level.wall.uv);
    setup.cameraPosition = LevelFile::ToVec3(level.camera.position);
    setup.cameraFieldOfView = level.camera.fieldOfView;
    // The machine waits at the start of the first line; the brush and the
    // stencil in the middle of the wall.
    setup.tapeMachineStart = Vec3(LevelFile::ToVec2(level.lines.front().from), W::kTapePlaneZ);
    setup.brushStart = Vec3(Vec2(setup.wallCenter), W::kBrushPlaneZ);
    setup.stencilStart = Vec3(Vec2(setup.wallCenter), W::kStencilPlaneZ);
    setup.tapeWidth = level.tapeWidth;
    setup.stencilScale = level.stencilScale;
    // A level rips its tapes in a step of its own.
    setup.ripButton = false;
    // Its tools start with the store's free models; a level start puts the
    // selected ones in their place.
    const EconomyTemplates::StoreItems store = EconomyTemplates::SharedStoreItems();
    if (!store.brushes.empty()) setup.brushModel = store.brushes.front()->TargetModel();
    if (!store.tapeMachines.empty()) setup.tapeMachineModel = store.tapeMachines.front()->TargetModel();
    // The camera and the input come from the scene the level is played in.
    setup.ownServices = false;
    return setup;
}

}  // namespace LevelBuild

SceneObject* BuildLevel(const LevelFile::Level& level) {
    // A reference picture no play can match makes the level unwinnable (logged).
    if (!LevelBuild::ReferenceSprite(level)) return nullptr;
    RigParts parts;
    parts.setup = LevelBuild::Setup(level);

    ToolRigs::Root(parts, level.name.c_str());
    ToolRigs::Surroundings(parts);
    LevelBuild::Level(parts, level);
    ToolRigs::Menu(parts);
    ToolRigs::Brush(parts);
    ToolRigs::TapeMachine(parts);
    ToolRigs::Stencils(parts);
    const LevelMenu menu = LevelBuild::Menu(parts);
    HologramTapeMachineController* tapeGuide = LevelBuild::TapeGuide(parts, level);
    LevelBuild::StoreTools(parts);
    Gameplay::GameplayModeManager* modes = ToolRigs::Modes(parts);
    LevelBuild::Cameras(parts, level);
    LevelBuild::Hand(parts, menu, tapeGuide);
    const LevelScreens screens = LevelBuild::Screens(parts, LevelBuild::ReferenceSprite(level));
    LevelBuild::Operations(parts, modes, screens);
    return parts.root;
}

SceneObject* BuildLevelServices(const LevelFile::Level& level) {
    auto* services = SceneObject::Create("Level Services");
    services->SetActive(false);
    Transform* t = &services->transform();
    SceneServices::MainCamera(LevelFile::ToVec3(level.camera.position), level.camera.fieldOfView,
                              Art::Palette::kRoomBackground, t);
    SceneServices::Input(t);
    CameraManager* cameras = SceneServices::Cameras(t);
    cameras->_sceneCamera = CameraType::LevelCamera;
    cameras->sceneObject()->SetActive(true);  // wakes with the services, after the main camera
    SceneServices::Transitions(t);
    auto* inventory = SceneObject::Create("Inventory Manager", t)->AddComponent<InventoryManager>();
    // What a first start owns; later starts read the stored inventory.
    for (const auto& name : level.defaultItems) inventory->_defaultItems.push_back(LevelBuild::ItemRecord(level, name));
    return services;
}

bool BuildLevelFromFile(const std::filesystem::path& file) {
    std::optional<LevelFile::Level> level = LevelFile::Load(file);
    if (!level) return false;  // logged with the file and the field
    // Built first, so the stencils a stored inventory names exist when it is
    // read; the services wake before the level, whose settings hand the
    // inventory their items as they wake.
    SceneObject* root = BuildLevel(*level);
    if (!root) return false;
    BuildLevelServices(*level)->SetActive(true);
    root->SetActive(true);
    return true;
}

std::string LevelSceneName(const std::filesystem::path& file) {
    std::string name = file.stem().string();
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::filesystem::path LevelFileOf(const std::string& sceneName) {
    for (const auto& file : LevelFile::ShippedLevels())
        if (LevelSceneName(file) == sceneName) return file;
    return {};
}

void RegisterLevelScenes(SceneManager& scenes) {
    for (const auto& file : LevelFile::ShippedLevels()) {
        // The file is read when the scene loads, so a broken file is
        // reported then and the loop goes on with an empty scene.
        scenes.Register(LevelSceneName(file), [file](Scene&) { return BuildLevelFromFile(file); });
    }
}
