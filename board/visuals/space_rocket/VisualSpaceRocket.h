/*
 * Declares the rocket's view and two helpers: the piece that flies into it and the component that
 * draws its gauge. The public fields are configuration, set on a template and carried over to
 * copies, while the private ones are the state of one running view. The base class's hooks drive
 * the view: initialization ties it to a piece, updates step its fibers, and disabling or
 * destroying it ends them.
 */
#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/rules/element_support/RotatableCellLayout.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/catalogue/SpineColorSkinCollection.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/game/util/BoardValueHelpers.h"
#include "board/visuals/hit_reactions/HitReactions.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

class VisualSprite;

namespace Engine {
class ParticleSystem;
class SpriteRenderer;
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace KorvaneModules::HapticFeedback {
class HapticFeedbackSequence;
}

namespace BoardEngine {

class FlyingObject;
class GathererState;
class VisualFlyingObjectSystem;
class VisualLayoutElement;
class VisualNormalPieceSettings;
struct FlyingObjectConfiguration;
// Declared but not defined here, and a unique_ptr needs the full type to delete its object. The
// view's constructors and destructor are therefore written in the source file, where the pool's
// header is included.
template <class T> class ObjectPool;

// The small piece that flies from a gathered piece into the rocket, in that piece's colour.
class SpaceRocketFlyingObject final : public Engine::ScriptBehaviour {
public:
    SpaceRocketFlyingObject() = default;
    SpaceRocketFlyingObject(const SpaceRocketFlyingObject& other) = default;

    Engine::Ref<BoardEngine::FlyingObject> flyingObject;
    Engine::Ref<::VisualSprite> mainSprite;
    // Turns a colour into a sprite name. If it is null, Initialize leaves the sprite as it is.
    std::shared_ptr<const VisualNormalPieceSettings> settings;

    BoardEngine::FlyingObject* GetFlyingObject() const { return flyingObject.get(); }
    void Initialize(MatchColors color);
};

// Draws the gauge's sprite at the gauge's height: the layout element only keeps the size it
// fills to, so without this the bar a player sees would never rise.
class SpaceRocketGaugeBar final : public Engine::ScriptBehaviour {
public:
    SpaceRocketGaugeBar() = default;
    SpaceRocketGaugeBar(const SpaceRocketGaugeBar& other) = default;

    // The gauge is read and the bar is written; if either is missing, nothing is drawn anew.
    Engine::Ref<VisualLayoutElement> gauge;
    Engine::Ref<Engine::SpriteRenderer> bar;

    void LateUpdate() override;
};

// The space rocket: placed by its orientation, a gauge that fills with each gathered piece, and a
// launch that flies it off along its orientation once its goal is reached.
class VisualSpaceRocket final : public VisualComponent {
public:
    using Rotation = Sollery::BoardEngine::RotatableCellLayoutState::Rotation;
    using HapticSequence = std::shared_ptr<const KorvaneModules::HapticFeedback::HapticFeedbackSequence>;

    // Depth of the first flying piece and the further step for each one after it.
    // OnStartedGatheringPiece negates the sum.
    static constexpr float BASE_Z_OFFSET = 40.0f;
    static constexpr float ADDITIONAL_Z_OFFSET_STEP = 0.1f;
    // The flight ends this far from where it began.
    static constexpr float FlightDistance = 500.0f;

    VisualSpaceRocket();
    VisualSpaceRocket(const VisualSpaceRocket& other);
    ~VisualSpaceRocket() override;

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> skeletonAnimation;
    // Used by both the main skeleton and the weave, so both need an animation of this name.
    std::string idleAnimation;
    float idleAnimationScale = 1.0f;
    std::string fillAnimation;
    // Also multiplies the speed at which the gauge rises, so changing it alters the bar as well as
    // the animation.
    float fillAnimationScale = 1.0f;
    std::string launchAnimation;
    float launchAnimationScale = 1.0f;
    std::string flyAnimation;
    float flyAnimationScale = 1.0f;
    // The skin of each colour.
    SpineColorSkinCollection spineColorSkinCollection;
    // Carries what is to turn and fly. The view's own transform stays on the board as the target
    // of the flying pieces.
    Engine::Ref<Engine::Transform> offsetPivot;
    // PlacePivot looks up all three tables by orientation; the rotations are Euler angles in
    // degrees.
    SerializableMapping<Rotation, Engine::Vector3> positionMapping;
    SerializableMapping<Rotation, Engine::Vector3> rotationMapping;
    SerializableMapping<Rotation, Engine::Vector3> scaleMapping;
    // Not owned, and it must outlive the view's use of it. Null means no pool is made and no
    // pieces fly.
    const SpaceRocketFlyingObject* flyingObjectTemplate = nullptr;
    std::shared_ptr<const FlyingObjectConfiguration> flyingObjectConfiguration;
    // The names must exist in the collection of fillSprite.
    SerializableMapping<MatchColors, std::string> fillSpriteMapping;
    Engine::Ref<::VisualSprite> fillSprite;
    Engine::Ref<VisualLayoutElement> fillUIElement;
    // Height of the bar when the goal is met; lesser amounts take their share of it.
    float maxFill = 1.0f;
    // Units of height per second, before fillAnimationScale is applied.
    float fillSpeed = 1.0f;
    Engine::Ref<Engine::Skeletal::SkeletonAnimation> weaveAnimation;
    Engine::Ref<Engine::ParticleSystem> exhaustParticleSystem;
    Engine::Ref<Engine::ParticleSystem> sparksColoredParticleSystem;
    // Colours the sparks as well as the exhaust.
    SerializableMapping<MatchColors, Engine::Color> exhaustColors;
    HapticSequence completedGoalHapticFeedback;
    HapticSequence goalProgressHapticFeedback;

    // The flight direction of an orientation.
    static Engine::Vector3 GetDirection(Rotation rotation);
    // Counts the flights started so far, not the pieces in the air: landing does not lower it.
    std::int32_t FlyingPiecesStarted() const { return currentFlyingPiece_; }
    bool IsFilling() const { return !fillFiber_.IsTerminated(); }
    // True from the start of the launch animation, before the rocket moves, until the routine
    // ends.
    bool IsFlying() const { return !flyFiber_.IsTerminated(); }
    Engine::Vector3 OriginalFillScale() const { return originalFillScale_; }

protected:
    void OnInitialized() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    MatchColors Color() const;
    void PlacePivot();
    void OnStartedGatheringPiece(IPiece* piece);
    void OnAmountGatheredChanged();
    void PlayHaptic(const HapticSequence& sequence);
    Fibers::Routine DisableSpinesAtStart();
    Fibers::Routine FillRoutine(float target);
    Fibers::Routine PlayAnimationOneShot(std::string animationName, std::string idleAnimationName,
                                         float animScale, float idleAnimScale);
    Fibers::Routine FlyRoutine();

    Fibers::Fiber fillFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Manual};
    Fibers::Fiber flyFiber_{Fibers::FiberBucket::Manual};
    std::unique_ptr<ObjectPool<SpaceRocketFlyingObject>> flyingObjectPool_;
    VisualFlyingObjectSystem* visualFlyingObjectSystem_ = nullptr;
    // This and the layout state belong to the piece. They are fetched again at each
    // initialization, since the view may then show another piece.
    GathererState* gathererState_ = nullptr;
    Sollery::BoardEngine::RotatableCellLayoutState* rotatableCellLayoutState_ = nullptr;
    std::int32_t currentFlyingPiece_ = 0;
    // Scale to return to after the launch has stretched the gauge.
    Engine::Vector3 originalFillScale_{1.0f, 1.0f, 1.0f};
};

} // namespace BoardEngine
