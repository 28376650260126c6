#pragma once
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

class Transform;

// The level's reference picture as a card the player can read: framed in
// cream with an ink edge where it sits in the tool menu, and a tap on it
// shows it large over the level, framed and captioned, until the next tap.
class ReferenceCardZoom : public Component {
public:
    Ref<Image> _picture;      // the small card in the menu
    Ref<SceneObject> _overlay;  // the enlarged view, hidden until a tap
    Ref<Image> _large;
    FIELDS(_picture, _overlay, _large)

    void OnEnable() override;
    void OnDisable() override;

    void Open();
    void Close();
    bool isOpen() const { return _overlay && _overlay->activeSelf(); }
};

namespace LevelBuild {
// Frames `picture` and adds its enlarged view on `canvas` (drawn over the level's screens).
ReferenceCardZoom* MakeReferenceCard(Image* picture, Transform* canvas);
}  // namespace LevelBuild
