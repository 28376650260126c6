/*
 * Listens to a hitter while enabled and turns each hit that lies on a texture into a stored colour
 * and an OnColor event.
 */
#include "platform/paint/color_reader.h"

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/paint/two_point_hitter.h"

REGISTER_COMPONENT(ColorReader);

void ColorReader::OnEnable() {
    TwoPointHitter* hitter = _hitter ? _hitter.get() : GetComponent<TwoPointHitter>();
    if (!hitter) return;
    hitter->OnHit.Add(this, &ColorReader::Read);
    // Remembers the hitter actually subscribed to, so OnDisable unsubscribes from that one even if
    // _hitter has changed since.
    _listening.Reset(hitter);
}

void ColorReader::OnDisable() {
    if (auto* hitter = _listening.get()) hitter->OnHit.Remove(this, &ColorReader::Read);
    _listening.Reset();
}

void ColorReader::Read(const PaintHit& hit) {
    PaintableTexture* p = hit.paintable.get();
    if (!p) return;
    Texture* tex = p->texture();
    if (hit.x < 0 || hit.y < 0 || hit.x >= tex->width() || hit.y >= tex->height()) return;
    _color = tex->GetPixelColor(hit.x, hit.y);
    _hasColor = true;
    OnColor.Raise(_color);
}
