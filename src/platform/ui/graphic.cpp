/*
 * Ties a graphic to its scene object: waking it or asking for its rectangle adds a missing
 * RectTransform, and its canvas is looked up through the parents on each call.
 */
#include "platform/ui/graphic.h"

#include "platform/object/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

RectTransform* Graphic::rectTransform() const { return RectTransform::Ensure(sceneObject()); }

Canvas* Graphic::canvas() const { return sceneObject() ? sceneObject()->GetComponentInParent<Canvas>() : nullptr; }

void Graphic::Awake() { RectTransform::Ensure(sceneObject()); }
