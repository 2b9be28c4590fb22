// The frog's views over a real board: its animations by what it does, the tap reaction's rules,
// its sounds, and the board-wide hop that moves it and the piece it swaps with.

#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/play/BoardInput.h"
#include "board/rules/frog/Frog.h"
#include "board/visuals/frog/FrogPlaceholderTemplate.h"
#include "board/visuals/frog/VisualFrog.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace FrogViewTest {
namespace {

using namespace ElementViewsTesting;
namespace Names = FrogPlaceholderTemplate;

// The frog and the pieces around it are all looked up on this layer; the overlay marker below is
// declared on another.
constexpr std::int32_t Main = BoardLayer::Main;

const Placed kPlain{"n", R"([{"_type_":"ColorableState","hp":1})"
                         "]"};
// Differs from the other plain piece only in its colour value, 2 against 1.
const Placed kOtherPlain{"n", R"([{"_type_":"ColorableState","hp":2})"
                              "]"};

// A marker that only carries the overlay component, for the hops into and out of overlay cells.
const std::string kOverlay =
    R"({"id": "ovl", "name": "OverlayMark", "boardLayer": 2, "hitFlags": 0, "components": [{"type": "Overlay"}]})";

// A single column with the frog in the middle at y = 1, a plain piece above it at y = 2 and
// another below at y = 0. Logic runs in ticks and views in frames, so a test that makes the frog
// hop must run both, ticks first.
class FrogViews : public ::testing::Test {
protected:
    FrogViews() : b({"a", "f", "b"}, {{'a', {kPlain}}, {'f', {{"frg"}}}, {'b', {kOtherPlain}}}, kOverlay) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        frog = b.PieceAt(0, 1, Main);
        // The piece the frog changes places with when it hops.
        above = b.PieceAt(0, 2, Main);
        view = b.PartAt<VisualFrog>(0, 1, Main);
        ASSERT_NE(view, nullptr);
        auto* system = b.root->GetComponent<SoundEffectSystem>();
        ASSERT_NE(system, nullptr);
        system->InjectDependencies(sounds);
        b.Frames(2);
    }
    // Announces a move without making one, which is enough to set the frog hopping on the next
    // ticks.
    void Move() { b.board->GetSystem<BoardInput>()->Events().MadeMove().Raise(DetectedInput(Coord(0, 0))); }
    // As the invalid-tap wobbler runs it: on a fiber of its own.
    void Tap() {
        // The fiber is stepped by hand, at most ten times, so a reaction that never ends cannot
        // hang the test.
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(view->RunCustomVisuals(view->GetVisualPiece(), b.visualBoard));
        for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i)
            fiber.Step();
    }
    // Leaves the given animation current on track 0. The name is wrapped in a std::string so that
    // it is compared by its text and not by its address.
    void Play(const char* animation) {
        view->Jump(nullptr, nullptr); // a plain jump first, so that every case starts the same way
        b.Frames(2);
        // Any other animation is put on track 0 as the view itself would play it.
        if (std::string(animation) != Names::Jump)
            view->skeletonAnimation->AnimationState().SetAnimation(0, animation, false);
    }
    std::string Playing() const { return view->CurrentAnimation(); }
    // Z and Y read local positions, where one cell is one unit, so the rows stand at about y = 0,
    // 1 and 2.
    float Z(IPiece* piece) const { return b.ViewOf(piece)->transform()->localPosition().z; }
    float Y(IPiece* piece) const { return b.ViewOf(piece)->transform()->localPosition().y; }

    ElementViewsBoard b;
    IPiece* frog = nullptr;
    IPiece* above = nullptr;
    VisualFrog* view = nullptr;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(FrogViews, RestsInTheIdlesLastPoseWithItsSkeletonOff) {
    EXPECT_EQ(Playing(), Names::Idle);
    // A switched-off skeleton keeps its pose, so the idle is still the current entry although
    // nothing advances it.
    EXPECT_FALSE(view->skeletonAnimation->enabled());
}

TEST_F(FrogViews, AHopPlaysTheJumpAndMovesBothViewsInAStraightLineWithTheFrogInFront) {
    auto* hops = b.root->GetComponent<VisualFrogSystem>();
    ASSERT_NE(hops, nullptr);
    // The event comes first, then the ticks that start the hop in the logic, then the frames that
    // let the views follow.
    Move();
    b.Ticks();
    b.Frames(2);
    EXPECT_EQ(Playing(), Names::Jump);
    // Held at the start for the first 0.4 s, then at the logic's pace.
    EXPECT_NEAR(Y(frog), 1.0f, 1e-4f);
    // Checked together with the frog, since both views must wait for the same moment before they
    // start to move.
    EXPECT_NEAR(Y(above), 2.0f, 1e-4f);
    // Only the frog comes to the front; the rows' own depths differ by far less.
    EXPECT_TRUE(b.ViewOf(frog)->PositioningStrategy()->HasRegisteredDepthOffsetProvider(hops));
    EXPECT_FALSE(b.ViewOf(above)->PositioningStrategy()->HasRegisteredDepthOffsetProvider(hops));
    // The tolerance of 1 leaves room for the small difference in depth between the two rows.
    EXPECT_NEAR(Z(frog) - Z(above), VisualFrogSystem::DepthOffset, 1.0f);
    b.Ticks(23);
    // Used only until the ticks that end the hop, because the frog is no longer busy after them.
    const auto* busy = frog->Busyness().Get<FrogSwapBusyState>();
    ASSERT_NE(busy, nullptr);
    // Strictly between 0 and 1, so that the positions below are tested on the way and not at
    // either end.
    ASSERT_GT(busy->PositionNormalized(), 0.0f);
    ASSERT_LT(busy->PositionNormalized(), 1.0f);
    // The views take up the new position in a frame, so one must run after the ticks before they
    // are measured.
    b.Frames();
    // Both views use the same progress in opposite directions: at 0.25 the frog is at 1.25 and the
    // other piece at 1.75.
    EXPECT_NEAR(Y(frog), 1.0f + busy->PositionNormalized(), 1e-4f);
    EXPECT_NEAR(Y(above), 2.0f - busy->PositionNormalized(), 1e-4f);
    b.Ticks(20);
    EXPECT_FALSE(frog->IsBusy());
    b.Frames();
    EXPECT_FALSE(b.ViewOf(frog)->PositioningStrategy()->HasRegisteredDepthOffsetProvider(hops));
    EXPECT_GT(Z(frog), -1.0f) << "back in its layer once the hop ends";
    EXPECT_NEAR(Y(frog), 2.0f, 0.2f);
    EXPECT_NEAR(Y(above), 1.0f, 0.2f);
}

TEST_F(FrogViews, TheHopAnimationFollowsTheOverlaysOfItsCells) {
    struct Case {
        bool overlayFrom, overlayTo;
        const char* expected;
    };
    // With overlays on both cells, the one being entered decides.
    const Case cases[] = {{false, false, Names::Jump},
                          {true, false, Names::JumpFromOverlay},
                          {false, true, Names::JumpToOverlay},
                          {true, true, Names::JumpToOverlay}};
    // The two cells only supply their overlays. Jump is called on the view directly, so the frog
    // itself stays where it is.
    ICell* from = b.board->Cells().Get(0, 0);
    ICell* to = b.board->Cells().Get(0, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Collects the markers of this case for removal at its end, or the next case would find
        // them still on the cells.
        std::vector<IPiece*> marks;
        if (c.overlayFrom) marks.push_back(b.board->Pieces().CreatePieceAt("ovl", from->coord()));
        if (c.overlayTo) marks.push_back(b.board->Pieces().CreatePieceAt("ovl", to->coord()));
        view->Jump(from, to);
        b.Frames(2);
        EXPECT_EQ(Playing(), c.expected);
        for (IPiece* mark : marks)
            b.board->Pieces().Remove(mark);
    }
}

TEST_F(FrogViews, ATapPlaysItsReactionUnlessThatOrAPlainJumpIsPlaying) {
    struct Case {
        const char* playing;
        const char* afterTap;
    };
    // Only the plain jump and the tap itself hold off a tap; the idle, the fall and both overlay
    // jumps give way to it.
    const Case cases[] = {{Names::Idle, Names::Tap},          {Names::Fall, Names::Tap},
                          {Names::JumpToOverlay, Names::Tap}, {Names::JumpFromOverlay, Names::Tap},
                          {Names::Jump, Names::Jump},         {Names::Tap, Names::Tap}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing);
        Play(c.playing);
        // Makes sure the case really starts from its animation, as the last two expect no change
        // and could otherwise pass by accident.
        ASSERT_EQ(Playing(), c.playing);
        Tap();
        b.Frames(2);
        EXPECT_EQ(Playing(), c.afterTap);
    }
}

TEST_F(FrogViews, ARepeatedTapDoesNotRestartTheReaction) {
    Tap();
    b.Frames(2);
    ASSERT_EQ(Playing(), Names::Tap);
    b.Frames(5);
    // Read after several frames. A restart would set the time back to zero, and the single frame
    // after the second tap could not bring it past this value.
    const float time = view->skeletonAnimation->AnimationState().GetCurrent(0)->TrackTime();
    Tap();
    b.Frames();
    EXPECT_GT(view->skeletonAnimation->AnimationState().GetCurrent(0)->TrackTime(), time);
}

TEST_F(FrogViews, LandingPlaysTheFallAndOnlyForItsOwnPiece) {
    auto* gravity = b.board->GetSystemFromInterfaceType<IGravitySystem>();
    // The landing event is shared by the whole board and carries the piece, so the view has to
    // tell its own from the others.
    gravity->PieceLanded().Raise(above);
    b.Frames(2);
    EXPECT_EQ(Playing(), Names::Idle);
    gravity->PieceLanded().Raise(frog);
    b.Frames(2);
    EXPECT_EQ(Playing(), Names::Fall);
    b.Frames(60);
    EXPECT_FALSE(view->skeletonAnimation->enabled()) << "back to the still pose after the fall";
}

TEST_F(FrogViews, TheJumpSoundFollowsTheHopAfterItsDelayAndTheCollectSoundTheRemoval) {
    const auto* sfx = view->gameObject()->GetComponent<VisualFrogSFX>();
    ASSERT_NE(sfx, nullptr);
    Move();
    b.Ticks();
    // Rounded, because the division may fall just short of a whole number: 0.3 s should give 15
    // frames. The sound must then be absent three frames before the delay ends and present three
    // frames after it.
    const int delayFrames = static_cast<int>(std::lround(sfx->jumpSoundDelay / 0.02f));
    b.Frames(delayFrames - 3);
    EXPECT_TRUE(sounds->names.empty());
    b.Frames(6);
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Frog_Jump"});
    // The collect sound is expected at once, with no frame run after the removal.
    b.board->Pieces().Remove(frog);
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Frog_Jump", "Frog_Collect"}));
}

TEST(FrogViewsWithoutTheFrogPart, AFrogViewWithoutVisualFrogLogsOnceAndStillMoves) {
    // A frog type the catalogue has no view for: it shows as the plain missing-piece view.
    const std::string plainFrog =
        R"({"id": "frx", "name": "PlainFrog", "boardLayer": 1, "hitFlags": 6,)"
        R"( "components": [{"type": "Health", "hitPoints": 1}, {"type": "Gravity"},)"
        R"( {"type": "Frog"}]})";
    // Created before the board, so that errors logged while the board and its views are being
    // built are caught too.
    TestSupport::LogCapture log;
    // Two frogs of this type stand in the middle row, so a single message also shows that it is
    // not repeated for each frog.
    ElementViewsBoard b({"aa", "xx", "aa"}, {{'a', {kPlain}}, {'x', {{"frx"}}}}, plainFrog);
    ASSERT_TRUE(b.Ready());
    IPiece* frog = b.PieceAt(0, 1, Main);
    // If the view did carry the component, nothing would be missing and the test would prove
    // nothing.
    ASSERT_EQ(b.ViewOf(frog)->gameObject()->GetComponent<VisualFrog>(), nullptr);
    b.board->GetSystem<BoardInput>()->Events().MadeMove().Raise(DetectedInput(Coord(0, 0)));
    // Enough ticks for the whole hop, so the final places can be checked.
    b.Ticks(60);
    const auto errors = log.Errors();
    // Counts only messages that mention VisualFrog, so other errors do not disturb the result.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("VisualFrog") != std::string::npos; }),
              1);
    // The logic has moved the frog up one row, and the plain view must have followed it there.
    EXPECT_EQ(b.PieceAt(0, 2, Main), frog);
    EXPECT_NEAR(b.ViewOf(frog)->transform()->localPosition().y, 2.0f, 0.2f);
}

} // namespace
} // namespace FrogViewTest
