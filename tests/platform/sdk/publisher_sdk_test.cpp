/*
 * Checks that calls made on the SDK singleton reach the attached sinks in order, with their
 * arguments. A recording sink keeps calls in memory, and a JSON-lines sink appends one line per
 * call to a file. Since the singleton outlives each test, the fixture resets it before and after.
 * The remaining tests cover removed sinks, a sink that throws and a file that cannot be opened.
 */
#include "platform/sdk/publisher_sdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/sdk/json_lines_sdk_sink.h"
#include "platform/sdk/recording_sdk_sink.h"

namespace {

class PublisherSdkTest : public testing::Test {
protected:
    void SetUp() override {
        PublisherSdk::Instance().Reset();
        // The process id and a random number keep parallel runs apart. Only the path is made here,
        // so the file sink has to create the folder itself.
        folder = std::filesystem::temp_directory_path() /
                 ("tapepaint-sdk-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device{}()));
    }
    void TearDown() override {
        // Sinks are dropped before the folder is deleted, and the error code keeps a failed
        // cleanup from throwing.
        PublisherSdk::Instance().Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The calls a level start, a win and a fail on the first level make.
    static void PlayFirstLevel() {
        // These five calls have to stay in step with kFirstLevelCalls, which lists what sinks
        // should receive for them.
        PublisherSdk& sdk = PublisherSdk::Instance();
        sdk.Setup();
        sdk.MissionStarted(1, {{"1", "Started"}});
        sdk.MissionComplete({{"1", "Win"}});
        sdk.MissionStarted(2, {{"2", "Started"}});
        sdk.MissionFailed({{"2", "Fail"}});
    }

    // Opens the file afresh on each call, so it sees what has been written so far. A file that
    // cannot be opened gives an empty list.
    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder;
};

// The brace depth matters: a list made only of pairs with a text key becomes a JSON object, so the
// second entry's arguments are [1, {"1": "Started"}] and the third's are [{"1": "Win"}]. The
// explicit array call keeps the outer level a list.
const std::vector<SdkCall> kFirstLevelCalls = {
    {"Setup", nlohmann::json::array()},
    {"MissionStarted", nlohmann::json::array({1, {{"1", "Started"}}})},
    {"MissionComplete", nlohmann::json::array({{{"1", "Win"}}})},
    {"MissionStarted", nlohmann::json::array({2, {{"2", "Started"}}})},
    {"MissionFailed", nlohmann::json::array({{{"2", "Fail"}}})},
};

TEST_F(PublisherSdkTest, RecordsEveryCallInOrderWithItsArguments) {
    auto recorder = std::make_shared<RecordingSdkSink>();
    PublisherSdk::Instance().AddSink(recorder);
    EXPECT_FALSE(PublisherSdk::Instance().isSetUp());
    PlayFirstLevel();
    EXPECT_TRUE(PublisherSdk::Instance().isSetUp());
    EXPECT_EQ(recorder->calls(), kFirstLevelCalls);
    // Compares parsed values, so the order of "op" and "args" does not matter here, unlike in the
    // file test.
    EXPECT_EQ(recorder->ToJson()[1], nlohmann::json::parse(R"({"op":"MissionStarted","args":[1,{"1":"Started"}]})"));
}

TEST_F(PublisherSdkTest, EverySinkGetsEveryCallAndTheFileOneLineEach) {
    auto recorder = std::make_shared<RecordingSdkSink>();
    std::filesystem::path file = JsonLinesSdkSink::FileIn(folder);
    PublisherSdk::Instance().AddSink(recorder);
    PublisherSdk::Instance().AddSink(std::make_shared<JsonLinesSdkSink>(file));
    PlayFirstLevel();

    EXPECT_EQ(recorder->calls().size(), kFirstLevelCalls.size());
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), kFirstLevelCalls.size());
    // An exact text match: the JSON library sorts object keys by name, which puts "args" before
    // "op".
    EXPECT_EQ(lines[0], R"({"args":[],"op":"Setup"})");
    EXPECT_EQ(lines[1], R"({"args":[1,{"1":"Started"}],"op":"MissionStarted"})");
    for (size_t i = 0; i < lines.size(); ++i) {
        auto line = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(line["op"], kFirstLevelCalls[i].op);
        EXPECT_EQ(line["args"], kFirstLevelCalls[i].args);
    }

    // A later run appends rather than starting the file over.
    PublisherSdk::Instance().Reset();
    PublisherSdk::Instance().AddSink(std::make_shared<JsonLinesSdkSink>(file));
    PublisherSdk::Instance().MissionFailed({{"3", "Fail"}});
    lines = Lines(file);
    // Five old lines plus one. A single new line also shows that Reset detached the first file
    // sink, which would otherwise have written the call a second time.
    ASSERT_EQ(lines.size(), kFirstLevelCalls.size() + 1);
    EXPECT_EQ(lines.back(), R"({"args":[{"3":"Fail"}],"op":"MissionFailed"})");
}

TEST_F(PublisherSdkTest, RemovedSinksGetNothingAndNoSinkIsFine) {
    PublisherSdk& sdk = PublisherSdk::Instance();
    sdk.MissionStarted(1, {{"1", "Started"}});  // accepted with nowhere to go
    auto kept = std::make_shared<RecordingSdkSink>();
    auto removed = std::make_shared<RecordingSdkSink>();
    sdk.AddSink(kept);
    // The returned id is the handle for removing this sink later.
    int id = sdk.AddSink(removed);
    sdk.Setup();
    sdk.RemoveSink(id);
    sdk.MissionComplete({{"1", "Win"}});
    // The kept sink has Setup and MissionComplete, the removed one just Setup. The MissionStarted
    // made before either was attached is not replayed to them.
    EXPECT_EQ(kept->calls().size(), 2u);
    EXPECT_EQ(removed->calls().size(), 1u);
}

TEST_F(PublisherSdkTest, AFailingSinkIsLoggedAndTheOthersStillReceive) {
    struct Throwing : SdkSink {
        void Receive(const SdkCall&) override { throw std::runtime_error("transport down"); }
    };
    LogCapture log;
    auto recorder = std::make_shared<RecordingSdkSink>();
    // Added ahead of the recorder, so the recorder gets its call only if the exception is caught
    // for each sink separately.
    PublisherSdk::Instance().AddSink(std::make_shared<Throwing>());
    PublisherSdk::Instance().AddSink(recorder);
    PublisherSdk::Instance().MissionFailed({{"1", "Fail"}});
    EXPECT_EQ(recorder->calls().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "transport down"));
}

TEST_F(PublisherSdkTest, UnwritableFileIsLoggedOnce) {
    std::filesystem::create_directories(folder);
    std::filesystem::path blocker = folder / "blocker";
    // An ordinary file stands where the sink's path needs a folder, so the output file cannot be
    // created.
    std::ofstream(blocker) << "x";
    LogCapture log;
    // The log capture is already in place, so an error counts whether it is raised on construction
    // or on the first write.
    PublisherSdk::Instance().AddSink(std::make_shared<JsonLinesSdkSink>(blocker / "analytics.jsonl"));
    PlayFirstLevel();
    // Five calls go to the failing sink, but the log gets one error rather than five.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics.jsonl"));
}

}  // namespace
