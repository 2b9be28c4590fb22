/*
 * Checks that a visual board's sounds reach the audio core through its sound system, and that
 * seeker sounds are spaced out and thinned. For the board, a recording factory keeps the assets it
 * is asked for and its players keep the delays they are started with, so a request can be followed
 * from Play to the player. For the seekers, a fiber controller is attached to a player that the
 * test steps by hand, and the sounds are logged with the engine time at which they came. The
 * controller has to be attached before launches are queued and the frames stepped afterwards,
 * since a launch with an offset waits on those frames.
 */
#include "board/visuals/sounds/SoundEffectSystem.h"

#include "core/fibers/FiberCtrl.h"
#include "foundation/audio/AudioPlayerFactory.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/audio/SoundEffectPlayer.h"
#include "platform/engine/loop/Time.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>

namespace SoundEffectSystemTest {
namespace {

using namespace BoardEngine;
using namespace BoardEngine::AudioCore;

// Records what the board asks of the audio core.
class RecordingPlayer final : public ISoundEffectPlayer {
public:
    Engine::Signal<const ISoundEffectAsset&>& EffectPlayed() override { return played_; }
    std::shared_ptr<Engine::AudioClip> CurrentClip() const override { return nullptr; }
    // Reports playing from the first Play onwards, because Stop does not clear the delays.
    bool IsPlaying() const override { return !delays.empty(); }
    void Play(float delay) override { delays.push_back(delay); }
    void PlaySequential() override {}
    void Stop() override {}
    void Unload() override {}
    std::vector<float> delays;

private:
    Engine::Signal<const ISoundEffectAsset&> played_;
};

// Assets and players are appended together, so players[i] was made for assets[i]. Every request
// makes a new player, which lets the list's size stand for the number of requests.
class RecordingFactory final : public IAudioPlayerFactory {
public:
    std::shared_ptr<ISoundEffectPlayer>
    CreateSoundEffectPlayer(std::shared_ptr<const ISoundEffectAsset> asset) override {
        assets.push_back(asset);
        players.push_back(std::make_shared<RecordingPlayer>());
        return players.back();
    }
    std::shared_ptr<IMusicPlayer> CreateMusicPlayer(std::shared_ptr<const IMusicAsset>) override {
        return nullptr;
    }
    Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&>& PlayerCreated() override { return created_; }
    std::vector<std::shared_ptr<const ISoundEffectAsset>> assets;
    // Shared with whoever asked for the player, so the delays can still be read here if the caller
    // lets go of it.
    std::vector<std::shared_ptr<RecordingPlayer>> players;

private:
    Engine::Signal<const std::shared_ptr<ISoundEffectPlayer>&> created_;
};

TEST(SoundEffectSystemTest, TheBoardPlaysThroughItsSystemOnceTheFactoryIsThere) {
    VisualBoardTesting::VisualBoardWorld world;
    VisualBoardTesting::VisualSession s(world, "play_6x6", true);
    ASSERT_TRUE(s.Ready());
    auto* system = s.root->GetComponent<SoundEffectSystem>();
    ASSERT_NE(system, nullptr);
    // Compares addresses: the board must hand out the component on its root and not a fallback of
    // its own.
    EXPECT_EQ(&s.visualBoard->SoundPlayer(), system);
    const auto asset = std::make_shared<SoundEffectAsset>();
    s.visualBoard->SoundPlayer().Play(asset); // before injection: silence

    auto factory = std::make_shared<RecordingFactory>();
    {
        // Started objects get the factory from the component life cycle.
        SoundEffectSystemLifeCycleHandler handler(factory);
        handler.InitializeComponent(system);
    }
    // A null asset has to be dropped before it reaches the factory.
    system->Play(nullptr);
    system->Play(asset);
    // Three Play calls leave one asset, so the call made before injection was not stored up and
    // replayed either.
    ASSERT_EQ(factory->assets.size(), 1u);
    EXPECT_EQ(factory->assets[0], asset);
    EXPECT_EQ(factory->players[0]->delays, std::vector<float>{0.0f});
}

TEST(SoundEffectSystemTest, AVisualBoardWithoutASystemPlaysNothingAndKeepsItsPlayer) {
    VisualBoardTesting::VisualBoardWorld world;
    Engine::GameObject* object = Engine::GameObject::Create("Bare");
    auto* board = object->AddComponent<VisualBoard>();
    // Without the component on its object the board falls back to a NullSoundPlayer. Asking again
    // must return the same object, since callers hold it by reference.
    IGameBoardSoundPlayer& first = board->SoundPlayer();
    EXPECT_NE(dynamic_cast<NullSoundPlayer*>(&first), nullptr);
    EXPECT_EQ(&board->SoundPlayer(), &first);
    first.Play(std::make_shared<SoundEffectAsset>());
}

// Writes to a log owned by the test, so the entries remain after the object is gone and several
// objects can share one log.
class Reactions final : public ISeekerSoundReactions {
public:
    explicit Reactions(std::vector<std::pair<char, float>>& log) : log_(log) {}
    void PlayLaunchingSound() override { log_.emplace_back('L', Engine::Time::time()); }
    void PlayExplosionSound() override { log_.emplace_back('X', Engine::Time::time()); }

private:
    std::vector<std::pair<char, float>>& log_;
};

TEST(SeekerSoundsTest, LaunchesAreSpacedAndBurstsThinnedOut) {
    Engine::Player player;
    Fibers::FiberCtrl::AttachTo(player);
    std::vector<std::pair<char, float>> log;
    auto launching = std::make_shared<Reactions>(log);
    Reactions& reactions = *launching;
    // The system takes its clock as a function, here the same engine time the log uses, so spacing
    // and expected times agree.
    VisualSeekerSFXSystem seekers([] { return Engine::Time::time(); });
    auto runFor = [&](float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so 0.35 s is 35 steps even if
        // the division falls just short.
        for (int frames = static_cast<int>(seconds / 0.01f + 0.5f); frames > 0; --frames)
            player.Step(0.01);
    };
    runFor(1.0f);
    const float start = Engine::Time::time();
    // The index sets the wait, 0.15 s for each place in the group, so these three sound at 0, 0.15
    // and 0.30 s.
    for (int index = 0; index < 3; ++index)
        seekers.PlayLaunchingSFX(index, launching);
    runFor(0.35f);
    // A second group 0.05 s after the last launch sound: its first sound is dropped.
    seekers.PlayLaunchingSFX(0, launching);
    // Asked for at 0.35 s with index 1, it is due at 0.50 s, which is 0.20 s after the last sound
    // heard, so it plays.
    seekers.PlayLaunchingSFX(1, launching);
    runFor(0.2f);
    ASSERT_EQ(log.size(), 4u);
    const float expected[] = {0.0f, 0.15f, 0.30f, 0.50f};
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].first, 'L');
        // The tolerance is just over two frames of 0.01 s.
        EXPECT_NEAR(log[i].second - start, expected[i], 0.021f) << i;
    }
    log.clear();
    // A second burst 0.05 s after the first is dropped and one 0.1 s after it is heard.
    const struct {
        float gap;
        std::size_t heard;
    } explosions[] = {{0.05f, 1}, {0.1f, 2}};
    for (const auto& c : explosions) {
        runFor(1.0f);
        log.clear();
        seekers.PlayExplosionSFX(reactions);
        runFor(c.gap);
        seekers.PlayExplosionSFX(reactions);
        // The count is read straight after the call with no frame between, so a burst that is
        // allowed must play at once.
        EXPECT_EQ(log.size(), c.heard) << c.gap;
    }

    runFor(1.0f);
    log.clear();
    auto gone = std::make_shared<Reactions>(log);
    seekers.PlayLaunchingSFX(2, gone); // launches 0.3 s later
    // This was the test's only hold on the object. If the waiting launch kept it alive, an entry
    // would turn up 0.3 s later, within the 0.5 s that follow.
    gone.reset();
    runFor(0.5f);
    EXPECT_TRUE(log.empty()) << "a seeker gone before its launch plays nothing";
    // The player is a local, so the controller lets go of it before the test ends.
    Fibers::FiberCtrl::Detach();
}

} // namespace
} // namespace SoundEffectSystemTest
