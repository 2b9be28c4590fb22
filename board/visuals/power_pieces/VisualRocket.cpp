/*
 * Plays a rocket piece's look from spawn to launch. Initialisation binds to the piece and starts
 * the spawn or idle animation on one manual fiber, which StepFrame drives. A direction change on a
 * magic-spawned piece only marks a turn as owed; the next hit plays it, or the busy routine does
 * if no turn has begun. That routine waits out a merge and the turn, then launches the heads and
 * hides the body together. The remaining methods pick clips and lengths for merges of two rockets.
 */
#include "board/visuals/power_pieces/VisualRocket.h"

#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/combos/PowerComboUtility.h"
#include "board/rules/power/Bomb.h"
#include "board/rules/power/RocketHead.h"
#include "board/rules/power/SpawnedByMagicState.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/EffectParametersOf.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/piece_motion/PieceMotionVisuals.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>

namespace BoardEngine {

// Never suspends: the timing travels in the effect parameters. The body takes the direction and
// delay of the first head, so it needs at least one, while visualHeadDelay is added for the heads
// only. With a head delay of 0.1 and a visualHeadDelay of 0.2, the body gets 0.1 and that head
// 0.3.
Fibers::Routine VisualRocketUtility::Run(ActiveRocketState* state, IVisualBoardPool* pool,
                                         const Engine::GameObject* bodyEffect,
                                         const Engine::GameObject* headEffect, int effectLayer,
                                         float visualHeadDelay) {
    if (state == nullptr || pool == nullptr) co_return;
    const auto& heads = state->GetHeads();
    if (bodyEffect != nullptr && !heads.empty()) {
        pool->SpawnEffectInstance(
            *bodyEffect, {static_cast<float>(state->Origin.x), static_cast<float>(state->Origin.y), 0.0f},
            effectLayer, nullptr, EffectParametersOf(heads.front()->Dir(), heads.front()->Delay));
    }
    if (headEffect == nullptr) co_return;
    for (const std::shared_ptr<RocketHead>& head : heads) {
        pool->SpawnEffectInstance(
            *headEffect, {static_cast<float>(head->Origin().x), static_cast<float>(head->Origin().y), 0.0f},
            effectLayer, nullptr, EffectParametersOf(head, head->Delay + visualHeadDelay));
    }
}

// Copies the configured fields and leaves the signal, fiber, piece pointers, subscription and
// rotation flags at their defaults. A new configurable field has to be added here too, or copies
// fall back to its default.
VisualRocket::VisualRocket(const VisualRocket& other)
    : VisualBusyState(other), idleAnimationName(other.idleAnimationName),
      idleAnimationSpeed(other.idleAnimationSpeed), spawnAnimationName(other.spawnAnimationName),
      spawnAnimationSpeed(other.spawnAnimationSpeed), spine(other.spine), spawnEffect(other.spawnEffect),
      headEffect(other.headEffect), bodyEffect(other.bodyEffect),
      explodeBoardEffect(other.explodeBoardEffect), spinMergeEffect(other.spinMergeEffect),
      rocketBody(other.rocketBody), rotationDuration(other.rotationDuration),
      rotationCurve(other.rotationCurve), scaleRotationCurve(other.scaleRotationCurve),
      rocketBodyInitScale(other.rocketBodyInitScale), delayRocketBodyRemoval(other.delayRocketBodyRemoval),
      spineHorizontalLocalPosition(other.spineHorizontalLocalPosition),
      spineVerticalLocalPosition(other.spineVerticalLocalPosition),
      spineHorizontalLocalScale(other.spineHorizontalLocalScale),
      spineVerticalLocalScale(other.spineVerticalLocalScale),
      rrMergeVerticalVVAnimation(other.rrMergeVerticalVVAnimation),
      rrMergeVerticalVVDuration(other.rrMergeVerticalVVDuration),
      rrMergeVerticalHVAnimation(other.rrMergeVerticalHVAnimation),
      rrMergeVerticalHVDuration(other.rrMergeVerticalHVDuration),
      rrMergeVerticalHHAnimation(other.rrMergeVerticalHHAnimation),
      rrMergeVerticalHHDuration(other.rrMergeVerticalHHDuration),
      rrMergeHorizontalVVAnimation(other.rrMergeHorizontalVVAnimation),
      rrMergeHorizontalVVDuration(other.rrMergeHorizontalVVDuration),
      rrMergeHorizontalHVAnimation(other.rrMergeHorizontalHVAnimation),
      rrMergeHorizontalHVDuration(other.rrMergeHorizontalHVDuration),
      rrMergeHorizontalHHAnimation(other.rrMergeHorizontalHHAnimation),
      rrMergeHorizontalHHDuration(other.rrMergeHorizontalHHDuration),
      mergeAnimationSpeed(other.mergeAnimationSpeed), mergeAnimationEndDelay(other.mergeAnimationEndDelay) {}

// Falls back to Horizontal while there is no direction state, as before OnInitialized.
VisualRocket::Direction VisualRocket::RocketDirection() const {
    return directionState_ != nullptr ? directionState_->GetDirection() : Direction::Horizontal;
}

// Does nothing when the effect, board or effects pool is missing, so callers can pass optional
// effects unchecked.
void VisualRocket::Spawn(const Engine::GameObject* effect, Engine::Vector3 at) {
    VisualBoard* board = GetVisualBoard();
    if (effect == nullptr || board == nullptr || board->EffectsPool() == nullptr) return;
    board->EffectsPool()->SpawnEffectInstance(*effect, at, GetVisualPiece()->gameObject()->layer(), nullptr,
                                              {});
}

// directionState_ has to be looked up before CheckAndUpdateLocalTransforms, which reads it through
// RocketDirection. The body's scale is put back because a launch leaves it at zero.
void VisualRocket::OnInitialized() {
    VisualBusyState::OnInitialized();
    pendingMagicRotation_ = false;
    rotationVisuallyStarted_ = false;
    if (rocketBody) rocketBody->SetLocalScale(rocketBodyInitScale);
    // Matters for a spine without a rocketBody: CheckAndUpdateLocalTransforms returns before it
    // places the spine then.
    if (spine) spine->transform()->SetLocalPosition(spineHorizontalLocalPosition);
    piece_ = GetVisualPiece()->Piece();
    directionState_ = piece_->GetState<LineAttackFormation::State>();
    if (directionState_ != nullptr) Own(directionState_->Changed.Subscribe([this] { OnDirectionChanged(); }));
    Own(piece_->WasHit().Subscribe([this](const HitInfo&) { OnWasHit(); }));
    CheckAndUpdateLocalTransforms();
    if (piece_->GetState<BlockBoosterSpawnAnimation>() != nullptr)
        StartFiber(PlayIdleAnimation());
    else
        StartFiber(PlaySpawnAnimation());
    // The piece view builds its positioning when it has been created; the offset joins it then.
    wasCreatedSubscription_ = GetVisualPiece()->WasCreated.Subscribe([this] {
        OnVisualPieceWasCreated();
        // Dropping the subscription makes this a one-time handler; OnInitialized subscribes
        // afresh.
        wasCreatedSubscription_ = {};
    });
}

void VisualRocket::OnVisualPieceWasCreated() {
    // Each creation builds a fresh positioning, so the earlier registration went with the old one.
    PositionDirect* positioning = GetVisualPiece()->PositioningStrategy();
    // This object keeps the provider and hands out a raw pointer; the check stops it from being
    // registered twice with one positioning.
    if (depthOffsetProvider_ == nullptr) depthOffsetProvider_ = std::make_unique<RocketDepthOffsetProvider>();
    if (positioning != nullptr && !positioning->HasRegisteredDepthOffsetProvider(depthOffsetProvider_.get()))
        positioning->RegisterDepthOffsetProvider(depthOffsetProvider_.get());
}

// The callback and the fiber's routines use this object, so both go before the base teardown.
void VisualRocket::OnDestroy() {
    wasCreatedSubscription_ = {};
    animFiber_.Terminate();
    VisualBusyState::OnDestroy();
}

void VisualRocket::StepFrame() {
    VisualBusyState::StepFrame();
    if (!animFiber_.IsTerminated()) animFiber_.Step();
}

// Sets the resting pose for the present direction. It serves both as the starting pose and as the
// final one after a turn, whatever angle the turn stopped at.
void VisualRocket::CheckAndUpdateLocalTransforms() {
    if (!rocketBody) return;
    const bool vertical = RocketDirection() == Direction::Vertical;
    rocketBody->SetLocalEulerAngles({0.0f, 0.0f, vertical ? 90.0f : 0.0f});
    if (!spine) return;
    spine->transform()->SetLocalPosition(vertical ? spineVerticalLocalPosition
                                                  : spineHorizontalLocalPosition);
    spine->transform()->SetLocalScale(vertical ? spineVerticalLocalScale : spineHorizontalLocalScale);
}

// Steps straight away, so the routine's first part runs in the calling frame and not at the next
// StepFrame.
void VisualRocket::StartFiber(Fibers::Routine routine) {
    animFiber_.Start(std::move(routine));
    animFiber_.Step();
}

Fibers::Routine VisualRocket::PlayAnimation(std::string name, bool looping, float startTime,
                                            float animScale) {
    co_yield VisualPieceSpineHelper::PlayAnimationAndWait(spine.get(), std::move(name), looping, startTime,
                                                          animScale);
}

// Plays the spawn clip once, then goes on to the looping idle in the same fiber. The effect is
// left out when the piece has no cell or any layer of the cell has BlockBoosterSpawnEffect.
Fibers::Routine VisualRocket::PlaySpawnAnimation() {
    const ICell* cell = piece_ != nullptr ? piece_->Cell() : nullptr;
    if (spawnEffect != nullptr && cell != nullptr &&
        !cell->HasComponentInAnyLayer<BlockBoosterSpawnEffect>()) {
        Engine::Vector3 at = GetVisualPiece()->transform()->localPosition();
        at.z -= 2.0f;
        Spawn(spawnEffect, at);
    }
    co_yield PlayAnimation(spawnAnimationName, false, 0.0f, spawnAnimationSpeed);
    co_yield PlayIdleAnimation();
}

Fibers::Routine VisualRocket::PlayIdleAnimation() {
    co_yield PlayAnimation(idleAnimationName, true, 0.0f, idleAnimationSpeed);
}

// Asks Holds again after each wait, since the state may have ended while the routine was
// suspended.
Fibers::Routine VisualRocket::VisualizeBusyState(ActiveRocketState& state) {
    ActiveRocketState* rocket = &state;
    co_yield nullptr;
    if (!Holds(rocket)) co_return;
    if (rocket->PendingMergeDuration > 0.0f) {
        co_yield Fibers::FiberHelper::Wait(rocket->PendingMergeDuration);
        if (!Holds(rocket)) co_return;
    }
    // Kept from before the wait, because IsWaitingForRotation() has turned false by the time the
    // delay is chosen.
    const bool wasRotated = rocket->IsWaitingForRotation();
    if (wasRotated) {
        // OnWasHit may have begun the turn already; starting it here as well would play it from
        // the beginning.
        if (!rotationVisuallyStarted_) StartFiber(PlayRotateAnimation());
        while (Holds(rocket) && rocket->IsWaitingForRotation())
            co_yield nullptr;
        if (!Holds(rocket)) co_return;
    }
    Engine::Vector3 at = GetVisualPiece()->transform()->localPosition();
    at.z -= 2.0f;
    Spawn(explodeBoardEffect, at);
    // A rocket that has just turned launches at once. The same delay goes to both routines, so the
    // heads leave as the body disappears.
    const float delay = wasRotated ? 0.0f : delayRocketBodyRemoval;
    co_yield Fibers::FiberHelper::RunParallel(PlayRocketHeadsAnimation(rocket, delay),
                                              DisableRocketBody(delay));
}

Fibers::Routine VisualRocket::PlayRocketHeadsAnimation(ActiveRocketState* state, float delay) {
    co_yield Fibers::FiberHelper::Wait(delay);
    // Raised ahead of the board and state checks, so the signal does not promise that heads
    // follow.
    OnPlayRocketHeadsAnimation.Raise();
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || !Holds(state)) co_return;
    co_yield VisualRocketUtility::Run(state, board->EffectsPool(), bodyEffect, headEffect,
                                      GetVisualPiece()->gameObject()->layer(), 0.0f);
}

Fibers::Routine VisualRocket::DisableRocketBody(float delay) {
    co_yield Fibers::FiberHelper::Wait(delay);
    // A running turn writes the body's scale each frame, so it must stop before the scale goes to
    // zero or the body would show again.
    animFiber_.Terminate();
    if (rocketBody) rocketBody->SetLocalScale({0.0f, 0.0f, 0.0f});
}

void VisualRocket::OnDirectionChanged() {
    if (piece_ == nullptr || piece_->GetState<SpawnedByMagicState>() == nullptr) return;
    pendingMagicRotation_ = true;
    rotationVisuallyStarted_ = false;
}

// Plays the turn noted by OnDirectionChanged and records it, so VisualizeBusyState does not start
// a second one.
void VisualRocket::OnWasHit() {
    if (!pendingMagicRotation_ || piece_ == nullptr || piece_->GetState<SpawnedByMagicState>() == nullptr)
        return;
    StartFiber(PlayRotateAnimation());
    pendingMagicRotation_ = false;
    rotationVisuallyStarted_ = true;
}

// The exit handler is registered before the turn, so the resting pose is set even with a
// rotationDuration of 0, when the turn has no frames.
Fibers::Routine VisualRocket::PlayRotateAnimation() {
    co_yield Fibers::FiberOnExit{[this] { CheckAndUpdateLocalTransforms(); }};
    co_yield RotateToDirection();
}

// Turns the body by 270 degrees about z. From 90 it heads for 360, the same as 0; from 0 it heads
// for 270, and the exit handler of PlayRotateAnimation then sets 90.
Fibers::Routine VisualRocket::RotateToDirection() {
    if (!rocketBody) co_return;
    const Engine::Vector3 start = rocketBody->localEulerAngles();
    const Engine::Vector3 end{0.0f, 0.0f, start.z + 270.0f};
    float t = 0.0f;
    // rocketBody is checked again because it may be gone after a frame's wait.
    while (t < rotationDuration && rocketBody) {
        const float u = std::clamp(t / rotationDuration, 0.0f, 1.0f);
        const float e = rotationCurve.Evaluate(u);
        // The eased value is clamped for the angle, so an overshooting curve cannot turn past the
        // end, but the scale curve gets it unclamped. At 0.1 of 0.4 seconds u is 0.25, and the
        // default linear curve gives 67.5 degrees.
        rocketBody->SetLocalEulerAngles(start + (end - start) * std::clamp(e, 0.0f, 1.0f));
        rocketBody->SetLocalScale(rocketBodyInitScale * scaleRotationCurve.Evaluate(e));
        co_yield nullptr;
        t += Engine::Time::deltaTime();
    }
}

// Indexes the six-entry tables: vertical line first, then horizontal, each ordered both vertical,
// mixed, both horizontal. Mixed pairs share a row whichever rocket is the vertical one. A
// horizontal and a vertical rocket on a horizontal line give 3 + 1 = 4, the rrMergeHorizontalHV
// row.
int VisualRocket::MergeRow(Direction own, bool isVertical, Direction otherDir) {
    const bool ownVertical = own == Direction::Vertical;
    const bool otherVertical = otherDir == Direction::Vertical;
    const int pairing = ownVertical && otherVertical ? 0 : (ownVertical != otherVertical ? 1 : 2);
    return (isVertical ? 0 : 3) + pairing;
}

const std::string& VisualRocket::GetRocketRocketMergeAnimName(bool isVertical, Direction otherDir) const {
    // The order has to match MergeRow, as it does in the two duration tables below.
    const std::string* names[] = {&rrMergeVerticalVVAnimation,   &rrMergeVerticalHVAnimation,
                                  &rrMergeVerticalHHAnimation,   &rrMergeHorizontalVVAnimation,
                                  &rrMergeHorizontalHVAnimation, &rrMergeHorizontalHHAnimation};
    return *names[MergeRow(RocketDirection(), isVertical, otherDir)];
}

float VisualRocket::GetRocketRocketMergeRawDuration(bool isVertical, Direction otherDir) const {
    const float durations[] = {rrMergeVerticalVVDuration,   rrMergeVerticalHVDuration,
                               rrMergeVerticalHHDuration,   rrMergeHorizontalVVDuration,
                               rrMergeHorizontalHVDuration, rrMergeHorizontalHHDuration};
    return durations[MergeRow(RocketDirection(), isVertical, otherDir)];
}

float VisualRocket::GetRocketRocketMergeAnimDuration(bool isVerticalLine, Direction otherDir) const {
    return GetRocketRocketMergeAnimDuration(RocketDirection(), isVerticalLine, otherDir);
}

float VisualRocket::GetRocketRocketMergeAnimDuration(Direction own, bool isVerticalLine,
                                                     Direction otherDir) const {
    const float durations[] = {rrMergeVerticalVVDuration,   rrMergeVerticalHVDuration,
                               rrMergeVerticalHHDuration,   rrMergeHorizontalVVDuration,
                               rrMergeHorizontalHVDuration, rrMergeHorizontalHHDuration};
    return durations[MergeRow(own, isVerticalLine, otherDir)] / mergeAnimationSpeed + mergeAnimationEndDelay;
}

// Overwrites the stored lengths, hand-set values included, with the clips' own lengths before any
// speed is applied.
void VisualRocket::SyncMergeDurationsFromSpine() {
    const auto length = [this](const std::string& name) {
        if (name.empty() || !spine) return 0.0f;
        spine->Initialize();
        if (!spine->IsValid()) return 0.0f;
        const auto animation = spine->Skeleton().Data().FindAnimation(name);
        return animation != nullptr ? animation->Duration() : 0.0f;
    };
    rrMergeVerticalVVDuration = length(rrMergeVerticalVVAnimation);
    rrMergeVerticalHVDuration = length(rrMergeVerticalHVAnimation);
    rrMergeVerticalHHDuration = length(rrMergeVerticalHHAnimation);
    rrMergeHorizontalVVDuration = length(rrMergeHorizontalVVAnimation);
    rrMergeHorizontalHVDuration = length(rrMergeHorizontalHVAnimation);
    rrMergeHorizontalHHDuration = length(rrMergeHorizontalHHAnimation);
}

// Takes the horizontal pose whatever the rocket's direction; the direction enters through the clip
// that MergeRow picks. The spine's z is fixed at -20 in place of the configured one.
void VisualRocket::SetupMergeOrientation() {
    if (spine) {
        spine->transform()->SetLocalPosition(
            {spineHorizontalLocalPosition.x, spineHorizontalLocalPosition.y, -20.0f});
        spine->transform()->SetLocalScale(spineHorizontalLocalScale);
    }
    if (rocketBody) rocketBody->SetRotation(Engine::Quaternion::identity);
}

void VisualRocket::SpawnSpinMergeEffect() {
    Engine::Vector3 at = GetVisualPiece()->transform()->localPosition();
    at.z -= 2.0f;
    Spawn(spinMergeEffect, at);
}

Fibers::Routine VisualRocket::PlayMergeAnimation(std::string animName) {
    co_yield VisualPieceSpineHelper::PlayAnimationAndWait(spine.get(), std::move(animName), false, 0.0f,
                                                          mergeAnimationSpeed);
    // The wait is not scaled by mergeAnimationSpeed, which agrees with the sum in
    // GetRocketRocketMergeAnimDuration.
    if (mergeAnimationEndDelay > 0.0f) co_yield Fibers::FiberHelper::Wait(mergeAnimationEndDelay);
}

} // namespace BoardEngine
