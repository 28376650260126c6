/*
 * Feeds damaged scenes, templates, pictures and component values to the loaders and checks both
 * the logged message and what survives. Files are made in a temporary folder for each test, and a
 * LogCapture opened before the load collects the messages. Damage inside one object spares its
 * neighbours, while a file that is too deep, too large or not a regular file is refused whole.
 * Pictures and oversized component values fall back to a placeholder, a default or a limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/paint/paintable_texture.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/render/texture_io.h"
#include "platform/scene/content_paths.h"
#include "platform/scene/find.h"
#include "platform/scene/scene_json.h"
#include "support/temp_folder.h"

// Content that is broken or hostile (generated, hand-edited, planted) costs
// a logged error naming the file and the field, never the game: the rest of
// the file, and every other file, still loads.

namespace fs = std::filesystem;

namespace {

// Repeats open and close equally often around inner: "[", "", "]" and 2 give "[[]]".
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += open;
    text += inner;
    for (int i = 0; i < times; ++i) text += close;
    return text;
}

// A scene of one broken object beside a sound one, named "Survivor".
std::string SceneWith(const std::string& brokenObject) {
    return R"({"objects": [)" + brokenObject + R"(, {"name": "Survivor"}]})";
}

class BadContent : public testing::Test {
protected:
    // The extra root is static state that outlives the test, and a later test must not look in
    // this one's folder.
    void TearDown() override { ContentPaths::SetExtraRoot({}); }
    Engine engine;
    TempFolder folder;
};

TEST_F(BadContent, EachBadSceneFileIsReportedAndTheRestLoads) {
    struct Case {
        const char* name;
        // A std::function, because some cases hold a lambda that carries its own text.
        std::function<fs::path(const fs::path& file)> make;  // writes the file, returns what to load
        const char* logged;                                  // part of the error line
        bool survivorLoads;
    };
    // The body is captured by value: the string passed in is a temporary, gone long before the
    // case is run.
    auto text = [](const std::string& body) {
        return [body](const fs::path& file) {
            std::ofstream(file) << body;
            return file;
        };
    };
    const std::vector<Case> cases = {
        {"an int field out of its range",
         text(SceneWith(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "maxParticles": 1e12}]})")),
         "objects[0].components[0] (ParticleSystem).maxParticles: the number 1e+12 is out of range", true},
        {"a float field beyond a float",
         text(SceneWith(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "emissionRate": 1e300}]})")),
         "(ParticleSystem).emissionRate: the number 1e+300 is out of range", true},
        {"a negative count into an unsigned field",
         text(SceneWith(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "randomSeed": -1}]})")),
         "(ParticleSystem).randomSeed: the number -1 is out of range", true},
        {"a position beyond a float", text(SceneWith(R"({"name": "Far", "position": [0, 1e39, 0]})")),
         "objects[0].position: [1]: the number 1e+39 is out of range", true},
        {"a scale beyond a float", text(SceneWith(R"({"name": "Big", "scale": 1e300})")),
         "objects[0].scale: [0]: the number 1e+300 is out of range", true},
        {"children nested too deep",
         text(SceneWith(Nested(R"({"name": "N", "children": [)", "{}", "]}", 200))),
         "children nested deeper than 128 levels", true},
        {"lists nested a hundred thousand deep", text(R"({"objects": [)" + Nested("[", "", "]", 100000) + "]}"),
         "levels deep, more than the limit of 512", false},
        {"a file larger than the limit",
         [](const fs::path& file) {
             std::ofstream(file) << "{}";
             // Growing the file sets its size without writing the contents. One byte over is the
             // smallest size that must be refused.
             fs::resize_file(file, ContentPaths::kMaxJsonBytes + 1);
             return file;
         },
         "more than the limit of", false},
        {"a pipe in place of the file",
         [](const fs::path& file) {
             // Opening a pipe for reading normally waits for a writer, and none ever comes here.
             // The loader must look at the kind of file first, or the test would hang.
             mkfifo(file.c_str(), 0600);
             return file;
         },
         "not a regular file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = folder.path() / "scenes" / "bad.json";
        // Each case starts with an empty folder; mkfifo, for one, fails if the previous case's
        // file is still there.
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        LogCapture log;
        // The result is false for any reported problem, even when the rest of the scene did load.
        EXPECT_FALSE(SceneJson::LoadScene(c.make(file)));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.json")) << "the file is named";
        EXPECT_EQ(FindByName("Survivor") != nullptr, c.survivorLoads);
        // The roots are collected first because destroying objects changes the list being walked.
        // Clearing the scene matters: a Survivor left from one case would answer FindByName in the
        // next.
        std::vector<SceneObject*> roots;
        for (SceneObject* o : engine.objects())
            if (!o->transform().parent()) roots.push_back(o);
        for (SceneObject* o : roots) engine.DestroyNow(o);
    }
}

TEST_F(BadContent, AnOutOfRangeFieldKeepsItsDefault) {
    LogCapture log;
    // The scene is already parsed here, so this goes past the file checks and straight to the
    // fields.
    SceneJson::LoadScene(nlohmann::json::parse(
                             R"({"objects": [{"name": "Fx", "components": [{"type": "ParticleSystem",
                                 "maxParticles": 3e9, "burstCount": 4}]}]})"),
                         "fx.json");
    auto* fx = FindByName("Fx")->GetComponent<ParticleSystem>();
    // 3e9 is above the largest 32-bit int, 2147483647, so the field is left alone, while
    // burstCount beside it is still applied.
    EXPECT_EQ(fx->maxParticles, 1000);
    EXPECT_EQ(fx->burstCount, 4);
}

TEST_F(BadContent, ALinkOutOfTheContentFolderIsNotFollowed) {
    fs::path root = folder.path() / "content";
    fs::create_directories(root / "templates");
    std::ofstream(folder.path() / "outside.json") << R"({"name": "Outside"})";
    // The link itself sits in the templates folder; only the file it leads to lies outside the
    // root.
    fs::create_symlink(folder.path() / "outside.json", root / "templates" / "bad_content_escape.json");
    // A link that stays inside is content like any other file.
    std::ofstream(root / "templates" / "bad_content_real.json") << R"({"name": "Inside"})";
    fs::create_symlink(root / "templates" / "bad_content_real.json", root / "templates" / "bad_content_alias.json");
    // Set once the files are in place and before the first Get, which looks templates up by file
    // name without the extension.
    ContentPaths::SetExtraRoot(root);

    LogCapture log;
    EXPECT_EQ(TemplateLibrary::Current().Get("bad_content_escape"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content/templates/bad_content_escape.json: links outside the content folder"));
    SceneObject* alias = TemplateLibrary::Current().Get("bad_content_alias");
    ASSERT_NE(alias, nullptr);
    // The object's name comes from the JSON the link leads to, not from the link's own name.
    EXPECT_EQ(alias->name(), "Inside");
}

TEST_F(BadContent, BadPicturesShowThePlaceholder) {
    fs::path pipe = folder.path() / "pipe.png";
    mkfifo(pipe.c_str(), 0600);
    // A real PNG whose header claims a picture ten thousand texels wide.
    fs::path huge = folder.path() / "huge.png";
    unsigned char texel[4] = {1, 2, 3, 255};
    ASSERT_TRUE(stbi_write_png(huge.c_str(), 1, 1, 4, texel, 4));
    {
        // Opening for both reading and writing keeps the rest of the file, where writing alone
        // would empty it. The block closes the stream, so the change is on disk before LoadPng
        // reads it.
        std::fstream patch(huge, std::ios::in | std::ios::out | std::ios::binary);
        patch.seekp(16);  // IHDR width, then height, big-endian
        // 0x2710 is 10000, written once for the width and once for the height.
        const char side[4] = {0, 0, 0x27, 0x10};
        patch.write(side, 4);
        patch.write(side, 4);
    }
    struct Case {
        fs::path file;
        const char* logged;
    };
    for (const Case& c : {Case{pipe, "not a regular file"}, Case{huge, "10000 x 10000 is larger than 8192"},
                          Case{folder.path() / "missing.png", "No such file"}}) {
        SCOPED_TRACE(c.file.string());
        LogCapture log;
        auto texture = LoadPng(c.file.string());
        ASSERT_NE(texture, nullptr);
        // The placeholder is 8 texels wide, which sets it apart from the 1 x 1 picture really
        // stored in the patched file.
        EXPECT_EQ(texture->width(), 8);
        EXPECT_EQ(texture->GetPixel(0, 0), (Rgba8{255, 0, 255, 255}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.file.string()));
    }
}

TEST_F(BadContent, AHugePaintableSurfaceFallsBackToTheDefaultSize) {
    LogCapture log;
    SceneObject* wall = SceneObject::Create("Wall");
    // Inactive while the component is added, so the sizes can be set before activation creates the
    // texture.
    wall->SetActive(false);
    auto* paint = wall->AddComponent<PaintableTexture>();
    // A million on each side would be 10^12 texels, far too many to allocate.
    paint->_width = 1000000;
    paint->_height = 1000000;
    wall->SetActive(true);
    ASSERT_NE(paint->texture(), nullptr);
    EXPECT_EQ(paint->texture()->width(), 512);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "at most 8192 on a side"));
}

TEST_F(BadContent, AHugeEmissionRateIsCappedNotCast) {
    LogCapture log;
    SceneObject* o = SceneObject::Create("Fx");
    o->SetActive(false);
    auto* fx = o->AddComponent<ParticleSystem>();
    // Still a finite float, but a step of 1/60 s asks for about 5e36 particles. Converting that to
    // an int is undefined in C++, so the limit has to be applied before any cast.
    fx->emissionRate = 3e38f;
    // This fits an int, so it is the system's own limit, not the field's range, that must hold the
    // count down.
    fx->maxParticles = 2000000000;
    o->SetActive(true);
    fx->Play();
    // Simulate advances the system directly, without engine frames.
    for (int i = 0; i < 3; ++i) fx->Simulate(1.f / 60.f);
    EXPECT_EQ(fx->particleCount(), ParticleSystem::kMaxParticleCount);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "above the limit of 100000"));
}

}  // namespace
