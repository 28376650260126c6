#pragma once
#include <memory>
#include <vector>

#include "game/taping/tape_node.h"
#include "platform/loop/event.h"
#include "platform/loop/routine.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/particle_system.h"

// One strip of tape on the surface. Its model spans local z 0..1 and its
// local scale z is its length. Pasting fills it with evenly spaced nodes
// (both ends included) that find out whether the strip lies on a guide line;
// the strip announces itself one physics step later, once the nodes' trigger
// entries have been reported.
class Tape : public Component {
public:
    using NodeList = std::vector<Ref<TapeNode>>;

    // What a paste hands to its listeners: the strip's own node list,
    // shared rather than copied.
    struct DTO {
        std::shared_ptr<const NodeList> tapeNodes;
    };

    static inline Event<const DTO&> OnPasted;

    Ref<TapeNode> _tapeNode;
    float _nodeDistance = 0.25f;
    Ref<ParticleSystem> _sparkParticle;
    FIELDS(_tapeNode, _nodeDistance, _sparkParticle)

    ParticleSystem* SparkParticle() const { return _sparkParticle.get(); }
    bool IsPasted() const { return _isPasted; }
    // The nodes, from the start (local z 0) to the end (local z 1).
    const NodeList& nodes() const;

    // Lays the nodes and, one physics step later, announces the paste.
    void Paste();

private:
    Routine CreateNodes();

    std::shared_ptr<NodeList> _nodes;
    bool _isPasted = false;
};
