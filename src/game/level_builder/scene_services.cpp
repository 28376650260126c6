#include "game/level_builder/scene_services.h"
#include "game/art/palette.h"

#include "game/art/emblem_sprite.h"
#include "game/boot/boot_parts.h"
#include "game/builder_kit/boot_ui.h"
#include "game/level/camera_manager.h"
#include "game/level/transitions_controller.h"
#include "game/input/input_manager.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace SceneServices {

namespace {


// Each half is the whole screen, whatever its shape: the two slide in from
// opposite corners and, met in the middle, leave no gap.
Image* CoverHalf(const char* name, Transform* layer) {
    auto* image = BootUi::Stretch(name, layer)->AddComponent<Image>();
    // A plain picture: an image without one is drawn with rounded corners,
    // which would leave the screen's corners showing through the cover.
    image->SetSprite(BootBuild::SolidSprite("Cover Fill", Color(1.f, 1.f, 1.f, 1.f)));
    image->SetColor(Art::Palette::kCover);
    return image;
}

}  // namespace

SceneObject* MainCamera(const Vec3& at, float fieldOfView, const Color& background, Transform* parent) {
    auto* o = SceneObject::Create("Main Camera", parent);
    o->SetTag("MainCamera");
    o->transform().SetPosition(at);
    auto* camera = o->AddComponent<Camera>();
    camera->fieldOfView = fieldOfView;
    camera->backgroundColor = background;
    o->AddComponent<CameraBrain>();
    return o;
}

SceneObject* Input(Transform* parent) {
    auto* o = SceneObject::Create("Input Manager", parent);
    o->AddComponent<InputManager>();
    return o;
}

CameraManager* Cameras(Transform* parent) {
    auto* o = SceneObject::Create("Camera Manager", parent);
    o->SetActive(false);
    return o->AddComponent<CameraManager>();
}

TransitionsController* Transitions(Transform* parent) {
    auto* canvasObject = SceneObject::Create("Cover Canvas", parent);
    canvasObject->AddComponent<Canvas>()->SetSortingOrder(kCoverSortingOrder);
    SceneObject* layer = BootUi::Stretch("Transitions", &canvasObject->transform());
    layer->SetActive(false);
    auto* transitions = layer->AddComponent<TransitionsController>();
    transitions->_closeImageLeft.Reset(CoverHalf("Cover Left", &layer->transform()));
    transitions->_closeImageRight.Reset(CoverHalf("Cover Right", &layer->transform()));
    // The game's emblem settles into the middle of the closing cover.
    Image* logo = BootUi::Panel("Cover Logo", &layer->transform(), BootUi::kCentre, {0.f, 0.f}, {280.f, 280.f},
                                Color(1.f, 1.f, 1.f, 1.f));
    logo->SetSprite(Art::EmblemSprite());
    logo->SetRaycastTarget(false);
    transitions->_logo.Reset(logo);
    transitions->_effectTime = kCoverTime;
    layer->SetActive(true);
    return transitions;
}

}  // namespace SceneServices
