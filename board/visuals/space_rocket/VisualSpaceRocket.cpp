/*
 * Runs the space rocket's view, from gathering to launch. OnInitialized reads the piece's state,
 * dresses and places the rocket and subscribes to its gatherer. A started gathering sends a
 * coloured piece flying, while a changed amount grows the gauge and plays either the fill
 * animation or, at the goal, the launch. Gauge, animation and flight each run as a routine on a
 * fiber of their own, and these advance only when Update steps them. A view can be initialized
 * again, so OnInitialized also undoes what an earlier flight left behind.
 */
#include "board/visuals/space_rocket/VisualSpaceRocket.h"

#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/gatherer/Gatherer.h"
#include "board/rules/space_rocket/SpaceRocket.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/board/VisualPieceParts.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "board/visuals/spawns/ObjectPool.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {

namespace {

// The height of an empty gauge. FillRoutine only ever grows the bar, so a target of 0 leaves it at
// this height.
constexpr float EmptyGauge = 0.001f;

// An empty name keeps the skin already worn. Setting a skin alone can leave attachments of the old
// one in the slots, so the slots go back to their setup pose afterwards.
void ApplySkin(Engine::Skeletal::SkeletonAnimation* spine, const std::string& skin) {
    if (spine == nullptr || skin.empty()) return;
    spine->Skeleton().SetSkin(skin);
    spine->Skeleton().SetSlotsToSetupPose();
}

} // namespace

// Called for each flight, since a pooled piece still shows the colour of its last one. A colour
// the settings do not know gives an empty sprite name.
void SpaceRocketFlyingObject::Initialize(MatchColors color) {
    if (::VisualSprite* sprite = mainSprite.get(); sprite != nullptr && settings != nullptr)
        sprite->SetSpriteName(settings->GetSpriteName(color).value_or(std::string()));
}

// Runs after the frame's updates, in which FillRoutine changes the layout element, so the bar
// shows the new height in the same frame.
void SpaceRocketGaugeBar::LateUpdate() {
    const VisualLayoutElement* layout = gauge.get();
    Engine::SpriteRenderer* renderer = bar.get();
    if (layout == nullptr || renderer == nullptr) return;
    // The mode is set before the size is written, and only when it differs, so this costs nothing
    // once done.
    if (renderer->drawMode() != Engine::SpriteDrawMode::Sliced)
        renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    const Engine::Vector2 size = layout->Size();
    const Engine::Vector2 drawn = renderer->size();
    // Only a change is written, so a full or resting gauge leaves the frame as it was.
    if (drawn.x != size.x || drawn.y != size.y) renderer->SetSize(size);
}

// Copies what a template configures and nothing that belongs to a running view: fibers, pool,
// piece states and the flight count start fresh and are set up by the copy itself. A new
// configurable field must be added to this list, or copies silently fall back to its default.
VisualSpaceRocket::VisualSpaceRocket(const VisualSpaceRocket& other)
    : VisualComponent(other), skeletonAnimation(other.skeletonAnimation), idleAnimation(other.idleAnimation),
      idleAnimationScale(other.idleAnimationScale), fillAnimation(other.fillAnimation),
      fillAnimationScale(other.fillAnimationScale), launchAnimation(other.launchAnimation),
      launchAnimationScale(other.launchAnimationScale), flyAnimation(other.flyAnimation),
      flyAnimationScale(other.flyAnimationScale), spineColorSkinCollection(other.spineColorSkinCollection),
      offsetPivot(other.offsetPivot), positionMapping(other.positionMapping),
      rotationMapping(other.rotationMapping), scaleMapping(other.scaleMapping),
      flyingObjectTemplate(other.flyingObjectTemplate),
      flyingObjectConfiguration(other.flyingObjectConfiguration), fillSpriteMapping(other.fillSpriteMapping),
      fillSprite(other.fillSprite), fillUIElement(other.fillUIElement), maxFill(other.maxFill),
      fillSpeed(other.fillSpeed), weaveAnimation(other.weaveAnimation),
      exhaustParticleSystem(other.exhaustParticleSystem),
      sparksColoredParticleSystem(other.sparksColoredParticleSystem), exhaustColors(other.exhaustColors),
      completedGoalHapticFeedback(other.completedGoalHapticFeedback),
      goalProgressHapticFeedback(other.goalProgressHapticFeedback) {}

VisualSpaceRocket::VisualSpaceRocket() = default;
VisualSpaceRocket::~VisualSpaceRocket() = default;

// Gives unit vectors, so that direction times speed times seconds is a distance. A value outside
// the four gives no direction.
Engine::Vector3 VisualSpaceRocket::GetDirection(Rotation rotation) {
    switch (rotation) {
    case Rotation::Up:
        return {0.0f, 1.0f, 0.0f};
    case Rotation::Down:
        return {0.0f, -1.0f, 0.0f};
    case Rotation::Left:
        return {-1.0f, 0.0f, 0.0f};
    case Rotation::Right:
        return {1.0f, 0.0f, 0.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

// None stands for a piece without a colour state. It is looked up in the skin, sprite and exhaust
// tables like any other colour.
MatchColors VisualSpaceRocket::Color() const {
    const auto* colours = GetVisualPiece()->Piece()->GetState<ColorableState>();
    return colours != nullptr ? colours->Colors : MatchColors::None;
}

// Writes rotation, position and scale in full, which also brings back a pivot that an earlier
// flight carried away. OnInitialized must read the layout state first; without one the rocket
// stands up.
void VisualSpaceRocket::PlacePivot() {
    Engine::Transform* pivot = offsetPivot.get();
    if (pivot == nullptr) return;
    const Rotation o =
        rotatableCellLayoutState_ != nullptr ? rotatableCellLayoutState_->CurrentRotation : Rotation::Up;
    pivot->SetRotation(Engine::Quaternion::Euler(rotationMapping.Get(o)));
    pivot->SetLocalPosition(positionMapping.Get(o));
    pivot->SetLocalScale(scaleMapping.Get(o));
}

void VisualSpaceRocket::OnInitialized() {
    // Routines of an earlier use would go on writing to the gauge, the skeleton and the pivot, so
    // they end before anything is reset.
    fillFiber_.Terminate();
    animationFiber_.Terminate();
    flyFiber_.Terminate();
    Engine::Skeletal::SkeletonAnimation* main = skeletonAnimation.get();
    Engine::Skeletal::SkeletonAnimation* weave = weaveAnimation.get();
    if (main != nullptr) SpineBoardUtils::SetEnabledState(*main, true, true);
    if (weave != nullptr) SpineBoardUtils::SetEnabledState(*weave, true, true);
    const MatchColors colour = Color();
    const std::string skin = spineColorSkinCollection.GetSkin(colour);
    ApplySkin(main, skin);
    ApplySkin(weave, skin);
    VisualBoard* board = GetVisualBoard();
    const bool idlesOff = board != nullptr && board->ShouldDisablePieceIdleAnimations();
    // The weave loops its idle animation, or is held at its first frame when the board turns idle
    // animations off.
    if (weave != nullptr) {
        if (idlesOff) {
            SpineExtensions::SetToAnimationTimeInstantly(*weave, 0, idleAnimation, 0.0f);
        } else if (const auto entry = SpineExtensions::PlayAnimation(*weave, 0, idleAnimation, true)) {
            entry->SetTimeScale(idleAnimationScale);
        }
    }
    // The main skeleton does not loop at rest. It is held at the first idle frame until
    // PlayAnimationOneShot moves it.
    if (main != nullptr) SpineExtensions::SetToAnimationTimeInstantly(*main, 0, idleAnimation, 0.0f);
    IPiece* piece = GetVisualPiece()->Piece();
    rotatableCellLayoutState_ = piece->GetState<Sollery::BoardEngine::RotatableCellLayoutState>();
    PlacePivot();
    if (::VisualSprite* sprite = fillSprite.get()) sprite->SetSpriteName(fillSpriteMapping.Get(colour));
    if (VisualLayoutElement* gauge = fillUIElement.get()) {
        // Only the height is reset; the width stays as the template set it. The scale returns to 1
        // because a launch stretches it and may have been cut short.
        gauge->ScaleAroundPivot({gauge->Size().x, EmptyGauge});
        gauge->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    SetStartColor(exhaustParticleSystem.get(), exhaustColors.Get(colour));
    SetStartColor(sparksColoredParticleSystem.get(), exhaustColors.Get(colour));
    // The pool is made once and kept when the view is initialized again, so pieces still out from
    // the earlier use are called back here.
    if (flyingObjectPool_ == nullptr && flyingObjectTemplate != nullptr)
        flyingObjectPool_ =
            std::make_unique<ObjectPool<SpaceRocketFlyingObject>>(*flyingObjectTemplate, transform());
    if (flyingObjectPool_ != nullptr) flyingObjectPool_->ReleaseAllActive();
    visualFlyingObjectSystem_ =
        board != nullptr ? board->gameObject()->GetComponent<VisualFlyingObjectSystem>() : nullptr;
    gathererState_ = piece->GetState<GathererState>();
    if (gathererState_ != nullptr) {
        // Both callbacks capture this view, so the subscriptions are handed to Own and not
        // dropped. For a piece without a gatherer state, nothing here starts a fill or a flight.
        Own(gathererState_->StartedGatheringPiece.Subscribe(
            [this](IPiece* gathered) { OnStartedGatheringPiece(gathered); }));
        Own(gathererState_->AmountGatheredChanged.Subscribe([this] { OnAmountGatheredChanged(); }));
    }
    // Read after the reset above, so that a stretched scale is never remembered as the original.
    if (VisualLayoutElement* gauge = fillUIElement.get())
        originalFillScale_ = gauge->transform()->localScale();
    animationFiber_.Start(DisableSpinesAtStart());
}

// The fibers are in the manual bucket, so this is where they move on. Filling and flying may run
// side by side: the last fill continues while the launch animation plays.
void VisualSpaceRocket::Update() {
    if (!fillFiber_.IsTerminated()) fillFiber_.Step();
    if (!animationFiber_.IsTerminated()) animationFiber_.Step();
    if (!flyFiber_.IsTerminated()) flyFiber_.Step();
}

// Leaves both skeletons in the first idle frame for the next use. The gauge and the pivot are not
// restored here; OnInitialized does that.
void VisualSpaceRocket::OnDisable() {
    fillFiber_.Terminate();
    animationFiber_.Terminate();
    flyFiber_.Terminate();
    for (Engine::Skeletal::SkeletonAnimation* spine : {skeletonAnimation.get(), weaveAnimation.get()})
        if (spine != nullptr) {
            SpineBoardUtils::SetEnabledState(*spine, true, false);
            SpineExtensions::SetToAnimationTimeInstantly(*spine, 0, idleAnimation, 0.0f);
        }
}

// The routines work on this object's members, so none may stay alive past it.
void VisualSpaceRocket::OnDestroy() {
    fillFiber_.Terminate();
    animationFiber_.Terminate();
    flyFiber_.Terminate();
}

// Only shows the flight. The gauge follows the gathered amount, so a piece that cannot be shown
// here still counts.
void VisualSpaceRocket::OnStartedGatheringPiece(IPiece* piece) {
    VisualBoard* board = GetVisualBoard();
    VisualPiece* view = piece != nullptr && board != nullptr ? board->GetVisualPiece(piece) : nullptr;
    if (view == nullptr || flyingObjectPool_ == nullptr || visualFlyingObjectSystem_ == nullptr) return;
    const auto* colours = piece->GetState<ColorableState>();
    SpaceRocketFlyingObject* flying = flyingObjectPool_->Acquire();
    if (flying == nullptr || flying->GetFlyingObject() == nullptr) return;
    // The flying piece takes the colour of the gathered piece, not that of the rocket.
    flying->Initialize(colours != nullptr ? colours->Colors : MatchColors::None);
    // Each piece flies a little further along negative z than the one before, so they do not share
    // a plane: the first at -40, the second at -40.1, the third at -40.2.
    const float depth = -(BASE_Z_OFFSET + ADDITIONAL_Z_OFFSET_STEP * static_cast<float>(currentFlyingPiece_));
    ++currentFlyingPiece_;
    const Engine::Vector3 from = view->transform()->position();
    const Engine::Vector3 to = transform()->position();
    // Start and end share that depth, so the piece stays on its plane. The target is the view's
    // root, which does not move at launch. On landing the piece goes back to the pool.
    visualFlyingObjectSystem_->SpawnFlyingObject(
        *flying->GetFlyingObject(), {from.x, from.y, depth}, {to.x, to.y, depth},
        [this, flying](FlyingObject&) {
            if (flyingObjectPool_ != nullptr) flyingObjectPool_->Release(flying);
        },
        flyingObjectConfiguration);
}

// Without a board, a haptics system or a sequence nothing is played, so callers need no checks of
// their own.
void VisualSpaceRocket::PlayHaptic(const HapticSequence& sequence) {
    VisualBoard* board = GetVisualBoard();
    IVisualHapticFeedbackSystem* haptics = board != nullptr ? board->VisualHapticFeedbackSystem() : nullptr;
    if (haptics != nullptr && sequence != nullptr) haptics->PlaySequence(sequence, 0.0f);
}

void VisualSpaceRocket::OnAmountGatheredChanged() {
    if (gathererState_ == nullptr) return;
    const std::int32_t goal = gathererState_->Goal;
    const std::int32_t gathered = gathererState_->AmountGathered;
    // With a goal of 4 and 1 gathered the share is 0.25, and with a maxFill of 1.2 the bar rises
    // to 0.3. A goal of 0 counts as full, which avoids dividing by zero.
    const float share = goal != 0 ? static_cast<float>(gathered) / static_cast<float>(goal) : 1.0f;
    fillFiber_.Start(FillRoutine(maxFill * share));
    PlayHaptic(goalProgressHapticFeedback);
    if (goal != gathered) {
        animationFiber_.Start(
            PlayAnimationOneShot(fillAnimation, idleAnimation, fillAnimationScale, idleAnimationScale));
    } else {
        // The fill animation and the launch use the same track of the main skeleton, so the former
        // must stop before the flight begins.
        animationFiber_.Terminate();
        flyFiber_.Start(FlyRoutine());
    }
}

// Switches the main skeleton off, as it rests on a still frame. The weave follows only if idle
// animations are off, since otherwise it is looping.
Fibers::Routine VisualSpaceRocket::DisableSpinesAtStart() {
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeletonAnimation.get(), false, false);
    VisualBoard* board = GetVisualBoard();
    if (board != nullptr && board->ShouldDisablePieceIdleAnimations())
        co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(weaveAnimation.get(), false, false);
}

// Starts from the height the bar has now, so a new target continues from wherever the last fill
// got to, and a lower target changes nothing. At speed 2, scale 1 and frames of 0.02 seconds it
// gains 0.04 a frame; the minimum keeps the last step from passing the target.
Fibers::Routine VisualSpaceRocket::FillRoutine(float target) {
    VisualLayoutElement* gauge = fillUIElement.get();
    if (gauge == nullptr) co_return;
    while (gauge->Size().y < target) {
        const float height =
            std::min(gauge->Size().y + fillSpeed * fillAnimationScale * Engine::Time::deltaTime(), target);
        gauge->ScaleAroundPivot({gauge->Size().x, height});
        if (height >= target) break;
        co_yield nullptr;
    }
}

// Plays one animation to its end, then loops a second. The names are taken by value because the
// routine pauses between frames and must not depend on the caller's strings.
Fibers::Routine VisualSpaceRocket::PlayAnimationOneShot(std::string animationName,
                                                        std::string idleAnimationName, float animScale,
                                                        float idleAnimScale) {
    Engine::Skeletal::SkeletonAnimation* main = skeletonAnimation.get();
    if (main == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(main, true, false);
    const auto entry = SpineExtensions::PlayAnimation(*main, 0, animationName, false);
    float length = 0.0f;
    if (entry != nullptr) {
        entry->SetTimeScale(animScale);
        length = entry->Animation() != nullptr ? entry->Animation()->Duration() : 0.0f;
    }
    // The wait follows the playing speed: a 0.5 second animation at scale 2 takes 0.25 seconds. A
    // scale of 0 or less waits for the plain length and avoids the division; a missing animation
    // waits for 0.
    co_yield Fibers::FiberHelper::Wait(animScale > 0.0f ? length / animScale : length);
    if (const auto idle = SpineExtensions::PlayAnimation(*main, 0, idleAnimationName, true))
        idle->SetTimeScale(idleAnimScale);
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(main, false, false);
}

// Launches first and moves afterwards: the haptic, the exhaust and the flight begin once the
// launch animation has run its length.
Fibers::Routine VisualSpaceRocket::FlyRoutine() {
    VisualLayoutElement* gauge = fillUIElement.get();
    if (gauge != nullptr)
        gauge->transform()->SetLocalScale(
            {originalFillScale_.x, originalFillScale_.y * 1.5f, originalFillScale_.z});
    // The fly animation goes in the place of the idle one, so it follows the launch on the same
    // track.
    co_yield PlayAnimationOneShot(launchAnimation, flyAnimation, launchAnimationScale, flyAnimationScale);
    PlayHaptic(completedGoalHapticFeedback);
    if (Engine::ParticleSystem* exhaust = exhaustParticleSystem.get()) exhaust->Play(true);
    Engine::Transform* pivot = offsetPivot.get();
    if (pivot == nullptr) co_return;
    const auto* rocket =
        GetVisualPiece() != nullptr && GetVisualPiece()->Piece() != nullptr
            ? GetVisualPiece()->Piece()->Definition().GetComponent<Sollery::BoardEngine::SpaceRocket>()
            : nullptr;
    // The speed comes from the piece's definition, not from the view; a definition without the
    // rocket component gives 0.
    const float speed = rocket != nullptr ? rocket->RocketConfiguration().UnitsPerSec() : 0.0f;
    // The step is added to the local position, which the pivot's own rotation does not turn, so
    // the direction must come from the orientation.
    const Engine::Vector3 d = GetDirection(
        rotatableCellLayoutState_ != nullptr ? rotatableCellLayoutState_->CurrentRotation : Rotation::Up);
    Engine::Vector3 at = pivot->localPosition();
    at.z -= 10.0f;
    pivot->SetLocalPosition(at);
    const Engine::Vector3 start = at;
    // A rocket without speed would never leave: it stays where it launched.
    if (speed <= 0.0f) co_return;
    while (true) {
        pivot->SetLocalPosition(pivot->localPosition() + d * (Engine::Time::deltaTime() * speed));
        const Engine::Vector3 now = pivot->localPosition();
        // Measures the way flown in x and y from the launch point. At 20 units per second the 500
        // units take 25 seconds.
        if (std::hypot(now.x - start.x, now.y - start.y) >= FlightDistance) break;
        co_yield nullptr;
    }
    // Undoes the launch stretch after a completed flight. When the routine ends earlier, the reset
    // in OnInitialized does it.
    if (gauge != nullptr) gauge->transform()->SetLocalScale(originalFillScale_);
}

} // namespace BoardEngine
