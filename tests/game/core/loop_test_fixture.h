#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/danfel_event_handler.h"
#include "game/core/game_prefs.h"
#include "game/core/game_settings.h"
#include "game/core/i_transition.h"
#include "game/core/ui_object.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/recording_sdk_sink.h"
#include "platform/store/settings_store.h"

// A fresh engine, an empty in-memory store, a recording SDK and a log capture
// for every test; the hub's development flag back to its start value.
class LoopTest : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Instance().Close();
        SettingsStore::Instance().DeleteAll();
        PublisherSdk::Instance().Reset();
        sdk = std::make_shared<RecordingSdkSink>();
        PublisherSdk::Instance().AddSink(sdk);
        DF::Handlers::DanfelEventHandler::isDevelopmentMode = false;
    }
    void TearDown() override {
        PublisherSdk::Instance().Reset();
        SettingsStore::Instance().Close();
        SettingsStore::Instance().DeleteAll();
    }

    // An object with its components added and set up while it is inactive,
    // as a scene file is read: creation steps run when it is switched on.
    static SceneObject* Inactive(const std::string& name, Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->SetActive(false);
        return o;
    }

    static DF::Core::GameSettings* AddSettings(float winDelay = 1.f, float failDelay = 1.f, bool showLogs = true) {
        SceneObject* o = Inactive("Settings");
        auto* s = o->AddComponent<DF::Core::GameSettings>();
        s->winPanelDelay = winDelay;
        s->failPanelDelay = failDelay;
        s->showLogs = showLogs;
        o->SetActive(true);
        return s;
    }

    std::vector<std::string> SdkOps() const {
        std::vector<std::string> ops;
        for (auto& c : sdk->calls()) ops.push_back(c.op);
        return ops;
    }

    LogCapture log;
    Engine engine;
    std::shared_ptr<RecordingSdkSink> sdk;
};

// Commits pending coins to the balance on the hub's coin-text request, as a
// coin display does.
class TestCoinCommitter : public Component {
public:
    int commits = 0;
    void OnEnable() override { DF::Handlers::DanfelEventHandler::OnUpdateCoinText.Add(this, &TestCoinCommitter::Commit); }
    void OnDisable() override { DF::Handlers::DanfelEventHandler::OnUpdateCoinText.Remove(this, &TestCoinCommitter::Commit); }
    void Commit() {
        using DF::Core::GamePrefs;
        GamePrefs::SetGameCoin(GamePrefs::GameCoin() + GamePrefs::CollectedCoin());
        GamePrefs::SetCollectedCoin(0);
        ++commits;
    }
};

// A transition panel that only counts its actions.
class TestTransition : public Component, public DF::Loader::ITransition {
public:
    int opens = 0, closes = 0;
    void OpenAction() override { ++opens; }
    void CloseAction() override { ++closes; }
};

// A plain menu of the ring.
class TestMenu : public DF::Loader::UIObject {};
