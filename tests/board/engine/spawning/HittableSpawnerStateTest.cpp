/*
 * These tests cover the hittable spawner's settings, its per-piece state and the targets that
 * state holds. Settings come from JSON through the registered component factory, while stored
 * state values come in through setters that refuse bad input. The state counts hits against a
 * need, raises signals as it changes and carries a GUID that a copy shares. Its target list is
 * copied as a list, but the targets inside stay shared between the copies.
 */
#include "board/engine/spawning/HittableSpawnerState.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/hittable_spawner/HittableSpawnerTypes.h"
#include "core/json/JsonText.h"
#include "tests/board/rules/element_support/ElementBoard.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace HittableSpawnerStateTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;

// Builds a spawner the way piece definitions do, by looking up the registered factory by name and
// handing it the parsed object. Returns null when the text does not parse to an object or the
// component is of another type, so callers assert on the result first.
std::shared_ptr<HittableSpawner> ReadSpawner(const std::string& json) {
    PieceComponentFactories components;
    RegisterHittableSpawnerComponents(components);
    auto value = KorvaneModules::JSON::JsonText::Read(json);
    const auto* object = value ? value->AsObject() : nullptr;
    if (object == nullptr) return nullptr;
    return std::dynamic_pointer_cast<HittableSpawner>((*components.Find("HittableSpawner"))(*object));
}

TEST(HittableSpawner, ANewComponentHoldsItsDefaults) {
    const HittableSpawner spawner;
    EXPECT_EQ(spawner.hitsNeededToSpawn, 3);
    EXPECT_EQ(spawner.SpawningSettings().SpawnAmountAtRandomPositions(), 3);
    EXPECT_FLOAT_EQ(spawner.DelayBeforeSpawningPiece(), 1.4f);
    EXPECT_FLOAT_EQ(spawner.MaxSearchDuration(), 1.0f);
    EXPECT_FLOAT_EQ(spawner.SearchInterval(), 0.1f);
    EXPECT_FALSE(spawner.WaitForBoardToBecomeStable());
    EXPECT_FALSE(spawner.CanOnlyTargetTopmostCells());
    EXPECT_FALSE(spawner.AllowTargetingEmptyMainLayerCell());
    EXPECT_TRUE(spawner.AllowGravityForReservedTargets());
    EXPECT_FALSE(spawner.SpawningSettings().SpawnAtAtRandomPositions());
    EXPECT_EQ(spawner.SpawningSettings().SpawnCountEstimate(), 0) << "no fixed positions";
    const HittableSpawnerState state;
    EXPECT_EQ(state.Hits(), 0);
    EXPECT_FALSE(state.IsDisabled());
    EXPECT_FALSE(state.IsWaitingForBoardToBeStable);
    EXPECT_EQ(state.Targets(), nullptr);
    EXPECT_EQ(state.StopCondition, HittableSpawnerStopCondition::Never);
}

TEST(HittableSpawner, ReadsItsSettingsAndKeepsDefaultsForBadOnes) {
    TestSupport::LogCapture log;
    auto spawner = ReadSpawner(R"({"pieceToSpawn": "Box", "hitsNeededToSpawn": 0, "searchInterval": 0,
        "delayBeforeSpawningPiece": 2.5, "spawningSettings": {"spawnAtAtRandomPositions": true,
        "spawnAmountAtRandomPositions": 5, "spawnPositions": [{"x": 1, "y": 2}, {"x": "a"}]}})");
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->pieceToSpawn, "Box");
    EXPECT_EQ(spawner->hitsNeededToSpawn, 3);
    EXPECT_FLOAT_EQ(spawner->SearchInterval(), 0.1f);
    EXPECT_FLOAT_EQ(spawner->DelayBeforeSpawningPiece(), 2.5f);
    // With random positions switched on, the estimate is the random amount, 5; the one valid fixed
    // position is not added to it.
    EXPECT_EQ(spawner->SpawningSettings().SpawnCountEstimate(), 5);
    // The entry whose x is text is dropped whole instead of becoming a coordinate with a zero in
    // it.
    EXPECT_EQ(spawner->SpawningSettings().SpawnPositions(), (std::vector<Coord>{Coord(1, 2)}));
    EXPECT_EQ(log.Errors().size(), 4u);
}

TEST(HittableSpawnerState, HitsKeepCountingPastTheNeedWhileSpawningIsHeldBack) {
    HittableSpawnerState state;
    int changes = 0;
    auto subscription = state.HitsChanged().Subscribe([&] { ++changes; });
    for (int i = 0; i < 3; ++i)
        state.Hit(1);
    EXPECT_EQ(state.Hits(), 3);
    EXPECT_EQ(state.HitsLeftToSpawn(), 0);
    state.Hit(1);
    // The count is the need minus the hits and is not clamped: the fourth hit against a need of 3
    // gives -1. Code that waits for it to reach zero must therefore accept negative values too.
    EXPECT_EQ(state.HitsLeftToSpawn(), -1);
    state.ResetHits();
    EXPECT_EQ(state.Hits(), 0);
    // Four hits and the reset make five; a reset is announced like a hit.
    EXPECT_EQ(changes, 5);
    std::vector<HittableSpawnerState*> disabled;
    auto disabling =
        state.SpawningDisabled().Subscribe([&](HittableSpawnerState* s) { disabled.push_back(s); });
    state.DisableSpawning();
    EXPECT_TRUE(state.IsDisabled());
    EXPECT_EQ(disabled, (std::vector<HittableSpawnerState*>{&state}));
}

TEST(HittableSpawnerState, TheGuidIsALowerCaseHyphenatedRandomIdentity) {
    // The groups hold 8, 4, 4, 4 and 12 digits, which with four hyphens gives the 36 characters
    // checked below.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const HittableSpawnerState state;
        EXPECT_EQ(state.GUID().size(), 36u);
        EXPECT_TRUE(std::regex_match(state.GUID(), form)) << state.GUID();
        seen.insert(state.GUID());
        EXPECT_EQ(state.StoredGUID(), state.GUID()) << "the records keep the identity play sees";
    }
    EXPECT_EQ(seen.size(), 50u);
    // The shared pointer is a temporary that lives to the end of the full expression, so the raw
    // pointer is valid during the comparison.
    EXPECT_FALSE(HittableSpawnerState().CompareValues(std::make_shared<HittableSpawnerState>().get()))
        << "two fresh states differ by their GUIDs";
}

TEST(HittableSpawnerState, ACopyKeepsItsIdentityAndTheSameTargetsInANewList) {
    HittableSpawnerState state;
    state.StopCondition = HittableSpawnerStopCondition::WhenGoalComplete;
    state.Hit(2);
    auto targets = std::make_shared<HittableSpawnerTargets>();
    // The cast picks the constructor that takes a cell; a bare nullptr would fit the one that
    // takes a piece as well.
    targets->push_back(std::make_shared<HittableSpawnerTarget>(static_cast<ICell*>(nullptr)));
    state.SetTargets(targets);
    auto copy = std::static_pointer_cast<HittableSpawnerState>(state.CreateCopy());
    EXPECT_EQ(copy->GUID(), state.GUID());
    EXPECT_NE(copy->Targets(), state.Targets());
    // The lists are different objects, but their elements compare equal as pointers, so both
    // states refer to the same targets.
    EXPECT_EQ(*copy->Targets(), *state.Targets());
    EXPECT_TRUE(state.CompareValues(copy.get()));
    // The hits are now 3 in the copy and 2 in the original, which shows that the count is not
    // shared and that it takes part in the comparison.
    copy->Hit(1);
    EXPECT_FALSE(state.CompareValues(copy.get()));
    state.ClearTargets();
    // Clearing the original leaves the copy's list filled, so the two no longer match; a cleared
    // state does match a null list.
    EXPECT_FALSE(state.HasSameTargets(copy->Targets()));
    EXPECT_TRUE(state.HasSameTargets(nullptr));
}

// A target made from a piece follows it as it falls; once the piece is gone it has no position.
TEST(HittableSpawnerTarget, ThePositionFollowsThePiece) {
    // Rows are given from the top, so the coloured piece starts at (0,2), the box lies under it at
    // (0,1) and (0,0) is empty.
    ElementBoard b({"r", "X", "."},
                   {{'r', {"n", R"([{"_type_":"ColorableState","hp":1}])"}}, {'X', {"Box"}}});
    ASSERT_TRUE(b.Ready());
    auto* piece = b.At(0, 2);
    ASSERT_NE(piece, nullptr);
    const HittableSpawnerTarget target(piece);
    EXPECT_EQ(target.Position(), Coord(0, 2));
    // Destroying the box opens the column, and the piece falls two cells to (0,0) within the ticks
    // that follow.
    b.Hit(0, 1);
    b.Ticks(60);
    ASSERT_EQ(b.At(0, 0), piece);
    EXPECT_TRUE(target.HasPosition());
    EXPECT_EQ(target.Position(), Coord(0, 0));
    b.board->Pieces().Remove(piece);
    // The target must notice the removal and not go on reporting (0,0), the last place the piece
    // stood.
    EXPECT_FALSE(target.HasPosition());
}

// Stored states are outside input: bad values are logged and the defaults kept.
TEST(HittableSpawnerState, BadStoredValuesAreLoggedAndKeepTheirDefaults) {
    TestSupport::LogCapture log;
    HittableSpawnerState state;
    const std::string guid = state.GUID();
    state.SetGUID("NOT-A-GUID");
    // 7 matches no stop condition, so it must not be cast into the enum; 1, tried at the end, is a
    // valid one.
    state.SetStopConditionValue(7);
    state.SetStoredHits(-2);
    // A need of zero is refused like a negative hit count, and the default of 3 stays.
    state.SetStoredHitsNeeded(0);
    EXPECT_EQ(state.GUID(), guid);
    EXPECT_EQ(state.StopCondition, HittableSpawnerStopCondition::Never);
    EXPECT_EQ(state.Hits(), 0);
    EXPECT_EQ(state.HitsNeededToSpawn, 3);
    EXPECT_EQ(log.Errors().size(), 4u);
    state.SetStopConditionValue(1);
    EXPECT_EQ(state.StopCondition, HittableSpawnerStopCondition::WhenEnoughToComplete);
}

} // namespace
} // namespace HittableSpawnerStateTest
