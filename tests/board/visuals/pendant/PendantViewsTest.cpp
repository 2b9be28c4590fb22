// The pendant views over a real board: the parts thrown out on the opening hit, the gem's look by
// its hit points, the flight home that hangs each part back slot by slot, sounds, and rebinding.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/PendantState.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/pendant/PendantPlaceholderTemplate.h"
#include "board/visuals/pendant/VisualPendant.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace PendantViewsTest {
namespace {

using namespace ElementViewsTesting;
namespace Anim = PendantPlaceholderTemplate::PendantAnimations;

constexpr std::int32_t Main = BoardLayer::Main;

// Compares hashes because the state info of layer 0 carries the state's short name as a hash and
// not as text.
bool IsPlaying(const Engine::Animator& animator, const char* state) {
    return animator.GetCurrentAnimatorStateInfo(0).shortNameHash == Engine::Animator::StringToHash(state);
}

// Keeps the order of the list, so a result of {true, false} reads as slot 0 shown and slot 1
// hidden.
std::vector<bool> Active(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
    std::vector<bool> active;
    for (const auto& object : objects)
        active.push_back(object->activeSelf());
    return active;
}

// The number completes the raw string: Gem(1) gives [{"_type_":"HealthState","hp":1}], a gem that
// a single hit finishes.
Placed Gem(int hitPoints) {
    return {"PendantGem", R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]"};
}

class PendantViews : public ::testing::Test {
protected:
    // The pendant at (1, 0), normal pieces for its targets all round.
    PendantViews() : b({"nnn", "nPn"}, {{'P', {{"Pendant"}}}, {'n', {NormalPiece()}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        // "nPn" is the second string and so the row y = 0, which puts the pendant at (1, 0).
        pendantPiece = b.PieceAt(1, 0, Main);
        view = b.PartAt<VisualPendant>(1, 0, Main);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->animator.get(), nullptr);
        ASSERT_EQ(view->partSprites.size(), 2u);
        ASSERT_EQ(view->dirtSprites.size(), 2u);
        // Effects are recorded from here on. A test that binds the view again sets the recorder
        // again after Bind.
        view->visualBoardPool = &spawns;
        auto* system = b.root->GetComponent<SoundEffectSystem>();
        ASSERT_NE(system, nullptr);
        system->InjectDependencies(sounds);
        collect = b.root->GetComponent<VisualPendantPartCollectSystem>();
        ASSERT_NE(collect, nullptr);
        b.Frames(2);
    }
    // Hits the pendant and ticks until the spawner has chosen its targets.
    void HitOpen() {
        // Stops on the tick that brings the Hit state, so callers can still see the thrown parts
        // in the air. If the state does not come within 50 ticks the helper returns without a
        // failure, and the caller's own checks have to catch it.
        b.Hit(1, 0);
        for (int i = 0; i < 50 && !IsPlaying(*view->animator, Anim::Hit); ++i)
            b.Ticks();
    }
    // Opens the pendant and lets its parts land.
    std::vector<IPiece*> Open() {
        // Gives the gems in board order, the row y = 0 from left to right and then y = 1. The loop
        // bounds match the three by two board and have to change with it. The result may hold
        // fewer than two gems, so callers check its size before indexing.
        HitOpen();
        b.Ticks(100);
        std::vector<IPiece*> gems;
        for (std::int32_t y = 0; y < 2; ++y)
            for (std::int32_t x = 0; x < 3; ++x)
                if (IPiece* piece = b.PieceAt(x, y, Main);
                    piece != nullptr && piece->Definition().Id() == "PendantGem")
                    gems.push_back(piece);
        return gems;
    }

    ElementViewsBoard b;
    // Kept from the start so that a test can tell whether the pendant is still in its cell; after
    // the pendant is collected it is used for comparing addresses and nothing more.
    IPiece* pendantPiece = nullptr;
    VisualPendant* view = nullptr;
    VisualPendantPartCollectSystem* collect = nullptr;
    SpawnLog spawns;
    std::shared_ptr<SoundNames> sounds = std::make_shared<SoundNames>();
};

TEST_F(PendantViews, AClosedPendantShowsItsPartsUnderDirtInItsResetPose) {
    EXPECT_TRUE(IsPlaying(*view->animator, Anim::Reset));
    EXPECT_EQ(Active(view->partSprites), (std::vector<bool>{true, true}));
    EXPECT_EQ(Active(view->dirtSprites), (std::vector<bool>{true, true}));
    EXPECT_EQ(view->VisualCollectedCount(), 0);
}

TEST_F(PendantViews, TheOpeningHitThrowsBothPartsOutAndHidesTheSlots) {
    HitOpen();
    EXPECT_TRUE(IsPlaying(*view->animator, Anim::Hit));
    ASSERT_EQ(spawns.spawned.size(), 1u);
    EXPECT_EQ(spawns.spawned[0].effect, view->onHitParticleEffect);
    EXPECT_EQ(spawns.spawned[0].at, view->transform()->position());
    EXPECT_EQ(spawns.spawned[0].layer, view->gameObject()->layer());
    EXPECT_EQ(Active(view->partSprites), (std::vector<bool>{false, false}));
    EXPECT_EQ(Active(view->dirtSprites), (std::vector<bool>{false, false}));
    ASSERT_NE(view->ToPiecePool(), nullptr);
    // Checked before further ticks, because the flights leave the active list on landing, as the
    // end of the test shows.
    EXPECT_EQ(view->ToPiecePool()->Active().size(), 2u) << "both targets hold normal pieces";
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Pendant_Hit"}));
    b.Ticks(100);
    EXPECT_TRUE(view->ToPiecePool()->Active().empty()) << "landed flights go back to the pool";
}

TEST_F(PendantViews, EachPartThatComesHomeHangsBackSlotZeroFirstAndTheDirtStaysOff) {
    const std::vector<IPiece*> gems = Open();
    ASSERT_EQ(gems.size(), 2u);
    // Opening the pendant has already logged its own sound and effect; both logs are emptied so
    // that the lists below hold just what the first part causes.
    sounds->names.clear();
    spawns.spawned.clear();
    // The second-placed part first: the first arrival fills slot 0 whichever part it is.
    b.Hit(gems[1]->Cell()->coord().X(), gems[1]->Cell()->coord().Y());
    ASSERT_NE(collect->Pool(), nullptr);
    // The hit starts the flight, but the count, the Collected state and the slot are checked after
    // the landing, once the ticks below have emptied the pool.
    EXPECT_EQ(collect->Pool()->Active().size(), 1u);
    b.Ticks(100);
    EXPECT_TRUE(collect->Pool()->Active().empty());
    EXPECT_EQ(view->VisualCollectedCount(), 1);
    EXPECT_TRUE(IsPlaying(*view->animator, Anim::Collected));
    // Counts one particular effect and not the whole log, since the hit on the gem may spawn
    // effects as well.
    EXPECT_EQ(spawns.Count(view->onCollectParticleEffect), 1u);
    EXPECT_EQ(Active(view->partSprites), (std::vector<bool>{true, false}));
    EXPECT_EQ(Active(view->dirtSprites), (std::vector<bool>{false, false}));
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"PendantGem_Hit", "PendantGem_Collect"}))
        << "one arrival, heard by the one part still bound";

    // The last part home collects the pendant at once: its view is released before the flight
    // lands, and the landing leaves the released view alone.
    b.Hit(gems[0]->Cell()->coord().X(), gems[0]->Cell()->coord().Y());
    EXPECT_EQ(collect->Pool()->Active().size(), 1u);
    // The pendant has already left its cell while the flight is still in the air. The landing
    // therefore finds a released view, and the count at the end of the test stays at 1 instead of
    // going to 2.
    EXPECT_NE(b.PieceAt(1, 0, Main), pendantPiece);
    EXPECT_EQ(sounds->names.back(), "Pendant_Collect");
    b.Frames(100);
    EXPECT_TRUE(collect->Pool()->Active().empty());
    EXPECT_EQ(view->VisualCollectedCount(), 1);
}

TEST_F(PendantViews, APartNeverPlacedHangsBackAtOnceWithoutAFlight) {
    // Fires the state's event directly, with no gem on the board. The count must rise in the same
    // call, as no frame or tick runs before it is checked.
    pendantPiece->GetState<PendantState>()->FireCollectedPieceInstant();
    EXPECT_EQ(view->VisualCollectedCount(), 1);
    // The pool can still be null when nothing has flown, so null counts as no flight here.
    EXPECT_TRUE(collect->Pool() == nullptr || collect->Pool()->Active().empty());
    EXPECT_EQ(Active(view->partSprites), (std::vector<bool>{true, false}));
}

TEST_F(PendantViews, ABoundAgainViewStartsOverAndHearsItsPieceOnce) {
    const auto* pools = view->ToPiecePool();
    // Fills one slot first, so that the count of 0 and the dirt expected after Bind can only come
    // from a reset and not from an untouched view.
    view->OnCollectPieceEnd();
    view->Bind();
    view->visualBoardPool = &spawns;
    EXPECT_EQ(view->VisualCollectedCount(), 0);
    EXPECT_EQ(Active(view->dirtSprites), (std::vector<bool>{true, true}));
    EXPECT_EQ(view->ToPiecePool(), pools) << "the pools are kept for the view's life";
    spawns.spawned.clear();
    HitOpen();
    // One effect and one sound for a view that has now been bound twice: a handler kept from the
    // first binding would double both.
    EXPECT_EQ(spawns.Count(view->onHitParticleEffect), 1u);
    EXPECT_EQ(view->ToPiecePool()->Active().size(), 2u);
    EXPECT_EQ(sounds->names, (std::vector<std::string>{"Pendant_Hit"}));
}

TEST_F(PendantViews, TheCollectSystemEndsEachFlightWithItsActionThenTheAnnouncement) {
    std::vector<std::string> heard;
    auto announcement = collect->OnFlyingPartCollected().Subscribe([&] { heard.push_back("announced"); });
    // Two flights with the same path start together, one with an action and one with null. The
    // expected order shows that the action runs before its own flight's announcement, and that a
    // flight without an action is still announced.
    collect->SpawnFlyingPart({0, 0, 0}, {1, 1, -2}, [&] { heard.push_back("completed"); });
    collect->SpawnFlyingPart({0, 0, 0}, {1, 1, -2}, nullptr);
    b.Frames(100);
    EXPECT_EQ(heard, (std::vector<std::string>{"completed", "announced", "announced"}));
    // Starting over with the same board is enough to drop the subscription: the third flight lands
    // unheard and the list stays at three entries.
    collect->Initialize(*b.board, *b.visualBoard);
    collect->SpawnFlyingPart({0, 0, 0}, {1, 1, -2}, nullptr);
    b.Frames(100);
    EXPECT_EQ(heard.size(), 3u) << "a new board drops the handlers of the one before";
}

// The gem's look by its hit points: dirty and plain above 1, clean and shiny at 1.
TEST(PendantGemView, ItsLookFollowsItsHitPoints) {
    struct Case {
        int hitPoints;
        bool dirty;
        int material;
    };
    // The look changes between 2 and 1. The value 3 is there to show that it does not depend on
    // being one above the limit.
    for (const Case c : {Case{3, true, 0}, Case{2, true, 0}, Case{1, false, 1}}) {
        ElementViewsBoard b({"g"}, {{'g', {Gem(c.hitPoints)}}});
        ASSERT_TRUE(b.Ready());
        auto* part = b.PartAt<VisualPendantPart>(0, 0, Main);
        ASSERT_NE(part, nullptr);
        b.Frames(2);
        EXPECT_EQ(part->dirtSprite->activeSelf(), c.dirty) << c.hitPoints;
        EXPECT_EQ(part->shiningSprite->MaterialIndex(), c.material) << c.hitPoints;
        // No hit has been made at this point; the Hit state is where the opening sequence stands
        // after two frames.
        EXPECT_TRUE(IsPlaying(*part->animator, Anim::Hit)) << "reset then hit, from their starts";
    }
}

// A hit that leaves 1 cleans the gem with a burst; one that leaves more plays the hit; the last one
// starts no flight without a parent pendant.
TEST(PendantGemView, HitsCleanItAtItsLastHitPoint) {
    ElementViewsBoard b({"g."}, {{'g', {Gem(3)}}});
    ASSERT_TRUE(b.Ready());
    auto* part = b.PartAt<VisualPendantPart>(0, 0, Main);
    ASSERT_NE(part, nullptr);
    SpawnLog spawns;
    part->visualBoardPool = &spawns;
    auto sounds = std::make_shared<SoundNames>();
    b.root->GetComponent<SoundEffectSystem>()->InjectDependencies(sounds);
    b.Frames(2);
    auto* health = part->GetVisualPiece()->Piece()->GetState<HealthState>();
    // The step from 3 to 2 still leaves dirt, so it must not spawn the burst; the step to 1 below
    // is the one that does.
    health->SetHitPoints(2);
    EXPECT_EQ(spawns.spawned.size(), 0u);
    EXPECT_TRUE(part->dirtSprite->activeSelf());
    health->SetHitPoints(1);
    ASSERT_EQ(spawns.spawned.size(), 1u);
    EXPECT_EQ(spawns.spawned[0].effect, part->particleEffect);
    EXPECT_EQ(spawns.spawned[0].at, part->transform()->position());
    EXPECT_FALSE(part->dirtSprite->activeSelf());
    EXPECT_EQ(part->shiningSprite->MaterialIndex(), 1);
    // The part goes through its last hit with no pendant on the board. It still plays the hit
    // sound, which makes three for the three steps, and no collect sound follows because nothing
    // flies.
    health->SetHitPoints(0);
    auto* collect = b.root->GetComponent<VisualPendantPartCollectSystem>();
    EXPECT_TRUE(collect->Pool() == nullptr || collect->Pool()->Active().empty()) << "no pendant to fly to";
    EXPECT_EQ(sounds->names,
              (std::vector<std::string>{"PendantGem_Hit", "PendantGem_Hit", "PendantGem_Hit"}));
}

// A level that starts with the pendant open shows nothing on it until its parts come home.
TEST(PendantOpenAtStart, ItWaitsWithNothingShown) {
    // The two positions in the pendant's state, (0, 0) and (2, 0), are the cells of the two gems
    // in "gPg". Each gem has one hit point, so a single hit below sends a part home.
    ElementViewsBoard b(
        {"gPg"}, {{'g', {Gem(1)}},
                  {'P',
                   {{"Pendant",
                     R"([{"_type_":"PendantState","wh":true,"ps1":{"x":0,"y":0},"ps2":{"x":2,"y":0}}])"}}}});
    ASSERT_TRUE(b.Ready());
    auto* view = b.PartAt<VisualPendant>(1, 0, Main);
    ASSERT_NE(view, nullptr);
    b.Frames(2);
    EXPECT_EQ(Active(view->partSprites), (std::vector<bool>{false, false}));
    EXPECT_EQ(Active(view->dirtSprites), (std::vector<bool>{false, false}));
    b.Hit(0, 0);
    // Ticks until the first part has landed, with a limit of 100. Running out is not an error in
    // the loop itself; the check after it reports the count.
    for (int i = 0; i < 100 && view->VisualCollectedCount() < 1; ++i)
        b.Ticks();
    EXPECT_EQ(view->VisualCollectedCount(), 1);
    EXPECT_EQ(Active(view->partSprites), (std::vector<bool>{true, false}));
}

} // namespace
} // namespace PendantViewsTest
