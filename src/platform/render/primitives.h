#pragma once
#include <string>

#include "platform/render/mesh.h"

class SceneObject;
class Transform;

enum class PrimitiveType { Cube = 0, Plane = 1, Quad = 2, Cylinder = 3, Sphere = 4, Capsule = 5, Ring = 6 };

// How many segments a round shape is made of. Full is the built-ins' 24;
// Round (12 to 16, a sphere of 224 triangles instead of 720) keeps a smooth
// outline on things a hand or more across on a phone's screen; Small (8
// segments) is for things a few pixels across, such as flowers, pickets
// and eyes, where more segments show nothing and cost hundreds of triangles
// each. A software rasterizer pays for every small triangle it sets up. Shapes that are not round have only their one form.
enum class PrimitiveDetail { Full = 0, Round = 1, Small = 2 };

// The built-in shapes, with normals and texture coordinates. Sizes follow
// the usual engine's built-ins:
//   Cube      1 x 1 x 1, centred; each face its own 4 vertices, uv 0..1 per face.
//   Plane     10 x 10 on XZ facing +Y, 10 x 10 cells; u along +X, v along +Z.
//   Quad      1 x 1 on XY facing -Z (toward a camera looking down +Z); u along +X, v along +Y.
//   Cylinder  radius 0.5, y from -1 to 1, capped.
//   Sphere    radius 0.5.
//   Capsule   radius 0.5, y from -1 to 1 (half-spheres centred at y = +-0.5).
//   Ring      an annulus on XY facing -Z, radii 0.4 to 0.5; uv planar over the
//             ring's square, so (0.5, 0.5) is the centre.
// Triangles wind so that cross(b - a, c - a) points out of the surface
// (clockwise as seen on screen from the front).
class Primitives {
public:
    // Shared meshes from the asset library ("Builtin/Cube", ...); made on first use.
    static Mesh* Cube() { return Get(PrimitiveType::Cube); }
    static Mesh* Plane() { return Get(PrimitiveType::Plane); }
    static Mesh* Quad() { return Get(PrimitiveType::Quad); }
    static Mesh* Cylinder() { return Get(PrimitiveType::Cylinder); }
    static Mesh* Sphere() { return Get(PrimitiveType::Sphere); }
    static Mesh* Capsule() { return Get(PrimitiveType::Capsule); }
    static Mesh* Ring() { return Get(PrimitiveType::Ring); }
    static Mesh* Get(PrimitiveType type);
    // The shape in fewer segments ("Builtin/Sphere Round", ...); Full is Get(type).
    static Mesh* Get(PrimitiveType type, PrimitiveDetail detail);
    static std::string AssetName(PrimitiveType type);

    // A new object with a MeshFilter of the shape and a MeshRenderer with the default material.
    static SceneObject* CreatePrimitive(PrimitiveType type, std::string name = "", Transform* parent = nullptr);

    // Fill `mesh` (replacing its data) with a shape of the given size.
    static void BuildCube(Mesh& mesh, const Vec3& size = Vec3(1.f));
    static void BuildPlane(Mesh& mesh, const Vec2& size = Vec2(10.f), int cells = 10);
    static void BuildQuad(Mesh& mesh, const Vec2& size = Vec2(1.f));
    static void BuildCylinder(Mesh& mesh, float radius = 0.5f, float height = 2.f, int segments = 24);
    static void BuildSphere(Mesh& mesh, float radius = 0.5f, int segments = 24, int rings = 16);
    static void BuildCapsule(Mesh& mesh, float radius = 0.5f, float height = 2.f, int segments = 24, int capRings = 8);
    static void BuildRing(Mesh& mesh, float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 64);
};
