/*
 * Checks which graphics a screen point hits and how presses turn into clicks. Input is queued on
 * the script and takes effect as the engine steps, so a test queues, steps and then looks at the
 * button or the counters. Ray-cast order, canvas state and the interactable flag decide who
 * receives a press. A click needs the press and the release on the same button, which most of the
 * click tests approach from different sides.
 */
#include "ui_fixture.h"

#include "platform/ui/text.h"

TEST_F(UiTest, RaycastListsTopMostFirst) {
    Image* back = MakeImage("Back", {0, 0}, {400, 400});
    Image* front = MakeImage("Front", {0, 0}, {100, 100});
    MakeImage("Elsewhere", {300, 300}, {50, 50});
    auto* overlay = SceneObject::Create("Overlay")->AddComponent<Canvas>();
    overlay->SetSortingOrder(5);
    // Placed on the overlay canvas with order 5, so it beats Front and Back although it is no
    // larger than either. Within the shared canvas the later sibling, Front, comes before Back.
    Image* top = MakeImage("Top", {0, 0}, {50, 50}, &overlay->transform());
    // A canvas enabled earlier but sorted lower stays below.
    auto* under = SceneObject::Create("Under")->AddComponent<Canvas>();
    under->SetSortingOrder(-1);
    MakeImage("UnderImage", {0, 0}, {50, 50}, &under->transform());

    auto hits = UiEventSystem::Find()->RaycastAll(Px({0, 0}));
    // Elsewhere is centred 300 away and only 50 wide, so the point at 0 misses it and four hits
    // remain.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0], top->sceneObject());
    EXPECT_EQ(hits[1], front->sceneObject());
    EXPECT_EQ(hits[2], back->sceneObject());
    EXPECT_EQ(hits[3]->name(), "UnderImage");
}

TEST_F(UiTest, OnlyRaycastTargetsOnActiveEnabledGraphicsCountAsOverUI) {
    Image* image = MakeImage("Image", {0, 0}, {100, 100}, nullptr, false);
    // Three rows switch off one condition apiece and one row leaves them on, so a failure points
    // at a single cause.
    struct Case { const char* what; bool raycast, active, enabled, over; };
    for (auto c : {Case{"non-ray-cast image", false, true, true, false}, Case{"ray-cast image", true, true, true, true},
                   Case{"inactive object", true, false, true, false}, Case{"disabled image", true, true, false, false}}) {
        SCOPED_TRACE(c.what);
        image->SetRaycastTarget(c.raycast);
        image->sceneObject()->SetActive(c.active);
        image->SetEnabled(c.enabled);
        EXPECT_EQ(UiEventSystem::PointerOverUI(Px({0, 0})), c.over);
        EXPECT_FALSE(UiEventSystem::PointerOverUI(Px({200, 0}))) << "outside the image";
    }
    // Switched back on so that the disabled canvas is the one thing left that can block the hit.
    image->SetRaycastTarget(true);
    image->sceneObject()->SetActive(true);
    image->SetEnabled(true);
    canvas->SetEnabled(false);
    EXPECT_FALSE(UiEventSystem::PointerOverUI(Px({0, 0}))) << "a disabled canvas takes nothing";
}

TEST_F(UiTest, IsPointerOverUIReadsWhereThePointerIs) {
    MakeImage("Image", {0, 0}, {100, 100});
    // A queued move changes nothing until the next step; the call without a point then reads the
    // position it left.
    script.QueueMove(Px({0, 0}));
    engine.Step(kDt);
    EXPECT_TRUE(UiEventSystem::IsPointerOverUI());
    script.QueueMove(Px({300, 0}));
    engine.Step(kDt);
    EXPECT_FALSE(UiEventSystem::IsPointerOverUI());
}

TEST_F(UiTest, TapOnAnInteractableButtonClicksOnce) {
    int clicks = 0;
    Button* button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    int presses = 0;
    button->onPress.AddListener([&] { ++presses; });
    script.QueueDown(Px({10, 10}));
    engine.Step(kDt);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0) << "the click comes on release";
    // The release gives no position, so it happens where the press was.
    script.QueueUp();
    engine.Step(kDt);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());
    // Idle frames after the release must not repeat the click.
    engine.RunFrames(3, kDt);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, NoClickWhenTheButtonCannotTakeIt) {
    // The last field is the number of clicks expected. A cover blocks the press only when it is a
    // ray-cast target, hence 0 for one cover and 1 for the other.
    struct Case { const char* what; bool interactable, cover, coverRaycasts, disableOnPress; int clicks; };
    for (auto c : {Case{"not interactable", false, false, false, false, 0},
                   Case{"covered by a ray-cast image", true, true, true, false, 0},
                   Case{"covered by a non-ray-cast image", true, true, false, false, 1},
                   Case{"made not interactable while held", true, false, false, true, 0}}) {
        SCOPED_TRACE(c.what);
        int clicks = 0;
        Button* button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
        button->SetInteractable(c.interactable);
        // Made after the button, so it lies above it and is hit first.
        Image* cover = c.cover ? MakeImage("Cover", {0, 0}, {300, 300}, nullptr, c.coverRaycasts) : nullptr;
        script.QueueDown(Px({0, 0}));
        engine.Step(kDt);
        // The press was accepted a frame earlier; losing interactability before the release must
        // still cancel the click.
        if (c.disableOnPress) button->SetInteractable(false);
        script.QueueUp();
        engine.RunFrames(2, kDt);
        EXPECT_EQ(clicks, c.clicks);
        // Hidden so that this round's button and cover cannot take the press of the next round.
        button->sceneObject()->SetActive(false);
        if (cover) cover->sceneObject()->SetActive(false);
    }
}

TEST_F(UiTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    int a = 0, b = 0;
    MakeButton("A", {-200, 0}, {100, 100}, &a);
    MakeButton("B", {200, 0}, {100, 100}, &b);
    script.QueueDown(Px({-200, 0}));
    // The trailing number is a delay in frames: press now, move one frame on, release two frames
    // on. Four frames therefore play the whole gesture.
    script.QueueMove(Px({200, 0}), 1);
    script.QueueUp(2);
    engine.RunFrames(4, kDt);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // Leaving and coming back before the release still clicks.
    script.QueueDown(Px({-200, 0}));
    // The middle lies in the gap between the buttons, as A ends at -150 and B begins at 150.
    script.QueueMove(Px({0, 0}), 1);
    script.QueueMove(Px({-200, 0}), 2);
    script.QueueUp(3);
    engine.RunFrames(5, kDt);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(UiTest, ALabelOnTheButtonPassesTheClickToIt) {
    int clicks = 0;
    Button* button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    auto* label = SceneObject::Create("Label", &button->transform())->AddComponent<Text>();
    label->rectTransform()->SetSizeDelta({180, 80});
    label->SetText("Start");
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The label itself is the front hit, so the click above reached the button by passing from
    // child to parent, not because the label was skipped.
    EXPECT_EQ(UiEventSystem::Find()->RaycastAll(Px({0, 0})).front(), label->sceneObject());
}

TEST_F(UiTest, ButtonTintFollowsItsState) {
    int clicks = 0;
    Button* button = MakeButton("Button", {0, 0}, {200, 100}, &clicks);
    EXPECT_EQ(button->targetGraphic(), button->sceneObject()->GetComponent<Graphic>());
    EXPECT_EQ(button->tint(), button->_normalColor);
    script.QueueDown(Px({0, 0}));
    engine.Step(kDt);
    EXPECT_EQ(button->tint(), button->_pressedColor);
    // No step follows: the tint has to change at once, even while the button is still held down.
    button->SetInteractable(false);
    EXPECT_EQ(button->tint(), button->_disabledColor);
}
