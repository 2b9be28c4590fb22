/*
 * Shows a seeker's flight by following the movement state that its piece holds. One fiber looks
 * that state up and passes it to a list of parts: once at the start, once a step until the target
 * is reached, and once at the end; removal of the piece takes the abort path instead. The parts
 * don't call one another and share only the state they are handed. Board systems are looked up
 * during setup and may be absent, so the later calls test for null. A separate class at the end
 * picks skeleton animations for a propeller and what it carries.
 */
#include "board/visuals/seeker_view/SeekerViews.h"

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/seekers/SeekerPropellerMovementState.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/PositionDirect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/effects/TrailEffects.h"
#include "board/visuals/fireworks/VisualFireworksSystem.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BoardEngine {

namespace {

// Null when the piece has no visual board, so the parts that look up a system through it have one
// result to test.
VisualFireworksSystem* FireworksOf(VisualPiece& visualPiece) {
    VisualBoard* board = visualPiece.GetVisualBoard();
    return board != nullptr ? board->gameObject()->GetComponent<VisualFireworksSystem>() : nullptr;
}

// Whether the climb out of the launcher still runs; asked without ending it, which is the logic's to do.
bool IsLaunching(const SeekerPropellerMovementState& state) {
    // A seeker without a launcher counts as already launched.
    const SeekerPropellerLauncher* launcher = state.Launcher();
    return launcher != nullptr && launcher->IsLaunching(state.Position, state.TimeSinceStart());
}

} // namespace

// ---- the flight ---------------------------------------------------------------------------------

void VisualSeeker::OnInitialized() {
    state_ = nullptr;
    // The parts find their board systems here, before the fiber below can reach their Initialize.
    // Null entries are skipped, as in the other loops.
    for (const auto& component : components)
        if (VisualSeekerComponent* part = component.get()) part->Setup(*GetVisualPiece());
    // The removal may come at any point of the view's life; Abort itself sorts out whether a
    // flight is under way.
    Own(GetVisualPiece()->Piece()->Removed().Subscribe([this] { Abort(); }));
    fiber_.Start(Flight());
}

// The whole flight as one routine: find the state, initialize, update once a step, tear down. A
// piece without a movement state ends it at once, and no part gets more than its Setup.
Fibers::Routine VisualSeeker::Flight() {
    IPiece* piece = GetVisualPiece()->Piece();
    state_ = piece->Busyness().Get<SeekerPropellerMovementState>();
    if (state_ == nullptr) co_return;
    for (const auto& component : components)
        if (VisualSeekerComponent* part = component.get()) part->Initialize(*state_);
    // The test comes before the update, so a target already reached leads from Initialize straight
    // to TearDown without any UpdateView. The step that finds the target reached does the
    // tear-down itself.
    while (!state_->IsTargetReached()) {
        for (const auto& component : components)
            if (VisualSeekerComponent* part = component.get()) part->UpdateView(*state_);
        co_yield nullptr;
    }
    for (const auto& component : components)
        if (VisualSeekerComponent* part = component.get()) part->TearDown(*state_);
    // Cleared only after the parts are done, so IsFlying stays true during TearDown, and a removal
    // after this point finds nothing to abort.
    state_ = nullptr;
}

// Breaks off a running flight. With no state held, because the flight has ended or found none, it
// does nothing, so a part gets TearDown or Abort for a flight but not one after the other.
void VisualSeeker::Abort() {
    if (state_ == nullptr) return;
    // The member is emptied before the parts are called, so a second Abort arriving meanwhile
    // returns early; the local keeps the state for them.
    SeekerPropellerMovementState* state = std::exchange(state_, nullptr);
    // Ended before the parts are told, so no later step can update them with the abandoned state.
    fiber_.Terminate();
    for (const auto& component : components)
        if (VisualSeekerComponent* part = component.get()) part->Abort(*state);
}

// ---- the parts ----------------------------------------------------------------------------------

void VisualSeekerHapticFeedback::Setup(VisualPiece& visualPiece) {
    VisualBoard* board = visualPiece.GetVisualBoard();
    visualHapticFeedbackSystem_ = board != nullptr ? board->VisualHapticFeedbackSystem() : nullptr;
}

// Plays on arrival only: an aborted flight skips TearDown and so gives no haptics.
void VisualSeekerHapticFeedback::TearDown(SeekerPropellerMovementState&) {
    if (visualHapticFeedbackSystem_ != nullptr && hapticFeedbackSequence != nullptr)
        visualHapticFeedbackSystem_->PlaySequence(hapticFeedbackSequence, 0.0f);
}

// Launch measures its first scaling from the current scale, so a view used before must start again
// from 1.
void VisualSeekerLaunchingAnimation::Setup(VisualPiece&) {
    CachedTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void VisualSeekerLaunchingAnimation::Initialize(SeekerPropellerMovementState&) {
    launchingAnimationFiber_.Start(Launch());
}

// The inner fiber moves only with the flight's own steps, so the scaling stops when the flight
// does.
void VisualSeekerLaunchingAnimation::UpdateView(SeekerPropellerMovementState&) {
    launchingAnimationFiber_.Step();
}

// A flight shorter than both scalings cuts them off wherever they are.
void VisualSeekerLaunchingAnimation::TearDown(SeekerPropellerMovementState&) {
    if (!launchingAnimationFiber_.IsTerminated()) launchingAnimationFiber_.Terminate();
}

// Two scalings in sequence: out to launchingScale, then back to normal size. The second reads its
// start scale only when it begins, so it picks up where the first ended.
Fibers::Routine VisualSeekerLaunchingAnimation::Launch() {
    co_yield ScaleTo(launchingScale, launchingInAnimationCurve, launchingInAnimationTime);
    co_yield ScaleTo({1.0f, 1.0f, 1.0f}, launchingOutAnimationCurve, launchingOutAnimationTime);
}

// Scales from the current size to `end`. The curve is held by reference across yields, so it must
// outlive the routine; Launch passes members of this component.
Fibers::Routine VisualSeekerLaunchingAnimation::ScaleTo(Engine::Vector3 end,
                                                        const Engine::AnimationCurve& curve, float duration) {
    const Engine::Vector3 start = CachedTransform()->localScale();
    float timer = 0.0f;
    while (timer < duration) {
        timer += Engine::Time::deltaTime();
        // The curve is read at elapsed seconds, not at a fraction of the duration. Its value is
        // the blend factor, and unclamped it may overshoot: 1.2 between scales 1 and 2 gives 2.2.
        CachedTransform()->SetLocalScale(Engine::Vector3::LerpUnclamped(start, end, curve.Evaluate(timer)));
        co_yield nullptr;
    }
    // Lands on the exact end scale whatever the curve last gave; a duration of zero or less comes
    // straight here.
    CachedTransform()->SetLocalScale(end);
}

// Depth is fixed once per flight, as the state supplies only x and y.
void VisualSeekerMovement::Initialize(SeekerPropellerMovementState&) {
    z_ = CachedTransform()->localPosition().z + offSet;
}

void VisualSeekerMovement::UpdateView(SeekerPropellerMovementState& state) {
    CachedTransform()->SetLocalPosition({state.Position.x, state.Position.y, z_});
}

void VisualSeekerNormalizer::Initialize(SeekerPropellerMovementState&) {
    shouldNormalize_ = true;
}

// Waits for the first update after the launch preparation, then starts the move once; the flag
// keeps later updates from restarting it.
void VisualSeekerNormalizer::UpdateView(SeekerPropellerMovementState& state) {
    if (shouldNormalize_ && !state.IsPreparingToLaunch()) {
        shouldNormalize_ = false;
        fiber_.Start(Normalize());
    }
    fiber_.Step();
}

void VisualSeekerNormalizer::TearDown(SeekerPropellerMovementState&) {
    if (!fiber_.IsTerminated()) fiber_.Terminate();
}

// Eases the target from its pose to local zero and no rotation. The pose is read after the delay,
// so movement during the wait is included.
Fibers::Routine VisualSeekerNormalizer::Normalize() {
    co_yield Fibers::FiberWait(initialDelay);
    Engine::Transform* target = seeker.get();
    if (target == nullptr) co_return;
    const Engine::Vector3 position = target->localPosition();
    const Engine::Quaternion rotation = target->localRotation();
    animationTime_ = 0.0f;
    while (animationTime_ < duration) {
        animationTime_ += Engine::Time::deltaTime();
        const float t = animationTime_ / duration;
        target->SetLocalPosition(Engine::Vector3::Lerp(position, {0.0f, 0.0f, 0.0f}, t));
        target->SetLocalRotation(Engine::Quaternion::Slerp(rotation, Engine::Quaternion::identity, t));
        co_yield nullptr;
    }
    // Ends exactly on the rest pose, and is the whole move when the duration is zero, which also
    // keeps the division above from being reached.
    target->SetLocalPosition({0.0f, 0.0f, 0.0f});
    target->SetLocalRotation(Engine::Quaternion::identity);
}

// The art points up, so 90 degrees come off the angle from the x axis: up (0, 1) gives 90 - 90 =
// 0, right (1, 0) gives -90, left (-1, 0) gives 90. A zero direction gives -90, as atan2(0, 0) is
// 0.
float VisualSeekerRotator::AngleFor(Engine::Vector2 direction) {
    return std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
}

// Clears the world rotation here, while the updates set the local one.
void VisualSeekerRotator::Setup(VisualPiece&) {
    pivot_ = CachedTransform();
    pivot_->SetRotation(Engine::Quaternion::identity);
}

void VisualSeekerRotator::UpdateView(SeekerPropellerMovementState& state) {
    if (pivot_ != nullptr)
        pivot_->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, AngleFor(state.Direction)}));
}

void VisualSeekerScaler::Initialize(SeekerPropellerMovementState&) {
    baseScale_ = {1.0f, 1.0f, 1.0f};
}

// Leaves the scale alone while the launcher still lifts the seeker, then eases it toward the
// curve's value for the remaining distance.
void VisualSeekerScaler::UpdateView(SeekerPropellerMovementState& state) {
    Engine::Transform* target = pivot.get();
    if (target == nullptr || IsLaunching(state)) return;
    const float current = target->localScale().x;
    // Closes a tenth of the gap per update: from 1.0 toward 2.0 it gives 1.1, then 1.19. It counts
    // updates, not time. The x scale stands for all axes, since the result is written uniformly.
    const float m = current + (scaleCurve.Evaluate(state.DistanceToTarget) - current) * SCALING_SPEED;
    target->SetLocalScale(baseScale_ * m);
}

void VisualSeekerSFX::Setup(VisualPiece& visualPiece) {
    VisualFireworksSystem* fireworks = FireworksOf(visualPiece);
    visualSeekerSFXSystem_ = fireworks != nullptr ? fireworks->SeekerSFXSystem() : nullptr;
}

// The seeker index goes along with the request, so the sound system can tell the seekers of one
// launch apart.
void VisualSeekerSFX::Initialize(SeekerPropellerMovementState& state) {
    VisualSeekerSoundReactions* reactions = soundReactions.get();
    if (visualSeekerSFXSystem_ == nullptr || reactions == nullptr) return;
    // Shares the component's ownership, so a launch sound that waits never outlives its view.
    const std::shared_ptr<ISeekerSoundReactions> shared(reactions->weak_from_this().lock(), reactions);
    visualSeekerSFXSystem_->PlayLaunchingSFX(state.SeekerIndex(), shared);
}

void VisualSeekerSFX::TearDown(SeekerPropellerMovementState&) {
    if (visualSeekerSFXSystem_ != nullptr && soundReactions)
        visualSeekerSFXSystem_->PlayExplosionSFX(*soundReactions);
}

void VisualSeekerShadow::Initialize(SeekerPropellerMovementState&) {
    if (group) group->SetActive(true);
}

void VisualSeekerShadow::UpdateView(SeekerPropellerMovementState& state) {
    const float alpha = alphaCurve.Evaluate(state.Speed);
    for (const auto& sprite : sprites)
        if (VisualSprite* s = sprite.get()) s->SetAlpha(alpha);
}

void VisualSeekerShadow::TearDown(SeekerPropellerMovementState&) {
    if (group) group->SetActive(false);
}

// The curve maps speed to playback rate; a missing skeleton is passed over.
void VisualSeekerSpineTimeScale::SetTimeScale(float speed) {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        skeleton->timeScale = timeScaleByVelocity.Evaluate(speed);
}

// Uses the length of the velocity, so direction has no effect: (3, 4) reads the curve at 5.
void VisualSeekerSpineTimeScale::UpdateView(SeekerPropellerMovementState& state) {
    const Engine::Vector2 velocity = state.Velocity();
    SetTimeScale(std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y));
}

// Sets the rate the curve gives for standing still, which need not be zero: the default constant
// curve gives 1.
void VisualSeekerSpineTimeScale::TearDown(SeekerPropellerMovementState&) {
    SetTimeScale(0.0f);
}

std::optional<std::size_t> VisualSeekerSprites::SlotFor(std::int32_t seekerIndex, std::size_t slots) {
    if (slots == 0) return std::nullopt;
    const auto count = static_cast<std::int64_t>(slots);
    // The remainder keeps the sign of the index, so the count is added and the remainder taken
    // again: with 4 slots, 5 gives 1, and -1 gives -1 + 4 = 3. The signed 64-bit count keeps a
    // negative index from turning into a huge unsigned number.
    return static_cast<std::size_t>(((static_cast<std::int64_t>(seekerIndex) % count) + count) % count);
}

// Shows the seeker and puts it in its launch slot. With no target or no positions it is still
// shown, but keeps its place.
void VisualSeekerSprites::Initialize(SeekerPropellerMovementState& state) {
    if (seeker) seeker->SetActive(true);
    Engine::Transform* target = targetTransform.get();
    const auto slot = SlotFor(state.SeekerIndex(), initialPositions.size());
    if (target == nullptr || !slot) return;
    target->SetLocalPosition(initialPositions[*slot]);
    // The rotation list may be shorter than the positions; a slot beyond its end gets no turn.
    const float angle = *slot < initialRotations.size() ? initialRotations[*slot].z : 0.0f;
    target->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, angle}));
}

void VisualSeekerSprites::TearDown(SeekerPropellerMovementState&) {
    if (seeker) seeker->SetActive(false);
}

void VisualSeekerVFX::Setup(VisualPiece& visualPiece) {
    VisualFireworksSystem* fireworks = FireworksOf(visualPiece);
    visualFireworksVFXSystem_ = fireworks != nullptr ? fireworks->FireworksVFXSystem() : nullptr;
    // Reset first, so an offset from an earlier board does not survive when this one has no offset
    // system.
    offset_ = {};
    VisualBoard* board = visualPiece.GetVisualBoard();
    if (auto* offsets =
            board != nullptr ? board->gameObject()->GetComponent<IVisualPositionOffsetSystem>() : nullptr)
        offset_ = offsets->NormalPieceOffset();
}

// Treats `local` as a point in the parent's space; without a parent, local and world coordinates
// are the same.
Engine::Vector3 VisualSeekerVFX::ToWorld(Engine::Vector3 local) const {
    const Engine::Transform* parent = CachedTransform()->parent();
    return parent != nullptr ? parent->TransformPoint(local) : local;
}

Engine::Vector3 VisualSeekerVFX::WorldPosition(const SeekerPropellerMovementState& state) const {
    return ToWorld({state.Position.x, state.Position.y, CachedTransform()->localPosition().z});
}

// Resets what the last flight left, then spawns the sparks and the launch burst. The old
// references go before the early returns, so a flight without effects cannot stop trails that
// belonged to the previous one.
void VisualSeekerVFX::Initialize(SeekerPropellerMovementState& state) {
    isPreparingToLaunchVisuals_ = true;
    smokeEffect_ = nullptr;
    sparksEffect_ = nullptr;
    shadowSmokeEffect_ = nullptr;
    if (visualFireworksVFXSystem_ == nullptr) return;
    // The state's address is the key to the lock. Asking may fail, so the next line checks, and a
    // seeker without the lock flies without these effects.
    visualFireworksVFXSystem_->SetVFXLock(&state);
    if (!visualFireworksVFXSystem_->HaveVFXLock(&state)) return;
    const Engine::Vector3 at = WorldPosition(state);
    const int layer = gameObject()->layer();
    sparksEffect_ = visualFireworksVFXSystem_->SpawnSeekerTrailEffect(sparksEffectTemplate, at, layer,
                                                                      sparksTrailTarget.get(), &state);
    visualFireworksVFXSystem_->SpawnBoardParticleEffect(launchEffectTemplate, at, layer, &state);
}

// Adds the smoke and its shadow on the first update after launch preparation; the flag makes it
// happen once per flight.
void VisualSeekerVFX::UpdateView(SeekerPropellerMovementState& state) {
    if (visualFireworksVFXSystem_ == nullptr || !visualFireworksVFXSystem_->HaveVFXLock(&state) ||
        !isPreparingToLaunchVisuals_ || state.IsPreparingToLaunch())
        return;
    isPreparingToLaunchVisuals_ = false;
    const Engine::Vector3 at = WorldPosition(state);
    const int layer = gameObject()->layer();
    smokeEffect_ = visualFireworksVFXSystem_->SpawnSeekerTrailEffect(smokeEffectTemplate, at, layer,
                                                                     smokeTrailTarget.get(), &state);
    shadowSmokeEffect_ = visualFireworksVFXSystem_->SpawnSeekerTrailEffect(
        smokeShadowEffectTemplate, at, layer, shadowSmokeTrailTarget.get(), &state);
}

void VisualSeekerVFX::TearDown(SeekerPropellerMovementState& state) {
    if (visualFireworksVFXSystem_ == nullptr || !visualFireworksVFXSystem_->HaveVFXLock(&state)) return;
    // The impact uses the piece offset and a depth one unit below it. Position (2, 3), offset
    // (0.5, 0.25, 0) and a y offset of 0.1 give local (2.5, 3.35, -1).
    const Engine::Vector3 impact =
        ToWorld({state.Position.x + offset_.x, state.Position.y + offset_.y + explosionFXTransformYOffset,
                 offset_.z - 1.0f});
    visualFireworksVFXSystem_->SpawnBoardParticleEffect(impactEffectTemplate, impact, gameObject()->layer(),
                                                        &state);
    // Sparks stop at once, while both smoke trails get the delay to fade behind the impact.
    if (SeekerTrailEffect* sparks = sparksEffect_.get()) sparks->StopMovement(0.0f);
    if (SeekerTrailEffect* smoke = smokeEffect_.get()) smoke->StopMovement(delayBeforeStopingTrail);
    if (SeekerTrailEffect* shadow = shadowSmokeEffect_.get()) shadow->StopMovement(delayBeforeStopingTrail);
    // Released last, as the impact effect above is still spawned under this key.
    visualFireworksVFXSystem_->ReleaseVFXLock(&state);
}

// Stops the trails without delay and shows no impact, since the target was not reached.
void VisualSeekerVFX::Abort(SeekerPropellerMovementState& state) {
    if (visualFireworksVFXSystem_ == nullptr) return;
    if (SeekerTrailEffect* sparks = sparksEffect_.get()) sparks->StopMovement(0.0f);
    if (SeekerTrailEffect* smoke = smokeEffect_.get()) smoke->StopMovement(0.0f);
    if (SeekerTrailEffect* shadow = shadowSmokeEffect_.get()) shadow->StopMovement(0.0f);
    visualFireworksVFXSystem_->ReleaseVFXLock(&state);
}

// ---- the propeller in flight ----------------------------------------------------------------------

void PropellerSeekerVisuals::OnInitialized() {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        skeleton->Initialize();
        SpineExtensions::PlayAnimation(*skeleton, 0, defaultFlyAnimationName, true);
    }
}

// Tells whether the piece can be carried and which look it has. The direction matters only for
// "h"; an unknown id returns false with the result left at Bomb.
bool PropellerSeekerVisuals::TryResolvePayloadVisual(const std::string& pieceId,
                                                     LineAttackFormation::Direction rocketDirection,
                                                     PayloadVisual& payloadVisual) {
    payloadVisual = PayloadVisual::Bomb;
    if (pieceId == "b") return true;
    if (pieceId != "h") return false;
    payloadVisual = rocketDirection == LineAttackFormation::Direction::Vertical ? PayloadVisual::RocketV
                                                                                : PayloadVisual::RocketH;
    return true;
}

std::pair<std::string, std::string>
PropellerSeekerVisuals::GetAnimationNames(PayloadVisual payloadVisual) const {
    switch (payloadVisual) {
    case PayloadVisual::RocketH:
        return {rocketHTakeAnimationName, rocketHFlyAnimationName};
    case PayloadVisual::RocketV:
        return {rocketVTakeAnimationName, rocketVFlyAnimationName};
    case PayloadVisual::Bomb:
        break;
    }
    // Also the answer for a value outside the enum, so a pair is returned in each case.
    return {bombTakeAnimationName, bombFlyAnimationName};
}

void PropellerSeekerVisuals::PlayCarryAnimations(IPiece& payloadPiece) {
    const std::string& id = payloadPiece.Definition().Id();
    // Kept when an "h" piece has no line state, so such a rocket is shown as vertical.
    LineAttackFormation::Direction direction = LineAttackFormation::Direction::Vertical;
    if (id == "h")
        if (const auto* line = payloadPiece.GetState<LineAttackFormation::State>())
            direction = line->GetDirection();
    PayloadVisual payload = PayloadVisual::Bomb;
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    // An unknown payload or missing skeleton leaves the current animation running.
    if (!TryResolvePayloadVisual(id, direction, payload) || skeleton == nullptr) return;
    const auto [take, fly] = GetAnimationNames(payload);
    skeleton->Initialize();
    // The take animation replaces the current one on track 0 and plays once; the fly animation is
    // queued on the same track and loops after it.
    SpineExtensions::PlayAnimation(*skeleton, 0, take, false);
    SpineExtensions::AddAnimationInQueue(*skeleton, 0, fly, true, 0.0f);
}

} // namespace BoardEngine
