#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/level_baker.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_file.h"
#include "platform/render/texture.h"

// Care pays: every shipped level played by the autoplay bot with part of
// its solution left out, scored against the level's committed picture. A
// player who skips the tape, or the stencils, or paints only the top half
// of the wall, must see it in the score: the tape keeps a real share of the
// picture, the stencils a smaller one, and half a wall is never most of it.

namespace {

using LevelFile::Level;
using LevelFile::Move;

// The first level is the tutorial's: the hand teaches the tools there, so
// its picture only has to be won, not to reward each tool.
bool IsTutorial(const std::filesystem::path& file) { return LevelSceneName(file) == kLevel1SceneName; }

constexpr float kTapeKeepsAtLeast = 25.f;
constexpr float kStencilsKeepAtLeast = 10.f;
constexpr float kTopHalfAtMost = 70.f;

Level Without(Level level, const std::string& kind) {
    std::vector<Move> kept;
    for (const Move& move : level.solution)
        if (move.move != kind) kept.push_back(move);
    level.solution = kept;
    return level;
}

bool HasMove(const Level& level, const std::string& kind) {
    for (const Move& move : level.solution)
        if (move.move == kind) return true;
    return false;
}

// The solution with its brush work cut to the wall's upper half: fills
// below the middle are left out, strokes are cut where they cross it (each
// piece above it painted as a stroke of its own). Tape and stencils stay.
Level TopHalfOnly(Level level) {
    const float middle = (level.ScoredMin().y + level.ScoredMax().y) * 0.5f;
    std::vector<Move> kept;
    for (const Move& move : level.solution) {
        if (move.move == "fill") {
            if (move.at[1] >= middle) kept.push_back(move);
            continue;
        }
        if (move.move != "stroke") {
            kept.push_back(move);
            continue;
        }
        std::vector<LevelFile::Vec2f> piece;
        auto flush = [&] {
            if (piece.size() >= 2) {
                Move part = move;
                part.path = piece;
                kept.push_back(part);
            }
            piece.clear();
        };
        for (size_t i = 0; i < move.path.size(); ++i) {
            const LevelFile::Vec2f p = move.path[i];
            if (i > 0) {
                const LevelFile::Vec2f q = move.path[i - 1];
                // Where the segment crosses the middle, the piece ends or starts.
                if ((q[1] >= middle) != (p[1] >= middle)) {
                    const float t = (middle - q[1]) / (p[1] - q[1]);
                    const LevelFile::Vec2f cut{q[0] + (p[0] - q[0]) * t, middle};
                    piece.push_back(cut);
                    if (p[1] < middle) flush();
                }
            }
            if (p[1] >= middle) piece.push_back(p);
        }
        flush();
    }
    level.solution = kept;
    return level;
}

float Rate(const Level& level) {
    const LevelBaker::Recording play = LevelBaker::Record(level, true);
    EXPECT_TRUE(play.ok) << play.error;
    return play.successRate;
}

std::string FileName(const testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = info.param.stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class CarePays : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(CarePays, LeavingOutTheTapeOrTheStencilsOrHalfTheWallCostsTheScore) {
    const std::optional<Level> level = LevelFile::Load(GetParam());
    ASSERT_TRUE(level) << GetParam();
    const float careful = Rate(*level);
    ASSERT_GE(careful, LevelBaker::kSolvedAtLeast) << "the solution itself must win";

    const float topHalf = Rate(TopHalfOnly(*level));
    std::string line = level->name + ": careful " + std::to_string(careful) + ", top half " + std::to_string(topHalf);
    EXPECT_LE(topHalf, kTopHalfAtMost) << "painting only the top half of the wall";

    if (!IsTutorial(GetParam())) {
        ASSERT_TRUE(HasMove(*level, "tape")) << "every level but the tutorial's asks for tape";
        const float noTape = Rate(Without(*level, "tape"));
        line += ", no tape " + std::to_string(noTape);
        EXPECT_GE(careful - noTape, kTapeKeepsAtLeast) << "the tape keeps too little of the picture";
        if (HasMove(*level, "stencil")) {
            const float noStencils = Rate(Without(*level, "stencil"));
            line += ", no stencils " + std::to_string(noStencils);
            EXPECT_GE(careful - noStencils, kStencilsKeepAtLeast) << "the stencils keep too little of the picture";
        }
    }
    std::cout << line << "\n";
}

INSTANTIATE_TEST_SUITE_P(Shipped, CarePays, testing::ValuesIn(LevelFile::ShippedLevels()), FileName);

// The cut of a stroke at the middle, on a small made-up level: a zigzag
// down the wall keeps only its pieces above the middle, each ending on it.
TEST(CarePaysTopHalf, CutsStrokesAtTheMiddleAndDropsFillsBelowIt) {
    Level level;
    level.wall.center = {0.f, 0.f};
    level.wall.size = {4.f, 4.f};
    level.wall.texels = 512;
    // The wall shows exactly the scored block.
    level.wall.uv = {0.f, 342.f / 512.f, 170.f / 512.f, 1.f};
    Move stroke;
    stroke.move = "stroke";
    stroke.path = {{-1.f, 1.f}, {1.f, 1.f}, {1.f, -1.f}, {-1.f, -1.f}, {-1.f, 0.5f}};
    Move high, low;
    high.move = low.move = "fill";
    high.at = {0.f, 1.f};
    low.at = {0.f, -1.f};
    Move tape;
    tape.move = "tape";
    level.solution = {tape, stroke, high, low};

    const Level cut = TopHalfOnly(level);
    ASSERT_EQ(cut.solution.size(), 4u);
    EXPECT_EQ(cut.solution[0].move, "tape");
    using P = std::vector<LevelFile::Vec2f>;
    EXPECT_EQ(cut.solution[1].path, (P{{-1.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}}));
    EXPECT_EQ(cut.solution[2].path, (P{{-1.f, 0.f}, {-1.f, 0.5f}}));
    EXPECT_EQ(cut.solution[3].move, "fill");
    EXPECT_EQ(cut.solution[3].at, (LevelFile::Vec2f{0.f, 1.f}));
}

}  // namespace
