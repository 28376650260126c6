#pragma once
#include <string>

#include "platform/math/math.h"
#include "platform/object/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

// A plain coloured UI rectangle under `parent`, for pictures of the UI pass.
inline Image* UiImageForTests(Transform* parent, const std::string& name, Vec2 position, Vec2 size, Color color) {
    auto* o = SceneObject::Create(name, parent);
    RectTransform* rt = RectTransform::Ensure(o);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    return image;
}
