/*
 * Checks how typed-in text is counted and cut, so that a reveal splits neither a UTF-8 character
 * nor a rich text tag.
 */
#include <gtest/gtest.h>

#include "platform/tween/text_reveal.h"

namespace {

TEST(TextReveal, CountsCodePointsAndSkipsTagsInRichText) {
    EXPECT_EQ(VisibleCharacterCount("..."), 3);
    EXPECT_EQ(VisibleCharacterCount("h\xC3\xA9llo"), 5);  // é is two bytes, one character
    EXPECT_EQ(VisibleCharacterCount("<color=red>ab</color>c"), 3);
    // With rich text off, tags are ordinary characters: 3 + 1 + 4 = 8.
    EXPECT_EQ(VisibleCharacterCount("<b>x</b>", false), 8);
    EXPECT_EQ(VisibleCharacterCount("a < b"), 5);  // a lone '<' is a character
}

TEST(TextReveal, RevealsWholeCharactersAndWholeTags) {
    struct Case { const char* text; int count; bool rich; const char* shown; };
    // A count past the end shows the whole text. A closing tag appears only once the text after it
    // is reached or everything is shown.
    const Case cases[] = {
        {"...", 0, true, ""},
        {"...", 2, true, ".."},
        {"...", 7, true, "..."},
        {"h\xC3\xA9llo", 2, true, "h\xC3\xA9"},
        {"<color=red>ab</color>c", 1, true, "<color=red>a"},
        {"<color=red>ab</color>c", 2, true, "<color=red>ab"},
        {"<color=red>ab</color>c", 3, true, "<color=red>ab</color>c"},
        {"<b>ab</b>", 2, true, "<b>ab</b>"},  // all shown: the closing tag comes too
        {"<b>ab</b>", 2, false, "<b"},
        {"a < b", 3, true, "a <"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.count);
        EXPECT_EQ(RevealCharacters(c.text, c.count, c.rich), c.shown);
    }
}

}  // namespace
