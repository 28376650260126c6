#include "game/boot/panel_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "boot_test_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

TEST(PanelFit, ThePanelKeepsItsSizeWhereItFitsAndShrinksToTheTightestSide) {
    PanelFit fit;
    fit._side = 40.f;
    fit._bottom = 40.f;
    fit._top = 190.f;
    struct Case {
        const char* what;
        Vec2 size, pivot, at, parent;
        float scale;
    };
    const Case cases[] = {
        {"room to spare", {900, 1300}, {0.5f, 0.5f}, {540, 960}, {1080, 1920}, 1.f},
        {"narrow: the sides", {900, 1300}, {0.5f, 0.5f}, {483, 1073}, {966, 2147}, 886.f / 900.f},
        {"short: the top bar", {900, 1300}, {0.5f, 0.5f}, {960, 540}, {1920, 1080}, 350.f / 650.f},
        {"hung from its top: only downward", {800, 1000}, {0.5f, 1.f}, {960, 900}, {1920, 1100}, 860.f / 1000.f},
        {"never below the smallest", {900, 1300}, {0.5f, 0.5f}, {100, 100}, {200, 200}, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(fit.FitScale(c.size, c.pivot, c.at, c.parent), c.scale, 1e-4f);
    }
}

// The first scene's panels (settings, loading, the end panels) and the first level's finish panel at the layout sizes, a desktop window turned on
// its side and a short one: each stays on the screen and clear of the top
// bar, and keeps its designed size on the reference screen.
class BootPanelFit : public BootTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BootPanelFit, EveryPanelStaysOnTheScreenAndUnderTheTopBar) {
    const auto [width, height] = GetParam();
    Screen::SetSize(width, height);
    StartGame();
    Run(kBootTime);
    struct Shown {
        const char* name;
        bool underTopBar;
        float designedHeight;
        bool portraitOnly;  // the level's canvas is 1080 units wide: on its side it is too short for a panel
    };
    const Shown panels[] = {{"Settings Panel", true, BootLayout::kSettingsPanelSize.y, false},
                            {"Win Panel", true, BootLayout::kPanelSize.y, false},
                            {"Fail Panel", true, BootLayout::kPanelSize.y, false},
                            {"Loading Bar Back", false, BootLayout::kLoadingBarSize.y, false},
                            {"Level End UI/Panel", true, 720.f, true}};
    for (const Shown& p : panels) {
        SCOPED_TRACE(p.name);
        if (p.portraitOnly && width > height) continue;
        const std::string path = p.name;
        const size_t slash = path.find('/');
        SceneObject* o = Find(path.substr(0, slash));
        if (o && slash != std::string::npos) {
            Transform* child = o->transform().Find(path.substr(slash + 1));
            o = child ? child->sceneObject() : nullptr;
        }
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->GetComponent<PanelFit>(), nullptr);
        // Shown the way its screen shows it: switched on, then a frame.
        for (Transform* t = &o->transform(); t; t = t->parent()) t->sceneObject()->SetActive(true);
        Run(kStep);
        // Pixels per unit of the panel's own canvas.
        RectTransform* canvas = nullptr;
        for (Transform* t = o->transform().parent(); t && !canvas; t = t->parent())
            if (t->sceneObject()->GetComponent<Canvas>()) canvas = t->sceneObject()->GetComponent<RectTransform>();
        ASSERT_NE(canvas, nullptr);
        const float unit = canvas->ScreenRect().size.x / canvas->rect().size.x;
        const float margin = BootLayout::kMargin * unit - 0.5f;
        const float topBar = (2.f * BootLayout::kMargin + BootLayout::kCoinAreaSize.y) * unit - 0.5f;
        const UiRect r = o->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(r.min.x, margin);
        EXPECT_LE(r.max().x, width - margin);
        EXPECT_GE(r.min.y, margin);
        EXPECT_LE(r.max().y, height - (p.underTopBar ? topBar : margin));
        if (width == 1080 && height == 1920) { EXPECT_NEAR(r.size.y, p.designedHeight, 0.5f) << "the designed size"; }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BootPanelFit,
                         testing::Values(std::pair{540, 960}, std::pair{720, 1600}, std::pair{1080, 1920},
                                         std::pair{1200, 1920}, std::pair{1920, 1080}, std::pair{1080, 1400}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
