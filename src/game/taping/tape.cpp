#include "game/taping/tape.h"

#include "game/extras/haptic.h"
#include "game/taping/tape_node.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/lifetime.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/paint/paint_mask.h"

REGISTER_COMPONENT(Tape);

const Tape::NodeList& Tape::nodes() const {
    static const NodeList kNone;
    return _nodes ? *_nodes : kNone;
}

void Tape::Paste() {
    // The strip lies where it stays: its mask is drawn now, in the frame that
    // lays it, so the brush's first touch does not draw every strip at once.
    if (auto* mask = sceneObject()->GetComponentInChildren<PaintMask>()) mask->MarkChanged();
    _nodes = std::make_shared<NodeList>();
    StartRoutine(CreateNodes());
}

Routine Tape::CreateNodes() {
    if (!_tapeNode) {
        Log::Error("Tape on '" + sceneObject()->name() + "' has no node template");
    } else if (_nodeDistance <= 0.f) {
        Log::Error("Tape on '" + sceneObject()->name() + "' has a node distance that is not positive");
    } else {
        int n = static_cast<int>(transform().localScale().z / _nodeDistance);
        if (n == 0) n = 1;
        for (int i = 0; i <= n; ++i) {
            TapeNode* node = Instantiate(_tapeNode.get(), &transform());
            if (!node) continue;
            node->transform().SetLocalPosition(Vec3(0.f, 0.f, static_cast<float>(i) / static_cast<float>(n)));
            _nodes->push_back(node);
        }
    }
    // The nodes' trigger entries are reported in the physics step; read them after it.
    co_await NextPhysicsStep{};
    DTO dto{_nodes};
    _isPasted = true;
    OnPasted.Raise(dto);
    DanfelHub::Haptic::HardImpact();
}
