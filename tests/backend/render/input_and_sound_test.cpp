/*
 * Checks how SDL events become the engine's pointer and key state, and how audio sources become
 * mixed samples, using events and buffers built by hand. Input is fed to a live source that the
 * input system owns, and the tests read it back through that system after an engine step. Sound
 * goes from a source through the engine's audio system into the mixer, which is synced before each
 * block it mixes. Pointer positions come out in pixels with y counted from the bottom.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "backend/sdl_input.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/input/live_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/asset.h"
#include "platform/object/scene_object.h"

namespace {

TEST(WindowToPixels, ScalesForHighDpiAndCountsRowsFromTheBottom) {
    struct Case {
        WindowToPixels map;
        Vec2 window, pixels;
    };
    const Case cases[] = {
        {{540, 960, 540, 960}, {0.f, 0.f}, {0.f, 960.f}},        // top-left corner
        {{540, 960, 540, 960}, {540.f, 960.f}, {540.f, 0.f}},    // bottom-right
        {{540, 960, 1080, 1920}, {270.f, 240.f}, {540.f, 1440.f}},  // a 2x screen
    };
    for (const Case& c : cases) {
        Vec2 p = c.map.FromWindow(c.window.x, c.window.y);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x);
        EXPECT_FLOAT_EQ(p.y, c.pixels.y);
    }
    // Normalized touch positions skip the window size: 0.25 * 1080 = 270 across, and 1920 - 0.25 *
    // 1920 = 1440 up from the bottom.
    WindowToPixels touch{540, 960, 1080, 1920};
    Vec2 t = touch.FromNormalized(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(t.x, 270.f);
    EXPECT_FLOAT_EQ(t.y, 1440.f);
}

TEST(SdlInput, MouseAndKeysReachTheEngineAsPointerAndKeys) {
    Engine engine;
    auto source = std::make_unique<LiveInputSource>();
    // Taken before the move below, which hands ownership to the input system and leaves the
    // unique_ptr empty.
    LiveInputSource* live = source.get();
    InputSystem& input = engine.Module<InputSystem>();
    input.SetSource(std::move(source));
    WindowToPixels map{540, 960, 1080, 1920};

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    EXPECT_TRUE(FeedInput(down, map, *live));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    FeedInput(key, map, *live);
    engine.Step(1.f / 60.f);
    EXPECT_TRUE(input.pointerDown());
    // The map doubles window units, so (100, 200) becomes x = 200 and, flipped, y = 1920 - 400 =
    // 1520.
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 200.f);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 1920.f - 400.f);
    EXPECT_TRUE(input.keyDown(Key::W));

    // The right button and mouse copies of touches are not the pointer.
    SDL_Event right = down;
    // Both events are releases, so if either counted as the pointer, the press above would end and
    // pointerHeld would be false.
    right.type = SDL_MOUSEBUTTONUP;
    right.button.button = SDL_BUTTON_RIGHT;
    FeedInput(right, map, *live);
    SDL_Event copy = right;
    copy.button.button = SDL_BUTTON_LEFT;
    copy.button.which = SDL_TOUCH_MOUSEID;
    FeedInput(copy, map, *live);
    engine.Step(1.f / 60.f);
    EXPECT_TRUE(input.pointerHeld());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(FeedInput(quit, map, *live));
}

TEST(SdlInput, KeysMapByName) {
    struct Case {
        int sdl;
        Key key;
    };
    const Case cases[] = {{SDLK_a, Key::A},         {SDLK_z, Key::Z},           {SDLK_0, Key::Digit0},
                          {SDLK_9, Key::Digit9},    {SDLK_SPACE, Key::Space},   {SDLK_LEFT, Key::LeftArrow},
                          {SDLK_RCTRL, Key::RightControl}, {SDLK_F1, Key::None}};
    for (const Case& c : cases) EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << c.sdl;
}

class Mixing : public ::testing::Test {
protected:
    void SetUp() override {
        clip = AssetLibrary::Current().Create<AudioClip>("flat", std::vector<float>(44100, 0.5f));
        auto* o = SceneObject::Create("Speaker");
        source = o->AddComponent<AudioSource>();
        // Keeps the source silent until a test calls Play, which the first silence check relies
        // on.
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
    }
    std::vector<float> Mix(int frames) {
        mixer.Sync(engine.Module<AudioSystem>());
        // Filled with 9 so that any frame the mixer leaves unwritten shows up instead of passing
        // for silence.
        std::vector<float> out(static_cast<size_t>(frames), 9.f);
        mixer.Mix(out.data(), frames);
        return out;
    }

    Engine engine;
    AudioClip* clip = nullptr;
    AudioSource* source = nullptr;
    AudioMixer mixer{44100};
};

TEST_F(Mixing, PlaysVoicesAtTheirVolumeAndHonoursPause) {
    EXPECT_FLOAT_EQ(Mix(64)[10], 0.f);  // nothing playing: silence, not left-over data
    source->Play();
    engine.Step(1.f / 60.f);
    // The expected level is tanh(clip sample * volume): tanh(0.5) is about 0.462 at full volume,
    // and tanh(0.25) about 0.245 at half.
    EXPECT_NEAR(Mix(64)[10], std::tanh(0.5f), 1e-4f);
    source->SetVolume(0.5f);
    EXPECT_NEAR(Mix(64)[10], std::tanh(0.25f), 1e-4f);

    AudioListener::SetPause(true);
    EXPECT_FLOAT_EQ(Mix(64)[10], 0.f);
    AudioListener::SetPause(false);
    source->Pause();
    EXPECT_FLOAT_EQ(Mix(64)[10], 0.f);
    source->UnPause();
    EXPECT_GT(Mix(64)[10], 0.f);
    source->Stop();
    EXPECT_FLOAT_EQ(Mix(64)[10], 0.f);
}

TEST_F(Mixing, AOneShotEndsAtTheClipsEndUnlessItLoops) {
    auto* shortClip = AssetLibrary::Current().Create<AudioClip>("blip", std::vector<float>(100, 0.5f));
    // Mixed from where the engine's voice stands: the start, as no frame has run.
    source->PlayOneShot(shortClip);
    // The clip has 100 samples, so frame 50 lies inside it and frame 150 past its end.
    std::vector<float> out = Mix(300);
    EXPECT_GT(out[50], 0.f);
    EXPECT_FLOAT_EQ(out[150], 0.f);

    // Play uses the source's own clip, unlike PlayOneShot, which was handed one.
    source->SetClip(shortClip);
    source->SetLoop(true);
    source->Play();
    out = Mix(300);
    // Frame 250 falls in the third pass, at sample 50 of the clip.
    EXPECT_GT(out[250], 0.f);
}

}  // namespace
