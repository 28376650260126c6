#pragma once
#include "platform/object/object.h"
#include "platform/object/reflection.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

// One tab of the tool menu: its button (the transform carries a Button) and
// the object holding the tab's list of menu items.
struct TabData {
    Ref<Transform> tab;
    Ref<SceneObject> content;
    RECORD_FIELDS(tab, content)
};
