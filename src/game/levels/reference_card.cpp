#include "game/levels/reference_card.h"

#include "game/art/text_outline.h"
#include "game/boot/boot_parts.h"
#include "game/boot/boot_ui.h"
#include "platform/object/component_registry.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

REGISTER_COMPONENT(ReferenceCardZoom);

namespace {

const Color kCardEdge{0.22f, 0.2f, 0.3f, 1.f};
const Color kCardCream{0.99f, 0.96f, 0.88f, 1.f};
constexpr float kLargeWidth = 720.f;

// One straight bar of the frame, laid against an edge of the picture (a
// child of it, so it shows and hides with it, and outside its rectangle,
// so it covers none of it).
void Bar(Image* picture, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size,
         Sprite* solid) {
    SceneObject* o = SceneObject::Create(name, &picture->transform());
    RectTransform* r = RectTransform::Ensure(o);
    r->SetAnchors(anchorMin, anchorMax);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    auto* image = o->AddComponent<Image>();
    image->SetSprite(solid);
    image->SetRaycastTarget(false);
}

// A cream mat `mat` wide round the picture and a thin ink edge round the mat.
void Frame(Image* picture, float mat, float edge) {
    Sprite* cream = BootBuild::SolidSprite("Reference Card Mat", kCardCream);
    Sprite* ink = BootBuild::SolidSprite("Reference Card Edge", kCardEdge);
    const float m = mat, e = edge, w = mat + edge;
    Bar(picture, "Mat Top", {0.f, 1.f}, {1.f, 1.f}, {0.5f, 0.f}, {0.f, 0.f}, {2.f * m, m}, cream);
    Bar(picture, "Mat Bottom", {0.f, 0.f}, {1.f, 0.f}, {0.5f, 1.f}, {0.f, 0.f}, {2.f * m, m}, cream);
    Bar(picture, "Mat Left", {0.f, 0.f}, {0.f, 1.f}, {1.f, 0.5f}, {0.f, 0.f}, {m, 0.f}, cream);
    Bar(picture, "Mat Right", {1.f, 0.f}, {1.f, 1.f}, {0.f, 0.5f}, {0.f, 0.f}, {m, 0.f}, cream);
    Bar(picture, "Edge Top", {0.f, 1.f}, {1.f, 1.f}, {0.5f, 0.f}, {0.f, m}, {2.f * w, e}, ink);
    Bar(picture, "Edge Bottom", {0.f, 0.f}, {1.f, 0.f}, {0.5f, 1.f}, {0.f, -m}, {2.f * w, e}, ink);
    Bar(picture, "Edge Left", {0.f, 0.f}, {0.f, 1.f}, {1.f, 0.5f}, {-m, 0.f}, {e, 2.f * m}, ink);
    Bar(picture, "Edge Right", {1.f, 0.f}, {1.f, 1.f}, {0.f, 0.5f}, {m, 0.f}, {e, 2.f * m}, ink);
}

}  // namespace

void ReferenceCardZoom::OnEnable() {
    if (_picture)
        if (auto* b = _picture->sceneObject()->GetComponent<Button>()) b->onClick.AddListener(this, &ReferenceCardZoom::Open);
    if (_overlay)
        if (auto* b = _overlay->GetComponent<Button>()) b->onClick.AddListener(this, &ReferenceCardZoom::Close);
}

void ReferenceCardZoom::OnDisable() {
    if (_picture)
        if (auto* b = _picture->sceneObject()->GetComponent<Button>()) b->onClick.RemoveListener(this, &ReferenceCardZoom::Open);
    if (_overlay)
        if (auto* b = _overlay->GetComponent<Button>()) b->onClick.RemoveListener(this, &ReferenceCardZoom::Close);
    Close();
}

void ReferenceCardZoom::Open() {
    if (!_picture || !_overlay || !_large) return;
    // The operations set the level's picture when gameplay starts: show what the card shows now.
    _large->SetSprite(_picture->sprite());
    _overlay->SetActive(true);
}

void ReferenceCardZoom::Close() {
    if (_overlay) _overlay->SetActive(false);
}

namespace LevelBuild {

ReferenceCardZoom* MakeReferenceCard(Image* picture, Transform* canvas) {
    using namespace BootUi;
    Frame(picture, 6.f, 3.f);
    picture->SetRaycastTarget(true);
    picture->sceneObject()->AddComponent<Button>()->SetTargetGraphic(picture);

    SceneObject* overlay = Stretch("Reference Card View", canvas);
    // The dim layer takes the tap that closes the view, wherever it lands.
    Image* dim = overlay->AddComponent<Image>();
    dim->SetColor(Color(0.1f, 0.1f, 0.15f, 0.6f));
    overlay->AddComponent<Button>()->SetTargetGraphic(dim);
    const Vec2 small = RectTransform::Ensure(picture->sceneObject())->rect().size;
    const float aspect = small.x > 0.f ? small.y / small.x : 1.5f;
    Image* large = Panel("Reference Card Large", &overlay->transform(), kCentre, {0.f, 40.f},
                         {kLargeWidth, kLargeWidth * aspect}, Color::White());
    large->SetRaycastTarget(false);
    Frame(large, 24.f, 6.f);
    Text* title = Label("Reference Card Title", &large->transform(), kTopCentre, {0.f, 130.f}, {700.f, 90.f},
                        "Paint the wall like this", 56, Color::White());
    title->SetFont(kDisplayFont);
    Art::AddOutline(title->sceneObject(), kCardEdge, 3.f);
    Text* hint = Label("Reference Card Hint", &large->transform(), kBottomCentre, {0.f, -120.f}, {600.f, 70.f},
                       "Tap to go back", 44, Color::White());
    Art::AddOutline(hint->sceneObject(), kCardEdge, 3.f);
    overlay->SetActive(false);

    auto* zoom = picture->sceneObject()->AddComponent<ReferenceCardZoom>();
    // Wired, then enabled again: enabling is where it binds the taps.
    zoom->SetEnabled(false);
    zoom->_picture.Reset(picture);
    zoom->_overlay.Reset(overlay);
    zoom->_large.Reset(large);
    zoom->SetEnabled(true);
    return zoom;
}

}  // namespace LevelBuild
