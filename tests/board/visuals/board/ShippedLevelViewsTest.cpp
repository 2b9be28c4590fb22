// Every shipped level played with its visual board built headless: each piece finds a view of its
// own, and the board plays tick for tick as it does without the views.

#include "BuildPaths.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/visuals/board/VisualBoard.h"
#include "tests/board/visuals/board/VisualBoardSession.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace ShippedLevelViewsTest {
namespace {

using namespace VisualBoardTesting;
namespace fs = std::filesystem;

std::vector<std::string> ShippedSettings() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoardSettings"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

struct ShippedLevel {
    std::string name;
    fs::path file;
};
// A failing level reads by its name in the test's output.
void PrintTo(const ShippedLevel& level, std::ostream* out) {
    *out << level.name;
}

// Listed when the tests are registered: names only, each level's text is read by its own test.
std::vector<ShippedLevel> ShippedLevels() {
    std::vector<ShippedLevel> levels;
    for (const char* folder : {"Main", "Bonus", "Challenge"}) {
        std::vector<fs::path> files;
        for (const auto& entry :
             fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            levels.push_back({file.stem().string(), file});
    }
    return levels;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A power piece first (the one of the largest touching group, so that combos fire), else the
// largest cluster; the first in grid order of equals. Bombs, rockets and their combos wait for
// their views' merges, and a bare board has to wait as long.
std::optional<Coord> ChooseMove(const VisualSession& s) {
    std::optional<Coord> best;
    std::size_t bestScore = 1;
    for (const ICell* cell : s.board->Cells().Iterate()) {
        const IPiece* piece = cell->GetPiece();
        const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
        if (matchable == nullptr || !s.input->IsInputAllowed(DetectedInput(cell->coord()))) continue;
        const bool power = piece->Definition().FindComponentImplementing<IPowerPieceComponent>() != nullptr;
        const auto* cluster = s.clusters->GetCluster(matchable->clusterId);
        const std::size_t size = cluster != nullptr ? cluster->size() : (power ? 1 : 0);
        const std::size_t score = power ? 1000 + size : size;
        if (score > bestScore) best = cell->coord(), bestScore = score;
    }
    return best;
}

// One test per level, so that a slow or failing level shows on its own; the levels of one process
// share one world, as the game's levels share one engine.
class ShippedLevelViews : public ::testing::TestWithParam<ShippedLevel> {
public:
    static void SetUpTestSuite() { world_ = std::make_unique<VisualBoardWorld>(ShippedSettings()); }
    static void TearDownTestSuite() { world_.reset(); }

protected:
    static std::unique_ptr<VisualBoardWorld> world_;
};
std::unique_ptr<VisualBoardWorld> ShippedLevelViews::world_;

TEST_P(ShippedLevelViews, DrawsEachPieceAndPlaysAsTheBoardAlone) {
    VisualBoardWorld& world = *world_;
    const std::string& name = GetParam().name;
    std::string text = ReadText(GetParam().file);
    ASSERT_FALSE(text.empty()) << GetParam().file;
    // A level that draws its seed each attempt plays both sessions on one seed of its own.
    if (auto data = LevelAsset(name, text).LevelData(); data != nullptr && data->Seed < 0) {
        LevelData fixed = *data;
        fixed.Seed = -data->Seed;
        text = BoardDataCodec::EncodeLevelData(fixed);
    }
    TestSupport::LogCapture log;
    std::vector<Tap> taps;
    std::vector<std::uint64_t> drawn;
    {
        VisualSession played(world, std::make_shared<LevelAsset>(name, text), true);
        ASSERT_TRUE(played.Ready());
        ASSERT_NE(played.visualBoard, nullptr);
        // A dozen moves reach every element's first reactions without playing each level out.
        for (int i = 0; i < 12 && !played.Ended(); ++i) {
            ASSERT_TRUE(played.Settle());
            if (played.Ended()) break;
            const auto at = ChooseMove(played);
            if (!at) break;
            taps.push_back({played.board->FrameCount(), *at});
            played.visualBoard->RegisterInput(DetectedInput(*at));
        }
        for (int i = 0; i < 60; ++i)
            played.Frame();
        drawn = played.hashes;
    }
    EXPECT_FALSE(log.Contains("missing prefab")) << "a piece without a view of its own";
    EXPECT_GE(taps.size(), 1u);

    VisualSession alone(world, std::make_shared<LevelAsset>(name, text), false);
    ASSERT_TRUE(alone.Ready());
    for (const Tap& tap : taps) {
        while (alone.board->FrameCount() < tap.frame)
            alone.Frame();
        alone.input->HandleInput(DetectedInput(tap.at), false);
    }
    while (alone.hashes.size() < drawn.size())
        alone.Frame();
    std::size_t same = 0;
    while (same < drawn.size() && alone.hashes[same] == drawn[same])
        ++same;
    EXPECT_EQ(same, drawn.size()) << "the views changed the board at tick " << same + 1;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevelViews, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) { return info.param.name; });

} // namespace
} // namespace ShippedLevelViewsTest
