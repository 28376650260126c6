/*
 * Builds a small level scene in code: a camera looking down on a floor plane, a light marker, and
 * a canvas with the level label and a start button. The canvas is switched off while its children
 * and their components are added and switched on as the last step, so it first shows complete.
 */
#include "game/boot/boot_layout.h"
#include "game/boot/boot_scene.h"
#include "game/boot/boot_ui.h"
#include "game/extras/level_no_writer.h"
#include "game/level/start_button_controller.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/primitives.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace L = BootLayout;

void BuildPlaceholderGameScene(Scene& /*scene*/) {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.f, 6.f, -9.f});
    cameraObject->transform().SetEulerAngles({30.f, 0.f, 0.f});
    cameraObject->AddComponent<Camera>()->backgroundColor = Color(0.62f, 0.78f, 0.92f, 1.f);

    // The renderer keeps one key light; this marks where it comes from.
    SceneObject* light = SceneObject::Create("Directional Light");
    light->transform().SetEulerAngles({50.f, -30.f, 0.f});

    SceneObject* floor = Primitives::CreatePrimitive(PrimitiveType::Plane, "Floor");
    floor->transform().SetLocalScale({1.5f, 1.f, 1.5f});

    SceneObject* canvasObject = SceneObject::Create("Level Canvas");
    canvasObject->SetActive(false);
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = &canvasObject->transform();
    Text* label = BootUi::Label("Level Label", canvas, BootUi::kCentre, {0.f, 300.f}, {700.f, 160.f}, "Level 1", 110,
                                Color(0.15f, 0.15f, 0.2f, 1.f));
    label->sceneObject()->AddComponent<LevelNoWriter>();
    // The bottom-centre anchor is also the pivot, so the position places the button's lower edge.
    // Half the height is taken off to put its centre at kStartButtonFromBottom: a centre at 400
    // with a height of 160 would give 320.
    Button* start = BootUi::TextButton("Start Button", canvas, BootUi::kBottomCentre,
                                       {0.f, L::kStartButtonFromBottom - L::kStartButtonSize.y / 2.f}, L::kStartButtonSize,
                                       "Start", Color(0.2f, 0.7f, 0.35f, 1.f));
    // A level's own start button; hidden once pressed, so the level starts once.
    start->sceneObject()->AddComponent<StartButtonController>();
    // The listener outlives this function, so it captures the pointer by value; a reference to the
    // local would dangle.
    SceneObject* startObject = start->sceneObject();
    start->onClick.AddListener([startObject] { startObject->SetActive(false); });
    canvasObject->SetActive(true);
}
