#include "board/engine/grid/CellsFinder.h"

#include "board/engine/board/GameBoardBase.h"
#include "board/engine/clusters/Colorable.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "tests/support/board/BoardTestHarness.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace cells_finder_test {

using namespace BoardEngine;
using BoardTest::DefinitionsBuilder;
using Types = CellsFinderComponentTypes;
using Upper = UpperMainLayerIgnoreBehavior;

// Has no behaviour of its own; implementing IPowerPieceComponent is what makes a piece count as a
// power piece.
class FinderPower final : public PieceComponent, public IPowerPieceComponent {};

// Tests append to the list directly, even after the board has started, and the next query sees the
// change because nothing is cached.
class FinderCages final : public ICellBlockerSystem, public SystemNoStart {
public:
    std::vector<Coord> caged;
    bool IsPositionBlocked(Coord coord) const override {
        return std::find(caged.begin(), caged.end(), coord) != caged.end();
    }
};

class FinderAreas final : public IUnlockableAreaGoals, public SystemNoStart {
public:
    std::vector<std::shared_ptr<IGoalData>> goals;
    // The pointers are borrowed from the shared pointers in goals, so they last only while an
    // owner does. Duplicates and their order are passed on unchanged, which leaves removing
    // repeats to the caller.
    std::vector<IGoalData*> IterateAreaGoals() const override {
        std::vector<IGoalData*> result;
        for (const auto& g : goals)
            result.push_back(g.get());
        return result;
    }
};

// A one-row board of `width` cells with its goals tracker, cages and unlockable areas. Piece types:
// "n" normal (coloured), "sr" rocket goal (coloured), "box" (hit points), "plain" (no health),
// "pw" power, "c" bubble and "cover" in the top layer, "topPower" a power piece in the top layer.
class FinderBoard {
public:
    // The goals argument is a JSON array pasted as it stands into the level text, so it must be
    // valid JSON. The default is a level without goals.
    explicit FinderBoard(std::int32_t width, const std::string& goals = "[]") {
        DefinitionsBuilder definitions;
        definitions.Add("n").AddComponent(std::make_shared<Colorable>());
        definitions.Add("sr").AddComponent(std::make_shared<Colorable>());
        // The last argument separates these two: box gets hit points, while 0 leaves plain without
        // any health.
        definitions.Add("box", BoardLayer::Main, 3);
        definitions.Add("plain", BoardLayer::Main, 0);
        definitions.Add("pw").AddComponent(std::make_shared<FinderPower>());
        definitions.Add("c", BoardLayer::Top);
        definitions.Add("cover", BoardLayer::Top);
        definitions.Add("topPower", BoardLayer::Top).AddComponent(std::make_shared<FinderPower>());

        std::string cells;
        // For width 2 this gives {"x":0,"y":0},{"x":1,"y":0}. The level's piece list stays empty,
        // so what stands on the board comes from Put.
        for (std::int32_t x = 0; x < width; ++x)
            cells += (x == 0 ? "" : ",") + std::string(R"({"x":)") + std::to_string(x) + R"(,"y":0})";
        level = BoardDataCodec::DecodeLevelData(
            R"({"_type_":"Lvl","s":1,"sd":{"b":{"_type_":"b","m":10,"t":0},"Goals":{"_type_":"Goals","gl":)" +
            goals + R"(}},"bd":{"width":)" + std::to_string(width) + R"(,"height":1,"cells":[)" + cells +
            R"(],"pcs":[]}})");
        board = std::make_unique<GameBoardBase>(definitions.Build(), nullptr, nullptr, 1);
        lists = std::make_unique<PieceTrackingListFactory>(board->Pieces(), board->Cells());
        registry = std::make_unique<GoalLogicFactoryRegistry>(board->Pieces());
        // AddSystem hands back a plain pointer while the board is given the shared one. All three
        // systems are added before the level is loaded and the board started.
        tracker = board->AddSystem(std::make_shared<GoalsTracker>(board->Pieces(), *lists, *registry));
        cages = board->AddSystem(std::make_shared<FinderCages>());
        areas = board->AddSystem(std::make_shared<FinderAreas>());
        board->LoadBoard(*level);
        board->Start();
    }
    // Members are destroyed in reverse order, so registry and lists go before board. Calling
    // Destroy here shuts the board down while the objects its tracker was built with still exist.
    ~FinderBoard() { board->Destroy(); }

    // The layer comes from the piece definition, so a main piece and a top piece can share one x.
    // The colour is applied only to pieces with a ColorableState and is ignored for the others,
    // such as box.
    IPiece* Put(const std::string& id, std::int32_t x, MatchColors colors = MatchColors::Red) {
        IPiece* piece = board->Pieces().CreatePieceAt(id, Coord(x, 0));
        if (auto* state = piece->GetState<ColorableState>()) state->Colors = colors;
        return piece;
    }
    ICell* CellAt(std::int32_t x) const { return board->Cells().Get(Coord(x, 0)); }
    std::vector<ICell*> All() const { return board->Cells().Iterate(); }
    std::vector<std::int32_t> Xs(const std::vector<ICell*>& cells) const {
        std::vector<std::int32_t> xs;
        for (const ICell* cell : cells)
            xs.push_back(cell->coord().x);
        return xs;
    }
    // The asset keeps its default forbidden components whatever filters are passed, so power
    // pieces are ruled out even under a lenient filter.
    CellsFinder Finder(std::vector<CellsFinderFilter> filters) const {
        auto asset = std::make_shared<CellsFinderFilters>();
        asset->filters = std::move(filters);
        return CellsFinder(*board, asset);
    }
    // Builds a new finder on each call, so rocket goal colours reflect the pieces present at that
    // moment. It applies the one filter directly and therefore returns a plain list, empty when
    // nothing is kept.
    std::vector<std::int32_t> Kept(const CellsFinderFilter& filter) const {
        return Xs(Finder({filter}).FindCells(filter, All()));
    }

    std::shared_ptr<LevelData> level;
    std::unique_ptr<GameBoardBase> board;
    std::unique_ptr<PieceTrackingListFactory> lists;
    std::unique_ptr<GoalLogicFactoryRegistry> registry;
    GoalsTracker* tracker = nullptr;
    FinderCages* cages = nullptr;
    FinderAreas* areas = nullptr;
};

// Spares nothing and looks at nothing above the main layer.
CellsFinderFilter Lenient(std::vector<Types> mandatory = {}) {
    // A default filter has all of these exclusions switched on, so each one has to be turned off
    // by hand. Forbidden components belong to the asset, not the filter, and still apply.
    CellsFinderFilter filter;
    filter.mandatoryComponents = std::move(mandatory);
    filter.upperMainLayerIgnoreBehavior = Upper::None;
    filter.ignoreActiveGoalsPiece = false;
    filter.ignoreActiveRocketGoalsPiece = false;
    filter.ignoreActiveUnlockableAreaGoalsPiece = false;
    return filter;
}

// A class added after the table was first read is found from then on, and what a reader found
// before stays good: boards on other threads may hold it.
TEST(CellsFinder, AClassAddedAfterTheFirstReadIsFoundAndEarlierAnswersStay) {
    const CellsFinderComponentClass* health =
        CellsFinderComponentClasses::Find(CellsFinderComponentTypes::Health);
    ASSERT_NE(health, nullptr);
    // This value has no class yet, which the null result below confirms before one is added.
    const auto made = static_cast<CellsFinderComponentTypes>(9001);
    EXPECT_EQ(CellsFinderComponentClasses::Find(made), nullptr);
    // The entry is registered by address, so it is static to keep that address valid after the
    // test returns.
    static const ElementCellsFinderClass madeClass{made, [](const IPieceDefinition&) { return true; }};
    AddCellsFinderComponentClass(&madeClass);
    // Adding the same entry again or a null pointer must be harmless.
    AddCellsFinderComponentClass(&madeClass);
    AddCellsFinderComponentClass(nullptr);
    const CellsFinderComponentClass* found = CellsFinderComponentClasses::Find(made);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->type, made);
    // This reads through the pointer obtained before the table grew, so it would fail if adding a
    // class moved or replaced the earlier entries.
    EXPECT_EQ(health->type, CellsFinderComponentTypes::Health);
    EXPECT_NE(CellsFinderComponentClasses::Find(CellsFinderComponentTypes::Health), nullptr);
}

TEST(CellsFinder, AnswersOnlyCellsWithAMainPieceInCandidateOrder) {
    FinderBoard b(4);
    b.Put("box", 1);
    b.Put("c", 2); // a bubble alone is no main piece
    b.Put("plain", 3);
    // The list is not sorted by x, so a result of 3 then 1 shows that candidate order is kept.
    // Cell 0 is empty and drops out.
    std::vector<ICell*> candidates{b.CellAt(3), b.CellAt(0), b.CellAt(2), b.CellAt(1)};
    const auto found = b.Finder({Lenient()}).FindCells(candidates);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(b.Xs(*found), (std::vector<std::int32_t>{3, 1}));
}

TEST(CellsFinder, HealthFilterKeepsOnlyTheWeakestInCandidateOrder) {
    FinderBoard b(5);
    // The lowest value is 1, held by cells 1 and 3. Both are kept, since a tie is not broken, and
    // cells 0 and 2 drop out with 3 and 2.
    const std::int32_t hitPoints[] = {3, 1, 2, 1};
    for (std::int32_t x = 0; x < 4; ++x)
        b.Put("box", x)->GetState<HealthState>()->SetHitPoints(hitPoints[x]);
    b.Put("plain", 4); // no health: fails the mandatory test
    EXPECT_EQ(b.Kept(Lenient({Types::Health})), (std::vector<std::int32_t>{1, 3}));
    // Without Health among the mandatory components nothing is narrowed.
    EXPECT_EQ(b.Kept(Lenient({Types::None, Types(999)})), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

TEST(CellsFinder, FirstFilterThatKeepsAnyCellIsTheAnswer) {
    FinderBoard b(3);
    b.Put("box", 0);
    b.Put("plain", 1);
    b.Put("plain", 2);
    const CellsFinderFilter needsColour = Lenient({Types::Colorable});
    const CellsFinderFilter needsHealth = Lenient({Types::Health});
    const CellsFinderFilter anything = Lenient();

    // No piece here is colourable, so the first filter keeps nothing and the second one answers
    // with all three cells.
    EXPECT_EQ(b.Xs(*b.Finder({needsColour, anything}).FindCells(b.All())),
              (std::vector<std::int32_t>{0, 1, 2}));
    // Here the first filter keeps cell 0 and the search stops; the results of later filters are
    // not merged in.
    EXPECT_EQ(b.Xs(*b.Finder({needsHealth, anything}).FindCells(b.All())), (std::vector<std::int32_t>{0}));
    // No value, rather than an empty list, means that no filter kept a cell. An empty filter set
    // gives the same answer.
    EXPECT_FALSE(b.Finder({needsColour}).FindCells(b.All()).has_value());
    EXPECT_FALSE(b.Finder({}).FindCells(b.All()).has_value());
}

TEST(CellsFinder, PreGameBoosterPriorityPassesGoalAndCoverTestsButNotForbiddenOrCaged) {
    struct Case {
        const char* name;
        const char* main;
        const char* top;
        bool caged;
        bool kept;
    };
    // Both cells of a case get the same pieces and only cell 1 gets the priority trait, so any
    // difference between them comes from the trait. It lifts the goal and cover tests, but a power
    // piece in either layer or a cage still excludes the cell.
    const Case cases[] = {
        {"goal piece under a cover", "box", "cover", false, true},
        {"power piece", "pw", nullptr, false, false},
        {"power piece on top", "box", "topPower", false, false},
        {"caged", "box", nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinderBoard b(2, R"([{"id":"box","pg":5}])");
        for (std::int32_t x = 0; x < 2; ++x) {
            b.Put(c.main, x);
            if (c.top != nullptr) b.Put(c.top, x);
            if (c.caged) b.cages->caged.push_back(Coord(x, 0));
        }
        b.CellAt(1)->Traits().Add(std::make_shared<CellTraitPreGameBoosterPriority>());
        // The default filter already spares all three kinds of goal piece; the next line adds the
        // strictest rule for upper layers.
        CellsFinderFilter strict;
        strict.upperMainLayerIgnoreBehavior = Upper::IgnoreAll;
        // Cell 0 has no trait: the goal and cover tests (or the forbidden list) always rule it out.
        EXPECT_EQ(b.Kept(strict), c.kept ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{});
    }
}

TEST(CellsFinder, UpperLayerBehaviours) {
    struct Case {
        Upper behavior;
        std::vector<std::int32_t>
            kept; // cell 0 plain, 1 under a bubble, 2 under a cover, 3 under a top power piece
    };
    // Cell 3 is missing from every row, even with None, because a power piece in the top layer is
    // forbidden whatever the behaviour. The definitions of "c" and "cover" differ only in their
    // id, so the row that lets bubbles through but not covers depends on that id.
    const Case cases[] = {
        {Upper::None, {0, 1, 2}},
        {Upper::IgnoreAll, {0}},
        {Upper::IgnoreAllExceptBubbles, {0, 1}},
        {Upper::IgnoreAllExceptBubblesAndOverlay, {0, 1, 2}},
        {Upper::IgnoreAllExceptBubblesOverlayAndWindow, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behavior));
        FinderBoard b(4);
        for (std::int32_t x = 0; x < 4; ++x)
            b.Put("box", x);
        b.Put("c", 1);
        b.Put("cover", 2);
        b.Put("topPower", 3);
        // Starting from the lenient filter leaves the upper-layer behaviour as the only thing that
        // varies between cases.
        CellsFinderFilter filter = Lenient();
        filter.upperMainLayerIgnoreBehavior = c.behavior;
        EXPECT_EQ(b.Kept(filter), c.kept);
    }
}

TEST(CellsFinder, SparesActiveGoalPiecesOnlyWhenAsked) {
    // The level asks for five boxes, so the box goal is still open when the cells are searched.
    FinderBoard b(2, R"([{"id":"box","pg":5}])");
    b.Put("box", 0);
    b.Put("plain", 1);
    CellsFinderFilter spare = Lenient();
    spare.ignoreActiveGoalsPiece = true;
    EXPECT_EQ(b.Kept(spare), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(b.Kept(Lenient()), (std::vector<std::int32_t>{0, 1}));
}

TEST(CellsFinder, SparesNormalPiecesOfRocketGoalColoursKnownAtConstruction) {
    FinderBoard b(4);
    b.Put("n", 0, MatchColors::Red);
    b.Put("n", 1, MatchColors::Blue);
    CellsFinderFilter spare = Lenient();
    spare.ignoreActiveRocketGoalsPiece = true;

    // This finder is built while no rocket goal piece is on the board, so it knows no colours. The
    // red pieces put down next do not change its answer, and the red "n" in cell 0 stays.
    const CellsFinder before = b.Finder({spare});
    b.Put("sr", 2, MatchColors::Red);
    b.Put("sr", 3, MatchColors::Red);
    EXPECT_EQ(b.Xs(before.FindCells(spare, b.All())), (std::vector<std::int32_t>{0, 1, 2, 3}));

    const CellsFinder after = b.Finder({spare});
    // Two red rocket goal pieces give a single entry, so the colours are listed without repeats.
    EXPECT_EQ(after.RocketGoalColors(), (std::vector<MatchColors>{MatchColors::Red}));
    // Only normal pieces are spared: the rocket-goal pieces themselves stay candidates.
    EXPECT_EQ(b.Xs(after.FindCells(spare, b.All())), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(b.Kept(Lenient()), (std::vector<std::int32_t>{0, 1, 2, 3}));
}

TEST(CellsFinder, SparesPiecesWantedByAnUnlockableAreaGoal) {
    struct Case {
        const char* name;
        std::string goalId;
        MatchColors goalColors;
        std::vector<std::int32_t> kept; // 0 red "n", 1 blue "n", 2 "box" (uncoloured)
    };
    // None as goal colour matches every "n", so only the box is left. Blue spares just the blue
    // "n". The box has no colour to compare, so a blue goal for it still applies, and a goal for a
    // piece that is not on the board spares nothing.
    const Case cases[] = {
        {"any colour", "n", MatchColors::None, {2}},
        {"exact colour", "n", MatchColors::Blue, {0, 2}},
        {"uncoloured piece", "box", MatchColors::Blue, {0, 1}},
        {"other piece", "plain", MatchColors::None, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinderBoard b(3);
        b.Put("n", 0, MatchColors::Red);
        b.Put("n", 1, MatchColors::Blue);
        b.Put("box", 2);
        auto goal = std::make_shared<LevelGoal>();
        goal->PieceId = c.goalId;
        goal->Amount = 3;
        goal->Colors = c.goalColors;
        // The goal data comes from the tracker but is not among the level's own goals, which are
        // empty here. It reaches the finder only through the areas system.
        auto data = b.tracker->CreateGoalDataFromDefinition(goal, true, nullptr);
        ASSERT_NE(data, nullptr);
        b.areas->goals = {data, data}; // an area goal met twice is taken once
        CellsFinderFilter spare = Lenient();
        spare.ignoreActiveUnlockableAreaGoalsPiece = true;
        EXPECT_EQ(b.Kept(spare), c.kept);
        EXPECT_EQ(b.Kept(Lenient()), (std::vector<std::int32_t>{0, 1, 2}));
    }
}

TEST(CellsFinderFilters, DefaultsAndComponentTranslation) {
    const CellsFinderFilter filter;
    // These defaults are the strict end of the scale, which is why the tests that isolate one rule
    // start from Lenient.
    EXPECT_EQ(filter.UpperMainLayerIgnoreBehavior(), Upper::IgnoreAllExceptBubblesOverlayAndWindow);
    EXPECT_TRUE(filter.IgnoreActiveGoalsPiece() && filter.IgnoreActiveRocketGoalsPiece() &&
                filter.IgnoreActiveUnlockableAreaGoalsPiece());

    const CellsFinderFilters asset;
    EXPECT_EQ(asset.forbiddenComponents,
              (std::vector<Types>{Types::Power, Types::EndlessCollector, Types::HittableSpawner,
                                  Types::LayerHittableSpawner, Types::Overlay, Types::Window}));
    // Values without a class, here None and 55, are skipped instead of leaving null entries, and
    // the rest keep their input order: five values in, three classes out.
    const auto classes = CellsFinderFilters::GetComponents(
        {Types::Gravity, Types::None, Types(55), Types::Health, Types::Power});
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0]->type, Types::Gravity);
    EXPECT_EQ(classes[1]->type, Types::Health);
    EXPECT_EQ(classes[2]->type, Types::Power);
    EXPECT_EQ(CellsFinderFilters::GetComponentType(Types::None), nullptr);
    // Every other value stands for its class, the element packages' among them: without theirs the
    // default forbidden list spared no spawner, window or endless collector.
    for (const Types type :
         {Types::Health, Types::Power, Types::Matchable, Types::Colorable, Types::Gravity,
          Types::EndlessCollector, Types::HittableSpawner, Types::LayerHittableSpawner, Types::SoilBlocker,
          Types::Mailbox, Types::RetractableBlocker, Types::Overlay, Types::Window, Types::FoldingPiece}) {
        const CellsFinderComponentClass* componentClass = CellsFinderFilters::GetComponentType(type);
        // The type is printed as a number so that a failure shows which value has no class; the
        // assertion also ends the test before the null pointer is read.
        ASSERT_NE(componentClass, nullptr) << static_cast<int>(type);
        EXPECT_EQ(componentClass->type, type);
    }
    // The forbidden list has six types and unknown ones would be dropped, so a count of six shows
    // that each of them resolved to a class.
    EXPECT_EQ(asset.GetForbiddenComponents().size(), 6u);
}

} // namespace cells_finder_test
