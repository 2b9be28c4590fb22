/*
 * Draws a retractable chain as one textured body that shortens as the chain folds, and plays its
 * skeleton, break effect and hit sound. Show captures the authored layout once, puts the parts
 * back on it and sets the length; AnimateTo then folds from the current size, and AnimateClear
 * plays the break. Showing and folding both size the body through SetBodySize, which holds its
 * start edge in place. The routines sit on three manual fibers that Update steps and OnDisable
 * ends, and the preview methods lay out the same parts without a chain state.
 */
#include "board/visuals/awning/VisualAwning.h"

#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/ChainViewParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BoardEngine {

namespace {

using ChainViewParts::LogError;

// Turns counterclockwise: (0.4, 0) by half a circle gives (-0.4, 0).
Engine::Vector2 Rotate(Engine::Vector2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Engine::Vector2 Max0(Engine::Vector2 v) {
    return {std::max(v.x, 0.0f), std::max(v.y, 0.0f)};
}

} // namespace

// Copies the authored fields only. The fibers and the captured layout start fresh, so a copy
// captures its own layout at first use; a new authored field has to be added here by hand.
VisualAwningDirection::VisualAwningDirection(const VisualAwningDirection& other)
    : ScriptBehaviour(other), direction(other.direction), bodyQuad(other.bodyQuad),
      awningStartPosition(other.awningStartPosition), awningOffsetPerLength(other.awningOffsetPerLength),
      startObjectPosition(other.startObjectPosition), breakEffectOffset(other.breakEffectOffset),
      bodyGrowthPivot(other.bodyGrowthPivot), cellLength(other.cellLength), startObject(other.startObject),
      skeletonAnimation(other.skeletonAnimation), animationName(other.animationName),
      deathAnimationName(other.deathAnimationName), breakEffect(other.breakEffect) {}

std::int32_t VisualAwningDirection::GetLength(const RetractableBlockerState& state) {
    return state.GetLength() - VisualAwning::MAX_LENGTH_BEFORE_BREAKING;
}

// The first success fixes the sizes and positions that ResetPlacement goes back to, so it has to
// come before any resizing. A missing body is logged and looked for again at the next call; a
// missing start piece is accepted.
bool VisualAwningDirection::CaptureLayout() {
    if (layoutCaptured_) return true;
    TextureQuad* body = bodyQuad.get();
    if (body == nullptr) {
        LogError("Awning direction '" + gameObject()->name() + "' has no TextureQuad body assigned.");
        return false;
    }
    initialBodySize_ = body->Size();
    initialBodyPosition_ = body->transform()->localPosition();
    if (Engine::GameObject* start = startObject.get())
        initialStartPosition_ = start->transform()->localPosition();
    initialDirectionPosition_ = transform()->localPosition();
    layoutCaptured_ = true;
    return true;
}

// Needs a captured layout, as the body is used unchecked. The size is put back without
// SetBodySize, which would shift the position just set. The z of each part is kept, since it
// orders body and start piece.
void VisualAwningDirection::ResetPlacement(std::int32_t length) {
    transform()->SetLocalPosition(initialDirectionPosition_);
    const Engine::Vector2 at = awningStartPosition + awningOffsetPerLength * static_cast<float>(length);
    bodyQuad->transform()->SetLocalPosition({at.x, at.y, initialBodyPosition_.z});
    if (Engine::GameObject* start = startObject.get())
        start->transform()->SetLocalPosition(
            {startObjectPosition.x, startObjectPosition.y, initialStartPosition_.z});
    bodyQuad->SetSize(initialBodySize_);
}

// The length is in cells, and a negative one counts as zero. With cells of 1 and a captured size
// of 0.8 by 1, Up at length 3 gives 0.8 by 3.
Engine::Vector2 VisualAwningDirection::GetBodySize(std::int32_t length) const {
    const float l = cellLength * static_cast<float>(std::max(length, 0));
    if (direction == RetractableBlockerDirection::Left || direction == RetractableBlockerDirection::Right)
        return {l, initialBodySize_.y};
    return {initialBodySize_.x, l};
}

// The point of the quad that stays put, as fractions right and down from its origin. One negative
// component of bodyGrowthPivot drops both.
Engine::Vector2 VisualAwningDirection::Pivot() const {
    if (bodyGrowthPivot.x >= 0.0f && bodyGrowthPivot.y >= 0.0f) return bodyGrowthPivot;
    switch (direction) {
    case RetractableBlockerDirection::Up:
        return {0.5f, 0.0f};
    case RetractableBlockerDirection::Down:
        return {0.5f, 1.0f};
    case RetractableBlockerDirection::Left:
        return {1.0f, 0.5f};
    case RetractableBlockerDirection::Right:
        return {0.0f, 0.5f};
    default:
        return {0.5f, 0.5f};
    }
}

void VisualAwningDirection::SetBodySize(Engine::Vector2 size) {
    TextureQuad* body = bodyQuad.get();
    if (body == nullptr) return;
    // The quad hangs right and down from its origin: the pivot is measured in those axes.
    const Engine::Vector2 pivot = Pivot();
    const float theta = body->transform()->localEulerAngles().z * std::numbers::pi_v<float> / 180.0f;
    const Engine::Vector3 local = body->transform()->localPosition();
    const Engine::Vector2 old = body->Size();
    // Measured before the resize, as it depends on the old size. Down at (0.4, -1.5), turned half
    // a circle, 0.8 by 1 with pivot (0.5, 1), has its anchor at (0, -0.5). Growing to length 3
    // moves the origin to (0.4, -3.5), and the edge at -0.5 stays.
    const Engine::Vector2 anchor =
        Engine::Vector2{local.x, local.y} + Rotate({old.x * pivot.x, -old.y * pivot.y}, theta);
    body->SetSize(size);
    const Engine::Vector2 at = anchor - Rotate({size.x * pivot.x, -size.y * pivot.y}, theta);
    body->transform()->SetLocalPosition({at.x, at.y, local.z});
}

void VisualAwningDirection::Show(const RetractableBlockerState& state) {
    gameObject()->SetActive(true);
    if (!CaptureLayout()) return;
    const std::int32_t length = GetLength(state);
    // Back to the captured size first: SetBodyLength measures its anchor from the current size and
    // position, which a fold may have changed.
    ResetPlacement(length);
    if (Engine::GameObject* start = startObject.get()) start->SetActive(true);
    SetBodyLength(length);
    // The skeleton is only needed for its end pose here, so it is enabled, posed and switched off
    // again a frame later.
    if (Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get()) {
        SpineBoardUtils::SetEnabledState(*skeleton, true, false);
        SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, animationName);
        spineFiber_.Start(DisableAfterFrame());
    }
}

void VisualAwningDirection::Hide() {
    OnDisable();
    gameObject()->SetActive(false);
}

void VisualAwningDirection::OnDisable() {
    fiber_.Terminate();
    deathParticlesFiber_.Terminate();
    spineFiber_.Terminate();
}

void VisualAwningDirection::AnimateTo(const RetractableBlockerState& state,
                                      const VisualAwningAnimationSettings& settings) {
    if (!CaptureLayout()) return;
    fiber_.Start(Fold(GetBodySize(GetLength(state)), settings));
    spineFiber_.Start(PlayOnce(animationName));
}

void VisualAwningDirection::AnimateClear(const VisualAwningAnimationSettings& settings,
                                         VisualBoard* visualBoard, const Engine::Transform& parentTransform) {
    // The position is taken now, so the effect appears where the piece stood even if it moves
    // during the delay.
    const Engine::Vector3 parent = parentTransform.localPosition();
    deathParticlesFiber_.Start(
        SpawnBreakEffect(settings.BreakEffectDelay(), visualBoard,
                         {parent.x + breakEffectOffset.x, parent.y + breakEffectOffset.y, -10.0f}));
    spineFiber_.Start(PlayOnce(deathAnimationName));
}

// The settings come by value because the routine outlives the call that passed them.
Fibers::Routine VisualAwningDirection::Fold(Engine::Vector2 target, VisualAwningAnimationSettings settings) {
    const Engine::Vector2 start = bodyQuad->Size();
    const float duration = settings.FoldAnimationDuration();
    float t = 0.0f;
    while (t < duration) {
        // Halfway through a duration of 0.3, the linear curve has a body going from 3 to 2 at 2.5.
        // A curve that passes 1 could push a body folding to zero below it, hence Max0.
        const float p = settings.FoldAnimationCurve().Evaluate(t / duration);
        SetBodySize(Max0(start + (target - start) * p));
        t += Engine::Time::deltaTime();
        co_yield nullptr;
    }
    // Lands on the exact target, since the last step seldom falls on the duration. A duration of
    // zero skips the loop, and its division, and comes straight here.
    SetBodySize(Max0(target));
}

// The skeleton is enabled only while it plays. Showing, folding and breaking share spineFiber_, so
// their routines do not drive it side by side.
Fibers::Routine VisualAwningDirection::PlayOnce(std::string animation) {
    Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*skeleton, 0, animation, false));
    SpineBoardUtils::SetEnabledState(*skeleton, false, false);
}

Fibers::Routine VisualAwningDirection::DisableAfterFrame() {
    co_yield nullptr;
    if (Engine::Skeletal::SkeletonAnimation* skeleton = skeletonAnimation.get())
        SpineBoardUtils::SetEnabledState(*skeleton, false, false);
}

Fibers::Routine VisualAwningDirection::SpawnBreakEffect(float delay, VisualBoard* visualBoard,
                                                        Engine::Vector3 at) {
    co_yield Fibers::FiberHelper::Wait(delay);
    // Without a board or an effect the start piece is still hidden below; Show brings it back.
    IVisualBoardPool* pool = visualBoard != nullptr ? visualBoard->EffectsPool() : nullptr;
    if (breakEffect != nullptr && pool != nullptr)
        pool->SpawnEffectInstance(*breakEffect, at, gameObject()->layer(), nullptr, {});
    if (Engine::GameObject* start = startObject.get()) start->SetActive(false);
}

void VisualAwningDirection::Update() {
    // The fibers are in the manual bucket, so these steps are what moves them on.
    if (!fiber_.IsTerminated()) fiber_.Step();
    if (!deathParticlesFiber_.IsTerminated()) deathParticlesFiber_.Step();
    if (!spineFiber_.IsTerminated()) spineFiber_.Step();
}

void VisualAwningDirection::SetUpPreview(std::int32_t length) {
    gameObject()->SetActive(true);
    if (!CaptureLayout()) return;
    // A length of 3 gives a body of two cells, and 1 a body of none.
    const std::int32_t l = std::max(length - 1, 0);
    ResetPlacement(l);
    if (Engine::GameObject* start = startObject.get()) start->SetActive(true);
    SetBodyLength(l);
}

// Takes the positions the parts have now as the authored ones; with either part missing nothing is
// written.
bool VisualAwningDirection::PullPlacement() {
    TextureQuad* body = bodyQuad.get();
    Engine::GameObject* start = startObject.get();
    if (body == nullptr || start == nullptr) {
        LogError("Awning direction '" + gameObject()->name() +
                 "' is missing a TextureQuad body or start object.");
        return false;
    }
    const Engine::Vector3 b = body->transform()->localPosition();
    const Engine::Vector3 s = start->transform()->localPosition();
    awningStartPosition = {b.x, b.y};
    startObjectPosition = {s.x, s.y};
    switch (direction) {
    case RetractableBlockerDirection::Up:
        awningOffsetPerLength = {0.0f, cellLength};
        break;
    case RetractableBlockerDirection::Down:
        awningOffsetPerLength = {0.0f, -cellLength};
        break;
    case RetractableBlockerDirection::Left:
        awningOffsetPerLength = {cellLength, 0.0f};
        break;
    case RetractableBlockerDirection::Right:
        awningOffsetPerLength = {-cellLength, 0.0f};
        break;
    default:
        awningOffsetPerLength = {0.0f, 0.0f};
        break;
    }
    return true;
}

void VisualAwning::OnChainCleared() {
    if (activeDirection_ != nullptr)
        activeDirection_->AnimateClear(animationSettings, GetVisualBoard(), *transform());
}

bool VisualAwning::SetUpPreview(RetractableBlockerDirection direction, std::int32_t length) {
    // Hides the directions first, so one shows at a time; if the wanted one is missing, none is
    // left showing.
    ClearPreview();
    VisualAwningDirection* view = GetDirection(direction);
    if (view == nullptr) {
        ReportMissingDirection(direction);
        return false;
    }
    view->SetUpPreview(std::max(length, 1));
    return true;
}

void VisualAwning::ClearPreview() {
    for (const Engine::Ref<VisualAwningDirection>& view : directions)
        if (VisualAwningDirection* d = view.get()) d->Hide();
}

bool VisualAwning::PullDirectionPlacement(RetractableBlockerDirection direction) {
    VisualAwningDirection* view = GetDirection(direction);
    if (view == nullptr) {
        ReportMissingDirection(direction);
        return false;
    }
    return view->PullPlacement();
}

void VisualAwningSFX::OnInitialized() {
    VisualPiece* view = GetVisualPiece();
    // Without a view, a piece or a state of this kind nothing is subscribed and the component
    // stays silent.
    state_ = view != nullptr && view->Piece() != nullptr ? view->Piece()->GetState<RetractableBlockerState>()
                                                         : nullptr;
    if (state_ == nullptr) return;
    // Board and sound are looked up at each retraction, so a sound assigned later still plays.
    Own(state_->ChainRetracted().Subscribe([this] {
        if (VisualBoard* board = GetVisualBoard(); board != nullptr && hitSound != nullptr)
            board->SoundPlayer().Play(hitSound);
    }));
}

} // namespace BoardEngine
