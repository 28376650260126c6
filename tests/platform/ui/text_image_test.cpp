/*
 * Checks what text and images show: rich text split into runs, partly filled images, tweens on
 * both, and a shadow that survives copying. The parser tests work on bare strings, while the
 * others build controls under the fixture's canvas and read their state back. Only the tween test
 * needs the engine to run.
 */
#include "ui_fixture.h"

#include "platform/tween/tween_system.h"
#include "platform/math/html_color.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
    Color white{1, 1, 1, 1};
    auto runs = ParseRichText("<color=#00ff00>Good</color> job <b>now</b>", white, 40);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Good");
    EXPECT_EQ(runs[0].color, (Color{0, 1, 0, 1}));
    // The spaces on both sides belong to the run, and its colour returns to the one passed in once
    // the tag closes.
    EXPECT_EQ(runs[1].text, " job ");
    EXPECT_EQ(runs[1].color, white);
    EXPECT_EQ(runs[2].text, "now");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_FALSE(runs[1].bold);
}

TEST(RichText, UnknownOrBrokenTagsStayAsWritten) {
    struct Case { const char* in; const char* shown; };
    // A tag that is not understood stays together with its closing tag. One that is understood
    // disappears even when it is never closed, as in the case that leaves just "x".
    for (auto c : {Case{"a < b", "a < b"}, Case{"<wave>hi</wave>", "<wave>hi</wave>"},
                   Case{"<color=#zzzzzz>x</color>", "<color=#zzzzzz>x</color>"},
                   Case{"<color=red>x</color>y", "xy"}, Case{"<color=#ff000080>x", "x"},
                   Case{"<size=50>big</size>", "big"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(StripRichText(c.in), c.shown);
    }
    Color c;
    ASSERT_TRUE(ParseHtmlColor("#ff000080", c));
    EXPECT_NEAR(c.a, 128 / 255.f, 1e-5f);
}

TEST_F(UiTest, TextShowsItsRunsOnlyWithRichTextOn) {
    auto* label = SceneObject::Create("Label", &canvas->transform())->AddComponent<Text>();
    label->SetText("<color=#ff0000>Bad</color>");
    EXPECT_EQ(label->displayedText(), "Bad");
    EXPECT_EQ(label->runs().at(0).color, (Color{1, 0, 0, 1}));
    // The text is not set again, so the label must still hold the string with its tags.
    label->SetRichText(false);
    EXPECT_EQ(label->displayedText(), "<color=#ff0000>Bad</color>");
}

TEST_F(UiTest, FilledImageShowsItsFillAmount) {
    Image* bar = MakeImage("Bar", {0, 0}, {200, 20});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(bar->VisibleRect().width(), 50.f);
    // Amounts past the end are clamped, here 3 to 1.
    bar->SetFillAmount(3.f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
    bar->SetFillMethod(FillMethod::Vertical);
    // The bar is 20 high about its centre, from -10 to 10, so the upper half runs from 0 to 10.
    bar->SetFillOrigin(1);
    bar->SetFillAmount(0.5f);
    EXPECT_FLOAT_EQ(bar->VisibleRect().min.y, 0.f) << "top origin keeps the upper half";
    EXPECT_FLOAT_EQ(bar->VisibleRect().height(), 10.f);
}

TEST_F(UiTest, UiTweensReachTheirEndsAndDieWithTheControl) {
    Image* ring = MakeImage("Ring", {0, 0}, {100, 100});
    ring->SetFillAmount(0.f);
    auto* label = SceneObject::Create("Label", &canvas->transform())->AddComponent<Text>();
    TweenFillAmount(*ring, 1.f, 1.3f);
    TweenFade(*ring, 0.f, 0.5f);
    TweenColor(*label, Color{0, 1, 0, 1}, 0.5f);
    // The delay lets the colour change finish first; this fade runs from 0.5 to 1 second.
    TweenFade(*label, 0.25f, 0.5f).SetDelay(0.5f);
    // At 0.65 seconds both half-second tweens are over and the fill is halfway through its 1.3.
    // The loose bounds below leave room for easing.
    engine.RunSeconds(0.65f, 0.05f);
    EXPECT_GT(ring->fillAmount(), 0.3f);
    EXPECT_LT(ring->fillAmount(), 1.f);
    EXPECT_FLOAT_EQ(ring->alpha(), 0.f);
    EXPECT_FLOAT_EQ(label->color().g, 1.f);
    engine.RunSeconds(1.f, 0.05f);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1.f);
    EXPECT_FLOAT_EQ(label->alpha(), 0.25f);
    // The later fade must change alpha alone and leave the finished green as it is.
    EXPECT_EQ(label->color().r, 0.f);
}

TEST_F(UiTest, ShadowCopiesWithItsFields) {
    Image* button = MakeImage("Tape", {0, 0}, {100, 100});
    auto* shadow = button->sceneObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({0, -12});
    auto* copy = Instantiate(button->sceneObject(), &canvas->transform());
    ASSERT_NE(copy->GetComponent<Shadow>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Shadow>()->effectDistance(), Vec2(0, -12));
    // The copy has the same parent and no new position, so it must lie exactly over its source.
    EXPECT_EQ(copy->GetComponent<RectTransform>()->ScreenRect().min, button->rectTransform()->ScreenRect().min);
}
