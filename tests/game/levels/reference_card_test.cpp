#include <gtest/gtest.h>

#include "game/levels/reference_card.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

void Tap(Button* b) {
    b->PointerPressed();
    b->PointerReleased(true);
}

// The picture in the menu opens large on a tap and closes on the next,
// showing the picture the card shows at that moment.
TEST(ReferenceCard, ATapShowsThePictureLargeAndTheNextTapPutsItBack) {
    Engine engine;
    SceneObject* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* card = SceneObject::Create("Level Image", &canvasObject->transform())->AddComponent<Image>();
    RectTransform::Ensure(card->sceneObject())->SetSizeDelta({80.f, 120.f});
    ReferenceCardZoom* zoom = LevelBuild::MakeReferenceCard(card, &canvasObject->transform());
    ASSERT_NE(zoom, nullptr);
    EXPECT_FALSE(zoom->isOpen());
    EXPECT_EQ(card->transform().childCount(), 8) << "the card is framed: a mat and an edge on each side";

    auto* texture = AssetLibrary::Current().Create<Texture>("Goal Texture", 2, 3);
    auto* goal = AssetLibrary::Current().Create<Sprite>("Goal", texture, Vec4(0.f, 0.f, 2.f, 3.f));
    card->SetSprite(goal);  // set when gameplay starts, after the card was built
    Tap(card->sceneObject()->GetComponent<Button>());
    ASSERT_TRUE(zoom->isOpen());
    EXPECT_EQ(zoom->_large->sprite(), goal);
    const UiRect large = RectTransform::Ensure(zoom->_large->sceneObject())->rect();
    EXPECT_NEAR(large.height() / large.width(), 1.5f, 1e-3f) << "the card's own shape, larger";
    EXPECT_GT(large.width(), 80.f * 5.f);

    Tap(zoom->_overlay->GetComponent<Button>());
    EXPECT_FALSE(zoom->isOpen());
}

}  // namespace
