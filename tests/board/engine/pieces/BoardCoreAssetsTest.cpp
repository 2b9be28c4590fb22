/*
 * Covers how piece definitions are found for a type of level asset. BoardCoreAssets reads the JSON
 * databases in the GameBoard resource folder on its first request, files each under the level
 * asset type it names, and answers later requests from memory. The fixture points the resource
 * root at a temporary folder, so a test has to write its files before the first request. The final
 * test uses the built-in resources instead and loads a complete level with them.
 */
#include "board/engine/pieces/BoardCoreAssets.h"

#include "BuildPaths.h"
#include "board/assembly/BoardEngineTypes.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/LevelAssetTypes.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/board/BoardTestHarness.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace BoardCoreAssetsTest {

namespace {

using namespace BoardEngine;

// These two subclasses differ only in their type identity, which is what the lookup goes by. This
// one gets a registered name in SetUp, the next one does not.
class OtherLevelAsset final : public LevelAsset {};
class UnservedLevelAsset final : public LevelAsset {};

class BoardCoreAssetsTest : public ::testing::Test {
protected:
    // The temporary root and its GameBoard folder come first. Creating the assets reads nothing
    // yet, which is why tests can still add files afterwards.
    void SetUp() override {
        root.emplace("board-assets");
        std::filesystem::create_directories(*root / "GameBoard");
        auto types = std::make_shared<LevelAssetTypes>();
        types->Register("OtherLevelAsset", typeid(OtherLevelAsset));
        assets = std::make_unique<BoardCoreAssets>(nullptr, types);
    }
    void TearDown() override { root.reset(); }
    // Writes a database with a single piece, pasting type and id in unescaped. The type has to be
    // a name known to LevelAssetTypes.
    void Write(const std::string& name, const std::string& type, const std::string& id) {
        root->Write("GameBoard/" + name, R"({"levelAssetType":")" + type + R"(","definitions":[{"id":")" +
                                             id + R"(","boardLayer":1}]})");
    }
    std::optional<TestSupport::ResourceRoot> root;
    std::unique_ptr<BoardCoreAssets> assets;
};

TEST_F(BoardCoreAssetsTest, FirstCallRegistersEveryDatabaseAndTheFirstOfATypeWins) {
    Write("a.json", "LevelAsset", "A");
    // Sits between two databases for LevelAsset, of which a.json is kept and c.json ignored, so
    // "C" is not merged into the first.
    Write("b.json", "OtherLevelAsset", "B");
    Write("c.json", "LevelAsset", "C");
    auto standard = assets->LoadPieceDefinitions(typeid(LevelAsset));
    EXPECT_TRUE(standard->Contains("A"));
    EXPECT_FALSE(standard->Contains("C"));
    // With the folder gone, the next request can only succeed if the first call had already read
    // the database of the other type.
    std::filesystem::remove_all(*root / "GameBoard");
    EXPECT_TRUE(assets->LoadPieceDefinitions(typeid(OtherLevelAsset))->Contains("B")); // loaded nothing new
    // Each owner reads for itself: another cache sees the folder as it is now.
    EXPECT_THROW(BoardCoreAssets(nullptr).LoadPieceDefinitions(typeid(LevelAsset)),
                 System::InvalidOperationException);
}

TEST_F(BoardCoreAssetsTest, AnUnservedTypeIsAnErrorEveryTime) {
    Write("a.json", "LevelAsset", "A");
    // The first round reads the folder and the second works from memory. Both must throw, so a
    // failed lookup may not turn into a null result later.
    for (int i = 0; i < 2; ++i) {
        try {
            assets->LoadPieceDefinitions(typeid(UnservedLevelAsset));
            FAIL();
        } catch (const System::InvalidOperationException& e) {
            EXPECT_NE(std::string(e.what()).find("Unable to load a PieceDefinitions asset from type "),
                      std::string::npos);
            EXPECT_NE(std::string(e.what()).find(" at resource path: GameBoard"), std::string::npos);
        }
    }
}

TEST_F(BoardCoreAssetsTest, BrokenDefinitionFilesAreSkippedWithAnError) {
    root->Write("GameBoard/broken.json", R"({"definitions":[{"id":"X","boardLayer":77}]})");
    root->Write("GameBoard/garbage.json", "{{{");
    Write("good.json", "LevelAsset", "A");
    TestSupport::LogCapture log;
    EXPECT_TRUE(assets->LoadPieceDefinitions(typeid(LevelAsset))->Contains("A"));
    // One error for each bad file: broken.json is well-formed JSON with a boardLayer of 77,
    // garbage.json does not parse. Neither keeps good.json from loading.
    EXPECT_EQ(log.Errors().size(), 2u);
}

// The built-in resources: a board for the standard level asset plays the standard pieces.
TEST(BuiltInBoardTest, GameBoardLoadsALevelWithTheBuiltInPieces) {
    // The resource root is global, so the old value is kept and put back at the end for the tests
    // that follow.
    const auto previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    LevelAsset asset("good_9x9", BoardTest::ReadFixture("levels/good_9x9.json"));
    auto level = asset.LevelData();
    ASSERT_NE(level, nullptr);
    BoardCoreAssets assets(CreateBoardComponentFactories());
    GameBoard board(assets.LoadPieceDefinitions(typeid(LevelAsset)), nullptr, level->Seed);
    TestSupport::LogCapture log;
    ASSERT_TRUE(board.TryLoadBoard(*level));
    EXPECT_EQ(board.Seed(), 4711);
    // The type is separate from the difficulty: the same fixture is Hard and still of type Normal.
    EXPECT_EQ(board.LevelType(), LevelType::Normal);
    EXPECT_EQ(board.Pieces().Count(), 82);
    EXPECT_EQ(board.Pieces().GetPieceAt(Coord(2, 2), BoardLayer::Top)->Definition().ReadableName(), "Bubble");

    // Two pieces in one slot is the data's fault: refused, not raised.
    auto clash = BoardDataCodec::DecodeLevelData(R"({"sd":{"b":{"_type_":"b"},"Goals":{"_type_":"Goals"}},
        "bd":{"width":1,"height":1,"cells":[{"x":0,"y":0}],"pcs":[{"x":0,"y":0,"id":"Box"},{"x":0,"y":0,"id":"Box"}]}})");
    GameBoard other(assets.LoadPieceDefinitions(typeid(LevelAsset)), nullptr, 1);
    // TryLoadBoard turns the clash of two boxes at (0, 0) into false and a log entry, so the
    // caller needs no exception handling for bad level data.
    EXPECT_FALSE(other.TryLoadBoard(*clash));
    EXPECT_TRUE(log.Contains("Level refused while loading"));
    Engine::Resources::SetRoot(previous);
}

} // namespace

} // namespace BoardCoreAssetsTest
