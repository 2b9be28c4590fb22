#pragma once

#include "board/visuals/board/IGameBoardSoundPlayer.h"
#include "board/visuals/board/VisualSystem.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/fibers/Fiber.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace BoardEngine::AudioCore {
class IAudioPlayerFactory;
}

namespace BoardEngine {

// The board's sound player: each request becomes a fresh player of the audio core, which owns
// pooling, cooldowns and the release of the source.
class SoundEffectSystem final : public VisualSystem, public IGameBoardSoundPlayer {
public:
    SoundEffectSystem() = default;
    SoundEffectSystem(const SoundEffectSystem& other) : VisualSystem(other) {}

    void Initialize(GameBoard& /*gameBoard*/, VisualBoard& /*visualBoard*/) override {}
    void InjectDependencies(std::shared_ptr<AudioCore::IAudioPlayerFactory> factory) {
        factory_ = std::move(factory);
    }
    void Play(std::shared_ptr<const AudioCore::ISoundEffectAsset> sound) override;

private:
    std::shared_ptr<AudioCore::IAudioPlayerFactory> factory_;
};

// Hands the audio factory to every sound-effect system as it starts.
class SoundEffectSystemLifeCycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<SoundEffectSystem> {
public:
    explicit SoundEffectSystemLifeCycleHandler(std::shared_ptr<AudioCore::IAudioPlayerFactory> factory)
        : ComponentLifecycleHandler(InitializationTiming::Start), factory_(std::move(factory)) {}
    void InitializeComponent(SoundEffectSystem* component) override {
        component->InjectDependencies(factory_);
    }

private:
    std::shared_ptr<AudioCore::IAudioPlayerFactory> factory_;
};

// What a seeker's view plays when it launches and when it explodes.
class ISeekerSoundReactions {
public:
    virtual ~ISeekerSoundReactions() = default;
    virtual void PlayLaunchingSound() = 0;
    virtual void PlayExplosionSound() = 0;
};

// Spaces out the launch and explosion sounds of seekers, which otherwise come in bursts.
class VisualSeekerSFXSystem {
public:
    using Clock = std::function<float()>;
    // `now` reads game time in seconds.
    explicit VisualSeekerSFXSystem(Clock now);
    ~VisualSeekerSFXSystem();

    float coolDownBetweenExplosions = 0.1f;
    float coolDownBetweenSeekers = 0.12f;
    float delayBetweenConsecutiveSeekers = 0.15f;

    // A seeker gone before its launch delay is over plays nothing.
    void PlayLaunchingSFX(std::int32_t seekerIndex,
                          const std::shared_ptr<ISeekerSoundReactions>& soundReactions);
    void PlayExplosionSFX(ISeekerSoundReactions& soundReactions);
    float GetDelay(std::int32_t seekerIndex) const;

private:
    bool IsOnCooldown(float lastPlayTime, float coolDown) const;
    Fibers::Routine DelayedLaunch(float delay, std::weak_ptr<ISeekerSoundReactions> soundReactions);

    Clock now_;
    float lastExplosionPlayedTimestamp_ = 9999.0f;
    float lastLaunchingPlayedTimestamp_ = 9999.0f;
    // Owned so that none outlives the system.
    std::vector<std::unique_ptr<Fibers::Fiber>> launches_;
};

} // namespace BoardEngine
