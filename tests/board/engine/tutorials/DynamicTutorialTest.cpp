/*
 * Exercises the dynamic tutorial hints from scenario loading to the announcement of focused cells,
 * with fakes in place of board input, user settings, progression and the scenario loader. A
 * typical test fills the loader, calls Compose, builds a small board and lets RunOnce create,
 * subscribe to, start and tick a system. The settings state outlives each composer, so an id
 * played in one run still counts in the next unless the test clears it. The searcher, the
 * validator, the tutorial list and the merging of persisted state are also driven directly,
 * without a system around them.
 */
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/tutorials/DynamicTutorialBoardParts.h"
#include "board/engine/tutorials/DynamicTutorialBoardSearcher.h"
#include "board/engine/tutorials/DynamicTutorialSystem.h"
#include "board/engine/tutorials/DynamicTutorialSystemFactory.h"
#include "board/engine/tutorials/DynamicTutorialValidator.h"
#include "board/engine/tutorials/DynamicTutorials.h"
#include "board/engine/tutorials/PersistedDynamicTutorialData.h"
#include "board/engine/tutorials/PersistedDynamicTutorialState.h"
#include "core/json/JsonSerializer.h"
#include "tests/support/board/BoardTestHarness.h"

#include <gtest/gtest.h>

namespace DynamicTutorialTest {

using namespace KorvaneModules::DynamicLevelTutorials;
using BoardEngine::Coord;
using BoardEngine::ICell;

// One object plays the three roles that the factory's Create takes, so a test changes what the
// system sees by setting a field. The defaults let a hint show, which means a test only has to
// break the one condition it is about.
class FakeBoardParts final : public IDynamicTutorialBoardInput,
                             public IDynamicTutorialBoardStability,
                             public IDynamicTutorialMovesTracker {
public:
    // Well above the longest wait set in these tests, which is 5 seconds.
    float idleSeconds = 100;
    bool interactable = true;
    bool stable = true;
    std::int32_t moves = 10;
    float TimeSinceLastInputInSeconds() const override { return idleSeconds; }
    bool IsBoardInteractable() const override { return interactable; }
    bool IsBoardStable() const override { return stable; }
    std::int32_t CurrentMoves() const override { return moves; }
};

// Hands out the same state object on each call, so ids written through the persistence layer can
// be read straight from the state field, and a test can seed or clear them there.
class FakeUserSettings final : public IDynamicTutorialUserSettings {
public:
    std::shared_ptr<PersistedDynamicTutorialState> state = std::make_shared<PersistedDynamicTutorialState>();
    int saves = 0;
    std::shared_ptr<PersistedDynamicTutorialState> GetSettings() override { return state; }
    void SaveLocalSettings() override { ++saves; }
};

// Returns a copy of the list but shares the scenarios in it, so a scenario edited after loading is
// seen by whoever holds it. The load count tells a cached list from a reloaded one.
class FakeLoader final : public IDynamicTutorialScenariosLoader {
public:
    std::vector<std::shared_ptr<const IDynamicTutorialScenario>> scenarios;
    int loads = 0;
    std::vector<std::shared_ptr<const IDynamicTutorialScenario>> Load() override {
        ++loads;
        return scenarios;
    }
};

class FakeProgression final : public IDynamicTutorialsProgressionReader {
public:
    std::int32_t progression = 0;
    std::int32_t PlayerProgression() const override { return progression; }
};

// Refuses exactly one id and accepts the others. The id is compared on each call, so a test can
// turn the verdict around after the validator was registered.
class RefusingValidator final : public IDynamicTutorialValidator {
public:
    std::string refusedId;
    bool IsScenarioValid(const IDynamicTutorialScenario& scenario) override {
        return scenario.TutorialId() != refusedId;
    }
};

// With the default minimums of 1 and 1, a single matching piece is enough for a hint. The result
// is not const, so a test can set further fields before or after handing it to the loader.
std::shared_ptr<DynamicTutorialScenario> Scenario(std::string id, std::vector<std::string> pieceIds,
                                                  std::int32_t minIds = 1, std::int32_t minPieces = 1) {
    auto s = std::make_shared<DynamicTutorialScenario>();
    s->tutorialId = std::move(id);
    s->pieceIds = std::move(pieceIds);
    s->minimumNeighbouringPieceIdsRequired = minIds;
    s->minimumNeighbouringPiecesRequired = minPieces;
    return s;
}

// Keeps the order of the cells, since some tests compare the order of focus and not just the set.
// The pointers must not be null.
std::vector<Coord> Coords(const std::vector<ICell*>& cells) {
    std::vector<Coord> out;
    for (const ICell* c : cells)
        out.push_back(c->coord());
    return out;
}

// The composer's objects over fakes, and boards made from them as the assembly would.
class DynamicTutorials : public ::testing::Test {
protected:
    DynamicTutorials() {
        BoardTest::DefinitionsBuilder defs;
        defs.Add("A");
        defs.Add("B");
        defs.Add("C");
        definitions = defs.Build();
    }

    // Each call replaces the composer while passing the same three fakes, so a second call acts
    // like a new run of the game over the same saved settings. It must come before RunOnce, which
    // uses the composer without checking it.
    void Compose() {
        composer = std::make_unique<DynamicTutorialSystemComposer>(settings, progression, loader);
    }

    // The board is 6 by 6, so coordinates run from 0 to 5 on both axes. Pieces are created in the
    // order given.
    std::unique_ptr<BoardEngine::GameBoardBase>
    NewBoard(const std::vector<std::pair<std::string, Coord>>& pieces) {
        auto board = BoardTest::MakeBoard(definitions, 6, 6);
        for (const auto& [id, at] : pieces)
            board->Pieces().CreatePieceAt(id, at);
        return board;
    }

    // Starts the system and ticks it once; returns what it announced.
    std::vector<std::pair<std::string, std::vector<Coord>>> RunOnce(BoardEngine::GameBoardBase& board) {
        // The one fake is passed three times, once for each role.
        auto system = composer->dynamicTutorialsFactory->Create(board, &parts, &parts, &parts);
        std::vector<std::pair<std::string, std::vector<Coord>>> shown;
        // Subscribing before Start and holding the subscription through Tick means an announcement
        // from either call is caught. The id and coordinates are copied out inside the callback,
        // because the data is only lent by reference.
        auto sub = system->DynamicTutorialShouldBeShown().Subscribe([&](const DynamicTutorialData& d) {
            shown.emplace_back(d.Tutorial()->TutorialId(), Coords(d.FocusedCells()));
        });
        system->Start();
        system->Tick();
        return shown;
    }

    std::shared_ptr<BoardEngine::PieceDefinitions> definitions;
    // Systems receive the address of this object, so it has to stay in place for as long as they
    // tick.
    FakeBoardParts parts;
    std::shared_ptr<FakeUserSettings> settings = std::make_shared<FakeUserSettings>();
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
    std::shared_ptr<FakeProgression> progression = std::make_shared<FakeProgression>();
    // Null until a test calls Compose.
    std::unique_ptr<DynamicTutorialSystemComposer> composer;
};

// Two A pieces lie apart with a B between them. Without a highlight both A cells are focused,
// (1,1) and (4,4); with HighlightOnlyFoundMatch only (1,1) is. The B is left out in both cases.
TEST_F(DynamicTutorials, SinglePieceHintFocusesEveryCellOrOnlyTheFirst) {
    struct Row {
        DynamicTutorialHighlight highlight;
        std::vector<Coord> focused;
    };
    for (const Row& row : {Row{DynamicTutorialHighlight::None, {{1, 1}, {4, 4}}},
                           Row{DynamicTutorialHighlight::HighlightOnlyFoundMatch, {{1, 1}}}}) {
        // The first row's run records "single" as played, so without this the second row would
        // announce nothing.
        settings->state->PlayedTutorialIds.clear();
        auto scenario = Scenario("single", {"A"});
        scenario->highlight = row.highlight;
        loader->scenarios = {scenario};
        Compose();
        auto board = NewBoard({{"A", {1, 1}}, {"B", {2, 2}}, {"A", {4, 4}}});
        auto shown = RunOnce(*board);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].first, "single");
        EXPECT_EQ(shown[0].second, row.focused);
    }
}

TEST_F(DynamicTutorials, CombinationFocusesTheLargestTouchingGroupHoldingBothIds) {
    // Requires two different ids and at least three touching pieces.
    loader->scenarios = {Scenario("combo", {"A", "B"}, 2, 3)};
    Compose();
    // Left: A A B touching (3 cells, both ids). Right: A A A A touching but only one id.
    // Bottom: B A B A (4 cells, both ids): the largest qualifying group.
    auto board = NewBoard({{"A", {0, 5}},
                           {"A", {1, 5}},
                           {"B", {2, 5}},
                           {"A", {5, 2}},
                           {"A", {5, 3}},
                           {"A", {5, 4}},
                           {"A", {4, 4}},
                           {"B", {0, 0}},
                           {"A", {1, 0}},
                           {"B", {2, 0}},
                           {"A", {3, 0}}});
    auto shown = RunOnce(*board);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].second.size(), 4u);
    // The bottom row is the only group at y 0, so four cells that all have y 0 can only be that
    // group. The left group, with three cells, also qualifies but is smaller.
    for (Coord c : shown[0].second)
        EXPECT_EQ(c.y, 0);

    // Only one id on the board: the hint needs two and is not even searched for.
    Compose();
    // "combo" was recorded by the first board. Clearing it makes sure that the empty result below
    // comes from the missing B and not from the hint having been played.
    settings->state->PlayedTutorialIds.clear();
    auto onlyA = NewBoard({{"A", {0, 0}}, {"A", {1, 0}}, {"A", {2, 0}}});
    EXPECT_TRUE(RunOnce(*onlyA).empty());
}

// Calls the searcher with a hand-made map of cells by piece id. No pieces are created on the
// board; the groups come from the map and from which cells touch.
TEST(DynamicTutorialBoardSearcherTest, GroupSizeBoundsAndDepthFirstOrder) {
    BoardTest::DefinitionsBuilder defs;
    defs.Add("A");
    auto board = BoardTest::MakeBoard(defs.Build(), 6, 6);
    auto& cells = board->Cells();
    PieceCellsById byId;
    // A row of four and, apart, a row of three.
    for (Coord c :
         {Coord{0, 0}, Coord{1, 0}, Coord{2, 0}, Coord{3, 0}, Coord{0, 3}, Coord{1, 3}, Coord{2, 3}})
        byId["A"].push_back(cells.Get(c));

    auto scenario = Scenario("s", {"A"}, 1, 2);
    // Only one id is present, yet this limit decides between the groups: at 2 the row of three
    // passes and the row of four does not. It therefore bounds the size of the group, not the
    // number of distinct ids.
    scenario->maximumNeighbouringPieceIdsAllowed = 2;
    DynamicTutorial tutorial(scenario, nullptr);
    DynamicTutorialBoardSearcher searcher;
    // Starts with an unrelated cell, so the comparison below also shows that the searcher replaces
    // the caller's list and does not append to it.
    std::vector<ICell*> best{cells.Get(Coord{5, 5})};
    ASSERT_TRUE(searcher.TryToFindValidTutorialCellGroup(tutorial, byId, best));
    EXPECT_EQ(Coords(best), (std::vector<Coord>{{0, 3}, {1, 3}, {2, 3}})); // four is one too many

    // The tutorial holds the same scenario object, so the new limit applies without building
    // another tutorial. With the limit out of the way the larger row wins.
    scenario->maximumNeighbouringPieceIdsAllowed = 999;
    ASSERT_TRUE(searcher.TryToFindValidTutorialCellGroup(tutorial, byId, best));
    EXPECT_EQ(best.size(), 4u);

    // No group has five cells. The search reports failure and also empties the list, which still
    // held the four cells of the previous call, so a caller can't go on with a stale group.
    scenario->minimumNeighbouringPiecesRequired = 5;
    EXPECT_FALSE(searcher.TryToFindValidTutorialCellGroup(tutorial, byId, best));
    EXPECT_TRUE(best.empty());
}

// Follows one hint across three boards: it shows on the first, stays silent on the second under
// the same composer, and stays silent on the third under a new composer that reads the same
// settings.
TEST_F(DynamicTutorials, ShownHintIsSavedAndNeverFiresAgain) {
    loader->scenarios = {Scenario("once", {"A"})};
    Compose();
    auto first = NewBoard({{"A", {0, 0}}});
    ASSERT_EQ(RunOnce(*first).size(), 1u);
    EXPECT_EQ(settings->state->PlayedTutorialIds, (std::vector<std::string>{"once"}));
    EXPECT_EQ(settings->saves, 1);
    // Pins the exact stored text. The key must match the one that the decoding test at the end of
    // these tests reads back.
    EXPECT_EQ(JsonSerializer::Encode(*settings->state), R"({"pti":["once"]})");

    auto second = NewBoard({{"A", {0, 0}}, {"A", {3, 3}}});
    EXPECT_TRUE(RunOnce(*second).empty());

    // A fresh run over the saved ids finds nothing valid to load.
    Compose();
    auto third = NewBoard({{"A", {0, 0}}});
    EXPECT_TRUE(RunOnce(*third).empty());
    // Neither silent run saved again; a save goes with a hint being shown.
    EXPECT_EQ(settings->saves, 1);
}

// Checks each reason for refusal by itself, restoring the others first so that a refusal has a
// single cause.
TEST_F(DynamicTutorials, ValidityFollowsProgressionSeenIdsAndRegisteredValidators) {
    auto scenario = Scenario("gated", {"A"});
    scenario->disableAfterPlayerReachedProgression = 10;
    auto persistence = std::make_shared<PersistedDynamicTutorialData>(settings);
    DynamicTutorialValidator validator(progression, persistence);
    // The limit of 10 is inclusive: progressions 9 and 10 are still valid, and 11 is the first
    // that is not.
    for (auto [level, valid] : {std::pair{9, true}, std::pair{10, true}, std::pair{11, false}}) {
        progression->progression = level;
        EXPECT_EQ(validator.IsScenarioValid(*scenario), valid) << level;
    }
    // Back below the limit, so the refusals that follow can't come from progression.
    progression->progression = 0;
    auto refusing = std::make_shared<RefusingValidator>();
    refusing->refusedId = "gated";
    // One refusing validator is enough to make a scenario invalid. Once it names another id the
    // scenario is valid again, so the verdict is worked out anew on each call.
    validator.Register(refusing);
    EXPECT_FALSE(validator.IsScenarioValid(*scenario));
    refusing->refusedId = "other";
    EXPECT_TRUE(validator.IsScenarioValid(*scenario));
    settings->state->PlayedTutorialIds = {"gated"};
    EXPECT_FALSE(validator.IsScenarioValid(*scenario));
}

// Counts loads to show when the list asks the loader again: as long as no scenario is valid it
// reloads on each request, and after the first valid one it keeps what it has.
TEST_F(DynamicTutorials, ListReloadsUntilOneIsValidThenStays) {
    settings->state->PlayedTutorialIds = {"x"};
    loader->scenarios = {Scenario("x", {"A"})};
    auto persistence = std::make_shared<PersistedDynamicTutorialData>(settings);
    auto validator = std::make_shared<DynamicTutorialValidator>(progression, persistence);
    // Needs the full name, because inside these tests the short one means the fixture class.
    KorvaneModules::DynamicLevelTutorials::DynamicTutorials list(loader, validator);
    // The only scenario has been played, so each of the two calls loads and finds nothing, which
    // makes two loads.
    EXPECT_TRUE(list.GetTutorials().empty());
    EXPECT_TRUE(list.GetTutorials().empty());
    EXPECT_EQ(loader->loads, 2);
    loader->scenarios.push_back(Scenario("y", {"B"}));
    // The third load finds "y" valid and drops "x", hence one entry out of two scenarios.
    ASSERT_EQ(list.GetTutorials().size(), 1u);
    settings->state->PlayedTutorialIds.push_back("y");
    // Marking "y" as played causes no reload, so the count stays at 3. Validity is asked of the
    // tutorial at the moment of use, which is why the kept entry now reports false.
    auto kept = list.GetTutorials();
    ASSERT_EQ(kept.size(), 1u); // kept after it turned invalid
    EXPECT_FALSE(kept[0]->IsValid());
    EXPECT_EQ(loader->loads, 3);
}

// Applies one blocking condition at a time to a system that would otherwise show its hint at once,
// then lifts them all.
TEST_F(DynamicTutorials, DoesNotSearchUntilTheBoardIsIdleStableAndHasMoves) {
    auto scenario = Scenario("idle", {"A"});
    scenario->showAfterNoInputForDuration = 5;
    loader->scenarios = {scenario};
    Compose();
    auto board = NewBoard({{"A", {0, 0}}});
    auto system = composer->dynamicTutorialsFactory->Create(*board, &parts, &parts, &parts);
    int shown = 0;
    auto sub = system->DynamicTutorialShouldBeShown().Subscribe([&](const DynamicTutorialData&) { ++shown; });
    system->Start();

    // The lambdas capture nothing, so they convert to plain function pointers.
    struct Row {
        const char* what;
        void (*apply)(FakeBoardParts&);
    };
    const Row blockers[] = {
        {"idle too short", [](FakeBoardParts& p) { p.idleSeconds = 4.9f; }},
        {"unstable", [](FakeBoardParts& p) { p.stable = false; }},
        {"no moves", [](FakeBoardParts& p) { p.moves = 0; }},
        {"not interactable", [](FakeBoardParts& p) { p.interactable = false; }},
    };
    for (const Row& row : blockers) {
        // Assigns into the existing object instead of making another, as the system holds its
        // address. This also undoes the previous row, so each tick has exactly one blocker.
        parts = FakeBoardParts{};
        row.apply(parts);
        system->Tick();
        EXPECT_EQ(shown, 0) << row.what;
    }
    parts = FakeBoardParts{};
    // Exactly the required duration is enough: 4.9 seconds blocked the hint and 5 lets it through.
    // One tick then shows it, so the blocked ticks did not use up the search.
    parts.idleSeconds = 5;
    system->Tick();
    EXPECT_EQ(shown, 1);
}

// After a search finds nothing, the system does not search again on each tick. It waits until a
// piece is added whose id one of its valid tutorials uses.
TEST_F(DynamicTutorials, FailedSearchWaitsForANewPieceOfAValidId) {
    loader->scenarios = {Scenario("pair", {"A"}, 1, 2)};
    Compose();
    auto board = NewBoard({{"A", {0, 0}}, {"A", {1, 0}}});
    BoardTest::DisabledSet disabled;
    disabled.disabled = {Coord{1, 0}};
    // Registered by address, so clearing the set later enables the cell without registering
    // anything again.
    board->Cells().RegisterDisabledCellPredicate(&disabled);
    auto system = composer->dynamicTutorialsFactory->Create(*board, &parts, &parts, &parts);
    std::vector<std::vector<Coord>> shown;
    auto sub = system->DynamicTutorialShouldBeShown().Subscribe(
        [&](const DynamicTutorialData& d) { shown.push_back(Coords(d.FocusedCells())); });
    system->Start();
    system->Tick(); // one enabled A: no pair
    // Both A cells are now usable and a search would succeed, yet the next tick shows nothing
    // because no piece was added.
    disabled.disabled.clear();
    system->Tick();
    // C is not among the scenario's ids, so adding it does not reopen the search.
    board->Pieces().CreatePieceAt("C", Coord{4, 4});
    system->Tick();
    EXPECT_TRUE(shown.empty()); // the pair stands, but nothing relevant was added
    // Placed away from the pair on purpose: it triggers a new search but belongs to no group of
    // two, so the hint focuses the two cells that were there all along.
    board->Pieces().CreatePieceAt("A", Coord{5, 5});
    system->Tick();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::vector<Coord>{{0, 0}, {1, 0}}));
}

// Compares three ways of creating a system on one board: the mocked factory without hints, the
// real factory over persistence that keeps nothing, and the mocked factory given a list of hints.
TEST_F(DynamicTutorials, TheHintlessFactoryShowsNothingAndAHintOverNoPersistenceIsNotRemembered) {
    auto board = NewBoard({{"A", {0, 0}}});
    loader->scenarios = {Scenario("shipped", {"A"})};
    int shown = 0;
    MockedDynamicTutorialSystemFactory hintless;
    // A board on which the shipped scenario would show: the hintless system shows nothing.
    auto quiet = hintless.Create(*board, &parts, &parts, &parts);
    auto s1 = quiet->DynamicTutorialShouldBeShown().Subscribe([&](const DynamicTutorialData&) { ++shown; });
    quiet->Start();
    quiet->Tick();
    EXPECT_EQ(shown, 0);
    // The hintless system did not even ask for scenarios.
    EXPECT_EQ(loader->loads, 0);

    // The validator and the factory share this object, so neither the check for played ids nor the
    // recording of a shown hint touches the user settings.
    auto forgetful = std::make_shared<MockedPersistedDynamicTutorialData>();
    auto validator = std::make_shared<DynamicTutorialValidator>(progression, forgetful);
    DynamicTutorialSystemFactory withHints(
        std::make_shared<KorvaneModules::DynamicLevelTutorials::DynamicTutorials>(loader, validator),
        forgetful);
    auto loud = withHints.Create(*board, &parts, &parts, &parts);
    auto s2 = loud->DynamicTutorialShouldBeShown().Subscribe([&](const DynamicTutorialData&) { ++shown; });
    loud->Start();
    loud->Tick();
    EXPECT_EQ(shown, 1); // the same board with hints shows one
    EXPECT_TRUE(settings->state->PlayedTutorialIds.empty());
    EXPECT_EQ(settings->saves, 0);

    // Handed hints of its own, the mocked factory shows them and still remembers nothing.
    MockedDynamicTutorialSystemFactory overridden(
        std::make_shared<KorvaneModules::DynamicLevelTutorials::DynamicTutorials>(loader, validator));
    // The same scenario can show a second time because the earlier showing left no trace, which
    // takes the count from 1 to 2.
    auto shown3 = overridden.Create(*board, &parts, &parts, &parts);
    auto s3 = shown3->DynamicTutorialShouldBeShown().Subscribe([&](const DynamicTutorialData&) { ++shown; });
    shown3->Start();
    shown3->Tick();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(settings->saves, 0);
}

// Covers merging by list length, with null allowed for either of the other states.
TEST(PersistedDynamicTutorialStateTest, MergeKeepsTheLongestListAndTiesKeepOwn) {
    // Builds n distinct ids with a one-letter prefix, so the first letter of the merged list tells
    // which of the three states it came from.
    auto ids = [](std::size_t n, const char* prefix) {
        PersistedDynamicTutorialState s;
        for (std::size_t i = 0; i < n; ++i)
            s.PlayedTutorialIds.push_back(prefix + std::to_string(i));
        return s;
    };
    struct Row {
        std::size_t own, newest;
        std::optional<std::size_t> last;
        const char* winner;
    };
    // Another state wins only if it is strictly longer than both others: with lengths 3, 5, 4 the
    // newest wins and with 3, 4, 5 the last one. With 3, 4, 4 the two others tie, so the own list
    // stays although it is shorter than both.
    for (const Row& row : {Row{3, 5, 4, "n"}, Row{3, 4, 4, "o"}, Row{3, 4, 5, "l"},
                           Row{3, 4, std::nullopt, "n"}, Row{3, 3, std::nullopt, "o"}, Row{5, 4, 4, "o"}}) {
        auto own = ids(row.own, "o");
        auto newest = ids(row.newest, "n");
        auto last = ids(row.last.value_or(0), "l");
        // A row without a last state passes null and not the empty list built above, so the absent
        // case is really tested.
        own.MergeFromOther(&newest, row.last ? &last : nullptr);
        EXPECT_EQ(own.PlayedTutorialIds.front().substr(0, 1), row.winner) << row.own << " " << row.newest;
    }
    auto own = ids(2, "o");
    // With nothing to merge from, the own list is left as it was.
    own.MergeFromOther(nullptr, nullptr);
    EXPECT_EQ(own.PlayedTutorialIds.size(), 2u);

    auto decoded = JsonSerializer::Decode<PersistedDynamicTutorialState>(R"({"pti":["a","b"]})");
    // The pointer is checked first because the next line dereferences it.
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->PlayedTutorialIds, (std::vector<std::string>{"a", "b"}));
}

} // namespace DynamicTutorialTest
