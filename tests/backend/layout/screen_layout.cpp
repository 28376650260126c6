/*
 * Works out which texts and buttons of the current UI can be seen and lists where they collide.
 * Visit walks each root canvas from parent to child and appends an entry per opaque image, text
 * and button, so the position in the list stands for draw order. CheckScreenLayout first marks
 * entries as hidden or moving, looking for covers among later entries, and then compares what is
 * left with the screen, with its own box and with one another. Entries point into the object tree,
 * so objects must not be destroyed during a check.
 */
#include "screen_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "backend/font_atlas.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

// When set, CheckScreenLayout prints all collected entries to stderr, including the images and
// hidden elements that the report leaves out.
bool layoutDump = false;

namespace {

// One entry of the draw list. Opaque images are kept as possible covers and never become report
// items. An object with both an image and a button gives two entries with the same transform. The
// transform is borrowed, and clip is empty outside a scroll view.
struct Drawn {
    LayoutItem item;
    const Transform* transform = nullptr;
    bool opaqueImage = false;
    bool hidden = false;
    bool moving = false;
    std::optional<UiRect> clip;
};

// A tween can be registered on the object, its transform or one of its components, so all three
// are asked at each level up to the root. What the tween changes is not looked at: a colour fade
// counts as moving too.
bool Moving(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        const SceneObject* o = p->sceneObject();
        if (TweenCount(o) > 0 || TweenCount(p) > 0) return true;
        for (Component* c : o->GetComponents<Component>())
            if (TweenCount(c) > 0) return true;
    }
    return false;
}

// The walk starts at the element itself, so it counts as its own ancestor. That keeps a text and a
// button on the same object from being compared.
bool IsAncestor(const Transform* a, const Transform* of) {
    for (const Transform* p = of; p; p = p->parent())
        if (p == a) return true;
    return false;
}

// Needs at least one point. With none, the start values remain and the size comes out negative.
UiRect Bounds(const std::vector<Vec2>& points) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (Vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

float OverlapArea(const UiRect& a, const UiRect& b) {
    const Vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    // Each side is cut at zero before multiplying. Two rectangles apart in both directions would
    // otherwise give two negative sides and a positive area.
    return std::max(0.f, hi.x - lo.x) * std::max(0.f, hi.y - lo.y);
}

bool Inside(const UiRect& inner, const UiRect& outer, Vec2 slack) {
    return inner.min.x >= outer.min.x - slack.x && inner.min.y >= outer.min.y - slack.y &&
           inner.max().x <= outer.max().x + slack.x && inner.max().y <= outer.max().y + slack.y;
}

UiRect Intersect(const UiRect& a, const UiRect& b) {
    // The outer max keeps the size from going negative: spans 0..10 and 20..30 give lo 20 and hi
    // 20, an empty rectangle.
    const Vec2 lo = glm::max(a.min, b.min), hi = glm::max(lo, glm::min(a.max(), b.max()));
    return {lo, hi - lo};
}

std::string Describe(const UiRect& r) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.0f,%.0f %.0fx%.0f)", r.min.x, r.min.y, r.size.x, r.size.y);
    return s;
}

std::string PathOf(const Transform& t) {
    std::string path;
    // Parents are put in front on the way up, so the result reads from the root down, as in
    // "Canvas/Title".
    for (const Transform* p = &t; p; p = p->parent()) path = p->sceneObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

void Visit(const FontAtlas& font, const FontAtlas& display, const Transform& t, std::optional<UiRect> clip, std::vector<Drawn>& out) {
    const SceneObject* o = t.sceneObject();
    // Returning here leaves out the children as well. An object without a RectTransform, in
    // contrast, adds no entry but still has its children visited.
    if (!o->activeInHierarchy() || o->destroyRequested()) return;
    auto* rt = o->GetComponent<RectTransform>();
    if (rt) {
        rt->Sync();
        // An image that is see-through or partly filled does not hide what lies under it, so it is
        // not recorded as a cover at all.
        if (auto* image = o->GetComponent<Image>(); image && image->isActiveAndEnabled() && image->color().a >= 0.9f &&
                                                    image->fillAmount() >= 1.f) {
            Drawn d;
            d.item.path = PathOf(t);
            d.item.box = rt->ScreenRect();
            d.transform = &t;
            d.opaqueImage = true;
            d.clip = clip;
            out.push_back(d);
        }
        if (auto* text = o->GetComponent<Text>(); text && text->isActiveAndEnabled() && !text->displayedText().empty()) {
            // Runs carry their own colours, so the most opaque one decides. A text with a clear
            // base colour and one solid run is still visible.
            float alpha = text->color().a;
            for (const TextRun& r : text->runs()) alpha = std::max(alpha, r.color.a);
            Drawn d;
            d.item.path = PathOf(t);
            d.item.text = true;
            d.item.box = rt->ScreenRect();
            d.transform = &t;
            d.clip = clip;
            d.hidden = alpha < 0.1f;
            std::vector<GlyphQuad> glyphs;
            // A text that asks for the display face is measured with the ordinary font when that
            // face is not loaded.
            const FontAtlas& face = text->font() == FontAtlas::kDisplayFontName && display.loaded() ? display : font;
            face.Layout(text->runs(), static_cast<float>(text->fontSize()), rt->rect(), text->alignment(), true, glyphs);
            // The glyphs are laid out in the rectangle's local space. All four corners go through
            // the matrix because under rotation any of them can be the outermost.
            const Mat4 m = t.localToWorldMatrix();
            std::vector<Vec2> corners;
            for (const GlyphQuad& g : glyphs)
                for (Vec2 p : {g.min, g.max, Vec2(g.min.x, g.max.y), Vec2(g.max.x, g.min.y)})
                    corners.push_back(Vec2(m * Vec4(p, 0.f, 1.f)));
            // Text can be non-empty and still produce no glyphs. It then counts as hidden, and
            // Bounds is not called with an empty list.
            if (corners.empty()) d.hidden = true;
            else d.item.ink = Bounds(corners);
            const Vec3 scale = t.lossyScale();
            d.item.fontPixels = text->fontSize() * std::abs(scale.y);
            out.push_back(d);
        }
        if (auto* button = o->GetComponent<Button>(); button && button->isActiveAndEnabled()) {
            Drawn d;
            d.item.path = PathOf(t);
            d.item.box = rt->ScreenRect();
            d.transform = &t;
            d.clip = clip;
            out.push_back(d);
        }
    }
    // The viewport limits the children, not the scroll view's own entries, which were added above
    // with the outer clip. Nested views narrow it further: 0..100 and 50..200 leave 50..100.
    std::optional<UiRect> inner = clip;
    if (auto* scroll = o->GetComponent<ScrollView>())
        if (RectTransform* view = scroll->viewport()) {
            const UiRect r = view->ScreenRect();
            inner = clip ? Intersect(*clip, r) : r;
        }
    for (const Transform* child : t.children()) Visit(font, display, *child, inner, out);
}

}  // namespace

LayoutReport CheckScreenLayout(const FontAtlas& font, const FontAtlas& display, int screenWidth, int screenHeight) {
    std::vector<Drawn> drawn;
    if (UiEventSystem* ui = UiEventSystem::Find())
        for (Canvas* c : ui->RootCanvasesInDrawOrder()) Visit(font, display, c->transform(), std::nullopt, drawn);
    std::vector<LayoutProblem> coveredBy;
    // Hidden under an opaque image drawn later that is not its own parent,
    // clipped away by a scroll view, or moving.
    for (size_t i = 0; i < drawn.size(); ++i) {
        Drawn& d = drawn[i];
        if (d.opaqueImage || d.hidden) continue;
        const UiRect& r = d.item.text ? d.item.ink : d.item.box;
        // With less than one square pixel left in the viewport, the element counts as scrolled out
        // of sight.
        if (d.clip && OverlapArea(r, *d.clip) < 1.f) d.hidden = true;
        d.moving = Moving(*d.transform);
        // Only later entries can cover this one, and the search ends once something hides it.
        for (size_t j = i + 1; j < drawn.size() && !d.hidden; ++j) {
            const Drawn& cover = drawn[j];
            if (!cover.opaqueImage || IsAncestor(cover.transform, d.transform)) continue;
            // A screen or a panel over the one below hides it by design; a
            // smaller piece (a row, a badge) over a label is a collision.
            const bool panel = cover.item.box.width() * cover.item.box.height() >= 0.2f * screenWidth * screenHeight;
            // A panel takes at least a fifth of the screen, 414720 square pixels at 1080 x 1920.
            // It must contain the whole element to hide it; one that sticks out stays shown. For
            // smaller images, an overlap of up to 4 square pixels is let pass as touching edges.
            if (panel && Inside(r, cover.item.box, Vec2(0.f))) d.hidden = true;
            else if (!panel && d.item.text && OverlapArea(r, cover.item.box) > 4.f)
                coveredBy.push_back({d.item.path + " is covered by " + cover.item.path, d.moving || Moving(*cover.transform)});
        }
    }
    if (layoutDump)
        for (const Drawn& d : drawn)
            std::fprintf(stderr, "%s %s %s %s%s\n", d.opaqueImage ? "IMG" : d.item.text ? "TXT" : "BTN",
                         d.item.path.c_str(), Describe(d.item.text ? d.item.ink : d.item.box).c_str(),
                         d.hidden ? "hidden" : "", d.moving ? " moving" : "");
    LayoutReport report;
    report.problems = coveredBy;
    // Pointers into drawn, which must not grow from here on or they would dangle.
    std::vector<const Drawn*> shown;
    for (const Drawn& d : drawn)
        if (!d.opaqueImage && !d.hidden) {
            shown.push_back(&d);
            report.items.push_back(d.item);
        }
    const UiRect screen{{0.f, 0.f}, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
    for (size_t i = 0; i < shown.size(); ++i) {
        const Drawn& a = *shown[i];
        const UiRect& ra = a.item.text ? a.item.ink : a.item.box;
        // Within the scroll view that shows it, within the screen.
        const UiRect visible = a.clip ? Intersect(ra, *a.clip) : ra;
        // Only the part inside the scroll view is tested, so a long list may run past the screen.
        // Half a pixel allows for rounding.
        if (!Inside(visible, screen, Vec2(0.5f)))
            report.problems.push_back({a.item.path + " leaves the screen: " + Describe(visible), a.moving});
        if (a.item.text) {
            // Letters may reach a little past the box's top and bottom (accents, descenders).
            const Vec2 slack(1.f, 0.25f * a.item.fontPixels);
            // At 60 pixels the slack is 15 above and below but 1 at the sides. The full letters
            // are tested, not the clipped part, so a text scrolled half out of view is still
            // judged by its own box.
            if (!Inside(a.item.ink, a.item.box, slack))
                report.problems.push_back({a.item.path + " is clipped: its letters " + Describe(a.item.ink) +
                                               " run outside its box " + Describe(a.item.box),
                                           a.moving});
        }
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Drawn& b = *shown[j];
            // A caption belongs on its button, so parent and child are not compared, whichever
            // comes first in the list.
            if (IsAncestor(a.transform, b.transform) || IsAncestor(b.transform, a.transform)) continue;
            if (!a.item.text && !b.item.text) {
                // Buttons may sit on buttons' shared panels, but not on each other.
                if (OverlapArea(a.item.box, b.item.box) > 4.f)
                    report.problems.push_back({a.item.path + " overlaps button " + b.item.path, a.moving || b.moving});
                continue;
            }
            const UiRect& rb = b.item.text ? b.item.ink : b.item.box;
            // Letters scrolled out of a viewport cannot be seen, so they do not collide with what
            // is drawn there.
            const UiRect va = a.clip ? Intersect(ra, *a.clip) : ra;
            const UiRect vb = b.clip ? Intersect(rb, *b.clip) : rb;
            if (OverlapArea(va, vb) > 4.f)
                report.problems.push_back({a.item.path + " overlaps " + b.item.path, a.moving || b.moving});
        }
    }
    return report;
}
