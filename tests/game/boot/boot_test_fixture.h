#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/boot/boot_layout.h"
#include "game/boot/boot_scene.h"
#include "game/level_builder/level_builder.h"
#include "game/map/game_scene.h"
#include "game/core/danfel_event_handler.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/screen.h"
#include "platform/scene/find.h"
#include "platform/scene/game_scenes.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/sdk/recording_sdk_sink.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "platform/util/random.h"

// The first scene as the game starts it: the game's scenes registered in a
// fresh engine, "Boot" loaded (it loads the game scene, where a fresh start
// plays the first house's level by itself), the engine stepped on a fixed step and input
// given through the scripted source.
class BootTest : public testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;
    // Long enough for the level to load and the loading screen to play out.
    static constexpr float kBootTime = 7.f;

    void SetUp() override {
        SettingsStore::Instance().Close();
        SettingsStore::Instance().DeleteAll();
        PublisherSdk::Instance().Reset();
        sdk = std::make_shared<RecordingSdkSink>();
        PublisherSdk::Instance().AddSink(sdk);
        DF::Handlers::DanfelEventHandler::isDevelopmentMode = false;
        Screen::ResetSize();
        Random::Seed(77);
    }
    void TearDown() override {
        engine.reset();
        PublisherSdk::Instance().Reset();
        SettingsStore::Instance().DeleteAll();
        SettingsStore::Instance().Close();
    }

    void StartGame() {
        engine = std::make_unique<Engine>();
        RegisterGameScenes(engine->scenes());
        engine->scenes().onSceneLoaded.Add([this](Scene* scene) { loadedScenes.push_back(scene->name()); });
        engine->scenes().LoadScene(kBootSceneName);
    }
    void StopGame() {
        engine.reset();
        loadedScenes.clear();
    }

    void Run(float seconds) { engine->RunSeconds(seconds, kStep); }
    void Key(::Key key) {
        InputSystem::Current().Scripted().QueueKey(key);
        Run(0.1f);
    }
    void Tap(Vec2 referencePoint) {
        InputSystem::Current().Scripted().QueueTap(ScriptedInputSource::ReferenceToPixels(referencePoint));
        Run(0.1f);
    }

    static SceneObject* Find(const std::string& name) { return FindByName(name, true); }
    // Whether an object of that name shows. The level templates the map
    // holds are asleep and have objects of the same names (the level's
    // start button), so only objects that are active count.
    static bool Shown(const std::string& name) { return FindByName(name) != nullptr; }
    // The text of the first label of that name under a shown object.
    static std::string TextOf(const std::string& objectName, const std::string& labelName) {
        SceneObject* o = FindByName(objectName, true);
        if (!o) return "<no " + objectName + ">";
        for (Text* t : o->GetComponentsInChildren<Text>(true))
            if (t->sceneObject()->name() == labelName) return t->text();
        return "<no " + labelName + ">";
    }

    std::vector<std::string> SdkOps() const {
        std::vector<std::string> ops;
        for (auto& c : sdk->calls()) ops.push_back(c.op);
        return ops;
    }
    nlohmann::json SdkArgs(const std::string& op) const {
        for (auto& c : sdk->calls())
            if (c.op == op) return c.args;
        return nullptr;
    }
    static std::map<std::string, nlohmann::json> StoredKeys() {
        std::map<std::string, nlohmann::json> out;
        const nlohmann::json all = SettingsStore::Instance().ToJson();
        for (auto it = all.begin(); it != all.end(); ++it) out[it.key()] = it.value();
        return out;
    }

    LogCapture log;
    std::shared_ptr<RecordingSdkSink> sdk;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> loadedScenes;
};
