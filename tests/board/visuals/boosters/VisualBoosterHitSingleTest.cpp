// The shovel's view through the real board: the blow hides what it killed, never a magic or a
// rocket, and the haptic pulse comes after its delay.

#include "board/visuals/boosters/VisualBoosterHitSingle.h"

#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/engine/pieces/IPieces.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/haptics/VisualHapticFeedbackSystem.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "services/platform/haptics/HapticFeedbackAssets.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>

namespace VisualBoosterHitSingleTest {
namespace {

using namespace VisualBoardTesting;
namespace Haptics = KorvaneModules::HapticFeedback;

// Stands in for the device's haptics. Both ways to play a sequence put its id in one list, so a
// test can count pulses without caring which way the view used.
class RecordingHaptics final : public Haptics::IHapticFeedbackSequencePlayer {
public:
    void Play(std::shared_ptr<const Haptics::HapticFeedbackSequence> sequence, float) override {
        played.push_back(sequence->Id);
    }
    void Play(const std::string& sequenceId, float) override { played.push_back(sequenceId); }
    std::vector<std::string> played;
};

class VisualBoosterHitSingleTest : public ::testing::Test {
protected:
    VisualBoosterHitSingleTest() : s(world, "power_pieces_apart", true) {}
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        Fibers::FiberCtrl::AttachTo(world.player);
        // The recorder goes in before the board settles, so the views already report to it when a
        // test starts.
        s.root->GetComponent<VisualHapticFeedbackSystem>()->Inject(haptics);
        ASSERT_TRUE(s.Settle());
    }
    void TearDown() override {
        // The view is destroyed here, while the session and the world it was made in still exist;
        // they go only with the fixture's members. Tests that never call AddShovelView leave the
        // pointer null.
        if (view_ != nullptr) Engine::Object::DestroyImmediate(view_);
        Fibers::FiberCtrl::Detach();
    }
    VisualPiece* ViewAt(Coord at) const { return s.visualBoard->TryGetVisualPiece(at); }
    // The shovel's view joins the board's booster views.
    void AddShovelView(float vibrationDelay) {
        if (!Engine::ComponentTypes::Contains("VisualBoosterHitSingle"))
            Engine::ComponentTypes::Register<VisualBoosterHitSingle>("VisualBoosterHitSingle");
        view_ = Engine::GameObject::Create("ShovelView");
        auto* shovel = view_->AddComponent<VisualBoosterHitSingle>();
        shovel->vibrationDelay = vibrationDelay;
        // The sequence has no steps because the recorder keeps only its id. That id differs from
        // the one of the game's own shovel view, so the two can be told apart in the list.
        shovel->hapticFeedbackSequence = std::make_shared<Haptics::HapticFeedbackSequence>(
            "Shovel", std::vector<Haptics::HapticFeedbackSequenceStep>{});
        auto* system = s.root->GetComponent<VisualBoosterSystem>();
        system->visualBoosterTemplates.push_back(view_);
        // Initialize is run again after the template is added, so that the system sets itself up
        // from the longer list.
        system->Initialize(*s.board, *s.visualBoard);
    }

    // The world is declared before the session because the session is built from it, and it is
    // destroyed after it for the same reason.
    VisualBoardWorld world;
    VisualSession s;
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    Engine::GameObject* view_ = nullptr;
};

TEST_F(VisualBoosterHitSingleTest, TheBlowHidesAKilledPieceButNeverAMagicOrARocket) {
    struct Case {
        Coord at;
        std::int32_t hitPoints;
        bool hidden;
    };
    // The second row still has a hit point and stays visible. The last two are at zero like the
    // hidden ones, so it is only their kind that keeps them visible.
    for (const Case& c : {Case{Coord(0, 6), 0, true}, Case{Coord(1, 6), 1, false}, Case{Coord(1, 2), 0, true},
                          Case{Coord(2, 4), 0, false}, Case{Coord(4, 2), 0, false}}) {
        VisualPiece* view = ViewAt(c.at);
        ASSERT_NE(view, nullptr);
        IPiece* piece = view->Piece();
        auto* health = piece->States().GetState<HealthState>();
        // A piece may come without a health state. It is given one and the state is read back from
        // the piece, so the hit points are set on the state the view will look at.
        if (health == nullptr) {
            piece->States().AddState(std::make_shared<HealthState>());
            health = piece->States().GetState<HealthState>();
        }
        health->SetHitPoints(c.hitPoints);
        VisualBoosterHitSingle::HidePieceIfToBeDestroyed(view, *piece);
        EXPECT_EQ(!view->gameObject()->activeSelf(), c.hidden)
            << piece->Definition().Id() << " " << c.hitPoints;
    }
    // A missing view is accepted: the call has nothing to hide and must simply return.
    VisualBoosterHitSingle::HidePieceIfToBeDestroyed(nullptr, *ViewAt(Coord(3, 5))->Piece());
}

TEST_F(VisualBoosterHitSingleTest, AShovelUseShowsTheViewOverTheTargetAndPulsesOnceAfterItsDelay) {
    AddShovelView(0.3f);
    auto* boosters = s.board->GetSystem<BoosterSystem>();
    IPiece* target = s.board->Pieces().GetMainPieceAt(Coord(0, 6));
    ASSERT_NE(target, nullptr);
    // The test steps this fiber itself, one step after each board frame, so the booster and the
    // board advance in a fixed order.
    Fibers::Fiber fiber(boosters->CheckAndRunBooster("BoosterClearSingle", Coord(0, 6)),
                        Fibers::FiberBucket::Manual);
    fiber.Step();
    int frames = 0;
    // The cap keeps a use that never ends from hanging the run; the assertion after the loop then
    // reports it.
    while (!fiber.IsTerminated() && frames < 400) {
        s.Frame();
        fiber.Step();
        ++frames;
        // At 0.02 s a frame this is 0.1 s in, well short of the 0.3 s delay.
        if (frames == 5) EXPECT_TRUE(haptics->played.empty()) << "the pulse waits its delay";
    }
    ASSERT_TRUE(fiber.IsTerminated());
    // A few more frames give a second pulse the chance to spoil the count.
    for (int i = 0; i < 5; ++i)
        s.Frame();
    EXPECT_EQ(std::count(haptics->played.begin(), haptics->played.end(), "Shovel"), 1);
    // Another piece may have taken the cell by now, so the check compares pieces and does not ask
    // for an empty cell.
    EXPECT_NE(s.board->Pieces().GetMainPieceAt(Coord(0, 6)), target) << "the blow cleared the piece";
}

// No view is added here: the one that appears comes from the visual board's own template.
TEST_F(VisualBoosterHitSingleTest, TheGameViewDigsAtTheTargetAndPulsesAtTheBlow) {
    auto* boosters = s.board->GetSystem<BoosterSystem>();
    Fibers::Fiber fiber(boosters->CheckAndRunBooster("BoosterClearSingle", Coord(0, 6)),
                        Fibers::FiberBucket::Manual);
    fiber.Step();
    s.Frame();
    std::vector<VisualBoosterHitSingle*> shown;
    // The spawned view is looked for in the whole scene, and only running ones count, so an idle
    // copy does not disturb the result.
    for (Engine::GameObject* object : Engine::Scene::GetRootGameObjects())
        for (VisualBoosterHitSingle* view : object->GetComponentsInChildren<VisualBoosterHitSingle>())
            if (view->IsRunning()) shown.push_back(view);
    ASSERT_EQ(shown.size(), 1u) << "the visual board's template spawns the shovel";
    EXPECT_EQ(shown[0]->animationName, "dig");
    ASSERT_NE(shown[0]->spine.get(), nullptr);
    int frames = 0;
    while (!fiber.IsTerminated() && frames < 400) {
        s.Frame();
        fiber.Step();
        ++frames;
    }
    ASSERT_TRUE(fiber.IsTerminated());
    for (int i = 0; i < 30; ++i)
        s.Frame();
    EXPECT_EQ(std::count(haptics->played.begin(), haptics->played.end(), "BoosterShovelHit"), 1);
}

TEST_F(VisualBoosterHitSingleTest, TheViewStandsOnTheTargetCellOrTheTargetItselfWithoutAPiece) {
    // This view has no game object, so the position has to come from the arguments alone.
    VisualBoosterHitSingle view;
    EXPECT_EQ(view.GetEffectSpawnPos(Coord(2, 4), *s.visualBoard), Coord(2, 4));
    // No frame runs between the removal and the question, so no other piece can fall into the cell
    // first.
    s.board->Pieces().Remove(s.board->Pieces().GetMainPieceAt(Coord(3, 3)));
    EXPECT_EQ(view.GetEffectSpawnPos(Coord(3, 3), *s.visualBoard), Coord(3, 3));
}

} // namespace
} // namespace VisualBoosterHitSingleTest
