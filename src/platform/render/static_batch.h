#pragma once
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"

class SceneObject;

// Scenery that never moves once built, merged into a few meshes: one per
// material and patch of ground, so a map of hundreds of small parts costs a
// few dozen draws, and the camera still skips the patches out of view.
// The parts stay in the tree (their names, places and colliders) with their
// renderers switched off; the batch draws them.
//
// A part drew a soft blob shadow of its own; the batch keeps the parts'
// boxes, in its own space, so the same blobs stay under them.
class StaticBatch : public Component {
public:
    std::vector<Vec3> castersMin;
    std::vector<Vec3> castersMax;
    FIELDS(castersMin, castersMax)
};

namespace StaticBatching {

// Merges the opaque mesh renderers under `root` that are switched on (and
// on objects switched on), not painted and not bent, into batches: children
// of `root` named "Static Batch <n>", each a MeshFilter with a mesh of its
// own (in the asset library as "<meshPrefix><n>"), a MeshRenderer in the
// parts' material and a StaticBatch. Parts are grouped by material and by
// square patches `patch` units wide of root's XZ plane. Returns the number
// of parts merged. The merged vertices are the parts' own, moved into
// root's space, so the picture stays as it was.
int Combine(SceneObject* root, const std::string& meshPrefix, float patch = 20.f);

}  // namespace StaticBatching
