// A piece view's sounds, chosen by the events of its piece, its view and the board's goals.

#include "board/visuals/sounds/SoundReactions.h"

#include "board/engine/board/AttackTypes.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/explosive_blocker/ExplosiveBlocker.h"
#include "board/rules/healable/Healable.h"
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlocker.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "tests/board/visuals/sounds/SoundReactionsFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace SoundReactionsTest {
namespace {

using namespace VisualBoardTesting;
using namespace BoardEngine::AudioCore;
using SoundReactionsTesting::RecordingFactory;

// Raises the events of pieces and views directly, without playing moves, so each expected sound
// can be traced to one call.
class SoundReactionsTest : public SoundReactionsTesting::SoundReactionsBoard {
protected:
    // Sets four sounds and binds the component last. The sounds left unset are part of the tests
    // too: with no clear sound here, a hit can only play the hit sound.
    SoundReactions* React(VisualPiece* view) {
        auto* reactions = view->gameObject()->AddComponent<SoundReactions>();
        reactions->hit = Sound("hit");
        reactions->land = Sound("land");
        reactions->collected = Sound("collected");
        reactions->deathStarted = Sound("deathStarted");
        reactions->VisualPieceCreated(view);
        return reactions;
    }
    // Raises only the event, with just the piece filled in, and takes no hit points away. A test
    // that depends on health sets the points left after the hit through GiveHealth first. The
    // ASSERT ends this helper alone, not the test that called it.
    static void Hit(VisualPiece* view) {
        ASSERT_NE(view->Piece(), nullptr);
        HitInfo info{};
        info.piece = view->Piece();
        view->Piece()->WasHit().Raise(info);
    }
    // Normal pieces come with one hit point: the test gives its own, set before the state joins
    // the piece (a change of hit points on the board would act on it).
    static void GiveHealth(VisualPiece* view, std::int32_t hitPoints) {
        ASSERT_NE(view->Piece(), nullptr) << "before health " << hitPoints;
        // The old state goes first, so repeated calls replace the health instead of adding a
        // second state.
        view->Piece()->States().RemoveState<HealthState>();
        auto state = std::make_shared<HealthState>();
        state->SetHitPoints(hitPoints);
        view->Piece()->States().AddState(std::move(state));
    }
    // One frame is 0.02 s, so 10 frames are 0.2 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.player.Step(0.02);
    }
};

TEST_F(SoundReactionsTest, EachEventPlaysItsSoundAndOnlyThisPiecesCollectionCounts) {
    SoundReactions* reactions = React(views[0]);
    auto* tracker = s.board->GetSystem<IGoalsTracker>();
    ASSERT_NE(tracker, nullptr);
    // The tracker hands out its events through an interface; the cast reaches the class whose
    // Trigger methods let the test raise them.
    auto* events = dynamic_cast<GoalsTrackerEvents*>(&tracker->Events());
    ASSERT_NE(events, nullptr);

    views[0]->Landed.Raise();
    Hit(views[0]);
    views[0]->Piece()->DeathSequenceStarted().Raise();
    // The tracker reports collections for the whole board. This one names another piece, so the
    // component must compare pieces and stay silent.
    events->TriggerPieceCollected(nullptr, views[1]->Piece());
    events->TriggerPieceCollected(nullptr, views[0]->Piece());
    reactions->PlaySound(nullptr);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"land", "hit", "deathStarted", "collected"}))
        << "sounds with no delay play in the event's own frame; a missing asset plays nothing";
}

TEST_F(SoundReactionsTest, HealingLosingAColourItemAndExplodingPlayTheirSounds) {
    // The element states join the piece before the view is set up for it, as on a loaded board.
    IPiece* piece = views[0]->Piece();
    auto healable = std::make_shared<HealableState>();
    auto megaMultiColor = std::make_shared<MegaMultiColorBlockerState>();
    // With two items, removing the first still leaves one, so the sound is tied to losing an item
    // and not to the last one going.
    megaMultiColor->SetItems({MatchColors::Red, MatchColors::Blue});
    auto explosive = std::make_shared<ExplosiveBlockerState>();
    piece->States().AddState(healable);
    piece->States().AddState(megaMultiColor);
    piece->States().AddState(explosive);
    auto* reactions = views[0]->gameObject()->AddComponent<SoundReactions>();
    reactions->healed = Sound("healed");
    reactions->colorRemoved = Sound("colorRemoved");
    reactions->exploded = Sound("exploded");
    reactions->VisualPieceCreated(views[0]);

    healable->InvokeWasHealed();
    megaMultiColor->RemoveItem(0);
    explosive->InvokeExploded();
    EXPECT_EQ(factory->played, (std::vector<std::string>{"healed", "colorRemoved", "exploded"}));
}

TEST_F(SoundReactionsTest, TheHitThatClearsPlaysClearWhenThereIsOne) {
    // Hit sounds only: the hit that reaches 0 also ends the piece.
    auto hitsOnly = [this](VisualPiece* view, bool withClear) {
        auto* reactions = view->gameObject()->AddComponent<SoundReactions>();
        reactions->hit = Sound("hit");
        if (withClear) reactions->clear = Sound("clear");
        reactions->VisualPieceCreated(view);
    };
    hitsOnly(views[0], false);
    // The health is what the hit leaves behind: 1 means a piece still standing, 0 means the hit
    // that clears it. With no clear sound set, both play hit.
    GiveHealth(views[0], 1);
    Hit(views[0]);
    GiveHealth(views[0], 0);
    Hit(views[0]);
    hitsOnly(views[1], true);
    // The same 0 with a clear sound set plays clear in place of hit, not after it.
    GiveHealth(views[1], 0);
    Hit(views[1]);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"hit", "hit", "clear"}));
}

TEST_F(SoundReactionsTest, ADelayedSoundWaitsAndANewerOneReplacesIt) {
    Fibers::FiberCtrl::AttachTo(world.player); // the delayed sound runs on the controller's fibers
    SoundReactions* reactions = React(views[0]);
    // Set after the component was bound, so the delay has to be read when an event comes.
    reactions->delay = 0.5f;
    Hit(views[0]);
    Frames(10); // 0.2 s
    views[0]->Landed.Raise();
    // The hit sound was due 0.3 s after the landing, so silence at 0.48 s shows that the landing
    // replaced it. The landing's own sound is due at 0.5 s.
    Frames(24); // 0.48 s after the second event
    EXPECT_TRUE(factory->played.empty());
    // Reaches 0.54 s, past the landing's delay.
    Frames(3);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"land"})) << "the waiting hit sound was dropped";
    EXPECT_FALSE(reactions->HasPendingSound());

    // A view released to its pool by its piece's death still plays the sound it was waiting with.
    Hit(views[0]);
    // The wait must not depend on the view's object being active, or the sound would be lost with
    // it.
    views[0]->gameObject()->SetActive(false);
    Frames(30);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"land", "hit"}));
    // The controller is detached while the fixture's player still exists.
    Fibers::FiberCtrl::Detach();
}

TEST_F(SoundReactionsTest, AReusedViewHearsOnlyItsNewPiece) {
    VisualPiece* first = views[0];
    SoundReactions* reactions = React(first);
    VisualPiece* second = views[1];
    // The pool rebinds the component to another piece's view.
    reactions->VisualPieceCreated(second);
    Hit(first);
    first->Landed.Raise();
    EXPECT_TRUE(factory->played.empty());
    // The first piece's hit and landing above were silent, so the one hit recorded here comes from
    // the new binding.
    Hit(second);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"hit"}));
    auto* events = dynamic_cast<GoalsTrackerEvents*>(&s.board->GetSystem<IGoalsTracker>()->Events());
    events->TriggerPieceCollected(nullptr, second->Piece());
    // The two are the hit and one collection. A tracker subscription left over from the first
    // binding would make it three.
    EXPECT_EQ(factory->played.size(), 2u) << "the goals tracker is heard once, not once per binding";
}

TEST_F(SoundReactionsTest, HealthSoundsFollowTheHitPointsLeftAndMayWaitTogether) {
    Fibers::FiberCtrl::AttachTo(world.player); // the delayed hit sounds run on the controller's fibers
    auto* reactions = views[0]->gameObject()->AddComponent<HealthSoundReactions>();
    // The hit points left pick the entry, and a count beyond the list takes the last one: 7 plays
    // many left, 1 plays one left and 0 plays cleared.
    reactions->hitSounds = {{Sound("cleared"), 0.0f}, {Sound("one left"), 0.1f}, {Sound("many left"), 0.1f}};
    reactions->VisualPieceCreated(views[0]);
    GiveHealth(views[0], 7);
    Hit(views[0]);
    GiveHealth(views[0], 1);
    Hit(views[0]);
    // Unlike the single waiting sound of SoundReactions, a newer hit does not replace an older one
    // here.
    EXPECT_EQ(reactions->PendingSounds(), 2u);
    GiveHealth(views[0], 0);
    // With a delay of 0 this sound plays at once, ahead of the two still waiting.
    Hit(views[0]);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"cleared"}));
    // Seven frames are 0.14 s, past the 0.1 s delay of both, and they then play in the order of
    // their hits.
    Frames(7);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"cleared", "many left", "one left"}));
    Fibers::FiberCtrl::Detach();
}

} // namespace
} // namespace SoundReactionsTest
