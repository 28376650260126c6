/*
 * Turns a touch into a lasting verdict by comparing the touched object's tag, and lists this
 * reader as active from enable to disable.
 */
#include "game/taping/tape_node_reader.h"

#include "game/taping/tape_node_readers.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/physics/collider.h"

REGISTER_COMPONENT(TapeNodeReader);

void TapeNodeReader::Read(Collider* other) {
    if (IsRight() || !other || !other->sceneObject()) return;
    if (other->sceneObject()->CompareTag(kLineTag)) SetIsRight(true);
}

// OnDisable must hand back this same slot.
void TapeNodeReader::OnEnable() { TapeNodeReaders::Current().Add(this, &_activeSlot); }

void TapeNodeReader::OnDisable() {
    if (auto* readers = TapeNodeReaders::Find()) readers->Remove(this, &_activeSlot);
}
