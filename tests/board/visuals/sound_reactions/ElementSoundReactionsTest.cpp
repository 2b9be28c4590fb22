// The sounds the element views add to a piece's own: a hittable spawner's countdown and a switch
// collectable's opening and shaking.

#include "board/visuals/sound_reactions/ElementSoundReactions.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieceStateCollection.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/audio_core/AudioPlayerFactory.h"
#include "board/visuals/audio_core/SoundAsset.h"
#include "board/visuals/audio_core/SoundEffectPlayer.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/sound_effects/SoundEffectSystem.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace ElementSoundReactionsTest {
namespace {

using namespace VisualBoardTesting;
using namespace BoardEngine::AudioCore;

// Accepts the calls of a player and does nothing. The signal is there because the interface
// returns a reference to one; nothing in this class raises it.
class SilentPlayer final : public ISoundEffectPlayer {
public:
    Engine::Signal<const ISoundEffectAsset&>& EffectPlayed() override { return played_; }
    std::shared_ptr<Engine::AudioClip> CurrentClip() const override { return nullptr; }
    bool IsPlaying() const override { return false; }
    void Play(float) override {}
    void PlaySequential() override {}
    void Stop() override {}
    void Unload() override {}

private:
    Engine::Signal<const ISoundEffectAsset&> played_;
};

// Names each sound of `names` that the board asks for.
class RecordingFactory final : public IAudioPlayerFactory {
public:
    // A sound counts as asked for when its player is created, whether or not that player is then
    // told to play.
    std::shared_ptr<ISoundEffectPlayer>
    CreateSoundEffectPlayer(std::shared_ptr<const ISoundEffectAsset> asset) override {
        // The views' own sounds (a normal piece's hit) are not this test's.
        if (const auto found = names.find(asset.get()); found != names.end()) played.push_back(found->second);
        // A real object and not null, so the caller can go on to use the player.
        return std::make_shared<SilentPlayer>();
    }
    std::shared_ptr<IMusicPlayer> CreateMusicPlayer(std::shared_ptr<const IMusicAsset>) override {
        return nullptr;
    }
    Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&>& PlayerCreated() override { return created_; }

    // Keyed by the asset's address, which is only compared and never followed; the map does not
    // keep an asset alive.
    std::map<const ISoundEffectAsset*, std::string> names;
    std::vector<std::string> played;

private:
    Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&> created_;
};

class ElementSoundReactionsTest : public ::testing::Test {
protected:
    ElementSoundReactionsTest() : s(world, "play_6x6", true) {}
    // The board settles before the recording factory goes in, so requests made while settling do
    // not reach it. The checks sit here because gtest's fatal assertions cannot be used in a
    // constructor.
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        ASSERT_TRUE(s.Settle());
        s.root->GetComponent<SoundEffectSystem>()->InjectDependencies(factory);
        // The tests use pieces of this one id. The reuse test takes two of them, hence the size
        // check.
        for (VisualPiece* v : s.visualBoard->IterateVisualPieces())
            if (v->Piece()->Definition().Id() == "n") views.push_back(v);
        ASSERT_GE(views.size(), 2u);
    }
    // Registers the asset under the name the factory will log; a sound made any other way goes
    // unrecorded.
    BoardEngine::SoundAsset Sound(const std::string& name) {
        auto asset = std::make_shared<SoundEffectAsset>();
        factory->names[asset.get()] = name;
        return asset;
    }
    // Adds the state to the view's piece and reads it back by type, so a test drives the object
    // the piece itself hands out. The tests call it before VisualPieceCreated, where the reactions
    // start listening to the piece.
    template <class State> State& Give(VisualPiece* view) {
        view->Piece()->States().AddState(std::make_shared<State>());
        return *view->Piece()->template GetState<State>();
    }

    VisualBoardWorld world;
    VisualSession s;
    std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>();
    std::vector<VisualPiece*> views;
};

TEST_F(ElementSoundReactionsTest, ASpawnerCountsDownWithOneSoundPerHitLeftAndIsSilentPastIt) {
    HittableSpawnerState& spawner = Give<HittableSpawnerState>(views[0]);
    spawner.HitsNeededToSpawn = 3;
    auto* reactions = views[0]->gameObject()->AddComponent<HittableSpawnerSoundReactions>();
    // The index is the number of hits left, so the first of three hits, leaving 2, plays entry 2.
    reactions->hitsLeftSounds = {Sound("0 left"), Sound("1 left"), Sound("2 left")};
    reactions->VisualPieceCreated(views[0]);
    // Four hits against a need of 3 leave 2, 1, 0 and then -1. The reset brings the count back to
    // 3, one past the last index, so neither end may read outside the list.
    spawner.Hit(1);
    spawner.Hit(1);
    spawner.Hit(1);
    spawner.Hit(1);
    spawner.ResetHits();
    EXPECT_EQ(factory->played, (std::vector<std::string>{"2 left", "1 left", "0 left"}))
        << "below 0 hits left, and at the full count again, nothing plays";
    factory->played.clear();
    // With one entry remaining, the next hit leaves 2, which is past the end of the list and has
    // to be skipped.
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
    // Only the change from inactive to active opens: this false changes nothing, and the second
    // true finds the flag already set.
    state.InvokeActiveStateChanged(false);
    state.InvokeActiveStateChanged(true);
    state.InvokeActiveStateChanged(true);
    // Two turns left is silent; one turn left shakes.
    state.InvokeTurnsLeftToSwitch(2);
    state.InvokeTurnsLeftToSwitch(1);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"open", "shake"}));
    factory->played.clear();
    // These three calls yield one open between them, so going to false and back does not play it
    // again. After them, even one turn left no longer shakes.
    state.InvokeLastActiveLeft(true);
    state.InvokeLastActiveLeft(false);
    state.InvokeLastActiveLeft(true);
    state.InvokeTurnsLeftToSwitch(1);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"open"}));
    EXPECT_TRUE(reactions->IsLastActiveLeft());
}

TEST_F(ElementSoundReactionsTest, AReusedViewHearsOnlyItsNewPieceAndKeepsItsFlags) {
    SwitchCollectableState& first = Give<SwitchCollectableState>(views[0]);
    SwitchCollectableState& second = Give<SwitchCollectableState>(views[1]);
    auto* reactions = views[0]->gameObject()->AddComponent<SwitchCollectableSoundReactions>();
    // The shake is left without a sound, as no turn count is sent in this test.
    reactions->open = Sound("open");
    reactions->VisualPieceCreated(views[0]);
    first.InvokeActiveStateChanged(true);
    // Kept so that the view can be given its own piece back at the end; in between, two views
    // refer to the same piece.
    IPiece* own = views[0]->Piece();
    views[0]->SetPiece(views[1]->Piece());
    // Has to be repeated after the piece changes: it lets go of the first state and listens to the
    // second.
    reactions->VisualPieceCreated(views[0]);
    first.InvokeActiveStateChanged(false);
    first.InvokeActiveStateChanged(true);
    // Silent because the reactions still count as active from the first piece, so this true is no
    // change.
    second.InvokeActiveStateChanged(true);
    EXPECT_EQ(factory->played, (std::vector<std::string>{"open"}))
        << "the first piece is no longer heard, and the stored active flag carries over";
    EXPECT_TRUE(reactions->IsActive());
    // Restores the original pairing before the session is torn down.
    views[0]->SetPiece(own);
}

} // namespace
} // namespace ElementSoundReactionsTest
