// The furnace and fireball views over a real board: the furnace's queue of break and idle
// animations with their sounds and effects, and a fireball's parts along a flight.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/FurnaceState.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/rules/furnace/Fireball.h"
#include "board/rules/furnace/FireballSettings.h"
#include "board/visuals/furnace/VisualFireball.h"
#include "board/visuals/furnace/VisualFurnace.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace FurnaceViewsTest {
namespace {

using namespace ElementViewsTesting;
using namespace BoardEngine::Furnace;
using namespace BoardEngine::Furnace::VisualFireballComponents;

// Builds the furnace's placement with its serialized state attached: 6 gives
// `[{"_type_":"FurnaceState","hp":6}]`. The JSON is joined from raw strings, so the brackets
// opened in the first part must be closed in the last.
Placed FurnacePiece(int hitPoints) {
    return {"Furnace", R"([{"_type_":"FurnaceState","hp":)" + std::to_string(hitPoints) + "}]"};
}

// Puts a furnace with 6 hit points on a small board and drives it through its state, as the game
// would. Tests change the hit points, tick the board, then compare the animator state, the waiting
// queue and the recorded sound names.
class FurnaceViews : public ::testing::Test {
protected:
    // The furnace stands in the last row of the layout yet is fetched at (0, 0) below, so the rows
    // are written top to bottom while coordinates count from the bottom.
    FurnaceViews() : b({"..", "F."}, {{'F', {FurnacePiece(6)}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        view = b.PartAt<VisualFurnace>(0, 0, BoardLayer::Main);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->animator.get(), nullptr);
        // The sound recorder goes in before the first update, so a test that expects an exact list
        // of names sees everything played since the start.
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        // One update and two frames bring the furnace to its resting `Idle6`, the state from which
        // the tests start.
        view->UpdateVisuals();
        b.Frames(2);
    }
    // Hands out the live state of the piece and not a copy, so `SetHitPoints` on it reaches the
    // view's reactions directly.
    FurnaceState& State() const { return *view->GetVisualPiece()->Piece()->GetState<FurnaceState>(); }
    bool Shows(const std::string& state) const {
        return view->animator->GetCurrentAnimatorStateInfo(0).shortNameHash ==
               Engine::Animator::StringToHash(state);
    }
    // Board ticks until the animator shows the state, or about two seconds.
    bool ReachesState(const std::string& state) {
        // The state is checked after a tick and not before the first one, so at least one update
        // and frame pass even if the state already shows.
        for (int i = 0; i < 100; ++i) {
            view->UpdateVisuals();
            b.Frames();
            if (Shows(state)) return true;
        }
        return false;
    }

    ElementViewsBoard b;
    // Points into the board, which owns the view; it is valid for as long as `b` lives.
    VisualFurnace* view = nullptr;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

// A break is named after the level being left and the idle after the level reached: 6 to 5 plays
// `Break6`, then `Idle5`.
TEST_F(FurnaceViews, TheFirstHitLiftsTheLidThenIdlesAtTheHitPointsLeft) {
    EXPECT_TRUE(Shows("Idle6"));
    State().SetHitPoints(5);
    // Counted before any frame has run, so the effect has to start with the change of hit points
    // itself and not with the queued break.
    EXPECT_EQ(Running(*b.root, view->firstHitEffect).size(), 1u);
    ASSERT_TRUE(ReachesState("Break6"));
    EXPECT_EQ(sounds->names, std::vector<std::string>{"Furnace_LidBreak"});
    EXPECT_TRUE(ReachesState("Idle5"));
    // Taken afresh because the first effect may or may not have run out by now; the second hit
    // must leave the count as it is, whichever it was.
    const std::size_t before = Running(*b.root, view->firstHitEffect).size();
    State().SetHitPoints(4);
    EXPECT_EQ(Running(*b.root, view->firstHitEffect).size(), before) << "only the first hit";
    ASSERT_TRUE(ReachesState("Break5"));
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Furnace_LidBreak", "Furnace_Hit5"}));
}

// A loss of several levels in one hit gives a single break, not one per level: 6 to 4 queues the
// break of 6 and the idle of 4, and nothing for 5. The break must be played, while the idle may be
// skipped.
TEST_F(FurnaceViews, AHitOfTwoPlaysTheBreakOfTheLevelLeftFirst) {
    State().SetHitPoints(4);
    // Read before any tick, while both requests are still waiting.
    ASSERT_EQ(view->Queue().size(), 2u);
    EXPECT_EQ(view->Queue()[0].Hp, 6);
    EXPECT_FALSE(view->Queue()[0].IsSkippable);
    EXPECT_EQ(view->Queue()[1].Hp, 4);
    EXPECT_TRUE(view->Queue()[1].IsSkippable);
    ASSERT_TRUE(ReachesState("Break6"));
    EXPECT_TRUE(ReachesState("Idle4"));
}

// With `Break6` running, 5 to 4 queues a break of 5 and an idle of 4; 4 to 3 then replaces both by
// a break of 4 and an idle of 3. That leaves two entries, and the break under way is not among
// them.
TEST_F(FurnaceViews, HitsDuringABreakReplaceTheWaitingRequestsOnly) {
    State().SetHitPoints(5);
    ASSERT_TRUE(ReachesState("Break6"));
    State().SetHitPoints(4);
    State().SetHitPoints(3);
    ASSERT_EQ(view->Queue().size(), 2u) << "the break of 5 was dropped";
    EXPECT_TRUE(Shows("Break6")) << "the running break goes on";
    EXPECT_TRUE(ReachesState("Break4"));
    EXPECT_TRUE(ReachesState("Idle3"));
    // `Furnace_Hit5` is missing because the sound belongs to a break that plays, and the dropped
    // one did not.
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Furnace_LidBreak", "Furnace_Hit4"}));
}

// Zero hit points take a path of their own: `Break1` shows after one frame without an explicit
// `UpdateVisuals`, whatever level the furnace had, and without the first-hit effect that a smaller
// loss from 6 would start.
TEST_F(FurnaceViews, BreakingFromFullPlaysTheLastBreakAtOnceAndServesNothingAfter) {
    State().SetHitPoints(0);
    EXPECT_TRUE(Running(*b.root, view->firstHitEffect).empty());
    b.Frames();
    EXPECT_TRUE(Shows("Break1"));
    EXPECT_TRUE(view->IsPlayingAnimation());
    // A valid level is still accepted into the queue after the last break. The ticks below show
    // that it stays there and does not replace `Break1`.
    view->EnqueueHpIdleAnimation(2);
    for (int i = 0; i < 60; ++i) {
        view->UpdateVisuals();
        b.Frames();
    }
    EXPECT_TRUE(Shows("Break1"));
    EXPECT_EQ(view->Queue().size(), 1u) << "the queue is no longer served";
    EXPECT_TRUE(sounds->names.empty()) << "no level is raised for the last break";
}

// Waiting for `Idle5` first empties the queue, so an entry found later can come only from the
// calls under test.
TEST_F(FurnaceViews, LevelsOutsideTheArraysEnqueueNothing) {
    State().SetHitPoints(5);
    ASSERT_TRUE(ReachesState("Idle5"));
    // 0 and 7 lie directly beyond the levels 1 to 6; -1 and 40 lie further out.
    for (const std::int32_t outside : {0, -1, 7, 40}) {
        view->EnqueueHpIdleAnimation(outside);
        view->EnqueueHpBreakAnimation(outside);
        EXPECT_TRUE(view->Queue().empty()) << outside;
    }
}

// Raises the piece's own events with no tick between, so the sounds and the effect must come from
// the handlers themselves, in the order raised.
TEST_F(FurnaceViews, TheDeathSequenceAndTheRemovalPlayTheirSoundsAndEffect) {
    IPiece* piece = view->GetVisualPiece()->Piece();
    piece->DeathSequenceStarted().Raise();
    piece->Removed().Raise();
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Furnace_Launch", "Furnace_Death"}));
    EXPECT_EQ(Running(*b.root, view->destroyEffect).size(), 1u);
}

// Each sound gets a distinct name, so a level wired to the wrong field shows up. Level 1 has no
// sound, which fits the silent last break, and neither have the levels outside the range.
TEST(FurnaceSounds, EachBreakLevelHasItsSound) {
    FurnaceSoundReactions reactions;
    const auto tone = [](const char* name) {
        auto sound = std::make_shared<AudioCore::SoundEffectAsset>();
        sound->name = name;
        return sound;
    };
    reactions.lidBreakSound = tone("lid");
    reactions.hp5HitSound = tone("5");
    reactions.hp4HitSound = tone("4");
    reactions.hp3HitSound = tone("3");
    reactions.hp2HitSound = tone("2");
    const struct {
        std::int32_t level;
        const char* sound;
    } cases[] = {{6, "lid"}, {5, "5"},     {4, "4"},     {3, "3"},
                 {2, "2"},   {1, nullptr}, {0, nullptr}, {7, nullptr}};
    for (const auto& c : cases) {
        const auto* sound = reactions.SoundForLevel(c.level);
        if (c.sound == nullptr) {
            EXPECT_EQ(sound, nullptr) << c.level;
            continue;
        }
        ASSERT_NE(sound, nullptr) << c.level;
        // The result points at the field holding the asset, hence the double dereference. The cast
        // to a reference throws if the asset is of another type.
        EXPECT_EQ(dynamic_cast<const AudioCore::SoundEffectAsset&>(**sound).name, c.sound);
    }
}

// Gives a fireball piece a flight that the tests steer by hand: they set its position and flags,
// call `UpdateVisuals` and look at what the movement, visibility, scale and explosion parts did.
class FireballViews : public ::testing::Test {
protected:
    FireballViews() : b({"f."}, {{'f', {{"Fireball"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        piece = b.PieceAt(0, 0, BoardLayer::Main);
        view = b.PartAt<VisualFireball>(0, 0, BoardLayer::Main);
        ASSERT_NE(view, nullptr);
        b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
        // The piece's busyness and the fixture share the flight, so what a test sets here is what
        // the view reads. The target getter returns null, as no test needs a real target.
        flight = piece->Busyness().SetShared(std::make_shared<FireballMovementState>(
            piece, 2, Engine::Vector2{1.0f, 3.0f}, 9, std::make_shared<FireballSettings>(),
            [] { return std::shared_ptr<const IFireballTarget>(); }));
        movement = view->gameObject()->GetComponent<VisualFireballMovement>();
        visible = view->gameObject()->GetComponent<VisualFireballVisible>();
        explode = view->gameObject()->GetComponent<VisualFireballExplodeEffect>();
        // Searched among the children too, unlike the three parts above, which sit on the view's
        // own object.
        scale = view->gameObject()->GetComponentInChildren<VisualFireballScale>(true);
        ASSERT_NE(movement, nullptr);
        ASSERT_NE(visible, nullptr);
        ASSERT_NE(explode, nullptr);
        ASSERT_NE(scale, nullptr);
    }

    ElementViewsBoard b;
    IPiece* piece = nullptr;
    VisualFireball* view = nullptr;
    std::shared_ptr<FireballMovementState> flight;
    VisualFireballMovement* movement = nullptr;
    VisualFireballVisible* visible = nullptr;
    VisualFireballExplodeEffect* explode = nullptr;
    VisualFireballScale* scale = nullptr;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

// Walks through a whole life in order: waiting, launched, flying, dying and torn down. Each update
// must follow the change it is meant to show.
TEST_F(FireballViews, AFireballIsHiddenUntilLaunchedThenFollowsItsFlightAndExplodesAtTheEnd) {
    flight->CurrentPosition = {1.0f, 3.0f};
    view->UpdateVisuals();
    EXPECT_TRUE(view->IsRunning());
    // `rfind` with position 0 tests for a prefix; the 2 is the first number given to the flight in
    // the fixture.
    EXPECT_EQ(view->gameObject()->name().rfind("FireballVisual_2_", 0), 0u) << view->gameObject()->name();
    EXPECT_FALSE(visible->visibilityRoot->activeSelf()) << "waiting for its launch";
    EXPECT_FLOAT_EQ(movement->transform()->localPosition().y, 3.0f) << "already at its origin";
    EXPECT_FLOAT_EQ(movement->transform()->localPosition().z, movement->fixedZ);
    flight->IsPreparingForLaunch = false;
    flight->OnLaunched().Raise();
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Fireball_Launch", "Fireball_Whistle"}));
    flight->CurrentPosition = {4.0f, 6.0f};
    view->UpdateVisuals();
    EXPECT_TRUE(visible->visibilityRoot->activeSelf());
    EXPECT_FLOAT_EQ(movement->transform()->localPosition().x, 4.0f);
    piece->DeathSequenceStarted().Raise();
    EXPECT_EQ(sounds->names.back(), "Fireball_Impact");
    flight->SetTargetReached();
    // The update that finds the target reached does the tear-down: the view stops running, hides,
    // shrinks to zero and starts one explosion.
    view->UpdateVisuals();
    EXPECT_FALSE(view->IsRunning());
    EXPECT_FALSE(visible->visibilityRoot->activeSelf());
    EXPECT_FLOAT_EQ(scale->transform()->localScale().x, 0.0f);
    EXPECT_EQ(Running(*b.root, explode->explosionEffect).size(), 1u);
}

// Start and tear-down happen within one update. The movement part is skipped, so its depth is not
// yet `fixedZ`, but the explosion still plays.
TEST_F(FireballViews, AFlightAlreadyOverIsStartedAndTornDownWithoutAnUpdate) {
    flight->SetTargetReached();
    flight->CurrentPosition = {5.0f, 5.0f};
    view->UpdateVisuals();
    EXPECT_FALSE(view->IsRunning());
    EXPECT_NE(movement->transform()->localPosition().z, movement->fixedZ) << "never moved";
    EXPECT_EQ(Running(*b.root, explode->explosionEffect).size(), 1u);
}

// Disabling forgets the flight without ending it, so reaching the target afterwards starts no
// explosion.
TEST_F(FireballViews, DisablingDropsTheFlightWithoutTearDown) {
    view->UpdateVisuals();
    ASSERT_TRUE(view->IsRunning());
    view->SetEnabled(false);
    EXPECT_FALSE(view->IsRunning());
    flight->SetTargetReached();
    view->UpdateVisuals();
    EXPECT_TRUE(Running(*b.root, explode->explosionEffect).empty());
}

} // namespace
} // namespace FurnaceViewsTest
