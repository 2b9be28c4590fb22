// The tulip's view over a real board: its skin and first pose by colour and items left, the hit
// and the last hit by the items left, the pass-through a falling piece of its column plays, and
// the fall-through system's band of heights in the board's world units (one per cell), its
// activation and its listeners. Falls are raised by hand on the board's gravity system.

#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoardSettings.h"
#include "board/visuals/element_support/FallThroughVisualSystem.h"
#include "board/visuals/tulip/TulipPlaceholderTemplate.h"
#include "board/visuals/tulip/VisualTulip.h"
#include "foundation/device_tier/DeviceTier.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace TulipViewTest {
namespace {

using namespace ElementViewsTesting;

constexpr std::int32_t Main = BoardLayer::Main;

// The three items are why a fresh view rests in idle3 and a first single hit, which leaves 2,
// plays hit2.
const char* TulipDefinition =
    R"({"id": "Tulip", "name": "TulipPiece", "readableName": "Tulip", "boardLayer": 1, "hitFlags": 6,
        "components": [{"type": "GoalItemsContainer", "itemsCount": 3}, {"type": "Colorable"}]})";

// The colour travels as the enum's number in the "hp" field of the state record. The record says
// nothing about items, so their count comes from the definition.
Placed Tulip(MatchColors colour) {
    return {"Tulip",
            R"([{"_type_":"ColorableState","hp":)" + std::to_string(static_cast<int>(colour)) + "}]"};
}

// Gives the name on track 0, or an empty string when the track has no entry or the entry has no
// animation, so a comparison fails instead of dereferencing null.
std::string Playing(const VisualTulip& view) {
    const auto entry = view.skeletonAnimation->AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// Two tulips on the bottom row, a normal piece over each and one beside them.
class TulipView : public ::testing::Test {
protected:
    // The rows are given from the top down: "rbn" is y = 0, where SetUp finds the red tulip at (0,
    // 0) and the blue one at (1, 0).
    TulipView()
        : b({"nnn", "rbn"},
            {{'n', {NormalPiece()}}, {'r', {Tulip(MatchColors::Red)}}, {'b', {Tulip(MatchColors::Blue)}}},
            TulipDefinition) {}
    // The views are looked up here, after the board is known to be ready, because a derived
    // fixture redraws the board first and then calls this. Pointers taken before such a redraw
    // would belong to the former views.
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        red = b.PartAt<VisualTulip>(0, 0, Main);
        blue = b.PartAt<VisualTulip>(1, 0, Main);
        ASSERT_NE(red, nullptr);
        ASSERT_NE(blue, nullptr);
        system = b.root->GetComponent<FallThroughVisualSystem>();
        ASSERT_NE(system, nullptr);
        gravity = b.board->GetSystem<IGravitySystem>();
        ASSERT_NE(gravity, nullptr);
        b.Frames(2);
    }
    // Tests change the items left by setting this state's hit points; the view is expected to
    // react to the state, not to a call of its own.
    static GoalItemsContainerState* Items(VisualTulip* view) {
        return view->GetVisualPiece()->Piece()->GetState<GoalItemsContainerState>();
    }
    // The piece at (x, 1) starts falling with its view `above` units over the tulip below it.
    IPiece* Falling(std::int32_t x, float above) {
        // The busy state is set before the event is raised, so a listener that checks the state
        // during the event already finds the piece falling. The view is placed last, and no frame
        // runs in between.
        IPiece* piece = b.PieceAt(x, 1, Main);
        piece->Busyness().Set(std::make_shared<GravityBusyState>());
        gravity->PieceStartedFalling().Raise(piece);
        Place(piece, above);
        return piece;
    }
    // Undoes Falling in the same order: first the state, then the event, so listeners no longer
    // find the piece busy with gravity when they hear of the landing.
    void Land(IPiece* piece) {
        piece->Busyness().Clear<GravityBusyState>();
        gravity->PieceLanded().Raise(piece);
    }
    // Only y changes, measured from the red tulip. Both tulips stand on the bottom row, so the
    // same height also holds for a piece over the blue one.
    void Place(IPiece* piece, float above) {
        Engine::Transform* t = b.ViewOf(piece)->transform();
        Engine::Vector3 p = t->position();
        p.y = red->transform()->position().y + above;
        t->SetPosition(p);
    }

    ElementViewsBoard b;
    // These point at objects that the board above owns; the fixture looks them up and never
    // deletes them.
    VisualTulip* red = nullptr;
    VisualTulip* blue = nullptr;
    FallThroughVisualSystem* system = nullptr;
    IGravitySystem* gravity = nullptr;
};

TEST_F(TulipView, ItWearsItsColoursSkinAndRestsDisabledAtTheEndOfItsIdle) {
    for (VisualTulip* view : {red, blue}) {
        const auto* skin = view->skeletonAnimation->Skeleton().GetSkin();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->Name, view == red ? "Red" : "Blue");
        // GetIdleAnimation gives a pointer that is null for a count without an animation, so it
        // can be dereferenced here only because 3 items have one.
        EXPECT_EQ(Playing(*view), *view->GetIdleAnimation(3));
        EXPECT_FALSE(view->skeletonAnimation->enabled());
        EXPECT_EQ(view->GetAnimationState(), VisualTulip::AnimationState::Idle);
    }
    // One listener for each tulip; the normal pieces add none.
    EXPECT_EQ(system->ListenerCount(), 2u);
    EXPECT_TRUE(system->IsActive());
}

TEST_F(TulipView, EachChangeOfItemsPlaysItsOwnHitAndTheLastOnlyItsDestroyEffect) {
    // The hit, then at once the idle of the items left; at none the animations are left alone.
    const struct {
        std::int32_t left;
        const char* hit;
        const char* idle;
    } cases[] = {{2, "hit2", "idle2"}, {1, "hit1", "idle1"}, {0, nullptr, nullptr}};
    const Engine::Vector3 p = red->transform()->localPosition();
    for (const auto& c : cases) {
        const bool last = c.hit == nullptr;
        // Effects of an earlier row may still be running, so the counts are taken before the
        // change and only the difference is checked.
        const std::size_t hits = Running(*b.root, red->hitBoardEffect).size();
        const std::size_t destroys = Running(*b.root, red->destroyBoardEffect).size();
        // Kept to compare the entry itself. In the last row it is the idle1 entry that the row
        // before left on the track.
        const auto before = red->skeletonAnimation->AnimationState().GetCurrent(0);
        Items(red)->SetHitPoints(c.left);
        EXPECT_EQ(Running(*b.root, red->hitBoardEffect).size(), hits + (last ? 0 : 1)) << c.left;
        EXPECT_EQ(Running(*b.root, red->destroyBoardEffect).size(), destroys + (last ? 1 : 0)) << c.left;
        const auto made = Running(*b.root, last ? red->destroyBoardEffect : red->hitBoardEffect);
        // Guards the call to back() below, which needs at least one running effect.
        ASSERT_FALSE(made.empty());
        const Engine::Vector3 at = made.back()->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, p.x);
        EXPECT_FLOAT_EQ(at.y, p.y);
        EXPECT_FLOAT_EQ(at.z, VisualTulip::EFFECT_Z);
        EXPECT_EQ(made.back()->gameObject()->layer(), red->gameObject()->layer());
        b.Frames(2);
        if (last) {
            // The same entry, not just the same name: with no items left nothing was put on the
            // track, not even a restart of the idle.
            EXPECT_EQ(red->skeletonAnimation->AnimationState().GetCurrent(0), before);
            continue;
        }
        EXPECT_EQ(Playing(*red), c.hit) << c.left;
        EXPECT_TRUE(red->skeletonAnimation->enabled()) << "enabled while it plays";
        EXPECT_EQ(red->GetAnimationState(), VisualTulip::AnimationState::Hit);
        int frames = 0;
        // The cap of 100 frames, 2 seconds at 0.02 s each, turns a hit that never ends into a
        // failed check instead of an endless loop.
        while (red->GetAnimationState() == VisualTulip::AnimationState::Hit && frames++ < 100)
            b.Frames(1);
        b.Frames(2);
        EXPECT_EQ(Playing(*red), c.idle) << "no wait before the idle after a hit";
    }
}

// Counts of 4, 0 and -1 lie outside the animated ones, and the lookups answer with null. Raising
// the items to 4 also leaves the later fall-through without an animation, so both sequences must
// get back to Idle with nothing to play.
TEST_F(TulipView, ACountWithoutAnimationsSkipsThemAndTheSequenceGoesOn) {
    EXPECT_EQ(red->GetHitAnimation(4), nullptr);
    EXPECT_EQ(red->GetIdleAnimation(0), nullptr);
    EXPECT_EQ(red->GetPassThroughAnimation(-1), nullptr);
    Items(red)->SetHitPoints(4);
    b.Frames(3);
    EXPECT_EQ(red->GetAnimationState(), VisualTulip::AnimationState::Idle);
    EXPECT_EQ(Playing(*red), "idle3") << "nothing played";
    red->PieceFellThrough();
    b.Frames(3);
    EXPECT_EQ(red->GetAnimationState(), VisualTulip::AnimationState::Idle);
}

// The rows close in on both edges of the band: the lower one lies between -20.6 and -20.4, the
// upper one between 49.4 and 49.6. The band reaches below the tulip too, so a piece that has
// already passed it still counts for a while.
TEST_F(TulipView, AFallingPieceOfItsColumnWithinTheBandPlaysOnePassThroughAtItsSpeed) {
    // Heights of the falling view over the tulip, in world units: one unit per cell.
    const struct {
        float above;
        bool passes;
    } cases[] = {{-20.6f, false}, {-20.4f, true}, {0.0f, true},
                 {49.4f, true},   {49.6f, false}, {60.0f, false}};
    for (const auto& c : cases) {
        IPiece* piece = Falling(0, c.above);
        b.Frames(1);
        // Placed again so that both frames start from the height of the row, wherever the first
        // frame left the view.
        Place(piece, c.above);
        b.Frames(1);
        EXPECT_EQ(red->GetAnimationState() == VisualTulip::AnimationState::FallThrough, c.passes) << c.above;
        EXPECT_EQ(blue->GetAnimationState(), VisualTulip::AnimationState::Idle) << "another column";
        Land(piece);
        // Gives the pass-through time to run out. The check after it keeps the rows independent: a
        // pass-through still playing would make the next row look as if its piece had passed.
        b.Frames(60);
        ASSERT_EQ(red->GetAnimationState(), VisualTulip::AnimationState::Idle);
    }
}

TEST_F(TulipView, APassThroughIgnoresLaterCallsAndGivesWayToAHitButNeverTheOtherWay) {
    IPiece* piece = Falling(0, 1.0f);
    b.Frames(3);
    ASSERT_EQ(red->GetAnimationState(), VisualTulip::AnimationState::FallThrough);
    // A restarted pass-through would have the same name but another entry, so the entry is what
    // the check after the loop compares.
    const auto entry = red->skeletonAnimation->AnimationState().GetCurrent(0);
    EXPECT_EQ(Playing(*red), "passThrough3");
    EXPECT_FLOAT_EQ(entry->TimeScale(), VisualTulip::PASS_THROUGH_TIME_SCALE);
    // The piece is held within the band for five more frames, each of which could ask for another
    // pass-through.
    for (int i = 0; i < 5; ++i) {
        Place(piece, 1.0f);
        b.Frames(1);
    }
    EXPECT_EQ(red->skeletonAnimation->AnimationState().GetCurrent(0), entry)
        << "the same pass-through plays on";
    Items(red)->SetHitPoints(2);
    // Checked with no frame in between: the hit takes over within the call that changes the items.
    EXPECT_EQ(red->GetAnimationState(), VisualTulip::AnimationState::Hit);
    Place(piece, 1.0f);
    b.Frames(2);
    EXPECT_EQ(Playing(*red), "hit2") << "a fall-through never interrupts a hit";
    Land(piece);
}

TEST_F(TulipView, TheSystemListensOnlyWhileSomeoneDoesAndKeepsItsFallsMeanwhile) {
    // Column 1 is the blue tulip's, and 100 units is far above the band, so the fall is known to
    // the system but plays nothing yet.
    IPiece* piece = Falling(1, 100.0f);
    b.Frames(1);
    system->Unregister(red);
    EXPECT_TRUE(system->IsActive());
    // The system goes inactive with its last listener, not with the first one that leaves.
    system->Unregister(blue);
    EXPECT_FALSE(system->IsActive());
    system->Register(blue);
    EXPECT_TRUE(system->IsActive());
    // No new fall is raised after the pause in listening. The blue tulip can play only if the
    // system still knows the piece from before. The red one stays idle: it is no longer
    // registered, and the piece is not in its column.
    Place(piece, 0.0f);
    b.Frames(2);
    EXPECT_EQ(blue->GetAnimationState(), VisualTulip::AnimationState::FallThrough) << "the fall was kept";
    EXPECT_EQ(red->GetAnimationState(), VisualTulip::AnimationState::Idle);
}

TEST_F(TulipView, AListenerRegisteredBeforeInitialiseWaitsForIt) {
    // A second system, separate from the one on the board. It takes a listener at once but becomes
    // active only when it has both a listener and a board.
    FallThroughVisualSystem other;
    other.Register(red);
    EXPECT_FALSE(other.IsActive());
    other.Initialize(*b.board, *b.visualBoard);
    EXPECT_TRUE(other.IsActive());
    other.Unregister(red);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TulipView, ABoundAgainViewListensOnceAndADestroyedOneLeavesThroughItsPool) {
    // The view is already bound, so these are its second and third bindings. The count must stay
    // at 2, one for each tulip.
    red->Bind();
    red->Bind();
    EXPECT_EQ(system->ListenerCount(), 2u);
    Items(red)->SetHitPoints(2);
    b.Frames(2);
    EXPECT_EQ(Playing(*red), "hit2") << "heard once after the binding";
    // Taken before the items go to zero, while the view still shows the piece; the board needs it
    // for the removal below.
    IPiece* piece = blue->GetVisualPiece()->Piece();
    Items(blue)->SetHitPoints(0);
    b.board->Pieces().Remove(piece);
    b.Frames(2);
    EXPECT_EQ(system->ListenerCount(), 1u);
}

// The same board drawn again on a low-tier device whose settings switch piece idles off.
class TulipViewWithoutIdles : public TulipView {
protected:
    // The order matters: clean up the old drawing, change the settings, draw again, and only then
    // let the base fixture look up its views. The settings are copied, so the object the board was
    // first drawn with stays as it was.
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        auto settings = std::make_shared<VisualBoardSettings>(*b.visualBoard->Settings());
        settings->disablePieceIdleAnimationsInLowTieredDevices = true;
        b.visualBoard->CleanUp();
        b.visualBoard->SetSettings(settings);
        b.visualBoard->Initialize(*b.board, VisualBoardTesting::MakePoolsCache(),
                                  std::make_shared<LowTierDevice>());
        // Without this the cases below could run with idles on and would say nothing about the
        // switch.
        ASSERT_TRUE(b.visualBoard->ShouldDisablePieceIdleAnimations());
        TulipView::SetUp();
    }
};

TEST_F(TulipViewWithoutIdles, ItStaysPosedAndPlaysHitsAndPassThroughsWithNoIdleAfter) {
    // Waits past the longest first pause: its seconds divided by 0.02 s per frame, plus 10 frames
    // to spare. A maximum of 3 s would give 160 frames.
    b.Frames(int(VisualTulip().initialIdleAnimationWaitTime.MaxValue() / 0.02f) + 10);
    EXPECT_EQ(Playing(*red), "idle3");
    EXPECT_FALSE(red->skeletonAnimation->enabled()) << "never idles";
    const struct {
        bool hit;
        const char* playing;
    } cases[] = {{true, "hit2"}, {false, "passThrough2"}};
    // The rows depend on their order: the first leaves 2 items, which is why the second plays
    // passThrough2 and not passThrough3.
    for (const auto& c : cases) {
        if (c.hit)
            Items(red)->SetHitPoints(2);
        else
            red->PieceFellThrough();
        b.Frames(2);
        EXPECT_EQ(Playing(*red), c.playing);
        // After 200 frames, 4 seconds, the animation is over, but its name is still on the track
        // because nothing replaced it. The view counts as Idle and its skeleton is disabled, so it
        // holds the last pose.
        b.Frames(200);
        EXPECT_EQ(Playing(*red), c.playing) << "no idle follows";
        EXPECT_FALSE(red->skeletonAnimation->enabled());
        EXPECT_EQ(red->GetAnimationState(), VisualTulip::AnimationState::Idle);
    }
}

} // namespace
} // namespace TulipViewTest
