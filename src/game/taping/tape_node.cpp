/*
 * Passes what enters the node's trigger to the reader that Awake finds beside it; without a
 * reader, Awake logs an error and contacts are dropped.
 */
#include "game/taping/tape_node.h"

#include "game/taping/tape_node_reader.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"

REGISTER_COMPONENT(TapeNode);

void TapeNode::Awake() {
    _tapeNodeReader.Reset(GetComponent<class TapeNodeReader>());
    if (!_tapeNodeReader) Log::Error("TapeNode on '" + sceneObject()->name() + "' has no TapeNodeReader");
}

void TapeNode::OnTriggerEnter(Collider* other) {
    if (_tapeNodeReader) _tapeNodeReader->Read(other);
}
