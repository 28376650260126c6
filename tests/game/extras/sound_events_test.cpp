/*
 * Raises game events and reads the audio system's voices to see which clips they start. The set-up
 * builds one loop object with the sound manager, the event hooks and the music; from then on an
 * event goes through a hook to a cue, and the cue to a one-shot voice. The tests ask for the
 * voices started since they last asked, so that earlier sounds have to be cleared away before the
 * first event counts. Music runs as looping voices and is checked apart from the cues.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "extras_test_fixture.h"
#include "game/economy/money.h"
#include "game/economy/money_spawner.h"
#include "game/extras/sound_design.h"
#include "game/extras/sound_library.h"
#include "game/extras/sound_management.h"
#include "game/extras/sound.h"
#include "game/extras/sound_events.h"
#include "game/extras/sound_music.h"
#include "game/extras/sound_on_show.h"
#include "game/level/level_loader.h"
#include "game/map/map_controller.h"
#include "game/painting/brush_controller.h"
#include "game/taping/tape.h"
#include "game/taping/tape_trimmer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/default_clips.h"
#include "platform/object/asset.h"

namespace {

using namespace DanfelHub;

// The loop object's sound as the boot scene gives it: the manager, the
// event hooks and the music.
class SoundEventsTest : public ExtrasTest {
protected:
    // The order counts: the clips are registered before one is looked up, and the click sound is
    // set and the design added while the object is inactive, so everything is there when it is
    // switched on.
    void SetUp() override {
        ExtrasTest::SetUp();
        AssetLibrary& library = AssetLibrary::Current();
        DefaultClips::Register(library);
        SceneObject* loop = Inactive("The Loop");
        loop->AddComponent<AudioSource>();
        auto* sound = loop->AddComponent<SoundManagement>();
        sound->buttonClickSound.Reset(library.Find<AudioClip>(DefaultClips::kClick));
        AddSoundDesign(loop, *sound);
        loop->SetActive(true);
        music = loop->GetComponent<SoundMusic>();
        engine.Step(kStep);
    }
    // The names of the one-shot clips started since the last call.
    std::vector<std::string> Played() {
        // Voice ids grow with each start, so an id above the highest one seen means a new sound.
        // Looping voices are left out to keep the music from counting as a cue. Ask soon after the
        // event, since only voices the system still lists can be found.
        std::vector<std::string> names;
        for (const AudioVoice& v : AudioSystem::Current().voices())
            if (v.clip && !v.loop && v.id > _seen) names.push_back(v.clip->assetName());
        // A second pass raises the mark after the names are taken; raising it in the first could
        // skip a new voice listed behind one with a higher id.
        for (const AudioVoice& v : AudioSystem::Current().voices()) _seen = std::max(_seen, v.id);
        return names;
    }
    static std::string Name(SoundCue cue) { return SoundLibrary::CueName(cue); }

    Engine engine;
    SoundMusic* music = nullptr;
    uint64_t _seen = 0;
};

TEST_F(SoundEventsTest, EachEventPlaysItsOwnSound) {
    Button* button = AddButton("Any Button", nullptr);
    Button* locked = AddButton("Too Dear", nullptr);
    // A button that is not interactable answers a tap with the refusal cue in place of the click.
    locked->SetInteractable(false);
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a strip laid: pressed on and torn off the roll", [] { Tape::OnPasted.Raise(Tape::DTO{}); },
         {Name(SoundCue::TapeLaid), Name(SoundCue::TapeTorn)}},
        {"a strip undone", [] { TapeTrimmer::OnUndoTape.Raise(); }, {Name(SoundCue::TapeUndo)}},
        {"the brush filled", [] { BrushController::OnBrushFilled.Raise(); }, {Name(SoundCue::Fill)}},
        {"the level popup opens", [] { LevelLoader::OnEnteredZone.Raise({}); }, {Name(SoundCue::Popup)}},
        {"a button tapped", [button] { Click(button); }, {DefaultClips::kClick}},
        {"a tap the coins do not reach", [locked] { Click(locked); }, {Name(SoundCue::Refused)}},
        {"a cue played where it happens", [] { PlayCue(SoundCue::StencilPress); }, {Name(SoundCue::StencilPress)}},
        {"a panel that sounds when it shows", [] {
             // The cue is set before the panel is switched on, because the showing itself is what
             // plays it.
             SceneObject* panel = Inactive("Win Panel");
             panel->AddComponent<SoundOnShow>()->SetCue(SoundCue::PanelWin);
             panel->SetActive(true);
         },
         {Name(SoundCue::PanelWin)}},
    };
    // Throws away what the set-up may have started, so the first row hears only its own event.
    // Each later call to Played does the same for the row after it.
    Played();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.raise();
        EXPECT_EQ(Played(), c.heard);
    }
}

TEST_F(SoundEventsTest, ACoinBaleClimbsAndAPauseStartsItAgain) {
    Played();
    std::vector<std::string> heard;
    auto collect = [&] {
        Money::OnCollected.Raise(Money::DTO{});
        for (const std::string& n : Played()) heard.push_back(n);
    };
    // Coins 0.2 s apart still count as one bale, so the cue climbs by one with each of the three.
    for (int i = 0; i < 3; ++i) {
        collect();
        engine.RunSeconds(0.2f, kStep);
    }
    // Just past the gap that ends a bale, so the fourth coin starts again from the lowest step.
    engine.RunSeconds(SoundEvents::kBaleGap + 0.1f, kStep);
    collect();
    // The steps are reached by adding to the number of SoundCue::Coin, so the coin cues must stay
    // next to each other and in rising order in the enum.
    const std::vector<std::string> expected = {Name(SoundCue::Coin),
                                               Name(static_cast<SoundCue>(static_cast<int>(SoundCue::Coin) + 1)),
                                               Name(static_cast<SoundCue>(static_cast<int>(SoundCue::Coin) + 2)),
                                               Name(SoundCue::Coin)};
    EXPECT_EQ(heard, expected);
}

TEST_F(SoundEventsTest, EveryCoinOfAWholeBaleSoundsAStepAboveTheOneBefore) {
    Played();
    std::vector<std::string> heard;
    std::vector<std::string> expected;
    for (int i = 0; i < MoneySpawner::kCoinsPerBale; ++i) {
        Money::OnCollected.Raise(Money::DTO{});
        for (const std::string& n : Played()) heard.push_back(n);
        // Coin i expects step i, so there must be as many coin cues in a row as a bale has coins;
        // a climb that stopped early or started over would fail here.
        expected.push_back(Name(static_cast<SoundCue>(static_cast<int>(SoundCue::Coin) + i)));
        engine.RunSeconds(MoneySpawner::kCoinInterval, kStep);
    }
    EXPECT_EQ(heard, expected);
}

TEST_F(SoundEventsTest, AFillHeldFullBubblesNowAndThenNotEveryFrame) {
    Played();
    int fills = 0;
    auto run = [&](float seconds) {
        // Rounded because the division can land just below a whole number: 0.5 s at 1/60 s is 30
        // frames, which a plain cast could cut to 29.
        for (int f = 0; f < static_cast<int>(std::lround(seconds / kStep)); ++f) {
            BrushController::OnBrushFilled.Raise();
            // The comparison adds 1 for each fill cue and 0 for anything else.
            for (const std::string& n : Played()) fills += n == Name(SoundCue::Fill);
            engine.Step(kStep);
        }
    };
    // The event is raised in all 30 frames, yet one bubble is heard.
    run(0.5f);
    EXPECT_EQ(fills, 1);  // a fill starts with one bubble
    run(1.5f);
    EXPECT_EQ(fills, 3);  // held on: one more every kFillRepeat
    // The engine runs on without the event for longer than kFillGap, which ends the fill; the 6
    // frames after it then count as a new one.
    engine.RunSeconds(SoundEvents::kFillGap + 0.1f, kStep);
    run(0.1f);
    EXPECT_EQ(fills, 4);  // a new fill after a pause bubbles at once
}

TEST_F(SoundEventsTest, APanelButtonThatClicksItselfIsHeardOnce) {
    Button* button = AddButton("Next", nullptr);
    // The listener plays the click sound itself, on top of the sound any tapped button gets. The
    // two must come out as one voice.
    button->onClick.AddListener([] { Sound::PlayButtonSound(); });
    Played();
    Click(button);
    EXPECT_EQ(Played(), std::vector<std::string>{DefaultClips::kClick});
}

TEST_F(SoundEventsTest, MusicFollowsThePlayerFromTheMapIntoALevelAndBack) {
    EXPECT_EQ(music->playing(), AssetLibrary::Current().Find<AudioClip>(kMapMusic));
    LevelLoader::OnLoadedLevel.Raise({});
    // Long enough for the cross-fade to finish; during it the map's loop would still be counted
    // below.
    engine.RunSeconds(2.f, kStep);
    EXPECT_EQ(music->playing(), AssetLibrary::Current().Find<AudioClip>(kLevelMusic));
    // After the cross-fade only the level's loop is still playing.
    int loops = 0;
    // Counts the looping voices whose source is marked as music. Two would mean that the old track
    // never stopped.
    for (const AudioVoice& v : AudioSystem::Current().voices())
        if (v.loop && v.source && v.source->music()) {
            ++loops;
            EXPECT_EQ(v.clip.get(), AssetLibrary::Current().Find<AudioClip>(kLevelMusic));
        }
    EXPECT_EQ(loops, 1);
    MapController::OnOpenedMap.Raise();
    // Read straight after the event with no step between, so playing() must name the new track as
    // soon as the change begins, not when the fade is over.
    EXPECT_EQ(music->playing(), AssetLibrary::Current().Find<AudioClip>(kMapMusic));
}

}  // namespace
