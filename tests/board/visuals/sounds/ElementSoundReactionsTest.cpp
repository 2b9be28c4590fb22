// The sounds the element views add to a piece's own: a hittable spawner's countdown and a switch
// collectable's opening and shaking.

#include "board/visuals/sounds/ElementSoundReactions.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/rules/adjacent_switch_collectable/AdjacentSwitchCollectable.h"
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"
#include "board/rules/gatherer/Gatherer.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "tests/board/visuals/sounds/SoundReactionsFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace ElementSoundReactionsTest {
namespace {

using namespace VisualBoardTesting;
using namespace BoardEngine::AudioCore;
using SoundReactionsTesting::RecordingFactory;

// The tests keep one order: the state joins the piece, the component joins the view, its sounds
// are filled in, and only then does VisualPieceCreated bind it. Events are raised by hand on the
// state after that, so each expected list holds just what those calls caused.
class ElementSoundReactionsTest : public SoundReactionsTesting::SoundReactionsBoard {
protected:
    // Adds a default-built state to the view's piece and hands back the one the piece then
    // reports, so a test drives the very object kept in the piece's collection. The shared pointer
    // made here is given to the collection, so the reference is good only while the piece keeps
    // that state.
    template <class State> State& Give(VisualPiece* view) {
        view->Piece()->States().AddState(std::make_shared<State>());
        return *view->Piece()->template GetState<State>();
    }
};

TEST_F(ElementSoundReactionsTest, ASpawnerCountsDownWithOneSoundPerHitLeftAndIsSilentPastIt) {
    HittableSpawnerState& spawner = Give<HittableSpawnerState>(views[0]);
    // With three hits needed, the first three hits leave 2, 1 and 0, and those counts are the
    // indexes into hitsLeftSounds. The list therefore starts with the sound for 0 left.
    spawner.HitsNeededToSpawn = 3;
    auto* reactions = views[0]->gameObject()->AddComponent<HittableSpawnerSoundReactions>();
    reactions->hitsLeftSounds = {Sound("0 left"), Sound("1 left"), Sound("2 left")};
    reactions->VisualPieceCreated(views[0]);
    spawner.Hit(1);
    spawner.Hit(1);
    spawner.Hit(1);
    // A fourth hit goes past the goal of 3, where no count in the list matches.
    spawner.Hit(1);
    // The reset brings the count back to 3 left, one past the last index of 2, so it is silent as
    // well.
    spawner.ResetHits();
    EXPECT_EQ(factory->played, (std::vector<std::string>{"2 left", "1 left", "0 left"}))
        << "below 0 hits left, and at the full count again, nothing plays";
    factory->played.clear();
    // Only the entry for 0 left stays. The next hit leaves 2, an index beyond the list, which has
    // to be skipped rather than read.
    reactions->hitsLeftSounds.resize(1);
    spawner.Hit(1);
    EXPECT_TRUE(factory->played.empty()) << "a count without its sound plays nothing";
}

TEST_F(ElementSoundReactionsTest, ASwitchCollectableOpensOnceActiveAndNeverShakesOnceLastActiveLeft) {
    SwitchCollectableState& state = Give<SwitchCollectableState>(views[0]);
    auto* reactions = views[0]->gameObject()->AddComponent<SwitchCollectableSoundReactions>();
    reactions->open = Sound("open");
    reactions->shake = Sound("shake");
    reactions->VisualPieceCreated(views[0]);
    // Five reports give two sounds: the false is silent, the two reports of true give a single
    // open between them, and the two turn counts give a single shake.
    state.InvokeActiveStateChanged(false);
    state.InvokeActiveStateChanged(true);
    state.InvokeActiveStateChanged(true);
    state.InvokeTurnsLeftToSwitch(2);
    state.InvokeTurnsLeftToSwitch(1);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"open", "shake"}));
    factory->played.clear();
    // The run of true, false, true gives one open and ends with the flag set. With it set, the
    // turn count that follows adds no shake, although the same kind of report did so above.
    state.InvokeLastActiveLeft(true);
    state.InvokeLastActiveLeft(false);
    state.InvokeLastActiveLeft(true);
    state.InvokeTurnsLeftToSwitch(1);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"open"}));
    EXPECT_TRUE(reactions->IsLastActiveLeft());
}

// A retractable chain clears on every report; the bird sounds only where it lands; a contiguous
// blocker sounds each time it reports itself broken, and not when it is mended.
TEST_F(ElementSoundReactionsTest, RetractableBirdContiguousAndGathererPiecesSoundTheirOwnEvents) {
    RetractableBlockerState& retractable = Give<RetractableBlockerState>(views[0]);
    auto* chain = views[0]->gameObject()->AddComponent<RetractableBlockerSoundReactions>();
    chain->chainCleared = Sound("cleared");
    chain->VisualPieceCreated(views[0]);
    retractable.InvokeChainCleared();
    retractable.InvokeChainCleared();
    EXPECT_EQ(factory->played, (std::vector<std::string>{"cleared", "cleared"}));

    // Each part binds another view and empties the record first, so its expected list starts from
    // nothing.
    factory->played.clear();
    AdjacentSwitchCollectableState& bird = Give<AdjacentSwitchCollectableState>(views[1]);
    auto* birdSounds = views[1]->gameObject()->AddComponent<AdjacentSwitchCollectableSoundReactions>();
    birdSounds->collectableSwitched = Sound("switched");
    birdSounds->VisualPieceCreated(views[1]);
    // Turning collectable, turning back and losing the cluster are three reports, and together
    // they give one sound.
    bird.SetCollectable(true);
    bird.SetCollectable(false);
    bird.InvokeClusterDestroyed();
    EXPECT_EQ(factory->played, (std::vector<std::string>{"switched"}));

    factory->played.clear();
    // The fixture promises only two normal pieces, so a third view is checked for before it is
    // indexed. A failed ASSERT leaves the test here.
    ASSERT_GE(views.size(), 3u);
    ContiguousBlockerState& blocker = Give<ContiguousBlockerState>(views[2]);
    auto* blockerSounds = views[2]->gameObject()->AddComponent<ContiguousBlockerSoundReactions>();
    blockerSounds->broken = Sound("broken");
    blockerSounds->chainRemoved = Sound("removed");
    blockerSounds->VisualPieceCreated(views[2]);
    blocker.SetIsBroken(true);
    blocker.SetIsBroken(false);
    blocker.SetIsBroken(true);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"broken", "broken"}));

    // The board reports each removed chain by its first piece's state.
    factory->played.clear();
    // The removal signal belongs to the board's system and not to one piece, so it reaches a
    // component whichever chain was removed.
    auto* chains = s.visualBoard->Board()->GetSystem<ContiguousBlockerSystem>();
    ASSERT_NE(chains, nullptr);
    // This state belongs to no piece on the board and plays the part of another chain. The
    // component has to compare the state it is handed with its own piece's, or the two raises
    // below would give two sounds.
    ContiguousBlockerState other;
    chains->ActiveChainRemoved().Raise(other);
    chains->ActiveChainRemoved().Raise(blocker);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"removed"}));

    factory->played.clear();
    ASSERT_GE(views.size(), 4u);
    GathererState& gatherer = Give<GathererState>(views[3]);
    auto* gathererSounds = views[3]->gameObject()->AddComponent<GathererSoundReactions>();
    gathererSounds->goalReached = Sound("full");
    gathererSounds->VisualPieceCreated(views[3]);
    // A change in the amount alone is silent; the sound waits for GoalReached.
    gatherer.AmountGatheredChanged.Raise();
    gatherer.GoalReached.Raise();
    EXPECT_EQ(factory->played, (std::vector<std::string>{"full"}));
}

TEST_F(ElementSoundReactionsTest, AReusedViewHearsOnlyItsNewPieceAndKeepsItsFlags) {
    SwitchCollectableState& first = Give<SwitchCollectableState>(views[0]);
    SwitchCollectableState& second = Give<SwitchCollectableState>(views[1]);
    auto* reactions = views[0]->gameObject()->AddComponent<SwitchCollectableSoundReactions>();
    reactions->open = Sound("open");
    reactions->VisualPieceCreated(views[0]);
    first.InvokeActiveStateChanged(true);
    // Kept so that the view can be given its first piece back at the end.
    IPiece* own = views[0]->Piece();
    // From here both views name the second piece, and the next VisualPieceCreated has to move the
    // component's subscriptions over to it.
    views[0]->SetPiece(views[1]->Piece());
    reactions->VisualPieceCreated(views[0]);
    // If the first piece were still heard, this false would clear the active flag and the true
    // after it would play a second open.
    first.InvokeActiveStateChanged(false);
    first.InvokeActiveStateChanged(true);
    // The flag is still true from the first piece, so this report brings no change and no sound.
    second.InvokeActiveStateChanged(true);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"open"}))
        << "the first piece is no longer heard, and the stored active flag carries over";
    EXPECT_TRUE(reactions->IsActive());
    views[0]->SetPiece(own);
}

} // namespace
} // namespace ElementSoundReactionsTest
