/*
 * Holds one surface's painted pixels and readies what a stamp needs before RasterizeStamp writes
 * them. Texture, texel map and pose are made on demand and checked at each use: the map against
 * mesh and size, the pose against the transform's change stamp and the map's build count.
 * texelMap() has to run first on each path, because it creates the texture and may raise
 * _mapBuild, which the pose and the mask layer's surface record both carry. Enabling enters the
 * component in the registry's list, and disabling takes it out.
 */
#include "platform/paint/paintable_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/paint/mask_occlusion.h"
#include "platform/paint/paint_registry.h"
#include "platform/paint/paint_stamp.h"
#include "platform/paint/readable_copy.h"
#include "platform/paint/stamp_raster.h"
#include "platform/render/box_bounds.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/texture_io.h"

REGISTER_COMPONENT(PaintableTexture);

void PaintableTexture::Awake() { EnsureTexture(); }

void PaintableTexture::OnEnable() {
    PaintRegistry::Current().Add(this);
    PrepareForPaint();
}

void PaintableTexture::PrepareForPaint() {
    // The map costs a pass over the texture, and the mask layer a texture's
    // worth of memory: pay both while the level loads, not when the first
    // strip is laid or the brush first touches.
    if (texelMap()) _layer.Prepare(LayerSurface());
}

void PaintableTexture::OnDisable() {
    if (auto* r = PaintRegistry::Find()) r->Remove(this);
}

Texture* PaintableTexture::texture() {
    EnsureTexture();
    return _texture.get();
}

void PaintableTexture::EnsureTexture() {
    if (_texture) return;
    // One bad side replaces both: 0 x 256 becomes 512 x 512, and the fields are rewritten to match
    // the texture.
    if (_width <= 0 || _height <= 0 || _width > kMaxTextureSide || _height > kMaxTextureSide) {
        Log::Error("PaintableTexture on '" + sceneObject()->name() + "' has no usable size (" + std::to_string(_width) +
                   " x " + std::to_string(_height) + ", at most " + std::to_string(kMaxTextureSide) +
                   " on a side); using 512 x 512");
        _width = _height = 512;
    }
    _texture = std::make_unique<Texture>(_width, _height);
    _texture->SetAssetName(sceneObject()->name() + " paint");
    // Has to follow the assignment of _texture: Clear calls EnsureTexture again, and the set
    // pointer is what ends that recursion.
    Clear();
}

void PaintableTexture::Clear() {
    EnsureTexture();
    Texture& t = *_texture;
    if (Texture* start = _startTexture.get(); start && start->width() > 0 && start->height() > 0) {
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                // Nearest texel, rounded down: with a start picture 4 wide on a texture 8 wide, x
                // = 5 reads column 5 * 4 / 8 = 2.
                const int sx = std::min(start->width() - 1, x * start->width() / t.width());
                const int sy = std::min(start->height() - 1, y * start->height() / t.height());
                t.pixels()[static_cast<size_t>(y) * t.width() + x] = start->GetPixel(sx, sy);
            }
        t.MarkDirty();
    } else {
        t.Fill(ToRgba8(_startColor));
    }
}

void PaintableTexture::SetSize(int width, int height) {
    _width = width;
    _height = height;
    // Drops the paint and ends the life of the pointer texture() gave out; the new texture begins
    // from the start picture or colour.
    _texture.reset();
    EnsureTexture();
    // A wall resized while the level loads is ready for the first strip as
    // one enabled at its new size is.
    if (isActiveAndEnabled()) PrepareForPaint();
}

void PaintableTexture::SetStartColor(const Color& c) {
    _startColor = c;
    Clear();
}

void PaintableTexture::SetStartTexture(Texture* start) {
    _startTexture.Reset(start);
    Clear();
}

std::unique_ptr<Texture> PaintableTexture::GetReadableCopy() { return MakeReadableCopy(*texture()); }

Mesh* PaintableTexture::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

const TexelMap* PaintableTexture::texelMap() {
    Mesh* m = mesh();
    if (!m) return nullptr;
    Texture* t = texture();
    if (!_map.IsBuiltFor(*m, t->width(), t->height())) {
        _map.Build(*m, t->width(), t->height());
        // _map keeps its address across rebuilds, so this count is how the pose and the mask layer
        // can tell a new map from the old.
        ++_mapBuild;
    }
    return &_map;
}

const PaintableTexture::Pose& PaintableTexture::CurrentPose() {
    const uint64_t placed = transform().lastChangeInHierarchy();
    if (placed != _pose.placed || _mapBuild != _pose.mapBuild) {
        _pose.placed = placed;
        _pose.mapBuild = _mapBuild;
        _pose.toWorld = transform().localToWorldMatrix();
        _pose.toLocal = glm::inverse(_pose.toWorld);
        // An empty map leaves the old bounds standing; WorldBounds turns such a map away before
        // reading them.
        if (!_map.empty()) TransformBounds(_pose.toWorld, _map.boundsMin(), _map.boundsMax(), _pose.min, _pose.max);
    }
    return _pose;
}

bool PaintableTexture::WorldBounds(Vec3& min, Vec3& max) {
    const TexelMap* map = texelMap();
    if (!map || map->empty()) return false;
    const Pose& pose = CurrentPose();
    min = pose.min;
    max = pose.max;
    return true;
}

int PaintableTexture::ApplyStamp(const PaintStamp& stamp, const StampMasks& masks, bool commit) {
    const TexelMap* map = texelMap();
    if (!map) return 0;
    const Pose& pose = CurrentPose();
    // _texture is set here, since texelMap() returns a map only after calling texture().
    return RasterizeStamp(*map, *_texture, pose.toWorld, pose.toLocal, stamp, masks, commit);
}

int PaintableTexture::ApplyStamp(const PaintStamp& stamp, const MaskOcclusion* masks, bool commit) {
    // The layer stays null, so a null or empty occlusion paints unmasked.
    StampMasks tested;
    tested.occlusion = masks;
    tested.receiver = sceneObject();
    return ApplyStamp(stamp, tested, commit);
}

MaskLayer::Surface PaintableTexture::LayerSurface() {
    MaskLayer::Surface s;
    // Fetched before mapBuild is read, as the call may rebuild the map and raise the count. It is
    // null without a mesh, so callers check texelMap() first.
    s.map = texelMap();
    s.mapBuild = _mapBuild;
    s.localToWorld = transform().localToWorldMatrix();
    s.placed = transform().lastChangeInHierarchy();
    s.owner = sceneObject();
    s.width = texture()->width();
    s.height = texture()->height();
    return s;
}

const MaskLayer* PaintableTexture::MaskLayerFor(const Vec3& direction) {
    PaintRegistry* registry = PaintRegistry::Find();
    if (!registry || !texelMap()) return nullptr;
    // Compared exactly, so even a tiny turn counts as another direction.
    if (direction != _layer.direction()) {
        // One stamp along another way is tested texel by texel; a second
        // in a row says the painting turned, and the layer follows it.
        if (direction != _otherDirection) {
            _otherDirection = direction;
            _otherStamps = 0;
        }
        // With the layer drawn for A, stamps B, B give null and then the layer redrawn for B. B,
        // C, B gives null three times, as each change restarts the count, and a stamp along A
        // between two B's resets it too.
        if (++_otherStamps < 2) return nullptr;
    }
    _otherStamps = 0;
    _layer.Sync(LayerSurface(), registry->masks(), registry->maskSet(), direction);
    return &_layer;
}

void PaintableTexture::RefreshMask(PaintMask* mask, bool force) {
    if (!texelMap()) return;
    _layer.Refresh(LayerSurface(), mask, force);
}
