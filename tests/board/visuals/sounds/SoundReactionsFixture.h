/*
 * Puts a recording audio factory behind the sound system of a real board and collects the views of
 * its normal pieces. Sound makes an asset and enters its address and name in the factory; when a
 * component later has the board play that asset, the factory looks up the address and appends the
 * name to the played list. Tests compare that list in order, so it shows both which sounds were
 * asked for and when. The players themselves do nothing.
 */
#pragma once

// What the sound-reaction tests share: a settled 6x6 visual board whose sound system names every
// sound a test gives a piece view when the view asks for it.

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SoundReactionsTesting {

using namespace VisualBoardTesting;
using namespace BoardEngine::AudioCore;

// Never reports that it is playing, so no sound is held back on account of an earlier one.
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
    std::shared_ptr<ISoundEffectPlayer>
    CreateSoundEffectPlayer(std::shared_ptr<const ISoundEffectAsset> asset) override {
        // The views' own sounds (a normal piece's hit) are not this test's.
        if (const auto found = names.find(asset.get()); found != names.end()) played.push_back(found->second);
        return std::make_shared<SilentPlayer>();
    }
    std::shared_ptr<IMusicPlayer> CreateMusicPlayer(std::shared_ptr<const IMusicAsset>) override {
        return nullptr;
    }
    Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&>& PlayerCreated() override { return created_; }

    // Keyed by address, so an asset not made by Sound is left out of the record.
    std::map<const ISoundEffectAsset*, std::string> names;
    std::vector<std::string> played;

private:
    Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&> created_;
};

class SoundReactionsBoard : public ::testing::Test {
protected:
    SoundReactionsBoard() : s(world, "play_6x6", true) {}
    void SetUp() override {
        ASSERT_TRUE(s.Ready());
        ASSERT_TRUE(s.Settle());
        // Injected after the board has settled, so sounds from the settling are not recorded.
        s.root->GetComponent<SoundEffectSystem>()->InjectDependencies(factory);
        for (VisualPiece* v : s.visualBoard->IterateVisualPieces())
            if (v->Piece()->Definition().Id() == "n") views.push_back(v);
        ASSERT_GE(views.size(), 2u);
    }
    // The factory keeps only the address, so the asset lives as long as the component field it is
    // assigned to.
    BoardEngine::SoundAsset Sound(const std::string& name) {
        auto asset = std::make_shared<SoundEffectAsset>();
        factory->names[asset.get()] = name;
        return asset;
    }

    // Declared before the session built on it, since members are constructed in this order and
    // destroyed in reverse.
    VisualBoardWorld world;
    VisualSession s;
    std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>();
    std::vector<VisualPiece*> views;
};

} // namespace SoundReactionsTesting
