// The first level of each element family, played headless by a bot with its visual board: every
// piece type of the family that stands in the play has a view of its own built for it, and the
// view is drawn on screen, not left out nor standing in for a missing one. The first level is the
// main level that introduces the family.

#include "BuildPaths.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "platform/engine/backend/DrawList.h"
#include "tests/board/visuals/board/VisualBoardSession.h"
#include "tests/board/visuals/element_support/ShownTextures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/board/ElementFamilies.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace FamilyViewsTest {
namespace {

using namespace VisualBoardTesting;
using ElementViewsTesting::TexturesOf;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ShippedSettings() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(BRISEVALE_RESOURCE_ROOT) / "GameBoardSettings"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

struct FamilyLevel {
    std::string family;
    std::vector<std::string> pieceIds;
    fs::path file;
};

// Each family's first level: the main level that introduces it.
std::vector<FamilyLevel> FirstLevels() {
    std::vector<FamilyLevel> first;
    for (const auto& family : TestSupport::ElementFamilies()) {
        char file[32];
        std::snprintf(file, sizeof file, "level_%03d.json", family.level);
        first.push_back(
            {family.name, family.pieceIds, fs::path(BRISEVALE_RESOURCE_ROOT) / "Levels" / "Main" / file});
    }
    return first;
}

// The bot: a power piece first (the one of the largest touching group), else the largest group.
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

// The textures this frame draws with at least one corner on screen.
std::set<const Engine::Texture2D*> DrawnTextures() {
    std::set<const Engine::Texture2D*> drawn;
    const Engine::DrawList list = Engine::DrawList::Build();
    for (const auto& command : list.commands) {
        if (command.kind != Engine::DrawCommand::Kind::Geometry || !command.texture) continue;
        const bool onScreen = std::ranges::any_of(command.vertices, [](const Engine::DrawVertex& v) {
            return v.color.a > 0.0f && v.position.x >= 0 && v.position.y >= 0 && v.position.x <= ScreenSize &&
                   v.position.y <= ScreenSize;
        });
        if (onScreen) drawn.insert(command.texture.get());
    }
    return drawn;
}

// The levels are read once the world has registered the board's types; the plays of one process
// share one world and its pools, as the game's levels do.
class FamilyViews : public ::testing::TestWithParam<std::string> {
public:
    static void SetUpTestSuite() {
        world_ = std::make_unique<VisualBoardWorld>(ShippedSettings());
        levels_ = FirstLevels();
    }
    static void TearDownTestSuite() { world_.reset(); }

protected:
    static std::unique_ptr<VisualBoardWorld> world_;
    static std::vector<FamilyLevel> levels_;
};
std::unique_ptr<VisualBoardWorld> FamilyViews::world_;
std::vector<FamilyLevel> FamilyViews::levels_;

TEST_P(FamilyViews, ItsFirstLevelBuildsAndDrawsAViewOfEachOfItsPieces) {
    const auto found = std::ranges::find(levels_, GetParam(), &FamilyLevel::family);
    ASSERT_NE(found, levels_.end());
    const FamilyLevel& level = *found;
    ASSERT_TRUE(fs::exists(level.file)) << "no level introduces the family";
    SCOPED_TRACE(level.file.filename().string());
    VisualBoardWorld& world = *world_;
    TestSupport::LogCapture log;
    // Per piece type of the family: the ids of the views built for its pieces, and whether one drew.
    std::map<std::string, std::set<std::string>> built;
    std::set<std::string> drawn;
    const auto ofFamily = [&](const std::string& id) {
        return std::ranges::find(level.pieceIds, id) != level.pieceIds.end();
    };
    {
        VisualSession played(
            world, std::make_shared<LevelAsset>(level.file.stem().string(), ReadText(level.file)), true);
        ASSERT_TRUE(played.Ready());
        ASSERT_NE(played.visualBoard, nullptr);
        const auto record = [&](IPiece* piece, VisualPiece* view) {
            if (piece != nullptr && view != nullptr && ofFamily(piece->Definition().Id()))
                built[piece->Definition().Id()].insert(view->Id());
        };
        auto created = played.visualBoard->VisualPieceCreated.Subscribe(record);
        const auto look = [&] {
            const auto onScreen = DrawnTextures();
            for (VisualPiece* view : played.visualBoard->IterateVisualPieces()) {
                if (view->Piece() == nullptr) continue;
                const std::string& id = view->Piece()->Definition().Id();
                if (!ofFamily(id)) continue;
                record(view->Piece(), view);
                const auto textures = TexturesOf(*view->gameObject());
                if (std::ranges::any_of(textures, [&](const auto* t) { return onScreen.contains(t); }))
                    drawn.insert(id);
            }
        };
        for (int i = 0; i < 20 && !played.Ended(); ++i) {
            ASSERT_TRUE(played.Settle());
            look();
            if (played.Ended()) break;
            const auto at = ChooseMove(played);
            if (!at) break;
            played.visualBoard->RegisterInput(DetectedInput(*at));
            // A view caught in its reaction: built and drawn while it moves.
            for (int f = 0; f < 8; ++f) {
                played.Frame();
                look();
            }
        }
    }
    EXPECT_FALSE(log.Contains("missing prefab")) << "a piece without a view of its own";
    ASSERT_FALSE(built.empty()) << "no piece of the family stood in the play";
    for (const auto& [id, views] : built) {
        EXPECT_EQ(views, std::set<std::string>{id}) << id << " was shown by another piece's view";
        EXPECT_TRUE(drawn.contains(id)) << "the view of " << id << " was never drawn on screen";
    }
}

std::vector<std::string> FamilyNames() {
    std::vector<std::string> names;
    for (const auto& family : TestSupport::ElementFamilies())
        names.push_back(family.name);
    return names;
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, FamilyViews, ::testing::ValuesIn(FamilyNames()), TestName);

} // namespace
} // namespace FamilyViewsTest
