/*
 * Declares the component that shows a diamond piece and the four helper components it refers to,
 * for hit particles, a wobble, hit sounds and a shimmer. The particle, wobble and sound helpers
 * are started with a VisualPiece, return a subscription and have a handler that takes the HitInfo
 * of a hit. The shimmer helper takes a flag and a random source instead. The copy constructors
 * carry over configured values, while piece pointers, running wobbles and the property block start
 * fresh in a copy.
 */
#pragma once

#include "base/random/IRandom.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/sounds/SoundReactions.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

#include <memory>
#include <vector>

namespace Engine {
class Renderer;
} // namespace Engine

class VisualSprite;

namespace BoardEngine {

struct HitInfo;

// The diamond's particles on a hit: chosen by the hit points left.
class DiamondVisualParticlesEffects final : public Engine::ScriptBehaviour {
public:
    // Spelled out because declaring the copy constructor below stops the compiler from supplying a
    // default one.
    DiamondVisualParticlesEffects() = default;
    // Leaves visualPiece out, so it is null in a copy until the copy is given a view of its own.
    DiamondVisualParticlesEffects(const DiamondVisualParticlesEffects& other)
        : ScriptBehaviour(other), destroyParticleEffect(other.destroyParticleEffect),
          uncoverParticleEffect(other.uncoverParticleEffect) {}

    const Engine::GameObject* destroyParticleEffect = nullptr;
    const Engine::GameObject* uncoverParticleEffect = nullptr;
    VisualPiece* visualPiece = nullptr;

    // The caller has to keep the result, which stands for the hit subscription; the compiler warns
    // if it is dropped.
    [[nodiscard]] Engine::Subscription Initialize(VisualPiece* view);
    void OnPieceWasHit(const HitInfo& hitInfo);
};

// A turn of the view on each hit; overlapping hits wobble side by side.
class DiamondVisualWobbleAnimator final : public Engine::ScriptBehaviour {
public:
    DiamondVisualWobbleAnimator() = default;
    // The fibers in wobbles_ are held by unique_ptr and cannot be copied, so this is written by
    // hand. A copy starts with no wobble running, whatever its source is doing.
    DiamondVisualWobbleAnimator(const DiamondVisualWobbleAnimator& other)
        : ScriptBehaviour(other), maxAngle(other.maxAngle), wobbleCurve(other.wobbleCurve) {}

    float maxAngle = 10.0f;
    Engine::AnimationCurve wobbleCurve;
    VisualPiece* visualPiece = nullptr;

    [[nodiscard]] Engine::Subscription Initialize(VisualPiece* view);
    void OnPieceWasHit(const HitInfo& hitInfo);
    std::size_t RunningWobbles() const;

protected:
    // Wobbles end with the view, so a released view is never turned again.
    void OnDisable() override { wobbles_.clear(); }

private:
    Fibers::Routine Wobble();

    // Held through pointers so that a fiber keeps its address while the vector grows. Clearing the
    // vector destroys the fibers.
    std::vector<std::unique_ptr<Fibers::Fiber>> wobbles_;
};

// The locked and the destroying hit's sounds, over the base reactions.
class DiamondSoundReactions final : public SoundReactions {
public:
    DiamondSoundReactions() = default;
    // Hands other to the base as well; without that the base part of a copy would be default
    // constructed. The piece pointer is left null.
    DiamondSoundReactions(const DiamondSoundReactions& other)
        : SoundReactions(other), lockedHitSound(other.lockedHitSound),
          destroyHitSound(other.destroyHitSound) {}

    SoundAsset lockedHitSound;
    SoundAsset destroyHitSound;
    IPiece* piece = nullptr;

    [[nodiscard]] Engine::Subscription Initialize(VisualPiece* view);
    void OnDiamondWasHit(const HitInfo& hitInfo);
};

// Each diamond shimmers at its own interval, unless idle animations are off.
class DiamondVisualShimmerFrequency final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* IntervalProperty = "_Interval";

    DiamondVisualShimmerFrequency() = default;
    DiamondVisualShimmerFrequency(const DiamondVisualShimmerFrequency& other)
        : ScriptBehaviour(other), minInterval(other.minInterval), maxInterval(other.maxInterval),
          shimmerRenderer(other.shimmerRenderer), diamondSprite(other.diamondSprite) {}

    float minInterval = 2.0f;
    float maxInterval = 4.0f;
    Engine::Ref<Engine::Renderer> shimmerRenderer;
    Engine::Ref<VisualSprite> diamondSprite;
    // Absent from the copy constructor, so a copy gets a new block and not the values set for
    // another view.
    Engine::MaterialPropertyBlock materialPropertyBlock;

    void Initialize(bool isEnabled, KorvaneModules::Random::IRandom& random);
};

// The diamond: its cover until one hit point is left, then the diamond itself.
class DiamondVisual final : public VisualComponent {
public:
    DiamondVisual() = default;
    // A field added to this class has to be added to this list too, or copies come out with its
    // default value.
    DiamondVisual(const DiamondVisual& other)
        : VisualComponent(other), hardCover(other.hardCover), diamond(other.diamond),
          diamondVisualParticlesEffects(other.diamondVisualParticlesEffects),
          diamondVisualShimmerFrequency(other.diamondVisualShimmerFrequency),
          diamondVisualWobbleAnimator(other.diamondVisualWobbleAnimator),
          diamondSoundReactions(other.diamondSoundReactions) {}

    Engine::Ref<Engine::GameObject> hardCover;
    Engine::Ref<Engine::GameObject> diamond;
    Engine::Ref<DiamondVisualParticlesEffects> diamondVisualParticlesEffects;
    Engine::Ref<DiamondVisualShimmerFrequency> diamondVisualShimmerFrequency;
    Engine::Ref<DiamondVisualWobbleAnimator> diamondVisualWobbleAnimator;
    Engine::Ref<DiamondSoundReactions> diamondSoundReactions;

    void UpdateLook();

protected:
    void OnInitialized() override;
};

} // namespace BoardEngine
