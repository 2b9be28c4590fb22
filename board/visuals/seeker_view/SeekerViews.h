/*
 * Splits the view of a flying seeker into small parts behind one interface, each looking after a
 * single aspect such as position, turn, scale, sound or trails. VisualSeeker holds the parts and
 * drives them from the board tick, so those with an inner fiber step it from UpdateView. Public
 * fields are settings, which the copy constructors carry over; members with a trailing underscore
 * are run state, which a copy starts afresh. A new setting must therefore be added to its copy
 * constructor too, or copies fall back to the default.
 */
#pragma once

#include "board/engine/formations/AttackFormations.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/haptics/VisualPowerPieceHapticFeedback.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "board/visuals/sounds/SoundReactions.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

#include <string>
#include <utility>
#include <vector>

// Declared at global scope on purpose of lookup: inside BoardEngine the same line would name a
// different type.
class VisualSprite;

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

class IPiece;
class IVisualHapticFeedbackSystem;
class SeekerPropellerMovementState;
class SeekerTrailEffect;
class VisualFireworksVFXSystem;

// One part of a seeker's view in flight, driven by the seeker's view through the four phases.
class VisualSeekerComponent : public Engine::ScriptBehaviour {
public:
    // Runs before a movement state has been looked up, so a part can only find its systems and
    // reset its pose here. A part with nothing to find must still override it.
    virtual void Setup(VisualPiece& visualPiece) = 0;
    // Runs once per flight, when the state is known. Every part is initialized before the first
    // update of any.
    virtual void Initialize(SeekerPropellerMovementState& state) = 0;
    // Runs once per flight step, with the first call in the same step as Initialize. It may not
    // run at all if the target is already reached.
    virtual void UpdateView(SeekerPropellerMovementState& state) = 0;
    // Runs once on arrival and not after an abort, so whatever must also be undone for a removed
    // piece belongs in Abort as well.
    virtual void TearDown(SeekerPropellerMovementState& state) = 0;
    // The view's piece left the board before reaching its target.
    virtual void Abort(SeekerPropellerMovementState& /*state*/) {}

protected:
    VisualSeekerComponent() = default;
    VisualSeekerComponent(const VisualSeekerComponent& other) : ScriptBehaviour(other) {}
    // The transform of the object this part sits on; parts that move another object hold a
    // separate reference to it.
    Engine::Transform* CachedTransform() const { return transform(); }
};

// Runs a seeker's flight: reads its movement state once per board tick and hands it to the parts.
class VisualSeeker final : public VisualComponent {
public:
    VisualSeeker() = default;
    VisualSeeker(const VisualSeeker& other) : VisualComponent(other), components(other.components) {}

    // Called in list order in each phase, so of two parts that write the same transform value the
    // later one wins. Entries may be null.
    std::vector<Engine::Ref<VisualSeekerComponent>> components;

    // The only place that steps the flight; without these calls the parts stand still.
    void UpdateVisuals() override { fiber_.Step(); }
    // True from the moment the state is found until the parts are torn down; already false while
    // they are being aborted.
    bool IsFlying() const { return state_ != nullptr; }

protected:
    void OnInitialized() override;
    void OnDestroy() override { fiber_.Terminate(); }

private:
    Fibers::Routine Flight();
    void Abort();

    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    // Borrowed from the piece's busyness, not owned, and doubles as the mark that a flight is
    // running.
    SeekerPropellerMovementState* state_ = nullptr;
};

// Plays one haptic sequence when the seeker arrives.
class VisualSeekerHapticFeedback final : public VisualSeekerComponent {
public:
    VisualSeekerHapticFeedback() = default;
    VisualSeekerHapticFeedback(const VisualSeekerHapticFeedback& other)
        : VisualSeekerComponent(other), hapticFeedbackSequence(other.hapticFeedbackSequence) {}

    // May be null, which means no haptics.
    HapticSequence hapticFeedbackSequence;

    void Setup(VisualPiece& visualPiece) override;
    void Initialize(SeekerPropellerMovementState&) override {}
    void UpdateView(SeekerPropellerMovementState&) override {}
    void TearDown(SeekerPropellerMovementState& state) override;

private:
    // Taken from the board at Setup; null without a board.
    IVisualHapticFeedbackSystem* visualHapticFeedbackSystem_ = nullptr;
};

// Swells or shrinks the view at launch and brings it back to normal size, in two timed scalings.
class VisualSeekerLaunchingAnimation final : public VisualSeekerComponent {
public:
    VisualSeekerLaunchingAnimation() = default;
    VisualSeekerLaunchingAnimation(const VisualSeekerLaunchingAnimation& other)
        : VisualSeekerComponent(other), launchingScale(other.launchingScale),
          launchingInAnimationCurve(other.launchingInAnimationCurve),
          launchingInAnimationTime(other.launchingInAnimationTime),
          launchingOutAnimationCurve(other.launchingOutAnimationCurve),
          launchingOutAnimationTime(other.launchingOutAnimationTime) {}

    // The size between the two scalings. At the default of 1 the first one changes nothing, as
    // Setup has already set that size.
    Engine::Vector3 launchingScale{1.0f, 1.0f, 1.0f};
    // Time in seconds to blend factor, where 0 is the scale at the start and 1 the one aimed at.
    // The curve should span launchingInAnimationTime, since it is not stretched to fit.
    Engine::AnimationCurve launchingInAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // In seconds; zero jumps straight to launchingScale.
    float launchingInAnimationTime = 0.5f;
    Engine::AnimationCurve launchingOutAnimationCurve =
        Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float launchingOutAnimationTime = 0.5f;

    void Setup(VisualPiece& visualPiece) override;
    void Initialize(SeekerPropellerMovementState& state) override;
    void UpdateView(SeekerPropellerMovementState& state) override;
    void TearDown(SeekerPropellerMovementState& state) override;

private:
    Fibers::Routine Launch();
    Fibers::Routine ScaleTo(Engine::Vector3 end, const Engine::AnimationCurve& curve, float duration);

    // Stepped from UpdateView alone, so it keeps pace with the flight.
    Fibers::Fiber launchingAnimationFiber_{Fibers::FiberBucket::Manual};
};

// Places the view at the state's position, at a depth chosen when the flight starts.
class VisualSeekerMovement final : public VisualSeekerComponent {
public:
    VisualSeekerMovement() = default;
    VisualSeekerMovement(const VisualSeekerMovement& other)
        : VisualSeekerComponent(other), offSet(other.offSet) {}

    // Added to the local z found at the start of a flight; changing it in mid-flight has no effect
    // until the next one.
    float offSet = 0.0f;

    void Setup(VisualPiece&) override {}
    void Initialize(SeekerPropellerMovementState& state) override;
    void UpdateView(SeekerPropellerMovementState& state) override;
    void TearDown(SeekerPropellerMovementState&) override {}

private:
    float z_ = 0.0f;
};

// Brings a child that was posed for the launch back to the centre and upright once the seeker
// leaves.
class VisualSeekerNormalizer final : public VisualSeekerComponent {
public:
    VisualSeekerNormalizer() = default;
    VisualSeekerNormalizer(const VisualSeekerNormalizer& other)
        : VisualSeekerComponent(other), seeker(other.seeker), duration(other.duration),
          initialDelay(other.initialDelay) {}

    // The transform that is eased, separate from the component's own. If null when the delay is
    // over, nothing moves.
    Engine::Ref<Engine::Transform> seeker;
    // Seconds from the launch pose to rest; zero snaps there as soon as the delay is over.
    float duration = 0.0f;
    float initialDelay = 0.0f;

    void Setup(VisualPiece&) override {}
    void Initialize(SeekerPropellerMovementState& state) override;
    void UpdateView(SeekerPropellerMovementState& state) override;
    void TearDown(SeekerPropellerMovementState& state) override;

private:
    Fibers::Routine Normalize();

    float animationTime_ = 0.0f;
    // Set at the start of a flight and cleared when the move begins, so it runs once per flight.
    bool shouldNormalize_ = false;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
};

// Turns the view to face the way the seeker is flying, without smoothing.
class VisualSeekerRotator final : public VisualSeekerComponent {
public:
    VisualSeekerRotator() = default;
    VisualSeekerRotator(const VisualSeekerRotator& other) : VisualSeekerComponent(other) {}

    // Degrees about z that a flight in `direction` turns the seeker (up is no turn).
    static float AngleFor(Engine::Vector2 direction);

    void Setup(VisualPiece& visualPiece) override;
    void Initialize(SeekerPropellerMovementState&) override {}
    void UpdateView(SeekerPropellerMovementState& state) override;
    void TearDown(SeekerPropellerMovementState&) override {}

private:
    // The component's own transform; null until Setup, which is why UpdateView tests it.
    Engine::Transform* pivot_ = nullptr;
};

// Scales a pivot by the distance left to the target, easing toward the curve's value and not
// jumping to it.
class VisualSeekerScaler final : public VisualSeekerComponent {
public:
    // The share of the remaining gap closed per update. After n updates 0.9 to the power n is
    // left, so about 35% after ten; a higher update rate therefore settles sooner.
    static constexpr float SCALING_SPEED = 0.1f;

    VisualSeekerScaler() = default;
    VisualSeekerScaler(const VisualSeekerScaler& other)
        : VisualSeekerComponent(other), scaleCurve(other.scaleCurve), pivot(other.pivot) {}

    // Distance to the target to uniform scale; the default keeps the scale at 1 throughout.
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::Transform> pivot;

    void Setup(VisualPiece&) override {}
    void Initialize(SeekerPropellerMovementState& state) override;
    void UpdateView(SeekerPropellerMovementState& state) override;
    void TearDown(SeekerPropellerMovementState&) override {}

private:
    // Multiplied by the eased value, so its proportions are those the pivot ends up with.
    Engine::Vector3 baseScale_{1.0f, 1.0f, 1.0f};
};

// A seeker's launch and explosion sounds, on top of every reaction of the piece sounds.
class VisualSeekerSoundReactions final : public SoundReactions, public ISeekerSoundReactions {
public:
    VisualSeekerSoundReactions() = default;
    VisualSeekerSoundReactions(const VisualSeekerSoundReactions& other)
        : SoundReactions(other), ISeekerSoundReactions(other), explosionSound(other.explosionSound),
          launchingSound(other.launchingSound) {}

    SoundAsset explosionSound;
    SoundAsset launchingSound;

    // Called through ISeekerSoundReactions, so the sound system decides when, or whether, the
    // sound is played.
    void PlayLaunchingSound() override { PlaySound(launchingSound); }
    void PlayExplosionSound() override { PlaySound(explosionSound); }
};

// Asks the board's seeker sound system for the launch and explosion sounds; it plays nothing by
// itself.
class VisualSeekerSFX final : public VisualSeekerComponent {
public:
    VisualSeekerSFX() = default;
    VisualSeekerSFX(const VisualSeekerSFX& other)
        : VisualSeekerComponent(other), soundReactions(other.soundReactions) {}

    // Supplies the actual sounds; when null, both requests are left out.
    Engine::Ref<VisualSeekerSoundReactions> soundReactions;

    void Setup(VisualPiece& visualPiece) override;
    void Initialize(SeekerPropellerMovementState& state) override;
    void UpdateView(SeekerPropellerMovementState&) override {}
    void TearDown(SeekerPropellerMovementState& state) override;

private:
    VisualSeekerSFXSystem* visualSeekerSFXSystem_ = nullptr;
};

// Shows the shadow for the length of a flight and fades it by speed.
class VisualSeekerShadow final : public VisualSeekerComponent {
public:
    VisualSeekerShadow() = default;
    VisualSeekerShadow(const VisualSeekerShadow& other)
        : VisualSeekerComponent(other), alphaCurve(other.alphaCurve), sprites(other.sprites),
          group(other.group) {}

    // Speed to alpha, applied alike to all the sprites; the default keeps them opaque.
    Engine::AnimationCurve alphaCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    std::vector<Engine::Ref<VisualSprite>> sprites;
    // Switched on at the start of a flight and off on arrival; may be null when there is nothing
    // to switch.
    Engine::Ref<Engine::GameObject> group;

    void Setup(VisualPiece&) override {}
    void Initialize(SeekerPropellerMovementState& state) override;
    void UpdateView(SeekerPropellerMovementState& state) override;
    void TearDown(SeekerPropellerMovementState& state) override;
};

// Ties the playback rate of a skeleton to how fast the seeker moves.
class VisualSeekerSpineTimeScale final : public VisualSeekerComponent {
public:
    VisualSeekerSpineTimeScale() = default;
    VisualSeekerSpineTimeScale(const VisualSeekerSpineTimeScale& other)
        : VisualSeekerComponent(other), spine(other.spine), timeScaleByVelocity(other.timeScaleByVelocity) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    Engine::AnimationCurve timeScaleByVelocity = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);

    void Setup(VisualPiece&) override {}
    // Uses the same path as the updates, so the rate fits the state even if the target is already
    // reached and no update follows.
    void Initialize(SeekerPropellerMovementState& state) override { UpdateView(state); }
    void UpdateView(SeekerPropellerMovementState& state) override;
    void TearDown(SeekerPropellerMovementState& state) override;

private:
    void SetTimeScale(float speed);
};

// Shows the seeker object during the flight and starts it from a slot picked by its index, so that
// seekers launched together can start apart.
class VisualSeekerSprites final : public VisualSeekerComponent {
public:
    VisualSeekerSprites() = default;
    VisualSeekerSprites(const VisualSeekerSprites& other)
        : VisualSeekerComponent(other), seeker(other.seeker), targetTransform(other.targetTransform),
          initialPositions(other.initialPositions), initialRotations(other.initialRotations) {}

    Engine::Ref<Engine::GameObject> seeker;
    Engine::Ref<Engine::Transform> targetTransform;
    // One local position per slot; its length sets the number of slots, and higher indices wrap
    // round.
    std::vector<Engine::Vector3> initialPositions;
    // Matched to the positions by index. Only z is used, in degrees, and missing entries mean no
    // turn.
    std::vector<Engine::Vector3> initialRotations;

    // The launch slot of a seeker; none without slots.
    static std::optional<std::size_t> SlotFor(std::int32_t seekerIndex, std::size_t slots);

    void Setup(VisualPiece&) override {}
    void Initialize(SeekerPropellerMovementState& state) override;
    void UpdateView(SeekerPropellerMovementState&) override {}
    void TearDown(SeekerPropellerMovementState& state) override;
};

// Spawns the launch burst, trails and impact of a seeker, as long as it holds one of the effect
// system's locks. The lock is keyed by the movement state, so the same state must be used to take,
// check and release it.
class VisualSeekerVFX final : public VisualSeekerComponent {
public:
    VisualSeekerVFX() = default;
    VisualSeekerVFX(const VisualSeekerVFX& other)
        : VisualSeekerComponent(other), impactEffectTemplate(other.impactEffectTemplate),
          smokeEffectTemplate(other.smokeEffectTemplate), sparksEffectTemplate(other.sparksEffectTemplate),
          smokeShadowEffectTemplate(other.smokeShadowEffectTemplate),
          launchEffectTemplate(other.launchEffectTemplate), smokeTrailTarget(other.smokeTrailTarget),
          sparksTrailTarget(other.sparksTrailTarget), shadowSmokeTrailTarget(other.shadowSmokeTrailTarget),
          delayBeforeStopingTrail(other.delayBeforeStopingTrail),
          explosionFXTransformYOffset(other.explosionFXTransformYOffset) {}

    // Spawned once on arrival, unlike the trails, which are kept in references so that they can be
    // stopped.
    const Engine::GameObject* impactEffectTemplate = nullptr;
    const Engine::GameObject* smokeEffectTemplate = nullptr;
    const Engine::GameObject* sparksEffectTemplate = nullptr;
    const Engine::GameObject* smokeShadowEffectTemplate = nullptr;
    const Engine::GameObject* launchEffectTemplate = nullptr;
    Engine::Ref<Engine::Transform> smokeTrailTarget;
    Engine::Ref<Engine::Transform> sparksTrailTarget;
    Engine::Ref<Engine::Transform> shadowSmokeTrailTarget;
    // Handed to the smoke and its shadow on arrival. Sparks and aborted flights use 0 instead.
    float delayBeforeStopingTrail = 1.0f;
    // Raises the impact only, in the parent's local units; the trails and launch burst ignore it.
    float explosionFXTransformYOffset = 0.0f;

    void Setup(VisualPiece& visualPiece) override;
    void Initialize(SeekerPropellerMovementState& state) override;
    void UpdateView(SeekerPropellerMovementState& state) override;
    void TearDown(SeekerPropellerMovementState& state) override;
    // A seeker gone early hands its lock back, so the budget cannot run dry.
    void Abort(SeekerPropellerMovementState& state) override;

private:
    Engine::Vector3 WorldPosition(const SeekerPropellerMovementState& state) const;
    Engine::Vector3 ToWorld(Engine::Vector3 local) const;

    // True until the smoke has been spawned. It is the view's own flag, set at each start, and
    // changes on the first update that finds the state past its preparation.
    bool isPreparingToLaunchVisuals_ = false;
    // The board's offset for normal pieces, read at Setup and zero without an offset system.
    Engine::Vector3 offset_;
    // Null until the smoke starts, and for a whole flight that has no lock, so it is tested before
    // each stop.
    Engine::Ref<SeekerTrailEffect> smokeEffect_;
    Engine::Ref<SeekerTrailEffect> sparksEffect_;
    Engine::Ref<SeekerTrailEffect> shadowSmokeEffect_;
    VisualFireworksVFXSystem* visualFireworksVFXSystem_ = nullptr;
};

// A flying propeller's animations, and those of carrying a bomb or a rocket.
class PropellerSeekerVisuals final : public VisualComponent {
public:
    // The rocket has one look per direction, so three looks cover two kinds of payload.
    enum class PayloadVisual : std::int32_t { Bomb = 0, RocketH = 1, RocketV = 2 };

    PropellerSeekerVisuals() = default;
    PropellerSeekerVisuals(const PropellerSeekerVisuals& other)
        : VisualComponent(other), spine(other.spine), defaultFlyAnimationName(other.defaultFlyAnimationName),
          bombTakeAnimationName(other.bombTakeAnimationName),
          bombFlyAnimationName(other.bombFlyAnimationName),
          rocketHTakeAnimationName(other.rocketHTakeAnimationName),
          rocketHFlyAnimationName(other.rocketHFlyAnimationName),
          rocketVTakeAnimationName(other.rocketVTakeAnimationName),
          rocketVFlyAnimationName(other.rocketVFlyAnimationName) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    // Looped from initialization until a payload's animations replace it.
    std::string defaultFlyAnimationName;
    // Each payload look has a pair: a take animation played once, then a fly animation that loops.
    std::string bombTakeAnimationName;
    std::string bombFlyAnimationName;
    std::string rocketHTakeAnimationName;
    std::string rocketHFlyAnimationName;
    std::string rocketVTakeAnimationName;
    std::string rocketVFlyAnimationName;

    // Reads the id and, for a rocket, the direction from the piece at the time of the call; a
    // later change of direction is not followed.
    void PlayCarryAnimations(IPiece& payloadPiece);
    static bool TryResolvePayloadVisual(const std::string& pieceId,
                                        LineAttackFormation::Direction rocketDirection,
                                        PayloadVisual& payloadVisual);
    // Returns the take name first and the fly name second, as copies.
    std::pair<std::string, std::string> GetAnimationNames(PayloadVisual payloadVisual) const;

protected:
    void OnInitialized() override;
};

} // namespace BoardEngine
