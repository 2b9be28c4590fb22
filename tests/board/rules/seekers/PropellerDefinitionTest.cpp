/*
 * Reads propeller definitions from JSON together with the shipped seeker settings, then plays one
 * launch on a bare board. The first half checks that the definitions carry the right components
 * and that a faulty one is reported without spoiling the others. The second half builds the board
 * by hand, destroys the propeller and ticks until the seeker has struck its target and left. One
 * log capture spans both halves, so play can be shown to add no errors.
 */
#include "BuildPaths.h"
#include "board/engine/clusters/ClusterTypes.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/power/PowerTypes.h"
#include "board/rules/seekers/SeekerTypes.h"
#include "platform/engine/storage/Resources.h"
#include "tests/board/rules/seekers/SeekerFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace PropellerDefinitionTest {
namespace {

using namespace SeekerTestSupport;

// The propeller and its seeker as the piece definition files spell them.
constexpr const char* kDefinitions = R"({"levelAssetType": "LevelAsset", "definitions": [
  {"id": "n", "name": "n", "boardLayer": 1, "hitFlags": 7, "components": [{"type": "Health", "hitPoints": 1}]},
  {"id": "p", "name": "PropellerPiece", "readableName": "Propeller", "boardLayer": 1, "hitFlags": 3,
   "components": [{"type": "Health", "hitPoints": 1}, {"type": "Power"}, {"type": "Matchable"}, {"type": "Gravity"},
                  {"type": "SeekersSpawner", "seekerSettings": "SeekerSettings", "seekerPropellerDefinition": "PropellerSeeker"}]},
  {"id": "PropellerSeeker", "name": "PropellerSeekerPiece", "readableName": "Propeller seeker", "boardLayer": 1, "hitFlags": 0,
   "components": [{"type": "SeekerPropeller", "seekerSettings": "SeekerSettings"}]},
  {"id": "BadSpawner", "name": "BadSpawner", "boardLayer": 1, "hitFlags": 3,
   "components": [{"type": "SeekersSpawner", "seekerSettings": "../GameBoard/PieceDefinitions", "seekerPropellerDefinition": 4}]}
]})";

TEST(PropellerDefinition, TheStoredPropellerLaunchesItsSeekers) {
    // Set before the definitions are read, because they refer to seeker settings by resource name.
    Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
    // The reader looks up component types in this table, so all three groups are registered before
    // reading.
    PieceComponentFactories components;
    RegisterClusterComponents(components);
    RegisterPowerComponents(components);
    RegisterSeekerComponents(components);
    TestSupport::LogCapture log;
    auto definitions = PieceDefinitionsReader::Read(kDefinitions, "PropellerDefinitionTest", components);
    // The result is still usable although BadSpawner has a path for its settings name and a number
    // for its piece id.
    ASSERT_NE(definitions, nullptr);
    EXPECT_TRUE(log.Contains("is not a plain settings name")) << "the bad spawner's settings path";
    EXPECT_TRUE(log.Contains("\"seekerPropellerDefinition\" is not a piece id"));
    // Taken as a baseline: the count at the end must be equal, so each later error would show.
    const std::size_t errorsFromBadSpawner = log.Errors().size();

    const IPieceDefinition* propeller = definitions->Get("p");
    ASSERT_NE(propeller, nullptr);
    const auto* spawner = propeller->GetComponent<SeekersSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(propeller->HasComponent<Power>());
    EXPECT_TRUE(propeller->HasComponent<TargetValueEvaluation::Elements::ISeekersSpawner>())
        << "the target rules find releasers by this";
    EXPECT_EQ(spawner->SeekerPropellerDefinition(), "PropellerSeeker");
    EXPECT_TRUE(spawner->SeekerSettings().CanLand());
    ASSERT_NE(definitions->Get("PropellerSeeker"), nullptr);
    EXPECT_TRUE(definitions->Get("PropellerSeeker")
                    ->HasComponent<TargetValueEvaluation::Elements::ISeekerPropeller>());

    // Runs on a fixed clock of 0.02 s per tick, so the flight does not depend on real time.
    auto board = std::make_unique<GameBoardBase>(
        definitions, std::make_shared<GameBoardSetupRepository>(), nullptr, 9,
        BoardEnvironment{std::make_shared<FixedStepBoardClock>(0.02f), nullptr, nullptr});
    board->Cells().Resize(5, 8);
    for (std::int32_t x = 0; x < 5; ++x)
        for (std::int32_t y = 0; y < 8; ++y)
            board->Cells().CreateCell(Coord(x, y));
    // The systems are added before the board starts, and the ranked targets stand in for real
    // target rules.
    auto* attacks = board->AddSystem(
        std::make_shared<AttackSystem>(*board, std::make_shared<CellAttackResolver>(*board)));
    board->AddSystem(std::make_shared<SeekerSystem>(*board));
    auto* targets = board->AddSystem(std::make_shared<RankedTargets>(*board));
    board->Start();
    // Leaves the seeker one choice, the far corner of the 5 by 8 board, so the piece it should
    // strike is known.
    targets->ranking = {Coord(4, 7)};
    IPiece* goal = board->Pieces().CreatePieceAt("n", Coord(4, 7));
    std::vector<IPiece*> struck;
    auto subscription = attacks->PieceHit().Subscribe([&struck](const HitInfo& hit) {
        // Hits without an attacker are left out, so the list holds only what an attacking piece
        // struck.
        if (hit.attackInfo.attacker != nullptr) struck.push_back(hit.piece);
    });
    // The propeller is killed directly, without a hit or a match: its death alone must release the
    // seeker.
    board->Pieces().CreatePieceAt("p", Coord(1, 1))->Die();
    // Stops once the board is idle. The limit of 500 ticks, 10 s of board time, keeps a seeker
    // that does not land from hanging the test.
    for (int i = 0; i < 500 && board->IsLogicRunning(); ++i)
        board->Tick();
    EXPECT_FALSE(board->IsLogicRunning()) << "the shipped settings land and the seeker leaves";
    EXPECT_EQ(struck, std::vector<IPiece*>{goal});
    EXPECT_EQ(log.Errors().size(), errorsFromBadSpawner) << log.Errors().back();
    // Ends the subscription before the board goes, since the attack system it listens to is part
    // of the board.
    subscription = Engine::Subscription();
    board.reset();
}

} // namespace
} // namespace PropellerDefinitionTest
