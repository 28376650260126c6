#pragma once
#include <string>

#include "platform/math/math.h"

class SceneObject;
class Transform;

// The map's scenery in the props' pastel, rounded style, made in code: a
// house to paint, trees, bushes, fences, flower beds and a stepping-stone
// path. Each model stands with its foot at its origin and faces -Z, toward
// the map's camera. Like the other props it carries no collider: the map
// builder gives the solid ones the box `SceneryBox` names.
namespace Art {

// A cottage: walls in `walls`, a pitched roof in `roof` with a ridge and a
// chimney, a rounded door, two framed windows with flower boxes. Its own
// size is kHouseSize (width, wall height, depth); the roof rises above it.
inline const Vec3 kHouseSize{4.f, 2.2f, 3.f};
inline constexpr float kHouseRoofHeight = 1.5f;
SceneObject* BuildHouse(Transform* parent, const std::string& name, const Color& walls, const Color& roof);

// A round tree: a rounded trunk and a canopy of three soft balls in
// `leaves`, about kTreeHeight tall.
inline constexpr float kTreeHeight = 3.1f;
SceneObject* BuildTree(Transform* parent, const std::string& name, const Color& leaves);

// A bush of three soft balls in `leaves`, dotted with a few white blossoms.
SceneObject* BuildBush(Transform* parent, const std::string& name, const Color& leaves);

// A picket fence `length` long along X (posts with rounded tops, two rails),
// kFenceHeight tall. Its posts repeat rather than stretch.
inline constexpr float kFenceHeight = 0.8f;
SceneObject* BuildFence(Transform* parent, const std::string& name, const Color& wood, float length);

// A bed of flowers `length` long along X and kFlowerBedDepth deep inside a
// pale stone border; the flowers take `color` and the palette's pastels in
// turn.
inline constexpr float kFlowerBedDepth = 0.9f;
SceneObject* BuildFlowerBed(Transform* parent, const std::string& name, const Color& color, float length);

// A path `width` wide and `length` long along Z, of round stepping stones in
// `stone` on a paler strip, lying on the ground.
SceneObject* BuildPath(Transform* parent, const std::string& name, const Color& stone, float width, float length);

// Whether `shape` is one of the models above ("house", "tree", "bush",
// "fence", "flowerBed", "path") or of the seaside's ("lighthouse",
// "beachHut", seaside_models.h).
bool IsSceneryModel(const std::string& shape);

// The model named by `shape` in `color`; `accent` is a house's roof, a
// lighthouse's cap or a beach hut's stripes (any
// colour with alpha 0 picks the palette's coral). House, tree and bush are made at
// their own size and `scale` stretches them; fence and flower bed repeat
// their posts and flowers over scale.x units, and the path is scale.x wide
// and scale.z long, so they come out at scale 1. Null for another shape.
SceneObject* BuildSceneryModel(const std::string& shape, Transform* parent, const std::string& name,
                               const Color& color, const Color& accent, const Vec3& scale);

// The box the character bumps into, in the model's own space (after its
// scale), for a model made by BuildSceneryModel.
struct SceneryBox {
    Vec3 center{0.f};
    Vec3 size{1.f};
};
SceneryBox SceneryBoxOf(const std::string& shape, const Vec3& scale);

}  // namespace Art
