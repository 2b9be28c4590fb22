// The spreading blocker over a real board: its resting pose, the growth of a new blocker over the
// normal piece it took, the tap, the hit and the idles it stops, and the reveal it stays out of.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/rules/spreadable/SpreadableBlocker.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board_systems/BoardWideVisuals.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/spreadable_blocker/VisualSpreadableBlocker.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"
#include "tests/support/LogCapture.h"

#include <any>
#include <gtest/gtest.h>
#include <map>

namespace SpreadableBlockerViewTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Main = BoardLayer::Main;

Placed Blocker() {
    return {"sbl", R"([{"_type_":"HealthState","hp":3}])"};
}

// Reads track 0 and returns an empty name when nothing is on it, so a comparison fails cleanly
// instead of following a null entry.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// The colour is stored as its integer value under "hp", the same key that holds hit points in a
// HealthState.
Placed Normal(MatchColors colour) {
    return {"n", R"([{"_type_":"ColorableState","hp":)" + std::to_string(static_cast<int>(colour)) + "}]"};
}

// A 3 by 3 board with one blocker in the middle and blue pieces all round, so the colour of the
// piece taken is known whichever one the blocker picks.
class SpreadableBlockerView : public ::testing::Test {
protected:
    SpreadableBlockerView()
        : b({"rrr", "rSr", "rrr"}, {{'r', {Normal(MatchColors::Blue)}}, {'S', {Blocker()}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualSpreadableBlocker>(1, 1, Main);
        ASSERT_NE(view, nullptr);
        // Lets the view settle into its resting pose, which the tests take as their starting
        // point.
        b.Frames(2);
    }
    // Raises the made-move event directly, with no real swap, and then ticks once so that the
    // rules react. The cast is to a reference and throws if the events object lacks the trigger
    // interface.
    void Move() {
        auto* input = b.board->GetSystem<BoardInput>();
        dynamic_cast<IBoardInputEventsTrigger&>(input->Events()).TriggerMadeMove(DetectedInput(Coord(0, 0)));
        b.Ticks(1);
    }
    // Scans column by column and includes the original blocker, so callers compare with view to
    // find a new one.
    std::vector<VisualSpreadableBlocker*> Blockers() const {
        std::vector<VisualSpreadableBlocker*> found;
        for (std::int32_t x = 0; x < 3; ++x)
            for (std::int32_t y = 0; y < 3; ++y)
                if (auto* blocker = b.PartAt<VisualSpreadableBlocker>(x, y, Main)) found.push_back(blocker);
        return found;
    }

    ElementViewsBoard b;
    VisualSpreadableBlocker* view = nullptr;
};

TEST_F(SpreadableBlockerView, RestsPosedAndSwitchedOffWithNothingBeneath) {
    EXPECT_EQ(Playing(*view->spine), view->staticAnimationName);
    // The track still names the static animation while the component is off: the pose is held
    // without being updated.
    EXPECT_FALSE(view->spine->enabled());
    EXPECT_FALSE(view->fakeNormalPiece->gameObject()->activeSelf());
    EXPECT_NE(dynamic_cast<IVisualPieceDontReveal*>(view), nullptr) << "stays shown through the reveal";
}

TEST_F(SpreadableBlockerView, ANewBlockerGrowsOverTheTakenPieceInItsColour) {
    // The third move is the first that spreads.
    for (int move = 0; move < 3; ++move)
        Move();
    const auto blockers = Blockers();
    ASSERT_EQ(blockers.size(), 2u);
    // The scan order depends on where the new blocker grew, so it may come before or after the
    // original.
    VisualSpreadableBlocker* grown = blockers[0] == view ? blockers[1] : blockers[0];
    VisualNormalPiece* below = grown->fakeNormalPiece.get();
    EXPECT_TRUE(below->gameObject()->activeSelf());
    // Every normal piece left is blue: the stand-in wears their icon.
    auto* corner = b.PartAt<VisualNormalPiece>(0, 0, Main);
    // Just one piece has been taken, so if (0, 0) is gone, (2, 2) still holds a normal piece.
    if (corner == nullptr) corner = b.PartAt<VisualNormalPiece>(2, 2, Main);
    ASSERT_NE(corner, nullptr);
    EXPECT_FALSE(below->IconName().empty());
    EXPECT_EQ(below->IconName(), corner->IconName());
    b.Frames(2);
    EXPECT_EQ(Playing(*grown->spine), grown->spreadAnimationName);
    EXPECT_TRUE(grown->spine->enabled());
    b.Frames(60);
    EXPECT_FALSE(below->gameObject()->activeSelf()) << "covered once the growth ends";
    EXPECT_FALSE(grown->spine->enabled());
}

// The board-wide part: the look of the piece that is taken over, kept as it was before the
// piece went and handed to the blocker that replaces it.
TEST_F(SpreadableBlockerView, TheTakenPiecesCellColourAndIconGoToTheNewBlocker) {
    using Data = VisualSpreadableBlockerSystem::NormalPieceData;
    // The system must sit on the board's root; without it nobody would record the look that is
    // read back below.
    ASSERT_NE(b.root->GetComponent<VisualSpreadableBlockerSystem>(), nullptr);
    VisualSpreadableBlocker* grown = nullptr;
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> iconsBefore;
    for (int move = 0; move < 4 && grown == nullptr; ++move) {
        // Cleared and filled again before each move, because the taken piece's view is gone
        // afterwards. When the loop ends, the map holds the icons from just before the spread.
        iconsBefore.clear();
        for (std::int32_t x = 0; x < 3; ++x)
            for (std::int32_t y = 0; y < 3; ++y)
                if (auto* icon = b.PartAt<VisualNormalPiece>(x, y, Main))
                    iconsBefore[{x, y}] = icon->IconName();
        Move();
        for (VisualSpreadableBlocker* blocker : Blockers())
            if (blocker != view) grown = blocker;
    }
    ASSERT_NE(grown, nullptr) << "the blocker spread within four moves";
    IPiece* piece = grown->GetVisualPiece()->Piece();
    const Coord at = piece->Cell()->coord();
    const auto* state = piece->GetState<SpreadableBlocker::State>();
    // The pointer form of any_cast gives null when the data is absent or of another type, where
    // the value form would throw.
    const Data* kept = std::any_cast<Data>(&state->CustomData);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->targetCoord, at);
    EXPECT_EQ(kept->targetColor, MatchColors::Blue);
    // Asserted first because at() below throws for a cell that is not in the map.
    ASSERT_EQ(iconsBefore.count({at.x, at.y}), 1u) << "a normal piece stood there";
    EXPECT_FALSE(kept->targetIconName.empty());
    EXPECT_EQ(kept->targetIconName, iconsBefore.at({at.x, at.y}));
}

// The second click arrives while the first tap is still playing and must not start or queue
// another. After the tap the view is back on its static pose with the spine off.
TEST_F(SpreadableBlockerView, ATapPlaysOnceAtATimeAndReturnsToRest) {
    view->OnClicked();
    view->OnClicked();
    b.Frames(2);
    EXPECT_TRUE(view->IsPlayingTapAnimation());
    EXPECT_EQ(Playing(*view->spine), view->tapAnimationName);
    b.Frames(20);
    EXPECT_FALSE(view->IsPlayingTapAnimation());
    EXPECT_EQ(Playing(*view->spine), view->staticAnimationName);
    EXPECT_FALSE(view->spine->enabled());
}

TEST_F(SpreadableBlockerView, AHitSpawnsItsEffectInFrontAndEndsTheIdles) {
    // Effects may already be running, so the test compares counts before and after the hit instead
    // of expecting a fixed number.
    const std::size_t before = Running(*b.root, view->hitEffect).size();
    view->GetVisualPiece()->Piece()->WasHit().Raise(HitInfo{});
    EXPECT_TRUE(view->WasHit());
    const auto spawned = Running(*b.root, view->hitEffect);
    ASSERT_EQ(spawned.size(), before + 1);
    // A lower z is nearer the viewer, so the effect is drawn over the blocker.
    EXPECT_LE(spawned.back()->transform()->localPosition().z, -1.0f);
    // The idle loop notices the hit only when its wait is over, so this runs for the longest wait
    // at 0.02 s a frame plus 60 frames to spare. An interval of 5 s would give 250 + 60 = 310
    // frames.
    b.Frames(static_cast<int>(view->maxIdleInterval / 0.02f) + 60);
    EXPECT_FALSE(view->IsAnimating()) << "the idle loop ended at its check";
}

TEST_F(SpreadableBlockerView, TakingOverWithoutTheKeptLookLogsAndStillGrows) {
    // Created here rather than in the fixture, so messages from building the board do not count.
    TestSupport::LogCapture log;
    auto* state = view->GetVisualPiece()->Piece()->GetState<SpreadableBlocker::State>();
    state->CustomData.reset();
    state->InvokePieceOvertaken(nullptr);
    EXPECT_FALSE(log.Messages().empty());
    EXPECT_FALSE(view->fakeNormalPiece->gameObject()->activeSelf());
    b.Frames(2);
    EXPECT_EQ(Playing(*view->spine), view->spreadAnimationName);
}

TEST_F(SpreadableBlockerView, AReboundViewHearsOnlyItsCurrentPiece) {
    // Each Bind has to let go of the earlier subscription. If the old ones stayed, the single hit
    // below would spawn one effect for each of them instead of one in all.
    view->Bind();
    view->Bind();
    const std::size_t before = Running(*b.root, view->hitEffect).size();
    view->GetVisualPiece()->Piece()->WasHit().Raise(HitInfo{});
    EXPECT_EQ(Running(*b.root, view->hitEffect).size(), before + 1);
}

} // namespace
} // namespace SpreadableBlockerViewTest
