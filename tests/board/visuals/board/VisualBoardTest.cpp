#include "base/random/SeededRandom.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/goals/VisualCollectGoalsSystem.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace VisualBoardTest {

namespace Pooling = KorvaneModules::PersistentObjectPooling;
namespace {

using namespace VisualBoardTesting;

class VisualBoardTest : public ::testing::Test {
protected:
    VisualBoardWorld world;
};

// Every piece on the board has exactly one view, bound to it, and nothing else is registered.
void ExpectOneBoundViewPerPiece(const VisualSession& s) {
    const auto pieces = s.board->Pieces().IteratePieces(CellsFilter::AllCells);
    EXPECT_EQ(s.visualBoard->VisualPieceCount(), pieces.size());
    for (IPiece* piece : pieces) {
        VisualPiece* view = s.visualBoard->GetVisualPiece(piece);
        ASSERT_NE(view, nullptr) << piece->Definition().Id();
        EXPECT_EQ(view->Piece(), piece);
        EXPECT_EQ(view->Id(), piece->Definition().Id());
        EXPECT_TRUE(view->gameObject()->activeSelf());
    }
}

TEST_F(VisualBoardTest, ScreenPositionsRoundToCellsHalfToEven) {
    VisualSession s(world, "good_9x9", true);
    ASSERT_TRUE(s.Ready());
    const struct {
        Engine::Vector2 board;
        Coord cell;
    } cases[] = {
        {{2.5f, 3.5f}, {2, 4}}, {{-0.5f, 0.5f}, {0, 0}}, {{-1.5f, 2.49f}, {-2, 2}}, {{4.51f, 0.0f}, {5, 0}}};
    for (const auto& c : cases) {
        const Engine::Vector2 screen = s.visualBoard->BoardPosToScreenPos(c.board);
        const Engine::Vector2 back = s.visualBoard->ScreenPosToBoardPos(screen);
        EXPECT_FLOAT_EQ(back.x, c.board.x);
        EXPECT_FLOAT_EQ(back.y, c.board.y);
        EXPECT_EQ(s.visualBoard->ScreenPosToCoord(screen), c.cell) << c.board.x << "," << c.board.y;
    }
    EXPECT_EQ(s.visualBoard->GetBoardRect(), (std::array<std::int32_t, 4>{0, 0, 8, 8}));
}

TEST_F(VisualBoardTest, DepthGrowsWithRowAndColumnAndShrinksWithLayer) {
    VisualSession s(world, "good_9x9", true);
    ASSERT_TRUE(s.Ready());
    const struct {
        Engine::Vector2 pos;
        std::int32_t layer;
        float offset;
        float depth;
    } cases[] = {{{0, 0}, 0, 0.0f, 0.0f},
                 {{3, 2}, 1, 0.05f, 0.54f},
                 {{0, 1}, 3, 0.0f, 0.07f},
                 {{8, 8}, 2, -1.0f, 0.58f}};
    for (const auto& c : cases)
        EXPECT_NEAR(s.visualBoard->GetDepth(c.pos, c.layer, c.offset), c.depth, 1e-6f);
    // Every initial view stands on its cell at its depth.
    for (IPiece* piece : s.board->Pieces().IteratePieces(CellsFilter::AllCells)) {
        const Engine::Vector3 p = s.visualBoard->GetVisualPiece(piece)->transform()->localPosition();
        const Coord at = piece->Cell()->coord();
        EXPECT_EQ(
            p, Engine::Vector3(static_cast<float>(at.x), static_cast<float>(at.y),
                               s.visualBoard->GetDepth({p.x, p.y}, piece->Definition().BoardLayer(), 0.0f)));
    }
}

TEST_F(VisualBoardTest, ViewsFollowTheirPiecesThroughClearsFallsAndSpawns) {
    VisualSession s(world, "play_6x6", true);
    ASSERT_TRUE(s.Ready());
    ExpectOneBoundViewPerPiece(s);
    const int initial = static_cast<int>(s.visualBoard->VisualPieceCount());
    ASSERT_TRUE(s.Settle());
    int created = 0;
    int destroyed = 0;
    auto createdSub = s.visualBoard->VisualPieceCreated.Subscribe([&](IPiece*, VisualPiece*) { ++created; });
    auto destroyedSub = s.visualBoard->VisualPieceDestroyed.Subscribe([&](IPiece* piece, VisualPiece* view) {
        EXPECT_EQ(view->Piece(), piece);
        ++destroyed;
    });
    // Right after each tick a falling view is on the straight line of its movement, shifted by its
    // push, and pushed back by the moving offset.
    bool sawFall = false;
    auto checkFalls = s.board->OnTicked().Subscribe([&](IGameBoard*) {
        for (IPiece* piece : s.board->Pieces().IteratePieces(CellsFilter::AllCells)) {
            const auto* fall = piece->Busyness().Get<GravityBusyState>();
            if (fall == nullptr) continue;
            sawFall = true;
            VisualPiece* view = s.visualBoard->GetVisualPiece(piece);
            const Engine::Vector3 p = view->transform()->localPosition();
            const Engine::Vector2 push = view->PositioningStrategy()->Momentum().offset;
            const float t = std::clamp(fall->PositionNormalized(), 0.0f, 1.0f);
            const float x = static_cast<float>(fall->comingFrom.x) +
                            static_cast<float>(fall->destination.x - fall->comingFrom.x) * t;
            const float y = static_cast<float>(fall->comingFrom.y) +
                            static_cast<float>(fall->destination.y - fall->comingFrom.y) * t;
            EXPECT_NEAR(p.x, x + push.x, 1e-4f);
            EXPECT_NEAR(p.y, y + push.y, 1e-4f);
            EXPECT_NEAR(p.z, s.visualBoard->GetDepth({x, y}, piece->Definition().BoardLayer(), 0.0f) + 0.5f,
                        1e-4f);
        }
    });
    for (int move = 0; move < 3; ++move) {
        const auto at = s.FindMove();
        ASSERT_TRUE(at);
        s.ClickAt(*at);
        ASSERT_TRUE(s.Settle());
        ExpectOneBoundViewPerPiece(s);
    }
    EXPECT_TRUE(sawFall);
    EXPECT_GT(destroyed, 0);
    EXPECT_GT(created, 0); // spawned pieces got views too
    // Released views went back to the pool and are handed out again: the pool holds no more views
    // than the board ever showed at once plus one move's worth.
    const auto* normal = s.visualBoard->Settings()->GetVisualPrefab("n");
    EXPECT_LE(s.visualBoard->PiecesPool()->GetAmountOfPrefabInstancesInPool(normal), initial + destroyed);
    EXPECT_LT(s.visualBoard->PiecesPool()->GetAmountOfPrefabInstancesInPool(normal), initial + created);
}

TEST_F(VisualBoardTest, ReleasedViewsDropTheirSubscriptions) {
    VisualSession s(world, "good_9x9", true);
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    std::vector<VisualPiece*> released;
    auto sub = s.visualBoard->VisualPieceDestroyed.Subscribe(
        [&](IPiece*, VisualPiece* view) { released.push_back(view); });
    s.ClickAt(*s.FindMove());
    ASSERT_FALSE(released.empty());
    for (VisualPiece* view : released) {
        if (view->Piece() != nullptr) continue; // taken again for a new piece in the meantime
        for (VisualComponent* part : view->VisualComponents())
            EXPECT_EQ(part->SubscriptionCount(), 0u);
    }
}

TEST_F(VisualBoardTest, TapsAreReadOnlyWhenTheBoardTakesThem) {
    VisualSession s(world, "good_9x9", true);
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    const Coord at = *s.FindMove();

    // Two fingers: no tap, even though one of them just began.
    Engine::Input::QueueTouchDown(0, s.ScreenPosOf(at));
    Engine::Input::QueueTouchDown(1, s.ScreenPosOf(Coord(0, 0)));
    s.Frame();
    Engine::Input::QueueTouchUp(0, s.ScreenPosOf(at));
    Engine::Input::QueueTouchUp(1, s.ScreenPosOf(Coord(0, 0)));
    s.Frame();
    EXPECT_EQ(s.session->GetMovesUsed(), 0);

    // Input switched off: ignored.
    s.input->DisableInput();
    s.ClickAt(at);
    EXPECT_EQ(s.session->GetMovesUsed(), 0);
    s.input->EnableInput();

    // One finger reaches the board, and so does the mouse.
    Engine::Input::QueueTouchDown(0, s.ScreenPosOf(at));
    s.Frame();
    Engine::Input::QueueTouchUp(0, s.ScreenPosOf(at));
    s.Frame();
    EXPECT_EQ(s.session->GetMovesUsed(), 1);
    ASSERT_TRUE(s.Settle());
    s.ClickAt(*s.FindMove());
    EXPECT_EQ(s.session->GetMovesUsed(), 2);
}

TEST_F(VisualBoardTest, MouseTapsWinALevelAndItsRecordingReplaysOnTheBoardAlone) {
    VisualSession played(world, "play_6x6", true);
    ASSERT_TRUE(played.Ready());
    ASSERT_TRUE(played.Settle());
    while (!played.Ended() && played.taps.size() < 25) {
        const auto at = played.FindMove();
        if (!at) {
            ASSERT_TRUE(played.Settle());
            continue;
        }
        played.ClickAt(*at);
        ASSERT_TRUE(played.Settle());
    }
    ASSERT_TRUE(played.Ended());
    EXPECT_EQ(played.result->value, BoardState::CompletedGoals);
    EXPECT_EQ(played.session->GetMovesUsed(), static_cast<std::int32_t>(played.taps.size()));

    // The same taps, through the visual board's input and on a board without views.
    for (const bool withVisuals : {true, false}) {
        VisualSession replay(world, "play_6x6", withVisuals);
        ASSERT_TRUE(replay.Ready());
        for (const Tap& tap : played.taps) {
            while (replay.board->FrameCount() < tap.frame)
                replay.Frame();
            if (withVisuals)
                replay.visualBoard->RegisterInput(DetectedInput(tap.at));
            else
                replay.input->HandleInput(DetectedInput(tap.at), false);
        }
        while (replay.hashes.size() < played.hashes.size())
            replay.Frame();
        EXPECT_EQ(replay.hashes, played.hashes) << (withVisuals ? "visual" : "board only");
        EXPECT_EQ(replay.result->value, BoardState::CompletedGoals);
    }
}

// The next draws of a view stream, taken from a copy so the stream itself does not move.
std::vector<float> NextDraws(VisualBoard& board, int count = 5) {
    auto* seeded = dynamic_cast<KorvaneModules::Random::SeededRandom*>(&board.ViewRandom());
    if (seeded == nullptr) return {};
    KorvaneModules::Random::SeededRandom copy = *seeded;
    std::vector<float> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(copy.GetNextFloat());
    return draws;
}

// Each visual board draws its views' looks from a stream of its own, seeded from its board: two
// boards of one seed draw alike, a board given another seed does not, and the draws of one board's
// views leave another board's stream where it was.
TEST_F(VisualBoardTest, EachVisualBoardDrawsItsViewsFromItsOwnSeededStream) {
    VisualSession first(world, "good_9x9", true);
    VisualSession second(world, "good_9x9", true);
    ASSERT_TRUE(first.Ready());
    ASSERT_TRUE(second.Ready());
    ASSERT_EQ(first.board->Seed(), second.board->Seed());
    const std::vector<float> secondBefore = NextDraws(*second.visualBoard);
    ASSERT_EQ(secondBefore.size(), 5u);
    EXPECT_EQ(NextDraws(*first.visualBoard), secondBefore) << "one seed, one stream";

    // A board's own draws (a view's idle pause, a burst) move its stream alone.
    for (int i = 0; i < 3; ++i)
        ViewRandomOf(first.visualBoard).RangeFloat(0.0f, 1.0f);
    EXPECT_NE(NextDraws(*first.visualBoard), secondBefore);
    EXPECT_EQ(NextDraws(*second.visualBoard), secondBefore);

    // Its given seed wins over the board's, and holds through a later initialisation.
    second.visualBoard->SetViewSeed(second.board->Seed() + 1);
    const std::vector<float> reseeded = NextDraws(*second.visualBoard);
    EXPECT_NE(reseeded, secondBefore);
    second.visualBoard->Initialize(*second.board, world.poolsCache, nullptr);
    EXPECT_EQ(NextDraws(*second.visualBoard), reseeded);
    second.visualBoard->SetViewSeed(second.board->Seed());
    EXPECT_EQ(NextDraws(*second.visualBoard), secondBefore);
}

// Where every view stands after a tap and the cascade's first frames, on a fresh engine.
std::multiset<std::pair<float, float>> PlacesAfterATap(std::vector<float>& draws) {
    VisualBoardWorld world;
    VisualSession s(world, "good_9x9", true);
    std::multiset<std::pair<float, float>> places;
    if (!s.Ready() || !s.Settle()) return places;
    s.ClickAt(*s.FindMove());
    for (int i = 0; i < 30; ++i)
        s.Frame();
    for (VisualPiece* view : s.visualBoard->IterateVisualPieces()) {
        const Engine::Vector3 at = view->transform()->localPosition();
        places.emplace(at.x, at.y);
    }
    draws = NextDraws(*s.visualBoard);
    return places;
}

// The same seed and taps draw the same frames, whatever ran in the process before.
TEST(VisualBoardViews, TwoPlaysOfOneSeedDrawTheSameFrames) {
    std::vector<float> firstDraws, secondDraws;
    const auto first = PlacesAfterATap(firstDraws);
    const auto second = PlacesAfterATap(secondDraws);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstDraws, secondDraws);
}

TEST_F(VisualBoardTest, APieceWithoutATemplateHasNoViewAndItsRemovalOnlyLogs) {
    // A catalogue whose normal piece names a template that does not exist.
    auto settings = std::make_shared<VisualBoardSettings>();
    std::vector<VisualPieceCollection::VisualPieceList> lists;
    for (const std::string& id : CataloguedPieceIds())
        lists.push_back({VisualPieceEntry{{id, id == "n" ? "Nowhere" : id}}, {}});
    settings->visualPieceCollection = std::make_shared<VisualPieceCollection>(std::move(lists));
    std::vector<std::string> errors;
    auto previous = Engine::Debug::SetSink([&](Engine::LogType type, const std::string& message) {
        if (type == Engine::LogType::Error) errors.push_back(message);
    });
    {
        VisualSession s(world, "good_9x9", true, settings);
        ASSERT_TRUE(s.Ready());
        std::size_t normals = 0;
        for (IPiece* piece : s.board->Pieces().IteratePieces(CellsFilter::AllCells)) {
            const bool normal = piece->Definition().Id() == "n";
            normals += normal ? 1 : 0;
            EXPECT_EQ(s.visualBoard->GetVisualPiece(piece) == nullptr, normal);
        }
        ASSERT_GT(normals, 0u);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), "Visual Piece settings is missing prefab for n"),
                  static_cast<std::ptrdiff_t>(normals));
        ASSERT_TRUE(s.Settle());
        s.ClickAt(*s.FindMove());
        EXPECT_NE(std::find(errors.begin(), errors.end(), "Does not contain key: n"), errors.end());
        for (VisualPiece* view : s.visualBoard->IterateVisualPieces())
            EXPECT_NE(view->Id(), "n");
    }
    Engine::Debug::SetSink(previous);
}

// The goal visuals take their goal pieces from the visual board's goal-objects pool, which the
// board hands them as it sets up its pools.
TEST_F(VisualBoardTest, GoalPiecesComeFromTheBoardsGoalObjectsPool) {
    VisualSession s(world, "good_9x9", true);
    ASSERT_TRUE(s.Ready());
    auto* goals = s.root->GetComponent<VisualCollectGoalsSystem>();
    ASSERT_NE(goals, nullptr);
    ASSERT_NE(goals->CreateGoalPiece("n"), nullptr);
    EXPECT_EQ(s.visualBoard->GoalsPool()->GetAmountOfPrefabInstancesInPool(
                  Engine::ObjectTemplates::Load("VisualGoals/Static/n")),
              1);
}

// Per pool and template, the instances the pools have made so far.
std::map<std::string, std::int32_t> PooledInstancesMade(const Pooling::PersistentObjectPoolTracker& tracker) {
    std::map<std::string, std::int32_t> made;
    for (const auto& [pool, templates] : tracker.PoolNameToTrackingDataMap())
        for (const auto& [name, data] : templates)
            made[pool + "/" + name] = data.instanceCount;
    return made;
}

// The views of the pieces a level starts with fill the effects pool with what their blasts, combos
// and seekers spawn: a combo that sets off a board of power pieces makes no effect in play.
TEST(VisualBoardPrewarm, APowerCascadeTakesItsEffectsFromThePoolsTheStartFilled) {
    VisualBoardWorld world(
        {"BombComboSettings", "MagicComboSettings", "PropellerComboSettings", "SeekerSettings"});
    auto status = std::make_shared<Pooling::PersistentObjectPoolTrackingStatus>();
    status->StartTracking();
    auto tracker = std::make_shared<Pooling::PersistentObjectPoolTracker>(status);
    world.poolsCache = std::make_shared<Pooling::PersistentObjectPoolsCache>(
        std::make_shared<Pooling::PersistentObjectPoolLocations>(), tracker);
    VisualSession s(world, "power_cascade_9x9", true);
    ASSERT_TRUE(s.Ready());
    ASSERT_TRUE(s.Settle());
    const auto atStart = PooledInstancesMade(*tracker);
    s.input->HandleInput(DetectedInput(Coord(4, 4)), false);
    ASSERT_TRUE(s.Settle());
    for (const auto& [name, count] : PooledInstancesMade(*tracker)) {
        // A refill may need more piece views than the clears have given back yet.
        if (name.starts_with("visualPieces/")) continue;
        const auto before = atStart.find(name);
        EXPECT_EQ(count, before != atStart.end() ? before->second : 0) << name;
    }
}

} // namespace
} // namespace VisualBoardTest
