#include <string>
#include <vector>

#include "boot_test_fixture.h"
#include "game/builder_kit/boot_ui.h"
#include "game/boot/loading_line.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"

namespace {

// Where the loading word's right-aligned box ends, from the screen's centre.
float WordEnd(SceneObject* label) {
    auto* rect = label->GetComponent<RectTransform>();
    return rect->anchoredPosition().x + rect->sizeDelta().x * (1.f - rect->pivot().x);
}

class LoadingLineTest : public BootTest {
protected:
    void TearDown() override {
        TextMetrics::Install({});
        BootTest::TearDown();
    }
};

// "Loading" and its three dots sit centred as one line by the widths the
// font draws them at (a narrow dot pulls the word right, a wide one left),
// estimated where no renderer measures, and the line stays put while the
// dots are typed.
TEST_F(LoadingLineTest, TheWordAndItsDotsAreCentredByTheirDrawnWidths) {
    struct Case {
        const char* name;
        float letterAdvance, dotAdvance;  // em units; 0 = no measure installed
        float expectedEnd;
    };
    const Case cases[] = {
        {"narrow dots", 0.6f, 0.2f, (7 * 0.6f - 3 * 0.2f) * 56.f / 2.f},
        {"wide dots", 0.5f, 0.9f, (7 * 0.5f - 3 * 0.9f) * 56.f / 2.f},
        {"estimated", 0.f, 0.f, (7 - 3) * TextMetrics::kEstimatedAdvance * 56.f / 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> fonts;
        if (c.letterAdvance > 0.f)
            TextMetrics::Install([&, c](const std::string& font, const std::string& text, float size) {
                fonts.push_back(font);
                float width = 0.f;
                for (char ch : text) width += (ch == '.' ? c.dotAdvance : c.letterAdvance) * size;
                return width;
            });
        else
            TextMetrics::Install({});
        StartGame();
        SceneObject* label = Find("Loading Text");
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->GetComponent<LoadingLine>(), nullptr);
        std::vector<float> ends;
        for (int frame = 0; frame < 24; ++frame) {  // the dots type over 0.3 s
            engine->RunFrames(1, kStep);
            ends.push_back(WordEnd(label));
        }
        for (float end : ends) EXPECT_NEAR(end, c.expectedEnd, 0.01f);
        if (c.letterAdvance > 0.f) {
            ASSERT_FALSE(fonts.empty());
            for (const std::string& font : fonts) EXPECT_EQ(font, BootUi::kDisplayFont) << "measured in its own face";
        }
        StopGame();
    }
}

TEST(TextMetricsEstimate, CountsCharactersNotBytes) {
    TextMetrics::Install({});
    EXPECT_FALSE(TextMetrics::Measured());
    EXPECT_FLOAT_EQ(TextMetrics::LineWidth("Any", "abc", 10.f), 3 * TextMetrics::kEstimatedAdvance * 10.f);
    EXPECT_FLOAT_EQ(TextMetrics::LineWidth("Any", "caf\xc3\xa9", 10.f), 4 * TextMetrics::kEstimatedAdvance * 10.f);
    EXPECT_FLOAT_EQ(TextMetrics::LineWidth("Any", "", 10.f), 0.f);
}

}  // namespace
