#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/danfel_event_handler.h"
#include "game/core/ui_loop.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/util/random.h"

// A fresh engine, an empty in-memory store, a fixed seed and a log capture
// for every test of the framework extras.
class ExtrasTest : public testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override {
        SettingsStore::Instance().Close();
        SettingsStore::Instance().DeleteAll();
        Screen::ResetSize();
        Random::Seed(1234);
    }
    void TearDown() override { SettingsStore::Instance().DeleteAll(); }

    // An object set up while inactive, as a scene file is read: its creation
    // steps run when it is switched on.
    static SceneObject* Inactive(const std::string& name, Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->SetActive(false);
        return o;
    }

    static Button* AddButton(const std::string& name, Transform* parent, bool active = true) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* button = o->AddComponent<Button>();
        o->SetActive(active);
        return button;
    }

    // A press and release on the button, as the UI event system delivers them.
    static void Click(Button* button) {
        button->PointerPressed();
        button->PointerReleased(true);
    }

    // A menu-ring root that only carries the transition flag: its component is
    // disabled so it does not react to the hub itself.
    static SceneObject* RingRoot(bool useTransition) {
        SceneObject* root = SceneObject::Create("Loop");
        auto* loop = root->AddComponent<DF::Loader::UI_Loop>();
        loop->useTransition = useTransition;
        loop->SetEnabled(false);
        return root;
    }

    void Run(float seconds) { engine.RunSeconds(seconds, kStep); }

    LogCapture log;
    Engine engine;
};

// Records the hub's level-change signals in order, with the game time.
class HubRecorder {
public:
    struct Entry {
        std::string name;
        float time;
    };

    HubRecorder() {
        using DF::Handlers::DanfelEventHandler;
        DanfelEventHandler::OnUpdateCoinText.Add([this] { Note("UpdateCoinText"); });
        DanfelEventHandler::OnShowTransition.Add(
            [this](bool cover) { Note(cover ? "ShowTransition(true)" : "ShowTransition(false)"); });
        DanfelEventHandler::OnClickedNextLevelButton.Add([this] { Note("NextLevel"); });
        DanfelEventHandler::OnClickedRestartLevelButton.Add([this] { Note("RestartLevel"); });
        DF::Loader::UI_Loop::OnChangeUI.Add([this](bool close) { Note(close ? "ChangeUI(true)" : "ChangeUI(false)"); });
    }

    void Note(std::string name) { entries.push_back({std::move(name), Time::time()}); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.name);
        return out;
    }
    float TimeOf(const std::string& name) const {
        for (auto& e : entries)
            if (e.name == name) return e.time;
        return -1.f;
    }

    std::vector<Entry> entries;
};
