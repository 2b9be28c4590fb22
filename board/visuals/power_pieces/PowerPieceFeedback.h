/*
 * Declares the sound and haptic components of the magic and the rocket, with the settings they
 * choose from. Settings and visual references are public and copied with a component; run-time
 * pointers and subscriptions are not, so a copy gets its own through OnInitialized and Start. The
 * haptic classes share a base and differ in the tap pattern they return and in what they play when
 * no tap was made.
 */
#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/haptics/VisualPowerPieceHapticFeedback.h"
#include "board/visuals/magic_rays/MagicRayEffect.h"
#include "platform/engine/core/Ref.h"

#include <memory>

namespace BoardEngine {

class IGameBoardSoundPlayer;
class IPiece;
class VisualMagic;
class VisualRocket;
namespace AudioCore {
class ISoundEffectAsset;
}

// Either sound may be null, which plays nothing.
struct SoundMagicSettings {
    std::shared_ptr<const AudioCore::ISoundEffectAsset> spawnSound;
    std::shared_ptr<const AudioCore::ISoundEffectAsset> activationSound;
};

// The magic's spawn and activation sounds; the super magic has its own pair, chosen at every sound.
class MagicSoundReactions final : public VisualComponent {
public:
    MagicSoundReactions() = default;
    // Copies the two sound sets only; player and piece stay null until the copy's own
    // OnInitialized.
    MagicSoundReactions(const MagicSoundReactions& other)
        : VisualComponent(other), normalMagicSoundSettings(other.normalMagicSoundSettings),
          superMagicSoundSettings(other.superMagicSoundSettings) {}

    SoundMagicSettings normalMagicSoundSettings;
    SoundMagicSettings superMagicSoundSettings;

    const SoundMagicSettings& Settings() const;

protected:
    void OnInitialized() override;

private:
    void OnPieceBusyStateChanged();
    void PlaySound(const std::shared_ptr<const AudioCore::ISoundEffectAsset>& sound);

    // Stays null when the view has no board, which mutes the component.
    IGameBoardSoundPlayer* soundPlayer_ = nullptr;
    IPiece* piece_ = nullptr;
};

// One full set of patterns for one kind of magic; the component holds two and points at the one in
// use.
struct VisualMagicHapticsSettings {
    HapticSequence clickedPowerUpFeedback;
    HapticSequence magicRayFeedback;
    HapticSequence magicFlaskAnimationEnd;
    HapticSequence magicChainReactionFeedback;
};

// The magic's patterns: its tap, each ray as it lands, the end of its activation, and the chain
// reaction when something else set it off.
class VisualMagicHapticFeedback final : public VisualPowerPieceHapticFeedback {
public:
    VisualMagicHapticFeedback() = default;
    // Leaves activeSettings_ to its initializer, so that it points at the copy's own normal set.
    // Copying the pointer would tie the copy to the source's lifetime.
    VisualMagicHapticFeedback(const VisualMagicHapticFeedback& other)
        : VisualPowerPieceHapticFeedback(other), visualMagic(other.visualMagic),
          normalMagicSettings(other.normalMagicSettings), superMagicSettings(other.superMagicSettings) {}

    Engine::Ref<VisualMagic> visualMagic;
    VisualMagicHapticsSettings normalMagicSettings;
    VisualMagicHapticsSettings superMagicSettings;

    // The reference points into this component and must not outlive it.
    const VisualMagicHapticsSettings& GetActiveSettings() const { return *activeSettings_; }

protected:
    void Start() override;
    void OnInitialized() override;
    HapticSequence ClickedPowerUpFeedback() const override { return activeSettings_->clickedPowerUpFeedback; }
    void CheckPlayHapticFeedback() override;

private:
    void CheckPlayHapticFeedback(const MagicRayEffect::Parameters& parameters);
    void PlayFlaskDestroyedHapticFeedback();

    // Never null: it starts at the normal set and OnInitialized moves it between the two members,
    // so its readers need no check.
    const VisualMagicHapticsSettings* activeSettings_ = &normalMagicSettings;
    // Held for the component's whole life.
    std::vector<Engine::Subscription> magicSubscriptions_;
};

// The rocket's patterns: its tap, or the launch of its heads when something else set it off.
class VisualRocketHapticFeedbacks final : public VisualPowerPieceHapticFeedback {
public:
    VisualRocketHapticFeedbacks() = default;
    // The subscription is left out, since its handler is bound to the source; the copy subscribes
    // in its own Start.
    VisualRocketHapticFeedbacks(const VisualRocketHapticFeedbacks& other)
        : VisualPowerPieceHapticFeedback(other), visualRocket(other.visualRocket),
          clickedPowerUpFeedback(other.clickedPowerUpFeedback),
          magicComboRocketHeadHapticFeedback(other.magicComboRocketHeadHapticFeedback),
          regularRocketFeedback(other.regularRocketFeedback) {}

    Engine::Ref<VisualRocket> visualRocket;
    HapticSequence clickedPowerUpFeedback;
    HapticSequence magicComboRocketHeadHapticFeedback;
    HapticSequence regularRocketFeedback;

protected:
    void Start() override;
    // Only sets up the tap; unlike the magic, the rocket has no settings to choose, as its pattern
    // is picked at launch.
    void OnInitialized() override { ListenForTap(); }
    HapticSequence ClickedPowerUpFeedback() const override { return clickedPowerUpFeedback; }
    void CheckPlayHapticFeedback() override;

private:
    Engine::Subscription rocketSubscription_;
};

} // namespace BoardEngine
