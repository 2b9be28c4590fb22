// Every shipped level played with its visual board built headless: each piece finds a view of its
// own, and the board plays tick for tick as it does without the views.

#include "BuildPaths.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/visuals/board/VisualBoard.h"
#include "tests/board/visuals/board/VisualBoardSession.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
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

std::vector<std::pair<std::string, std::string>> ShippedLevels() {
    std::vector<std::pair<std::string, std::string>> levels;
    for (const char* folder : {"Main", "Bonus", "Challenge"}) {
        std::vector<fs::path> files;
        for (const auto& entry :
             fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            levels.emplace_back(file.stem().string(), text.str());
        }
    }
    return levels;
}

// The largest cluster, first in grid order of equals. Power pieces are left alone: a drawn bomb's
// blast keeps its view's time, so drawn and bare boards part there; drawn replays of power pieces
// are checked against drawn ones by the combo views' test.
std::optional<Coord> ChooseMove(const VisualSession& s) {
    std::optional<Coord> best;
    std::size_t bestSize = 1;
    for (const ICell* cell : s.board->Cells().Iterate()) {
        const IPiece* piece = cell->GetPiece();
        const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
        if (matchable == nullptr || !s.input->IsInputAllowed(DetectedInput(cell->coord()))) continue;
        if (piece->Definition().FindComponentImplementing<IPowerPieceComponent>() != nullptr) continue;
        const auto* cluster = s.clusters->GetCluster(matchable->clusterId);
        const std::size_t size = cluster != nullptr ? cluster->size() : 0;
        if (size > bestSize) best = cell->coord(), bestSize = size;
    }
    return best;
}

TEST(ShippedLevelViews, EveryLevelDrawsEachPieceAndPlaysAsTheBoardAlone) {
    VisualBoardWorld world(ShippedSettings());
    for (const auto& [name, text] : ShippedLevels()) {
        SCOPED_TRACE(name);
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
}

} // namespace
} // namespace ShippedLevelViewsTest
