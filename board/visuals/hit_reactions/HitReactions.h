#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/VisualBusyState.h"
#include "board/visuals/board/VisualComponent.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VisualSprite;

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class IGameBoardSoundPlayer;
class IPiece;
class VisualPiece;
namespace AudioCore {
class ISoundEffectAsset;
}

// The skin of a skeleton for each colour set.
struct ColorableSkinData {
    MatchColors colors = MatchColors::None;
    std::string skinName;
};

struct ColorableSpineHelper {
    std::vector<ColorableSkinData> colorSkins;

    // The first entry for exactly these colours; empty when there is none.
    std::string GetSkinName(MatchColors colors) const;
};

// One scene object per hit point, or only the one for the current hit points.
struct HealthPivotsHelper {
    std::vector<Engine::Ref<Engine::GameObject>> pivots;
    bool showOnePivot = false;
    bool inverse = false;

    void SetHealthPivots(std::int32_t hitPoints) const;
};

// A hit or death burst at a piece.
struct HealthParticlesHelper {
    const Engine::GameObject* hitEffectTemplate = nullptr;
    const Engine::GameObject* onDeathEffectTemplate = nullptr;
    Engine::Ref<Engine::Transform> pieceTransform;

    void SpawnHitParticles(std::int32_t hitPoints, MatchColors color, VisualPiece& visualPiece) const;
};

// A list of sounds, each after its own delay; the owner steps it once a frame.
struct SoundActivationHelper {
    struct ActivationSound {
        std::shared_ptr<const AudioCore::ISoundEffectAsset> soundAsset;
        float delay = 0.0f;
    };

    SoundActivationHelper() = default;
    // A copy carries the list, never the sounds still waiting.
    SoundActivationHelper(const SoundActivationHelper& other) : activationSounds(other.activationSounds) {}
    SoundActivationHelper& operator=(const SoundActivationHelper& other) {
        activationSounds = other.activationSounds;
        return *this;
    }

    std::vector<ActivationSound> activationSounds;

    void Play(IGameBoardSoundPlayer& soundPlayer);
    void Update() { fiberRunner_.Step(); }
    bool IsDone() const { return fiberRunner_.IsDone(); }

private:
    Fibers::FiberRunner fiberRunner_{Fibers::FiberBucket::Manual};
};

// Passes an animatable colour on to a sprite, late in every frame.
class ExposeUIWidgetColorForAnimator final : public Engine::ScriptBehaviour {
public:
    ExposeUIWidgetColorForAnimator() = default;
    ExposeUIWidgetColorForAnimator(const ExposeUIWidgetColorForAnimator& other)
        : ScriptBehaviour(other), widget(other.widget), widgetColor(other.widgetColor) {}

    Engine::Ref<VisualSprite> widget;
    Engine::Color widgetColor = Engine::Color::white;

protected:
    void LateUpdate() override;
};

} // namespace BoardEngine

// A piece drawn by a skeleton: idle, hit, spawn, and its own fall and landing.
class VisualSpineReactions final : public BoardEngine::VisualLandingHandler,
                                   public BoardEngine::IVisualPieceRevealAnimator {
public:
    VisualSpineReactions() = default;
    VisualSpineReactions(const VisualSpineReactions& other)
        : VisualLandingHandler(other), IVisualPieceRevealAnimator(other), spine(other.spine),
          idleAnimationName(other.idleAnimationName), spawnAnimationName(other.spawnAnimationName),
          hitAnimationName(other.hitAnimationName), gravityAnimationName(other.gravityAnimationName) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string idleAnimationName;
    std::string spawnAnimationName;
    std::string hitAnimationName;
    // Its first two events bound the segment repeated while the piece falls.
    std::string gravityAnimationName;

    bool OverridesDefaultAnimations() const override { return !gravityAnimationName.empty(); }
    void HidePiece() override {}
    void RevealPiece() override;

    bool UnbreakableRunning() const { return unbreakableRunning_; }
    float GravityLoopStartTime() const { return gravityLoopStartTime_; }
    float GravityLoopEndTime() const { return gravityLoopEndTime_; }

protected:
    void OnInitialized() override;
    void Update() override { fiber_.Step(); }
    void OnDestroy() override { fiber_.Terminate(); }

private:
    void StartFiber(Fibers::Routine routine, bool unbreakable);
    void StartDirect(Fibers::Routine routine);
    Fibers::Routine Play(std::string name, bool loop, float startTime);
    Fibers::Routine Idle();
    Fibers::Routine Spawn();
    Fibers::Routine Land();
    Fibers::Routine PlayLoopSegment(std::string name, float loopStart, float loopEnd);
    void ComputeGravityLoop();
    void OnBusyStateChanged();

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    BoardEngine::IPiece* piece_ = nullptr;
    bool unbreakableRunning_ = false;
    float gravityLoopStartTime_ = 0.0f;
    float gravityLoopEndTime_ = 1.0f;
};

// On each hit, the animation of the hit points left.
class VisualSpineHitStates final : public BoardEngine::VisualComponent {
public:
    struct AnimNameAtHitPoint {
        std::int32_t hitPoints = 0;
        std::string animName;
    };

    VisualSpineHitStates() = default;
    VisualSpineHitStates(const VisualSpineHitStates& other)
        : VisualComponent(other), spine(other.spine), animationNames(other.animationNames) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::vector<AnimNameAtHitPoint> animationNames;

protected:
    void OnInitialized() override;

private:
    void OnWasHit();
};

// On each hit, a pivot swings about z on a damped spring and settles.
class VisualWiggleWhenHit final : public BoardEngine::VisualComponent {
public:
    VisualWiggleWhenHit() = default;
    VisualWiggleWhenHit(const VisualWiggleWhenHit& other)
        : VisualComponent(other), rotationPivot(other.rotationPivot), TIGHTNESS(other.TIGHTNESS),
          DAMP(other.DAMP), hitAngle(other.hitAngle) {}

    Engine::Ref<Engine::Transform> rotationPivot;
    float TIGHTNESS = 1.0f;
    float DAMP = 0.5f;
    float hitAngle = 10.0f;

    void UpdateVisuals() override { fiber_.Step(); }
    bool IsWiggling() const { return !fiber_.IsTerminated(); }

protected:
    void OnInitialized() override;

private:
    Fibers::Routine Wiggle();

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};
