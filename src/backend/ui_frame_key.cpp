/*
 * Flattens what the UI shows into 64-bit words and compares them, as they are produced, with the
 * words of the previous call, so no second list is built. Changed writes the screen, indicators
 * and tints, then Node walks each canvas depth first while Part adds what a component contributes.
 * The helpers share the read position and the match flag, which Changed resets, so their words
 * have meaning only within one such call.
 */
#include "backend/ui_frame_key.h"

#include <algorithm>
#include <cstring>

#include "platform/object/scene_object.h"
#include "platform/render/target_indicator.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"

// Cuts off the old tail at the first mismatch, so from then on the list ends at the read position
// and words are simply appended. With 5, 7, 9 kept and 5, 8 read, the list shrinks to 5 and
// becomes 5, 8. A list that outgrows the last one also arrives here, with nothing to cut.
void UiFrameKey::Differ(uint64_t w) {
    if (_same) _words.resize(_at);
    _same = false;
    _words.push_back(w);
    ++_at;
}

// Bits are compared, not values: 0 and -0 count as a change, while a NaN with unchanged bits does
// not.
void UiFrameKey::Float(float f) {
    uint32_t bits = 0;  // the float's bits (libc++ 14, the web build's, has no std::bit_cast)
    std::memcpy(&bits, &f, sizeof bits);
    Word(bits);
}

void UiFrameKey::Colour(const Color& c) {
    Float(c.r), Float(c.g), Float(c.b), Float(c.a);
}

// The length goes first, so neighbouring strings cannot run together and zero padding is told from
// real zero bytes. Ten characters give three words: 10, eight bytes, then two bytes padded with
// zeros.
void UiFrameKey::String(const std::string& s) {
    Word(s.size());
    for (size_t i = 0; i < s.size(); i += sizeof(uint64_t)) {
        uint64_t w = 0;
        std::memcpy(&w, s.data() + i, std::min(sizeof(uint64_t), s.size() - i));
        Word(w);
    }
}

void UiFrameKey::Pixels(const Texture* texture) {
    Word(texture ? texture->instanceId() : 0);
    if (!texture) return;
    // New pixels in the same texture show without a change of the graphic.
    Word(texture->version());
    Word(static_cast<uint64_t>(texture->width()) << 32 | static_cast<uint32_t>(texture->height()));
}

UiFrameKey::Kind UiFrameKey::KindOf(const Component& c) {
    // By address: comparing type_infos by value compares their names, a
    // string comparison for every type that is not it. A type met under a
    // second address (another library's copy) is only sorted out again.
    const std::type_info* type = &typeid(c);
    for (const auto& [seen, kind] : _kinds)
        if (seen == type) return kind;
    // The type looked up is the most derived one, so a subclass of Image gets its own entry but is
    // still sorted as Image. The first cast that succeeds decides.
    Kind kind = dynamic_cast<const RectTransform*>(&c) ? Kind::Rect
                : dynamic_cast<const Image*>(&c)       ? Kind::Image
                : dynamic_cast<const Text*>(&c)        ? Kind::Text
                : dynamic_cast<const Shadow*>(&c)      ? Kind::Shadow
                : dynamic_cast<const ScrollView*>(&c)  ? Kind::Scroll
                                                       : Kind::Other;
    _kinds.emplace_back(type, kind);
    return kind;
}

void UiFrameKey::Part(const Component& c) {
    Kind kind = KindOf(c);
    if (kind == Kind::Other) return;
    Word(c.instanceId());
    // A disabled component still writes its data below, so a change to it counts although it is
    // not drawn.
    Word(c.isActiveAndEnabled());
    switch (kind) {
        case Kind::Rect: {
            const auto& rt = static_cast<const RectTransform&>(c);
            Word(rt.changedAt());
            break;
        }
        case Kind::Image: {
            const auto& image = static_cast<const Image&>(c);
            Colour(image.color());
            const Sprite* sprite = image.sprite();
            Word(sprite ? sprite->instanceId() : 0);
            if (sprite) {
                Float(sprite->rect.x), Float(sprite->rect.y), Float(sprite->rect.z), Float(sprite->rect.w);
                Pixels(sprite->texture.get());
            }
            Word(static_cast<uint64_t>(image.type()) << 8 | static_cast<uint64_t>(image.fillMethod()));
            // Origin 3, clockwise, without preserved aspect packs to 12 + 2 + 0 = 14.
            Word(static_cast<uint64_t>(image.fillOrigin()) << 2 | image.fillClockwise() << 1 | image.preserveAspect());
            Float(image.fillAmount());
            break;
        }
        case Kind::Text: {
            const auto& text = static_cast<const Text&>(c);
            Colour(text.color());
            String(text.text());
            String(text.font());
            Word(static_cast<uint64_t>(text.fontSize()) << 16 | static_cast<uint64_t>(text.alignment()) << 1 |
                 text.richText());
            break;
        }
        case Kind::Shadow: {
            const auto& shadow = static_cast<const Shadow&>(c);
            Colour(shadow.effectColor());
            Float(shadow.effectDistance().x), Float(shadow.effectDistance().y);
            Word(shadow.useGraphicAlpha());
            break;
        }
        case Kind::Scroll: {
            // The clip is the viewport's place on screen, wherever it sits.
            RectTransform* view = static_cast<const ScrollView&>(c).viewport();
            Word(view ? view->instanceId() : 0);
            if (view) Word(view->lastChangeInChain()), Word(view->transform().lastChangeInHierarchy());
            break;
        }
        case Kind::Other:
            break;
    }
}

void UiFrameKey::Node(const Transform& t) {
    const SceneObject* o = t.sceneObject();
    Word(o->instanceId());
    const bool shown = o->activeInHierarchy() && !o->destroyRequested();
    Word(shown);
    // Nothing under a hidden object is read, because UiPass::Visit stops at the same test. The two
    // must agree, or something drawn could change unnoticed.
    if (!shown) return;
    Word(t.lastChangeInHierarchy());
    const auto& components = o->components();
    Word(components.size());
    for (const auto& c : components) Part(*c);
    // The counts mark where each list ends, so handing a child to another parent changes the
    // words.
    Word(t.children().size());
    for (const Transform* child : t.children()) Node(*child);
}

bool UiFrameKey::Changed(const Screen& screen, const std::vector<Canvas*>& canvases,
                         const std::vector<std::pair<const Graphic*, Color>>& tints,
                         const std::vector<TargetIndicator*>& indicators) {
    _at = 0;
    _same = true;
    Word(static_cast<uint64_t>(static_cast<uint32_t>(screen.width)) << 32 | static_cast<uint32_t>(screen.height));
    Word(indicators.size());
    for (const TargetIndicator* ind : indicators) {
        Word(ind->targets.size());
        for (const IndicatorTarget& target : ind->targets) {
            Word(target.shown << 1 | target.onScreen);
            // The same filter as in UiPass::DrawIndicators: a target without an arrow may move
            // without changing the key.
            if (!target.shown || target.onScreen) continue;
            Float(target.arrowAngle), Float(target.arrowPosition.x), Float(target.arrowPosition.y);
        }
    }
    Word(tints.size());
    for (const auto& [graphic, tint] : tints) Word(reinterpret_cast<uintptr_t>(graphic)), Colour(tint);
    Word(canvases.size());
    for (const Canvas* canvas : canvases) {
        // Above the canvas: what moves or resizes it as a whole.
        if (const RectTransform* rt = canvas->rectTransform()) Word(rt->lastChangeInChain());
        Node(canvas->transform());
    }
    // A read shorter than the last matched all its words but ends early.
    const bool changed = !_same || _at != _words.size();
    // Leaves exactly this read for the next call. With 1, 2, 3 kept and 1, 2 read, every word
    // matched but the lengths differ, so the result is true and the 3 is dropped here.
    _words.resize(_at);
    return changed;
}
