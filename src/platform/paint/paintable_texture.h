#pragma once
#include <memory>

#include "platform/object/component.h"
#include "platform/paint/mask_layer.h"
#include "platform/paint/stamp_raster.h"
#include "platform/paint/texel_map.h"
#include "platform/render/texture.h"

class Mesh;
class MaskOcclusion;
class PaintMask;
struct PaintStamp;

// A texture of its own on the mesh of its object's MeshFilter, painted by
// decal and sphere painters at world points. Knows for every texel where it
// lies on the surface (the texel map, rebuilt when the mesh changes), so a
// stamp touches only texels in its reach. Paint marks the texture dirty; the
// renderer uploads it.
class PaintableTexture : public Component {
public:
    int _width = 512;
    int _height = 512;
    Color _startColor = Color::White();
    Ref<Texture> _startTexture;  // optional starting picture, scaled to the size
    FIELDS(_width, _height, _startColor, _startTexture)

    // The painted texture (created on first use).
    Texture* texture();
    // Puts the texture back to its starting state.
    void Clear();
    // New size or start; each repaints the texture with its start.
    void SetSize(int width, int height);
    void SetStartColor(const Color& c);
    void SetStartTexture(Texture* start);
    // A readable copy of the current paint (independent of later strokes).
    std::unique_ptr<Texture> GetReadableCopy();

    // The mesh it paints on (the MeshFilter's, deformed copies included).
    Mesh* mesh() const;
    // The texel map for the current mesh and size; rebuilt if the mesh changed.
    const TexelMap* texelMap();

    // Paints the stamp onto this texture; with commit false only counts.
    // Returns the number of texels the stamp reaches (masked ones excluded).
    // Masks as given: the layer, texels tested against mask triangles, or
    // none (the paint scene's masks are the painters' business).
    int ApplyStamp(const PaintStamp& stamp, const StampMasks& masks, bool commit = true);
    // Masks tested texel by texel (null: unmasked).
    int ApplyStamp(const PaintStamp& stamp, const MaskOcclusion* masks, bool commit = true);

    // The scene's active masks drawn for paint along direction, up to date;
    // null for paint along a direction the layer is not drawn for (such a
    // stamp tests its texels against the masks instead; the second stamp in
    // a row along a new direction redraws the layer for it).
    const MaskLayer* MaskLayerFor(const Vec3& direction);
    // Redraws one mask into the layer now (see PaintMask::MarkChanged).
    void RefreshMask(PaintMask* mask, bool force);

    // World-space bounds of the painted surface (empty when there is none).
    bool WorldBounds(Vec3& min, Vec3& max);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureTexture();
    // Builds the texel map and readies the mask layer for the current size.
    void PrepareForPaint();

    MaskLayer::Surface LayerSurface();
    // The surface's pose and world bounds, composed again only when its
    // transform (or a parent's) or the map changed: every stamp asks.
    struct Pose {
        uint64_t placed = ~0ull, mapBuild = ~0ull;
        Mat4 toWorld{1.f}, toLocal{1.f};
        Vec3 min{0.f}, max{0.f};
    };
    const Pose& CurrentPose();

    std::unique_ptr<Texture> _texture;
    TexelMap _map;
    uint64_t _mapBuild = 0;
    MaskLayer _layer;
    Pose _pose;
    // A direction other stamps came along, and how many in a row.
    Vec3 _otherDirection{0.f};
    int _otherStamps = 0;
};
