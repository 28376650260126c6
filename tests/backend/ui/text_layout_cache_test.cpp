/*
 * Checks when TextLayoutCache runs a layout and when it reuses one. The tests draw a label through
 * Glyphs, close the frame with EndFrame, and read layoutsRun and size to see what the cache did.
 * The glyphs it hands back are compared with a layout made directly by the FontAtlas, so a stale
 * result fails even if the count is right.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/font_atlas.h"
#include "backend/text_layout_cache.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// Compares position, texture corner, weight, size and the base colour mark, in order. The `color`
// field is left out, so glyphs that differ only there count as the same. The size check comes
// first because the loop indexes `b` by the length of `a`.
bool SameGlyphs(const std::vector<GlyphQuad>& a, const std::vector<GlyphQuad>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].min != b[i].min || a[i].max != b[i].max || a[i].uvMin != b[i].uvMin || a[i].bold != b[i].bold ||
            a[i].size != b[i].size || a[i].baseColor != b[i].baseColor)
            return false;
    return true;
}

class TextLayoutCacheTest : public testing::Test {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.Load(FontAtlas::DefaultPath(), error)) << error;
        // Both atlases load the same file, so they differ as objects but give equal glyphs. The
        // font case therefore tests that the cache tells atlases apart, not that the picture
        // changes.
        ASSERT_TRUE(otherFont.Load(FontAtlas::DefaultPath(), error)) << error;
        MakeLabel();
    }

    // Makes a new label and points `rect` and `text` at it. The earlier label is not destroyed,
    // only no longer referred to here, so each case starts from the same text and size.
    void MakeLabel() {
        auto* o = SceneObject::Create("Label");
        rect = RectTransform::Ensure(o);
        rect->SetSizeDelta({600, 200});
        text = o->AddComponent<Text>();
        text->SetText("Paint the <color=#ff0000>wall</color>");
    }

    // What a layout from scratch gives for the text as it stands.
    std::vector<GlyphQuad> Fresh(const FontAtlas& f) const {
        std::vector<GlyphQuad> out;
        f.Layout(text->runs(), static_cast<float>(text->fontSize()), rect->rect(), text->alignment(), true, out);
        return out;
    }

    // Declared first, so the engine is built before the other members and outlives them; SetUp
    // creates the scene objects after that.
    Engine engine;
    FontAtlas font, otherFont;
    RectTransform* rect = nullptr;
    Text* text = nullptr;
};

// A text drawn again unchanged is not laid out again; each change the layout
// follows lays it out anew, and the glyphs drawn are the new text's.
TEST_F(TextLayoutCacheTest, AChangedTextDrawsItsNewGlyphsAndAnUnchangedOneIsNotLaidOutAgain) {
    // `change` edits the label between two draws, `laysOut` says whether the second draw must run
    // a layout, and `drawnWith` picks the atlas for it. The last is a plain function pointer,
    // which works because its lambdas capture nothing.
    struct Case {
        const char* name;
        std::function<void(TextLayoutCacheTest&)> change;
        bool laysOut;
        const FontAtlas* (*drawnWith)(TextLayoutCacheTest&);
    };
    auto mainFont = [](TextLayoutCacheTest& t) -> const FontAtlas* { return &t.font; };
    const Case cases[] = {
        {"nothing", [](TextLayoutCacheTest&) {}, false, mainFont},
        {"the colour", [](TextLayoutCacheTest& t) { t.text->SetColor({0.2f, 0.9f, 0.3f, 0.5f}); }, false, mainFont},
        {"the string", [](TextLayoutCacheTest& t) { t.text->SetText("Rip the tape"); }, true, mainFont},
        {"the font size", [](TextLayoutCacheTest& t) { t.text->SetFontSize(64); }, true, mainFont},
        {"rich text off", [](TextLayoutCacheTest& t) { t.text->SetRichText(false); }, true, mainFont},
        {"the alignment", [](TextLayoutCacheTest& t) { t.text->SetAlignment(TextAnchor::UpperLeft); }, true, mainFont},
        {"the rectangle's width", [](TextLayoutCacheTest& t) { t.rect->SetSizeDelta({120, 200}); }, true, mainFont},
        {"the pivot", [](TextLayoutCacheTest& t) { t.rect->SetPivot({0, 0}); }, true, mainFont},
        {"the font", [](TextLayoutCacheTest&) {}, true, [](TextLayoutCacheTest& t) -> const FontAtlas* { return &t.otherFont; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeLabel();
        TextLayoutCache cache;
        // Taken as a copy, because the later Glyphs call for the same text may replace what the
        // returned reference points to.
        const std::vector<GlyphQuad> first = cache.Glyphs(*text, font, rect->rect());
        cache.EndFrame();
        ASSERT_EQ(cache.layoutsRun(), 1u);
        ASSERT_FALSE(first.empty());

        c.change(*this);
        const FontAtlas& f = *c.drawnWith(*this);
        const std::vector<GlyphQuad>& drawn = cache.Glyphs(*text, f, rect->rect());
        EXPECT_EQ(cache.layoutsRun(), c.laysOut ? 2u : 1u);
        EXPECT_TRUE(SameGlyphs(drawn, Fresh(f))) << "the glyphs drawn are the text's as it stands";
        // The font case is left out, as its two atlases give equal glyphs. For the others this
        // proves the change really moved or replaced glyphs, so the match with Fresh is not won by
        // an edit without effect.
        if (c.laysOut && &f == &font) { EXPECT_FALSE(SameGlyphs(drawn, first)); }
        cache.EndFrame();
        // A third draw in a new frame with nothing altered must add no layout. For the string case
        // the count goes 1, 2, 2; for the colour case it stays 1, 1, 1.
        cache.Glyphs(*text, f, rect->rect());
        EXPECT_EQ(cache.layoutsRun(), c.laysOut ? 2u : 1u) << "kept once laid out";
    }
}

// Glyphs in the label's own colour are marked so the drawing recolours them;
// a colour tag's glyphs keep the tag's colour.
TEST_F(TextLayoutCacheTest, OnlyGlyphsInTheLabelsOwnColourFollowIt) {
    TextLayoutCache cache;
    const std::vector<GlyphQuad>& glyphs = cache.Glyphs(*text, font, rect->rect());
    ASSERT_EQ(glyphs.size(), std::string("Paintthewall").size());  // spaces have no quad
    for (size_t i = 0; i < glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        // "Paintthe" has 8 letters, so glyphs 0 to 7 take the label's colour and 8 to 11, the word
        // "wall", take the tag's. The tag's red byte ff is 255 of 255, hence 1.
        const bool tagged = i >= std::string("Paintthe").size();
        EXPECT_EQ(glyphs[i].baseColor, !tagged);
        if (tagged) { EXPECT_EQ(glyphs[i].color.r, 1.f); }
    }
}

// Texts not drawn in a frame are forgotten, so destroyed labels do not pile up.
TEST_F(TextLayoutCacheTest, TextsNotDrawnInAFrameAreForgotten) {
    TextLayoutCache cache;
    auto* other = SceneObject::Create("Other")->AddComponent<Text>();
    other->SetText("Coins");
    cache.Glyphs(*text, font, rect->rect());
    cache.Glyphs(*other, font, other->rectTransform()->rect());
    cache.EndFrame();
    EXPECT_EQ(cache.size(), 2u);
    // Only `text` is drawn in this second frame, so EndFrame drops the entry of `other` and the
    // size falls from 2 to 1.
    cache.Glyphs(*text, font, rect->rect());
    cache.EndFrame();
    EXPECT_EQ(cache.size(), 1u);
    cache.Glyphs(*other, font, other->rectTransform()->rect());
    // Two layouts in the first frame, none in the second, and one for `other` on its return make
    // 3.
    EXPECT_EQ(cache.layoutsRun(), 3u) << "laid out again when it comes back";
}

}  // namespace
