#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/paint/texel_map.h"

class PaintMask;
class SceneObject;
class Texture;

// What the masks in front of one paintable texture cover, drawn once into a
// count per texel (how many masks shadow the texel), so a stamp reads a byte
// instead of testing every texel against every mask triangle. Paint travels
// along one direction for the whole layer; a mask shadows the texels whose
// surface point lies behind one of its triangles along it (or on it), where
// its shape picture, if any, is not a hole: the same rule as testing each
// texel in the stamp's frame. A mask is redrawn only when it changed (its
// mesh, its pose, its shape), and only over the texels it covered and now
// covers; a mask taken away leaves exactly the counts of the others.
class MaskLayer {
public:
    // The surface the layer lies on. Its own object's masks never shadow it
    // (a stencil takes the paint it keeps off the wall).
    struct Surface {
        const TexelMap* map = nullptr;
        uint64_t mapBuild = 0;  // changes whenever the map is rebuilt
        Mat4 localToWorld{1.f};
        uint64_t placed = 0;    // the surface transform's last change
        const SceneObject* owner = nullptr;
        int width = 0, height = 0;
    };

    // Brings the layer up to date with the masks, for paint along direction
    // (a unit world vector): masks added, removed or changed since are
    // redrawn; everything is, when the surface, its size or the direction
    // changed. maskSet changes whenever masks come or go.
    void Sync(const Surface& surface, const std::vector<PaintMask*>& masks, uint64_t maskSet, const Vec3& direction);
    // Makes the layer for the surface (nothing drawn yet), so the first mask
    // drawn does not pay for a whole texture's worth of fresh memory.
    void Prepare(const Surface& surface);
    // Redraws one mask now if it changed (or unconditionally with force),
    // along the layer's current direction. A mask the layer has not seen yet
    // is drawn.
    void Refresh(const Surface& surface, PaintMask* mask, bool force);

    const Vec3& direction() const { return _direction; }
    bool Blocks(int x, int y) const { return _counts[static_cast<size_t>(y) * _width + x] != 0; }
    // Row y of the counts (0: unshadowed).
    const uint8_t* Row(int y) const { return _counts.data() + static_cast<size_t>(y) * _width; }
    // Texels shadowed by at least one mask (tests and benchmarks).
    size_t ShadowedCount() const;
    // How many masks were drawn since the layer was made (benchmarks).
    uint64_t draws() const { return _draws; }

private:
    using DVec2 = glm::dvec2;
    using DVec3 = glm::dvec3;

    // What a mask's drawing depends on; equal pictures come from equal keys.
    struct Key {
        const SceneObject* owner = nullptr;
        uint64_t meshId = 0, meshVersion = 0;
        const Texture* shape = nullptr;
        uint64_t shapeVersion = 0;
        Mat4 toWorld{0.f};
        bool operator==(const Key& o) const;
    };
    struct Record {
        const PaintMask* mask = nullptr;  // compared only: it may be gone
        uint64_t placed = 0;              // its transform's last change when keyed
        Key key;
        std::vector<TexelRun> runs;       // the texels it shadows, disjoint, row by row
    };
    // A triangle of the surface projected onto the plane across the paint.
    struct Projected {
        DVec2 lo, hi;            // box on the plane
        double farthest = 0;     // greatest depth along the paint
        DVec2 s0, sx, sy;        // plane point of texel centre c: s0 + sx c.x + sy c.y
        double z0 = 0, zx = 0, zy = 0;  // its depth: z0 + zx c.x + zy c.y
        double det = 0;          // of [sx sy]; near 0: the triangle is edge-on
    };
    // A mask triangle on the same plane, with its depths and shape uvs.
    struct MaskTriangle {
        DVec2 a, b, c, lo, hi;
        double wa, wb, wc, invArea, nearest;
        Vec2 uva, uvb, uvc;
    };

    bool SurfaceChanged(const Surface& s, const Vec3& direction) const;
    void Reset(const Surface& s, const Vec3& direction);
    static Key KeyOf(const PaintMask& mask, bool withPose);
    // Redraws the record from the live mask when its key changed.
    void Update(Record& record, PaintMask& mask, bool force);
    void Rematch(const std::vector<PaintMask*>& masks, uint64_t maskSet);
    void Draw(const PaintMask& mask, const Key& key, std::vector<TexelRun>& out);
    void DrawPair(const TexelTriangle& t, const Projected& p, const MaskTriangle& m, const Texture* shape);
    bool Covers(const TexelTriangle& t, int x, int y, const MaskTriangle& m, const Texture* shape) const;
    void Add(const std::vector<TexelRun>& runs);
    void Erase(const std::vector<TexelRun>& runs);
    void Recount();

    // Where a texel centre of triangle t lies on the plane and along the paint.
    DVec3 Place(const TexelTriangle& t, int x, int y) const;

    Vec3 _direction{0.f, 0.f, 1.f};
    DVec3 _origin{0.0}, _across1{1, 0, 0}, _across2{0, 1, 0}, _along{0, 0, 1};
    glm::dmat4 _toWorld{1.0};
    const TexelMap* _map = nullptr;
    uint64_t _mapBuild = 0, _placed = 0;
    Mat4 _surfaceToWorld{0.f};
    const SceneObject* _owner = nullptr;
    int _width = 0, _height = 0;
    bool _ready = false;
    std::vector<Projected> _projected;  // one per map triangle
    std::vector<uint8_t> _counts;
    std::vector<Record> _records;       // in the order of the mask list last synced
    uint64_t _maskSet = 0;
    bool _saturated = false;  // a texel under more than 255 masks: counts are recounted on removal
    bool _recount = false;
    uint64_t _draws = 0;
    std::vector<TexelRun> _scratch, _sorted;
    std::vector<uint32_t> _rowStart;
};
