/*
 * Keeps the README's example scene in step with the loader. ReadmeExample cuts the JSON text out
 * of the README, and the test parses it, loads it into a fresh engine and looks up the objects by
 * name. The engine and the log capture must exist before the load, so that its errors are counted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_json.h"

namespace {

// The README's example scene, between its two marker lines.
std::string ReadmeExample() {
    std::ifstream in(std::string(TP_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    // An unreadable README leaves the text empty, so this search fails and the function returns an
    // empty string, which the test reports.
    const size_t begin = readme.find("<!-- scene example");
    const size_t end = readme.find("<!-- end of scene example -->");
    if (begin == std::string::npos || end == std::string::npos) return {};
    const size_t open = readme.find("```json\n", begin);
    const size_t close = readme.rfind("```", end);
    // With no closing fence the backward search stops at the opening one, so close equals open;
    // without this check the unsigned length below would wrap around. The 8 skipped there is the
    // length of the opening fence with its newline.
    if (open == std::string::npos || close == std::string::npos || close <= open) return {};
    return readme.substr(open + 8, close - open - 8);
}

// What the README shows a level maker loads as it says: no error, the
// objects, their components and the reference to another object of the file.
TEST(ReadmeScene, TheExampleSceneLoadsAsTheReadmeSaysIt) {
    const std::string example = ReadmeExample();
    ASSERT_FALSE(example.empty()) << "the README lost its example scene or its markers";
    Engine engine;
    LogCapture log;
    ASSERT_TRUE(SceneJson::LoadScene(nlohmann::json::parse(example), "content/scenes/shot.json"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    SceneObject* shot = FindByName("Shot");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->CompareTag("MainCamera"));
    auto* camera = shot->GetComponent<Camera>();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f);
    SceneObject* closeUp = FindByName("Close Up");
    ASSERT_TRUE(closeUp);
    auto* rig = closeUp->GetComponent<VirtualCamera>();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->Priority, 20);
    ASSERT_TRUE(rig->LookAt);
    EXPECT_EQ(rig->LookAt->sceneObject()->name(), "Target");
}

}  // namespace
