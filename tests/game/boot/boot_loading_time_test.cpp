#include <algorithm>

#include "boot_test_fixture.h"
#include "platform/render/screen_transition_effect.h"
#include "platform/ui/image.h"

namespace {

// What the loading screen shows moving: the bar, the logo, the crack and the fade.
struct LoadingLook {
    float fill = 0.f, logoScale = 0.f, crack = 0.f, fade = 0.f;
    bool operator==(const LoadingLook&) const = default;
};

LoadingLook Look() {
    LoadingLook look;
    if (SceneObject* bar = FindByName("Loading Bar", true)) look.fill = bar->GetComponent<Image>()->fillAmount();
    if (SceneObject* logo = FindByName("Loading Transition Logo", true))
        look.logoScale = logo->transform().localScale().x;
    if (SceneObject* crack = FindByName("Loading Transition Dissolve", true))
        look.crack = crack->GetComponent<ScreenTransitionEffect>()->factor();
    if (SceneObject* panel = FindByName("Loading Transition", true)) look.fade = panel->GetComponent<Image>()->alpha();
    return look;
}

// The cover blocks every tap until it is gone; under it a fresh data folder
// starts on the first level's start screen.
bool Tappable() {
    return FindByName("Loading Transition") == nullptr && FindByName("Level Start Screen") != nullptr;
}

TEST_F(BootTest, FirstTappableScreenComesSoonWithTheLoadingScreenMovingAllTheWay) {
    StartGame();
    int frame = 0, stillFrames = 0, longestStill = 0;
    LoadingLook last = Look();
    while (!Tappable() && frame < 600) {
        engine->RunFrames(1, kStep);
        ++frame;
        const LoadingLook now = Look();
        stillFrames = now == last ? stillFrames + 1 : 0;
        longestStill = std::max(longestStill, stillFrames);
        last = now;
    }
    const float seconds = frame * kStep;
    EXPECT_TRUE(Tappable());
    EXPECT_LT(seconds, 1.6f) << "the first tappable screen came after " << seconds << " s";
    // The level loads in a few frames before the bar starts; after that
    // something on the loading screen moves every frame.
    EXPECT_LE(longestStill * kStep, 0.1f) << "the loading screen stood still for " << longestStill << " frames";

    // The fade finishes soon after and the loading screen leaves the game alone.
    Run(0.3f);
    EXPECT_FALSE(Shown("Loading Screen"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
