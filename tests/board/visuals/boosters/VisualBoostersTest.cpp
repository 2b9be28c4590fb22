// Booster views through the real board: a power-piece booster's use shows its burst on the new
// piece, a piece knocked off tumbles off the board before its view goes back to the pool, and a
// view whose board is freed while it plays stops rather than read the board again.

#include "board/visuals/boosters/VisualBoosters.h"

#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/haptics/VisualHapticFeedbackSystem.h"
#include "board/visuals/power_pieces/VisualMagic.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace VisualBoostersTest {
namespace {

using namespace VisualBoardTesting;
namespace Haptics = KorvaneModules::HapticFeedback;

class RecordingHaptics final : public Haptics::IHapticFeedbackSequencePlayer {
public:
    void Play(std::shared_ptr<const Haptics::HapticFeedbackSequence> sequence, float) override {
        played.push_back(sequence->Id);
    }
    void Play(const std::string& sequenceId, float) override { played.push_back(sequenceId); }
    std::vector<std::string> played;
};

class VisualBoostersTest : public ::testing::Test {
protected:
    VisualBoostersTest() : s(world, "power_pieces_apart", true) {}
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        Fibers::FiberCtrl::AttachTo(world.player); // the fall-off runs on the controller's fibers
        s.root->GetComponent<VisualHapticFeedbackSystem>()->Inject(haptics);
        ASSERT_TRUE(s.Settle());
    }
    void TearDown() override { Fibers::FiberCtrl::Detach(); }
    int Count(const std::string& id) const {
        return static_cast<int>(std::count(haptics->played.begin(), haptics->played.end(), id));
    }
    // Runs a booster at `at` to its end, a frame at a time.
    void RunBooster(const std::string& id, Coord at) {
        auto* boosters = s.board->GetSystem<BoosterSystem>();
        ASSERT_NE(boosters, nullptr);
        Fibers::Fiber fiber(boosters->CheckAndRunBooster(id, at), Fibers::FiberBucket::Manual);
        fiber.Step();
        for (int i = 0; i < 300 && !fiber.IsTerminated(); ++i) {
            s.Frame();
            fiber.Step();
        }
        ASSERT_TRUE(fiber.IsTerminated());
        for (int i = 0; i < 10; ++i)
            s.Frame();
    }

    VisualBoardWorld world;
    VisualSession s;
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
};

TEST_F(VisualBoostersTest, APlacedMagicTakesTheReplacedColourAndShowsItsBurstOnce) {
    const Coord at{0, 6};
    IPiece* old = s.board->Pieces().GetMainPieceAt(at);
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(old->GetState<ColorableState>()->Colors, MatchColors::Red);
    RunBooster("BoosterMagic", at);
    IPiece* magic = s.board->Pieces().GetMainPieceAt(at);
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->Definition().Id(), "m");
    EXPECT_EQ(magic->GetState<ColorableState>()->Colors, MatchColors::Red)
        << "the magic takes the colours it replaced";
    VisualPiece* view = s.visualBoard->GetVisualPiece(magic);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(
        view->gameObject()->GetComponent<VisualMagic>()->ActiveSettings()->spine->Skeleton().GetSkin()->Name,
        "Red");
    EXPECT_EQ(Count("BoosterMagicPlaced"), 1);
}

TEST_F(VisualBoostersTest, TheBurstWaitsForTheFirstProgressAboveATenth) {
    auto* booster = dynamic_cast<BoosterSpawnPowerPieceBase*>(
        s.board->GetSystem<BoosterSystem>()->Registry().TryGetBooster("BoosterBomb"));
    ASSERT_NE(booster, nullptr);
    VisualPiece* view = s.visualBoard->TryGetVisualPiece({1, 2});
    ASSERT_NE(view, nullptr);
    const Engine::GameObject* effect = Engine::ObjectTemplates::Load("BoardEffects/PiecesMerged");
    auto pattern = std::make_shared<Haptics::HapticFeedbackSequence>(
        "Burst", std::vector<Haptics::HapticFeedbackSequenceStep>{});
    ShowPowerPieceSpawnBurst(*booster, *s.visualBoard, effect, pattern);
    for (float progress : {0.05f, 0.1f})
        booster->PowerPieceSpawnProgress.Raise(view->Piece(), progress);
    EXPECT_EQ(Count("Burst"), 0);
    for (float progress : {0.3f, 0.8f})
        booster->PowerPieceSpawnProgress.Raise(view->Piece(), progress);
    EXPECT_EQ(Count("Burst"), 1) << "one burst, at the first report above 0.1";
}

TEST_F(VisualBoostersTest, AKnockedOffPieceTumblesOffTheBoardBeforeItsViewIsReleased) {
    VisualPiece* view = s.visualBoard->TryGetVisualPiece({0, 6});
    ASSERT_NE(view, nullptr);
    IPiece* piece = view->Piece();
    auto* fall = view->gameObject()->AddComponent<BoosterPieceFallOffBoardAnimation>();
    fall->Velocity = {1.0f, 1.0f, 0.0f};
    fall->Gravity = {0.0f, -20.0f, 0.0f};
    const Engine::Vector3 start = view->transform()->localPosition();
    s.board->Pieces().Remove(piece);
    ASSERT_TRUE(fall->IsFalling());
    EXPECT_TRUE(view->gameObject()->activeSelf()) << "the view stays out while it falls";
    s.Frame();
    EXPECT_GT(view->transform()->localPosition().x, start.x);
    EXPECT_NEAR(view->transform()->localPosition().z, start.z - 3.0f, 1e-4f)
        << "in front of the other pieces";
    for (int i = 0; i < 200 && view->gameObject()->activeSelf(); ++i)
        s.Frame();
    EXPECT_FALSE(view->gameObject()->activeSelf()) << "released once below the board";
    EXPECT_LE(view->transform()->localPosition().y, -10.0f);
    s.Frame();
    EXPECT_EQ(view->gameObject()->GetComponent<BoosterPieceFallOffBoardAnimation>(), nullptr)
        << "a reused view does not tumble on an ordinary removal";
}

// The rake and the mower read the board, and the shovel its target piece, from frame to frame; the
// views are stepped by the engine, not by the board. A session let go mid-use frees the board
// under them (under the sanitizers, a read after that fails the run). The view plays on outside the
// board's objects, which are put away first (they read the board too), as the shuffle's view does.
TEST(VisualBoosterLifetimeTest, AViewWhoseBoardIsFreedMidUseStopsAndIsNotSteppedOnIt) {
    struct Case {
        const char* booster;
        Coord at;
    };
    VisualBoardWorld world;
    Fibers::FiberCtrl::AttachTo(world.player);
    for (const Case& c : {Case{"BoosterClearColumn", Coord(2, 4)}, Case{"BoosterClearRow", Coord(2, 4)},
                          Case{"BoosterClearSingle", Coord(0, 6)}}) {
        SCOPED_TRACE(c.booster);
        auto s = std::make_unique<VisualSession>(world, "power_pieces_apart", true);
        ASSERT_TRUE(s->Ready());
        ASSERT_TRUE(s->Settle());
        auto* boosters = s->board->GetSystem<BoosterSystem>();
        ASSERT_NE(boosters, nullptr);
        Fibers::Fiber use(boosters->CheckAndRunBooster(c.booster, c.at), Fibers::FiberBucket::Manual);
        // The use's first step shows the view; the view has not yet had a frame of its own.
        use.Step();
        IVisualBooster* view = nullptr;
        for (IVisualBooster* shown : s->root->GetComponentsInChildren<IVisualBooster>())
            if (shown->IsRunning()) view = shown;
        ASSERT_NE(view, nullptr) << "the use shows its view";
        const Engine::Ref<IVisualBooster> held(view);
        view->transform()->SetParent(nullptr, true);
        s->root->SetActive(false);
        ASSERT_TRUE(view->IsRunning());
        // The session goes without its clean-up: nothing told the views.
        use.Terminate();
        s->attempt.Terminate();
        std::weak_ptr<IGameboardSession> session = s->session;
        s->session.reset();
        ASSERT_TRUE(session.expired()) << "the board is freed";
        EXPECT_FALSE(view->IsRunning()) << "the view stopped as the board's boosters went";
        EXPECT_FALSE(view->gameObject()->activeSelf()) << "and is back in its pool";
        for (int i = 0; i < 120; ++i)
            world.player.Step(0.02);
        ASSERT_TRUE(held);
        EXPECT_FALSE(held->IsRunning());
        // The visual board goes with its freed board: only its objects, not its clean-up.
        Engine::Object::DestroyImmediate(s->root);
        s->root = nullptr;
        s->visualBoard = nullptr;
    }
    Fibers::FiberCtrl::Detach();
}

} // namespace
} // namespace VisualBoostersTest
