#include "board/engine/areas/UnlockableAreasSystem.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/PieceTrackingList.h"
#include "tests/board/engine/gravity/GravityFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace UnlockableAreasTest {
namespace {

using namespace BoardEngine;
using GravityTestSupport::GravityBoard;

// A step whose sums are exact in binary: the delay and the unlock each take 8 routine steps,
// so an area unlocks in the 8th board tick after its goal completes (two steps per tick).
constexpr float kStep = 0.125f;
constexpr int kTicksToUnlock = 8;
constexpr int kTickOfUnlockStart = 5;

std::shared_ptr<LevelGoal> Goal(const std::string& id, std::int32_t amount,
                                MatchColors colours = MatchColors::None) {
    auto goal = std::make_shared<LevelGoal>();
    goal->PieceId = id;
    goal->Amount = amount;
    goal->Colors = colours;
    return goal;
}

std::shared_ptr<UnlockableAreaData> Area(std::int32_t left, std::int32_t right, std::int32_t bottom,
                                         std::int32_t top,
                                         std::shared_ptr<LevelGoal> goal = std::make_shared<LevelGoal>()) {
    auto area = std::make_shared<UnlockableAreaData>();
    area->Left = left, area->Right = right, area->Bottom = bottom, area->Top = top;
    area->UnlockGoal = std::move(goal);
    return area;
}

// A goal that counts every piece of its type handed to it, complete or not, so a test sees what
// reaches it. Built for piece types whose definitions name the "rec" goal logic.
class RecordingGoal final : public IGoalData, public IGoalConsumer {
public:
    explicit RecordingGoal(std::shared_ptr<const LevelGoal> asset) : asset_(std::move(asset)) {}
    Engine::Signal<IPiece*>& PieceCollected() override { return collected_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return added_; }
    Engine::Signal<>& GoalStateChanged() override { return changed_; }
    const std::string& PieceId() const override { return id_; }
    MatchColors Colors() const override { return asset_->Colors; }
    std::int32_t GoalAmountLeft() const override {
        return std::max(0, asset_->Amount - static_cast<std::int32_t>(consumed.size()));
    }
    std::int32_t GoalDistanceLeft() const override { return GoalAmountLeft(); }
    bool IsCollectItemGoal() const override { return false; }
    bool IsGoalComplete() const override { return GoalAmountLeft() == 0; }
    bool IsMatch(const std::string& pieceId, MatchColors colors) const override {
        return GoalLogicHelpers::IsMatch(pieceId, id_, colors, asset_->Colors);
    }
    bool CellContributesTowardsActiveGoal(const ICell*) const override { return false; }
    void ConsumePieceToGoal(IPiece* piece) override {
        if (!IsMatch(piece->Definition().Id(), GoalTrackingUtility::GetColorsFromPiece(piece))) return;
        consumed.push_back(piece);
        changed_.Raise();
        collected_.Raise(piece);
    }
    std::vector<IPiece*> consumed;

private:
    std::shared_ptr<const LevelGoal> asset_;
    std::string id_ = asset_->PieceId.value_or("");
    Engine::Signal<IPiece*> collected_, added_;
    Engine::Signal<> changed_;
};

class RecordingGoalFactory final : public IGoalLogicFactory {
public:
    const std::string& ID() const override { return id_; }
    std::shared_ptr<IGoalData> CreateGoalDataFromDefinition(std::shared_ptr<const LevelGoal> assetGoal,
                                                            const SpawningConfiguration*) override {
        return std::make_shared<RecordingGoal>(std::move(assetGoal));
    }

private:
    std::string id_ = "rec";
};

// The board as the assembly orders these systems: goals, spawner, gravity, then the areas. The
// spawner refills with blue pieces. Extra types: "cc" and "box" name the "rec" goal logic.
struct AreaBoard {
    explicit AreaBoard(const std::vector<std::string>& rows) : b(rows, 3, kStep) {
        for (const char* id : {"cc", "box"}) {
            auto logic = std::make_shared<PieceSpecificGoalLogic>();
            logic->goalLogicType = "rec";
            b.builder.Add(id).AddComponent(logic);
        }
    }

    void Build(std::vector<std::shared_ptr<UnlockableAreaData>> list, bool withRecord = true,
               std::vector<std::shared_ptr<LevelGoal>> levelGoals = {}) {
        auto lists = std::make_shared<PieceTrackingListFactory>(b.board->Pieces(), b.board->Cells());
        auto registry = std::make_shared<GoalLogicFactoryRegistry>(b.board->Pieces());
        registry->Register(std::make_shared<RecordingGoalFactory>());
        b.board->KeepAlive(lists);
        b.board->KeepAlive(registry);
        goals = b.board->AddSystem(std::make_shared<GoalsTracker>(b.board->Pieces(), *lists, *registry));
        b.AddSpawner();
        b.AddGravity();
        areas = b.board->AddSystem(std::make_shared<UnlockableAreasSystem>(b.board->Cells(), b.gravity, goals,
                                                                           b.spawner, *b.board->Clock()));

        // A level goal that stays open, so the spawner keeps refilling.
        if (levelGoals.empty()) levelGoals.push_back(Goal("f", 1000));
        auto goalsRecord = std::make_shared<LevelGoals>();
        goalsRecord->Goals = std::move(levelGoals);
        level.SetData(goalsRecord);
        auto spawning = std::make_shared<SpawningConfiguration>();
        auto spawner = std::make_shared<Spawner>();
        spawner->PieceId = "n";
        auto blue = std::make_shared<ColorableState>();
        blue->Colors = MatchColors::Blue;
        spawner->PieceStates.push_back(blue);
        spawning->Spawners.push_back(spawner);
        level.SetData(spawning);
        record = std::make_shared<UnlockableAreasData>();
        record->Areas = std::move(list);
        if (withRecord) level.SetData(record);
        // As the board loads a level, without replacing the grid drawn above.
        for (ISystem* system : b.board->Systems())
            if (auto* loading = dynamic_cast<ILevelDataLoadingSystem*>(system)) loading->LoadLevelData(level);
        b.board->Start();
    }

    void Collect(IPiece* piece) {
        b.board->Pieces().CollectForGoal(piece);
        b.board->Pieces().Remove(piece);
    }
    IPiece* Make(const std::string& id, Coord at) { return b.board->Pieces().CreatePieceAt(id, at); }
    UnlockableArea* AreaAt(std::size_t i) const { return areas->IterateAreas().at(i); }

    GravityBoard b;
    LevelData level;
    std::shared_ptr<UnlockableAreasData> record;
    GoalsTracker* goals = nullptr;
    UnlockableAreasSystem* areas = nullptr;
};

TEST(UnlockableArea, RectangleGeometry) {
    const FixedStepBoardClock clock(kStep);
    const UnlockableArea area(Area(2, 4, 1, 3), nullptr, clock);
    EXPECT_EQ(area.Size(), Engine::Vector2(3, 3));
    EXPECT_EQ(area.BottomLeft(), Engine::Vector2(2, 1));
    EXPECT_EQ(area.BottomRight(), Engine::Vector2(4, 1));
    EXPECT_EQ(area.Iterate(),
              (std::vector<Coord>{{2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 3}}));
    EXPECT_TRUE(area.Contains(Coord(4, 3)));
    EXPECT_TRUE(area.Contains(Coord(2, 1)));
    for (Coord outside : {Coord(5, 3), Coord(4, 4), Coord(1, 2), Coord(3, 0)})
        EXPECT_FALSE(area.Contains(outside));

    // The record's defaults are inverted: a size but no cell.
    const UnlockableArea defaults(std::make_shared<UnlockableAreaData>(), nullptr, clock);
    EXPECT_EQ(defaults.Size(), Engine::Vector2(0, 2));
    EXPECT_TRUE(defaults.Iterate().empty());
    for (Coord c : {Coord(0, 0), Coord(1, 0), Coord(0, 1), Coord(1, 1)})
        EXPECT_FALSE(defaults.Contains(c));

    // Bounds at the 32-bit limits neither overflow nor loop forever.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const UnlockableArea edge(Area(kMax, kMax, kMax - 1, kMax), nullptr, clock);
    EXPECT_EQ(edge.Iterate(), (std::vector<Coord>{{kMax, kMax - 1}, {kMax, kMax}}));
    const UnlockableArea huge(Area(std::numeric_limits<std::int32_t>::min(), kMax, 0, 0), nullptr, clock);
    EXPECT_EQ(huge.CellCount(), std::int64_t(1) << 32);
    EXPECT_FLOAT_EQ(huge.Size().x, 4294967296.0f);
}

TEST(UnlockableAreas, LockedAreasDisableTheirCellsUntilTheGoalIsMetThenUnlockTogether) {
    // Column 1 is closed in the middle, the top cell of column 2 at the top. Both areas want one "=".
    AreaBoard a({".r.", "...", "...", "=.."});
    a.Build({Area(1, 1, 1, 2, Goal("=", 1)), Area(2, 2, 3, 3, Goal("=", 1))});
    UnlockableArea* middle = a.AreaAt(0);
    UnlockableArea* top = a.AreaAt(1);
    a.b.Ticks(40);

    // Nothing spawns into an area and no piece comes to rest in one: gravity takes the closed
    // cells for a gap, so the red piece drops past them to the bottom.
    EXPECT_EQ(a.b.Draw(), (std::vector<std::string>{"bb.", "b.b", "b.b", "=rb"}));
    EXPECT_EQ(a.b.board->Cells().Iterate().size(), 9u);
    for (Coord c : {Coord(1, 1), Coord(1, 2), Coord(2, 3)}) {
        EXPECT_TRUE(a.b.board->Cells().IsLocationDisabled(c));
        EXPECT_FALSE(a.areas->CanCellBeUsedForGravity(a.b.Cell(c)));
    }
    EXPECT_FALSE(a.areas->IsLocationDisabled(Coord(1, 0)));
    EXPECT_FALSE(middle->GoalComplete());

    std::vector<UnlockableArea*> unlocked;
    auto onUnlocked =
        a.areas->AreaUnlocked.Subscribe([&](UnlockableArea* area) { unlocked.push_back(area); });
    int started = 0;
    auto onStartMiddle = middle->UnlockStarted.Subscribe([&] { ++started; });
    auto onStartTop = top->UnlockStarted.Subscribe([&] { ++started; });
    int enabledChanges = 0;
    auto onCells = a.b.board->Cells().EnabledCellsChanged().Subscribe([&] { ++enabledChanges; });

    a.Collect(a.b.At(Coord(0, 0))); // one piece feeds both goals
    EXPECT_TRUE(middle->GoalComplete());
    EXPECT_TRUE(top->GoalComplete());
    for (int tick = 1; tick <= kTicksToUnlock; ++tick) {
        a.b.board->Tick();
        SCOPED_TRACE(tick);
        EXPECT_EQ(started, tick < kTickOfUnlockStart ? 0 : 2);
        if (tick < kTicksToUnlock) {
            EXPECT_TRUE(unlocked.empty());
            EXPECT_TRUE(
                a.b.board->Cells().IsLocationDisabled(Coord(1, 1))); // disabled through delay and unlock
            EXPECT_EQ(enabledChanges, 0);
        }
    }
    EXPECT_FLOAT_EQ(middle->UnlockingProgress(), 1.0f);
    EXPECT_TRUE(middle->IsUnlocked());
    // Announced from the last of the list to the first; the grid hears of it once.
    EXPECT_EQ(unlocked, (std::vector<UnlockableArea*>{top, middle}));
    EXPECT_EQ(enabledChanges, 1);
    EXPECT_TRUE(a.areas->IterateAreas().empty());
    EXPECT_EQ(a.b.board->Cells().Iterate().size(), 12u);

    // The opened cells now take part: pieces fall into them and the spawner refills the top.
    a.b.Ticks(40);
    EXPECT_EQ(a.b.Draw(), (std::vector<std::string>{"bbb", "bbb", "bbb", "brb"}));
}

TEST(UnlockableAreas, AGoalCompleteAtStartBeginsItsDelayInTheFirstTick) {
    // The default record: no cell, an empty goal, and still unlocked and announced.
    AreaBoard a({"..", ".."});
    a.Build({std::make_shared<UnlockableAreaData>(), Area(0, 0, 0, 0, Goal("=", 1))});
    UnlockableArea* empty = a.AreaAt(0);
    EXPECT_TRUE(empty->GoalComplete());
    EXPECT_EQ(a.b.board->Cells().Iterate().size(), 3u);
    std::vector<UnlockableArea*> unlocked;
    auto onUnlocked =
        a.areas->AreaUnlocked.Subscribe([&](UnlockableArea* area) { unlocked.push_back(area); });
    a.b.Ticks(kTicksToUnlock - 1);
    EXPECT_TRUE(unlocked.empty());
    a.b.board->Tick();
    EXPECT_EQ(unlocked, (std::vector<UnlockableArea*>{empty}));
    ASSERT_EQ(a.areas->IterateAreas().size(), 1u); // the other one still waits for its goal
    EXPECT_TRUE(a.areas->IsLocationDisabled(Coord(0, 0)));
}

TEST(UnlockableAreas, WithoutAreasTheSystemIsInert) {
    for (bool withRecord : {false, true}) {
        SCOPED_TRACE(withRecord);
        AreaBoard a({"..", ".."});
        a.Build({}, withRecord);
        int enabledChanges = 0;
        auto onCells = a.b.board->Cells().EnabledCellsChanged().Subscribe([&] { ++enabledChanges; });
        a.b.Ticks(3);
        EXPECT_TRUE(a.areas->IterateAreas().empty());
        EXPECT_TRUE(a.areas->IterateAreaGoals().empty());
        EXPECT_EQ(a.b.board->Cells().Iterate().size(), 4u);
        EXPECT_EQ(a.b.gravity->SortedCells().size(), 4u);
        EXPECT_FALSE(a.areas->IsLocationDisabled(Coord(0, 0)));
        EXPECT_FALSE(a.areas->IsGoalPiece(a.b.At(Coord(0, 0))));
        EXPECT_EQ(enabledChanges, 0);
    }
}

TEST(UnlockableAreas, GoalPiecesCountOnlyWhileLockedButCollectedPiecesStillReachTheGoal) {
    AreaBoard a({"...", "..."});
    a.Build({Area(0, 0, 0, 0, Goal("box", 1))});
    UnlockableArea* area = a.AreaAt(0);
    auto* goal = dynamic_cast<RecordingGoal*>(area->Goal());
    ASSERT_NE(goal, nullptr);
    IPiece* first = a.Make("box", Coord(1, 1));
    IPiece* second = a.Make("box", Coord(2, 1));
    IPiece* third = a.Make("box", Coord(2, 0));
    EXPECT_TRUE(a.areas->IsGoalPiece(first));
    EXPECT_FALSE(a.areas->IsGoalPiece(a.Make("cc", Coord(0, 1))));
    ASSERT_EQ(a.areas->IterateAreaGoals(), (std::vector<IGoalData*>{goal}));

    a.Collect(first);
    ASSERT_TRUE(area->GoalComplete());
    for (int tick = 0; tick < kTicksToUnlock - 1; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_FALSE(a.areas->IsGoalPiece(third)); // waiting, then unlocking
        a.b.board->Tick();
    }
    a.Collect(second);
    EXPECT_EQ(goal->consumed, (std::vector<IPiece*>{first, second}));
    a.b.board->Tick();
    EXPECT_TRUE(a.areas->IterateAreas().empty());
    EXPECT_FALSE(a.areas->IsGoalPiece(third));
}

TEST(UnlockableAreas, CollectedPieceReachesTheAreaGoalBeforeTheLevelGoalAndIsMarked) {
    AreaBoard a({"...", "..."});
    a.Build({Area(2, 2, 0, 1, Goal("n", 2, MatchColors::Red))}, true, {Goal("n", 5)});
    IGoalData* areaGoal = a.AreaAt(0)->Goal();
    std::vector<std::string> order;
    auto onArea = areaGoal->PieceCollected().Subscribe([&](IPiece*) { order.push_back("area"); });
    auto onLevel =
        a.goals->Events().PieceCollected().Subscribe([&](IGoalData*, IPiece*) { order.push_back("level"); });

    IPiece* red = a.b.Put(Coord(0, 0), MatchColors::Red);
    a.b.board->Pieces().CollectForGoal(red);
    EXPECT_EQ(order, (std::vector<std::string>{"area", "level"}));
    EXPECT_EQ(areaGoal->GoalAmountLeft(), 1);
    EXPECT_EQ(a.goals->CollectGoals().front()->GoalAmountLeft(), 4);
    EXPECT_TRUE(red->States().HasState<PieceCollectedForGoalState>());

    // A piece of another colour is the level's alone; the area goal is untouched.
    order.clear();
    a.b.board->Pieces().CollectForGoal(a.b.Put(Coord(1, 0), MatchColors::Blue));
    EXPECT_EQ(order, (std::vector<std::string>{"level"}));
    EXPECT_EQ(areaGoal->GoalAmountLeft(), 1);
}

TEST(UnlockableAreas, OnlyTheCcGoalIsBuiltWithoutItsPieceTypesGoalLogic) {
    struct Case {
        const char* id;
        bool ownLogic;
    };
    for (const Case c : {Case{"cc", false}, Case{"box", true}}) {
        SCOPED_TRACE(c.id);
        AreaBoard a({"."});
        a.Build({Area(0, 0, 0, 0, Goal(c.id, 1))});
        IGoalData* goal = a.AreaAt(0)->Goal();
        ASSERT_NE(goal, nullptr);
        EXPECT_EQ(dynamic_cast<RecordingGoal*>(goal) != nullptr, c.ownLogic);
        EXPECT_EQ(goal->PieceId(), c.id);
    }
}

TEST(UnlockableAreas, LevelTextReadsAreasWithTheirDefaults) {
    const auto level = BoardDataCodec::DecodeLevelData(
        R"({"sd":{"UnlockableAreas":{"_type_":"UnlockableAreas","rs":[{"t":3,"b":1,"l":2,"r":4,"g":{"id":"n","pg":2,"c":1}},{},{"g":null}]}}})");
    ASSERT_NE(level, nullptr);
    const UnlockableAreasData* data = level->FindUnlockableAreasData();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Areas.size(), 3u);
    const UnlockableAreaData& first = *data->Areas[0];
    EXPECT_EQ((std::vector<std::int32_t>{first.Top, first.Bottom, first.Left, first.Right}),
              (std::vector<std::int32_t>{3, 1, 2, 4}));
    ASSERT_NE(first.UnlockGoal, nullptr);
    EXPECT_EQ(first.UnlockGoal->PieceId, "n");
    EXPECT_EQ(first.UnlockGoal->Amount, 2);
    EXPECT_EQ(first.UnlockGoal->Colors, MatchColors::Red);
    const UnlockableAreaData& defaults = *data->Areas[1];
    EXPECT_EQ((std::vector<std::int32_t>{defaults.Top, defaults.Bottom, defaults.Left, defaults.Right}),
              (std::vector<std::int32_t>{1, 0, 1, 0}));
    ASSERT_NE(defaults.UnlockGoal, nullptr);
    EXPECT_FALSE(defaults.UnlockGoal->PieceId.has_value());
    EXPECT_EQ(data->Areas[2]->UnlockGoal, nullptr);

    // Played, the explicit null goal acts as the empty default: the area unlocks.
    AreaBoard a({"..", ".."});
    a.Build({data->Areas[0], data->Areas[2]});
    EXPECT_FALSE(a.AreaAt(0)->GoalComplete());
    EXPECT_TRUE(a.AreaAt(1)->GoalComplete());
}

TEST(UnlockableAreas, MalformedRecordsAreRefusedWithALoggedError) {
    // Texts the reader cannot take: no level at all, and an error in the log.
    const std::string texts[] = {
        R"({"sd":{"UnlockableAreas":{"_type_":"UnlockableAreas","rs":{"t":1}}}})", // an object where the list
                                                                                   // goes
        R"({"sd":{"UnlockableAreas":{"_type_":"UnlockableAreas","rs":[7]}}})", // an area that is no object
        R"({"sd":{"UnlockableAreas":{"_type_":"UnlockableAreas","rs":[{"t":"top"}]}}})", // a text where a row
                                                                                         // goes
        R"({"sd":{"UnlockableAreas":{"_type_":"UnlockableAreas","rs":[{"l":1e12}]}}})",  // beyond 32 bits
        R"({"sd":{"UnlockableAreas":{"_type_":"UnlockableAreas","rs":[{"g":[1]}]}}})",   // a goal that is no
                                                                                         // object
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TestSupport::LogCapture log;
        EXPECT_EQ(BoardDataCodec::DecodeLevelData(text), nullptr);
        EXPECT_FALSE(log.Errors().empty());
    }

    // Records that read but cannot be played are left out with an error; the rest still work.
    TestSupport::LogCapture log;
    AreaBoard a({"..", ".."});
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    a.Build({nullptr, Area(-kMax, kMax, -kMax, kMax), Area(1, 1, 1, 1, Goal("=", 1))});
    ASSERT_EQ(a.areas->IterateAreas().size(), 1u);
    EXPECT_TRUE(log.Contains("unlockable area 0 is null"));
    EXPECT_TRUE(log.Contains("unlockable area 1 covers"));
    EXPECT_TRUE(a.areas->IsLocationDisabled(Coord(1, 1)));
    EXPECT_FALSE(a.areas->IsLocationDisabled(Coord(0, 0)));
    a.b.Ticks(3);

    // Only unusable records: as inert as a level without areas.
    TestSupport::LogCapture onlyBad;
    AreaBoard bad({".."});
    bad.Build({nullptr});
    EXPECT_TRUE(bad.areas->IterateAreas().empty());
    EXPECT_EQ(bad.b.board->Cells().Iterate().size(), 2u);
    EXPECT_FALSE(onlyBad.Errors().empty());
}

} // namespace
} // namespace UnlockableAreasTest
