#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/Text.h"

#include <memory>
#include <string>

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {
class BoardEffect;
class IGameBoardSoundPlayer;
class MatchableState;
namespace AudioCore {
class ISoundEffectAsset;
}
} // namespace BoardEngine

// Plays the hit sound of a normal piece through the board's sound player.
class VisualNormalPieceSoundReactions final : public BoardEngine::VisualComponent {
public:
    VisualNormalPieceSoundReactions() = default;
    VisualNormalPieceSoundReactions(const VisualNormalPieceSoundReactions& other)
        : VisualComponent(other), hitRemake(other.hitRemake) {}

    std::shared_ptr<const BoardEngine::AudioCore::ISoundEffectAsset> hitRemake;

protected:
    void OnInitialized() override;

private:
    BoardEngine::IGameBoardSoundPlayer* soundPlayer_ = nullptr;
};

// Shows the cluster id of a piece, refreshed every board tick.
class VisualMatchable final : public BoardEngine::VisualComponent {
public:
    VisualMatchable() = default;
    VisualMatchable(const VisualMatchable& other) : VisualComponent(other), label(other.label) {}

    Engine::Ref<Engine::UI::Text> label;
    void UpdateVisuals() override;

protected:
    void OnInitialized() override;

private:
    BoardEngine::MatchableState* state_ = nullptr;
};

namespace BoardEngine {

// Shakes a normal piece that a magic piece has targeted, with particles behind it, then holds a
// moment unless the piece starts to go.
class VisualNormalPieceShaker final : public VisualComponent {
public:
    VisualNormalPieceShaker() = default;
    VisualNormalPieceShaker(const VisualNormalPieceShaker& other)
        : VisualComponent(other), particlesEffect(other.particlesEffect),
          effectZOffsetBehindPiece(other.effectZOffsetBehindPiece),
          highlightHoldAfterShake(other.highlightHoldAfterShake) {}

    const Engine::GameObject* particlesEffect = nullptr;
    float effectZOffsetBehindPiece = 0.25f;
    float highlightHoldAfterShake = 0.35f;

    // Ignored while a shake runs; the shake's first step is at the next rendered frame.
    void BeginShake(float delay, float endTime, bool showParticles);
    bool IsShaking() const { return isShaking_; }
    bool IsRunning() const { return !fiber_.IsTerminated(); }
    // One rendered frame.
    void StepFrame() { fiber_.Step(); }

protected:
    void OnInitialized() override { fiber_.Terminate(); }
    void Update() override { StepFrame(); }
    void OnDisable() override { fiber_.Terminate(); }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    Fibers::Routine Shake(float delay, float endTime, bool showParticles);
    bool RemovalStarted() const;

    bool isShaking_ = false;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// Starts the ray that a magic piece sends to this piece, when the piece is bound as its target.
class VisualIncomingMagicRay final : public VisualComponent {
public:
    VisualIncomingMagicRay() = default;
    VisualIncomingMagicRay(const VisualIncomingMagicRay& other)
        : VisualComponent(other), rayOffsetStartPosition(other.rayOffsetStartPosition),
          rayTintColor(other.rayTintColor), rayAnimationWindow(other.rayAnimationWindow) {}

    Engine::Vector2 rayOffsetStartPosition;
    MatchColors rayTintColor = MatchColors::Red;
    float rayAnimationWindow = 0.15f;

protected:
    void OnInitialized() override;
};

// The coin's idle loop: now and then its secondary idle instead.
class VisualCoinPiece final : public VisualComponent {
public:
    VisualCoinPiece() = default;
    VisualCoinPiece(const VisualCoinPiece& other)
        : VisualComponent(other), spine(other.spine), idleAnimationName(other.idleAnimationName),
          secondaryIdleAnimationName(other.secondaryIdleAnimationName),
          chanceForSecondaryIdle(other.chanceForSecondaryIdle) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string idleAnimationName = "idle";
    std::string secondaryIdleAnimationName = "idle2";
    float chanceForSecondaryIdle = 0.2f;

    // The idle animation a draw r in [0, 1] picks.
    const std::string& IdleFor(float r) const {
        return r < chanceForSecondaryIdle ? secondaryIdleAnimationName : idleAnimationName;
    }

protected:
    void OnInitialized() override;
};

} // namespace BoardEngine
