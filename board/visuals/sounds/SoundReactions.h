#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <vector>

namespace BoardEngine {

class IGameBoardSoundPlayer;
class IGoalData;
class IPiece;
struct HitInfo;
namespace AudioCore {
class ISoundEffectAsset;
}

using SoundAsset = std::shared_ptr<const AudioCore::ISoundEffectAsset>;

// A piece view's sounds: one asset per event of the piece, its view and its goals. Sounds change
// nothing on the board, and a missing asset plays nothing.
class SoundReactions : public VisualComponent {
public:
    SoundReactions() = default;
    SoundReactions(const SoundReactions& other)
        : VisualComponent(other), delay(other.delay), spawn(other.spawn), hit(other.hit), clear(other.clear),
          land(other.land), healed(other.healed), collected(other.collected),
          colorRemoved(other.colorRemoved), deathStarted(other.deathStarted), exploded(other.exploded) {}

    // Seconds of game time between an event and its sound; at most one delayed sound waits.
    float delay = 0.0f;
    SoundAsset spawn;
    SoundAsset hit;
    SoundAsset clear;
    SoundAsset land;
    SoundAsset healed;
    SoundAsset collected;
    SoundAsset colorRemoved;
    SoundAsset deathStarted;
    SoundAsset exploded;

    // Honours `delay`; a newer delayed sound replaces one still waiting. The wait runs on the fiber
    // controller, not the view's update: a view released at its piece's death still plays it.
    void PlaySound(const SoundAsset& soundAsset);
    bool HasPendingSound() const { return !fiber_.IsTerminated(); }

protected:
    // Every subscription goes through Own, so a reused view hears only its current piece.
    void OnInitialized() override;
    virtual void OnPieceWasHit(const HitInfo& hitInfo);
    IPiece* LogicPiece() const { return piece_; }

private:
    Fibers::Routine PlaySoundWithDelay(SoundAsset soundAsset);
    void OnPieceBusyStateChanged();
    void OnPieceCollected(IGoalData* goalData, IPiece* piece);

    IGameBoardSoundPlayer* soundPlayer_ = nullptr;
    Engine::Ref<VisualBoard> visualBoard_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    IPiece* piece_ = nullptr;
};

// A sound and its delay, chosen by the hit points a hit leaves.
class HealthSoundReactions final : public VisualComponent {
public:
    struct SoundEffect {
        SoundAsset soundAsset;
        float delay = 0.0f;
    };

    HealthSoundReactions() = default;
    HealthSoundReactions(const HealthSoundReactions& other)
        : VisualComponent(other), hitSounds(other.hitSounds) {}
    ~HealthSoundReactions() override;

    // Indexed by the hit points left; entry 0 for a cleared piece.
    std::vector<SoundEffect> hitSounds;

    std::size_t PendingSounds() const;

protected:
    void OnInitialized() override;

private:
    void OnPieceWasHit(const HitInfo& hitInfo);
    void PlaySound(const SoundAsset& soundAsset, float soundDelay);
    Fibers::Routine PlaySoundWithDelay(SoundAsset soundAsset, float soundDelay);

    IGameBoardSoundPlayer* soundPlayer_ = nullptr;
    IPiece* piece_ = nullptr;
    // Several delayed hit sounds may wait at once; each has its own fiber, stepped every frame.
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers_;
};

} // namespace BoardEngine
