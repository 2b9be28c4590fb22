// Pieces under an overlay over a real board: shrunk to a hundredth and pushed 1000 back, grown
// again as they leave the cell or the overlay dies, with the board's requests applied a frame at
// a time. Falls are raised by hand: the board here has no gravity.

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/overlay_piece/VisualOverlayPieceSystem.h"
#include "board/visuals/placeholder_art/PowerPieceTemplates.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <gtest/gtest.h>

namespace OverlayHiddenPiecesTest {
namespace {

using namespace ElementViewsTesting;
using State = OverlayHiddenPiece::State;

// Follows pieces through the states Shown, Hiding, Hidden and Showing as they enter and leave
// covered cells. The tests move a piece or raise a death, which queues a request in the system's
// collection; the next frame applies it, and later frames run the scaling. The scale and the depth
// offset are checked apart, because a shrinking piece goes back only at the end while a growing
// one comes forward at the start. Waiting times are worked out from the system's own settings, so
// the tests follow them when they change.
constexpr std::int32_t Main = BoardLayer::Main;

// A piece that keeps its size under an overlay, and a bare overlay that lies over empty cells too.
const std::string ExtraDefinitions =
    R"({"id": "d", "name": "KeepsSizePiece", "boardLayer": 1, "hitFlags": 6, "components": [{"type": "Health", "hitPoints": 1}]},)"
    R"({"id": "veil", "name": "VeilPiece", "boardLayer": 2, "hitFlags": 0, "components": [{"type": "Overlay"}]})";

// The layout's first row is the top one, y = 2, so the cell (1, 0) used as an uncovered target is
// the second character of the last row.
class OverlayHiddenPieces : public ::testing::Test {
protected:
    // Columns: 0 a piece over two covered empty cells, 1 a piece under mud in the top row over an
    // uncovered cell, 2 a covered piece that keeps its size, 3 an uncovered piece.
    OverlayHiddenPieces()
        : b({"nMdn", "u.uu", "u..."},
            {{'n', {NormalPiece()}},
             {'M', {NormalPiece(), {"mud"}}},
             {'d', {{"d"}, {"mud"}}},
             {'u', {{"veil"}}}},
            ExtraDefinitions) {}
    // The two frames let the requests queued while the board was built take effect, so the covered
    // pieces start out hidden.
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        system = b.root->GetComponent<VisualOverlayPieceSystem>();
        ASSERT_NE(system, nullptr);
        settings = &system->hidingSettings;
        b.Frames(2);
    }
    VisualPiece* View(std::int32_t x, std::int32_t y) const { return b.ViewOf(b.PieceAt(x, y, Main)); }
    // Looks the record up by piece, not by view, so it has to be fetched before a view is bound to
    // something else.
    OverlayHiddenPiece* Record(IPiece* piece) const { return system->Collection()->TestGet(piece); }
    // Asks whether the record's depth offset is registered with the view, which is known at once;
    // the position itself follows only at the next positioning.
    bool PushedBack(IPiece* piece) const {
        return b.ViewOf(piece)->PositioningStrategy()->HasRegisteredDepthOffsetProvider(
            Record(piece)->GetDepthOffsetProvider());
    }
    float ScaleX(IPiece* piece) const { return b.ViewOf(piece)->transform()->localScale().x; }
    ICell& Cell(std::int32_t x, std::int32_t y) const { return *b.board->Cells().Get(x, y); }
    void MoveTo(IPiece* piece, std::int32_t x, std::int32_t y) const {
        piece->CellOccupancy()->SetPrimaryCell(&Cell(x, y));
    }
    // Moves the piece as a fall does: out of its cell, falling towards `towards`, into `into`.
    std::shared_ptr<GravityBusyState> Fall(IPiece* piece, Coord into, Coord towards) {
        // The order matters: the old cell is read before the move, and the fall is set on the
        // piece before its cell changes, so whatever reacts to the change already finds where the
        // piece comes from and is bound for.
        auto fall = std::make_shared<GravityBusyState>();
        fall->comingFrom = piece->Cell()->coord();
        fall->destination = towards;
        piece->Busyness().Set(fall);
        MoveTo(piece, into.x, into.y);
        // Handed back so that a test can turn the same fall towards another cell while it lasts.
        return fall;
    }
    // Rounds to the nearest frame of 0.02 s: 0.3 s is 15 frames, even if the division comes out
    // slightly below 15.
    int FramesOf(float seconds) const { return static_cast<int>(seconds / 0.02f + 0.5f); }

    ElementViewsBoard b;
    VisualOverlayPieceSystem* system = nullptr;
    const VisualOverlayPieceHidingSettings* settings = nullptr;
};

TEST_F(OverlayHiddenPieces, CoveredPiecesStartHiddenAtAHundredthAndFarBackExceptTheKindThatKeepsItsSize) {
    // Hidden and shrunk are separate: the piece in column 2 is hidden and pushed back, yet its
    // scale factor stays 1.
    const struct {
        std::int32_t x;
        bool hidden;
        float scale;
    } cases[] = {{1, true, 0.01f}, {2, true, 1.0f}, {3, false, 1.0f}, {0, false, 1.0f}};
    for (const auto& c : cases) {
        IPiece* piece = b.PieceAt(c.x, 2, Main);
        ASSERT_NE(piece, nullptr) << c.x;
        const VisualPiece* view = b.ViewOf(piece);
        EXPECT_EQ(Record(piece)->TestCurrentState(), c.hidden ? State::Hidden : State::Shown) << c.x;
        EXPECT_FLOAT_EQ(ScaleX(piece), view->InitialScale().x * c.scale) << c.x;
        EXPECT_EQ(PushedBack(piece), c.hidden) << c.x;
    }
    // Pushed back by the offset at each positioning, which follows a board tick.
    b.Ticks(1);
    const float hiddenZ = View(1, 2)->transform()->localPosition().z;
    const float shownZ = View(3, 2)->transform()->localPosition().z;
    // The tolerance of 1 leaves room for the small depth differences between the pieces
    // themselves.
    EXPECT_NEAR(hiddenZ - shownZ, OverlayHiddenPiece::DepthOffsetProvider::Offset, 1.0f);
    EXPECT_EQ(system->Collection()->HiddenCount(), 2u);
    // Two muds in the top row, three veils in the middle row and one in the bottom row. Veils over
    // empty cells count too.
    EXPECT_EQ(system->OverlayPositions().size(), 6u);
}

TEST_F(OverlayHiddenPieces, APieceFallingInFromAnUncoveredCellShrinksAfterTheDelayAndOnlyThenGoesBack) {
    IPiece* piece = b.PieceAt(0, 2, Main);
    // The piece comes from the uncovered top cell into the covered one below, the case that gets a
    // delay and a visible shrink.
    Fall(piece, {0, 1}, {0, 1});
    b.Frames(1);
    EXPECT_EQ(Record(piece)->TestCurrentState(), State::Hiding);
    // With the frame before, this stops one frame short of the delay's end.
    b.Frames(FramesOf(settings->ScaleDownDelay()) - 2);
    EXPECT_FLOAT_EQ(ScaleX(piece), 1.0f) << "still waiting";
    // Ends about halfway through the shrink, where the scale lies between the two ends.
    b.Frames(FramesOf(settings->ScaleDownTime()) / 2 + 1);
    EXPECT_LT(ScaleX(piece), 1.0f);
    EXPECT_GT(ScaleX(piece), 0.01f);
    EXPECT_FALSE(PushedBack(piece)) << "goes back only once shrunk";
    b.Frames(FramesOf(settings->ScaleDownTime()));
    EXPECT_EQ(Record(piece)->TestCurrentState(), State::Hidden);
    EXPECT_FLOAT_EQ(ScaleX(piece), 0.01f);
    EXPECT_TRUE(PushedBack(piece));
}

TEST_F(OverlayHiddenPieces,
       FromACoveredCellIntoTheNextItHidesAtOnceAndGrowsWhenItsFallTurnsToAnUncoveredCell) {
    IPiece* piece = b.PieceAt(0, 2, Main);
    auto fall = Fall(piece, {0, 1}, {0, 1});
    // Waits out the delay and the shrink, so the second move starts from a hidden piece.
    b.Frames(FramesOf(settings->ScaleDownDelay() + settings->ScaleDownTime()) + 2);
    ASSERT_EQ(Record(piece)->TestCurrentState(), State::Hidden);
    // On into the lower covered cell: hidden at once, falling from a covered cell.
    fall->comingFrom = {0, 1};
    // Written straight into the field before the move, so the piece arrives already bound for a
    // covered cell. The later turn goes through SetDestination, because there the change itself
    // must be noticed.
    fall->destination = {0, 0};
    MoveTo(piece, 0, 0);
    b.Frames(3);
    EXPECT_EQ(Record(piece)->TestCurrentState(), State::Hidden) << "bound for a covered cell: no showing";
    EXPECT_FLOAT_EQ(ScaleX(piece), 0.01f);

    // The fall turns towards an uncovered cell: the growth starts at that change.
    fall->SetDestination({1, 0});
    b.Frames(1);
    EXPECT_EQ(Record(piece)->TestCurrentState(), State::Showing);
    EXPECT_FALSE(PushedBack(piece)) << "comes forward as it starts growing";
    b.Frames(FramesOf(settings->ScaleUpTimeHiddenPieceMoved()) + 1);
    EXPECT_EQ(Record(piece)->TestCurrentState(), State::Shown);
    EXPECT_FLOAT_EQ(ScaleX(piece), 1.0f);
}

TEST_F(OverlayHiddenPieces, APieceAttachedInTheTopRowIsHiddenAtOnceAndOneLeavingGrowsBack) {
    IPiece* covered = b.PieceAt(1, 2, Main);
    // Leaves the mud for the uncovered cell below it, with no fall set on the piece.
    MoveTo(covered, 1, 1);
    b.Frames(1);
    EXPECT_EQ(Record(covered)->TestCurrentState(), State::Showing);
    b.Frames(FramesOf(settings->ScaleUpTimeHiddenPieceMoved()) + 1);
    EXPECT_EQ(Record(covered)->TestCurrentState(), State::Shown);
    // Back under the mud, where a single frame must be enough to hide it, with no delay or shrink
    // in between.
    MoveTo(covered, 1, 2);
    b.Frames(1);
    EXPECT_EQ(Record(covered)->TestCurrentState(), State::Hidden) << "the top row: no shrink";
    EXPECT_TRUE(PushedBack(covered));
}

TEST_F(OverlayHiddenPieces, TheOverlayDyingGrowsItsPieceBackAndThePieceDyingJumpsToFullSize) {
    IPiece* covered = b.PieceAt(1, 2, Main);
    // The mud lies on a higher layer than the piece, so it is the top piece of the cell.
    IPiece* mud = Cell(1, 2).GetTopPiece();
    ASSERT_NE(mud, covered);
    mud->DeathSequenceStarted().Raise();
    // Checked before any frame: the cell stops counting as covered within the death event, while
    // the growth waits for the next frame.
    EXPECT_FALSE(system->OverlayPositions().contains({1, 2}));
    b.Frames(1);
    EXPECT_EQ(Record(covered)->TestCurrentState(), State::Showing);
    // Half the growth time, so the piece's own death comes in the middle of it and has to cut it
    // short.
    b.Frames(FramesOf(settings->ScaleUpTimePieceDestroyed()) / 2);
    EXPECT_LT(ScaleX(covered), 1.0f);
    // No frame follows, so full size and the normal depth must be restored inside the event.
    covered->DeathSequenceStarted().Raise();
    EXPECT_EQ(Record(covered)->TestCurrentState(), State::Shown);
    EXPECT_FLOAT_EQ(ScaleX(covered), 1.0f);
    EXPECT_FALSE(PushedBack(covered));
    // The freed cell hides nothing more.
    MoveTo(covered, 1, 1);
    MoveTo(covered, 1, 2);
    b.Frames(FramesOf(1.0f));
    EXPECT_EQ(Record(covered)->TestCurrentState(), State::Shown);
}

TEST_F(OverlayHiddenPieces, RequestsOfOneFrameCancelEachOtherAndAShrunkViewOutsideTheCoverIsRepaired) {
    OverlayHiddenPieceCollection& queue = *system->Collection();
    IPiece* open = b.PieceAt(3, 2, Main);
    // Both requests are for one piece within one frame; the queue keeps a single entry for it, and
    // the later request wins.
    queue.QueueHiding(open, false);
    queue.QueueShowing(open, 0.0f);
    EXPECT_EQ(queue.QueuedCount(), 1u) << "the showing replaced the hiding";
    b.Frames(3);
    EXPECT_EQ(Record(open)->TestCurrentState(), State::Shown);

    // A hiding outside the covered cells: applied, then repaired on the following frames.
    queue.QueueHiding(open, true);
    b.Frames(1);
    EXPECT_FLOAT_EQ(ScaleX(open), 0.01f);
    b.Frames(2);
    EXPECT_EQ(Record(open)->TestCurrentState(), State::Shown);
    EXPECT_FLOAT_EQ(ScaleX(open), 1.0f);
    EXPECT_FALSE(PushedBack(open));
    // The repair must also take the piece off the hidden count, leaving the mud's piece and the
    // one that keeps its size.
    EXPECT_EQ(queue.HiddenCount(), 2u) << "only the two covered pieces";
}

TEST_F(OverlayHiddenPieces, AViewBoundToANewPieceIsWholeAndForwardAgain) {
    VisualPiece* view = View(1, 2);
    IPiece* covered = view->Piece();
    // Taken while the view still shows the covered piece; the checks below ask this old record,
    // which must have let go of the view.
    OverlayHiddenPiece* record = Record(covered);
    IPiece* other = b.PieceAt(3, 2, Main);
    view->Unbind();
    view->Created(other, b.visualBoard);
    EXPECT_EQ(record->TestCurrentState(), State::Shown);
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, record->InitialScale().x);
    // If the new binding measured the view while it was still at a hundredth, that size would
    // become its full size from then on.
    EXPECT_FLOAT_EQ(view->InitialScale().x, record->InitialScale().x) << "not the shrunk scale";
    EXPECT_FALSE(
        view->PositioningStrategy()->HasRegisteredDepthOffsetProvider(record->GetDepthOffsetProvider()));
}

TEST_F(OverlayHiddenPieces, TheOverlaysEffectRestsOneSkeletonAtItsIdlesEndAndPlaysItsAnimationThrough) {
    const std::string path = "Tests/OverlayPieceBoardEffect";
    // Registering the template once is enough, since it can be loaded again by its path.
    if (!Engine::ObjectTemplates::Contains(path))
        Engine::ObjectTemplates::Register(path, [](Engine::GameObject& root) {
            // Static, so that the data is made once and shared by both skeletons and by later
            // instances.
            static const auto data =
                PowerPieceTemplates::MakeSkeleton("Overlay", {}, {{"Idle", 0.4f, {}}, {"Burst", 0.3f, {}}});
            auto* effect = root.AddComponent<OverlayPieceBoardEffect>();
            // The first child fills the empty skeleton1 and the second then goes to skeleton2,
            // which is what the choice by alternate depends on.
            for (const char* name : {"First", "Second"}) {
                Engine::GameObject* child = Engine::GameObject::Create(name, root.transform());
                auto* spine = child->AddComponent<Engine::Skeletal::SkeletonAnimation>();
                spine->SetSkeletonDataAsset(data);
                spine->Initialize();
                (effect->skeleton1 ? effect->skeleton2 : effect->skeleton1) = spine;
            }
            effect->idleAnimation = "Idle";
            effect->animation = "Burst";
        });
    for (bool alternate : {false, true}) {
        OverlayPieceBoardEffect* shown = nullptr;
        // The checks on the resting pose sit in the callback, because a moment later the effect
        // has moved on to its own animation. Initialize is called there too, so the skeleton is
        // chosen before the first frame.
        auto* spawned = b.visualBoard->EffectsPool()->SpawnEffectInstance(
            *Engine::ObjectTemplates::Load(path), {}, 0,
            [&](BoardEffect& effect) {
                shown = dynamic_cast<OverlayPieceBoardEffect*>(&effect);
                shown->Initialize(alternate);
                const auto rest = shown->ActiveSkeleton()->AnimationState().GetCurrent(0);
                EXPECT_EQ(rest->Animation()->Name(), "Idle");
                EXPECT_FLOAT_EQ(rest->TrackTime(), rest->AnimationEnd()) << "at its idle's end";
            },
            {});
        ASSERT_NE(spawned, nullptr);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->ActiveSkeleton(), alternate ? shown->skeleton2.get() : shown->skeleton1.get());
        // Exactly one of the two skeletons is switched on, the one that alternate selects.
        EXPECT_EQ(shown->skeleton1->gameObject()->activeSelf(), !alternate);
        EXPECT_EQ(shown->skeleton2->gameObject()->activeSelf(), alternate);
        b.Frames(2);
        EXPECT_EQ(shown->ActiveSkeleton()->AnimationState().GetCurrent(0)->Animation()->Name(), "Burst");
        EXPECT_TRUE(shown->IsRunning());
        // 20 frames are 0.4 s, longer than the 0.3 s of Burst, so the effect must have ended by
        // itself.
        b.Frames(20);
        EXPECT_FALSE(shown->IsRunning()) << "ends with its animation";
    }
}

} // namespace
} // namespace OverlayHiddenPiecesTest
