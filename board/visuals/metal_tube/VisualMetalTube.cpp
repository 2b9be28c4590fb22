/*
 * Shows a tube that shortens as its chain is hit, and plays its effects and sounds. The view keeps
 * one component per direction and forwards the chain's clearing to the active one. That component
 * sizes its quads at once in Show, or over time in Retract, a fiber stepped from Update. Resizing
 * goes through ScaleAroundPivot, which holds one point of the quad still while the rest moves. The
 * sound component listens to the chain's state by itself and does not depend on the animation.
 */
#include "board/visuals/metal_tube/VisualMetalTube.h"

#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/ChainViewParts.h"
#include "board/visuals/quads/TextureQuad.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/audio/SoundAsset.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BoardEngine {

namespace {

using KorvaneModules::Tweening::PlayType;
using KorvaneModules::Tweening::TransformEulerRotationTweenerTrack;

bool Horizontal(RetractableBlockerDirection direction) {
    return direction == RetractableBlockerDirection::Left || direction == RetractableBlockerDirection::Right;
}

float LocalAngle(const TextureQuad& quad) {
    return quad.transform()->localEulerAngles().z * std::numbers::pi_v<float> / 180.0f;
}

Engine::Vector2 Axis(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

// The tube's geometry takes a quad's position as its centre; a texture quad draws from its top left
// corner, so the tube stood half a quad right of and below its cells.
Engine::Vector2 CentreOf(const TextureQuad& quad) {
    // Half the width along the quad's own right and half the height against its up lead from
    // corner to centre: corner (-0.3, 1.5) with size 0.6 by 1 gives (0, 1).
    const float theta = LocalAngle(quad);
    const Engine::Vector2 size = quad.Size();
    const Engine::Vector3 local = quad.transform()->localPosition();
    return Engine::Vector2{local.x, local.y} + Axis(theta) * (size.x * 0.5f) -
           Axis(theta + VisualMetalTubeDirection::HalvedPi) * (size.y * 0.5f);
}

void PlaceCentre(TextureQuad& quad, Engine::Vector2 centre) {
    const float theta = LocalAngle(quad);
    const Engine::Vector2 size = quad.Size();
    const Engine::Vector2 corner = centre - Axis(theta) * (size.x * 0.5f) +
                                   Axis(theta + VisualMetalTubeDirection::HalvedPi) * (size.y * 0.5f);
    // The depth is kept, because it decides which of the overlapping quads lies in front.
    const float z = quad.transform()->localPosition().z;
    quad.transform()->SetLocalPosition({corner.x, corner.y, z});
}

// Moves the quad so that its pivot lands on the given point. With pivot (0.5, 0) at y 1.5 and a
// height of 3, the centre goes to y 3. The size has to be final by now, as the offset is computed
// from it.
void SetPivotPosition(TextureQuad& quad, Engine::Vector2 pivot, Engine::Vector2 at) {
    const float theta = LocalAngle(quad);
    const Engine::Vector2 right = Axis(theta);
    const Engine::Vector2 up = Axis(theta + VisualMetalTubeDirection::HalvedPi);
    const Engine::Vector2 size = quad.Size();
    PlaceCentre(quad, at + right * (size.x * (0.5f - pivot.x)) + up * (size.y * (0.5f - pivot.y)));
}

} // namespace

// The fiber and the board are not copied, so a copy starts with no retraction running. A
// configured field added later has to be listed here too, or copies fall back to its default.
VisualMetalTubeDirection::VisualMetalTubeDirection(const VisualMetalTubeDirection& other)
    : ScriptBehaviour(other), direction(other.direction), baseTextureQuad(other.baseTextureQuad),
      basePivot(other.basePivot), endTextureQuad(other.endTextureQuad), endPivot(other.endPivot),
      wiggleTweener(other.wiggleTweener), sparksEffect(other.sparksEffect), sparksPivot(other.sparksPivot),
      valveTweener(other.valveTweener) {}

// The length of the body alone, without the part that remains until the chain breaks. A chain at
// exactly that limit gives 0.
std::int32_t VisualMetalTubeDirection::GetLength(const RetractableBlockerState& state) {
    return state.GetLength() - VisualMetalTube::MAX_LENGTH_BEFORE_BREAKING;
}

// Only the side along the tube changes: length 3 turns a 1 by 0.6 quad into 3 by 0.6 for Right.
Engine::Vector2 VisualMetalTubeDirection::GetScale(const TextureQuad& quad, float length) const {
    const Engine::Vector2 size = quad.Size();
    return Horizontal(direction) ? Engine::Vector2{length, size.y} : Engine::Vector2{size.x, length};
}

Engine::Vector2 VisualMetalTubeDirection::GetPivotPosition(const TextureQuad& quad, Engine::Vector2 pivot) {
    const float theta = LocalAngle(quad);
    const Engine::Vector2 right = Axis(theta);
    const Engine::Vector2 up = Axis(theta + HalvedPi);
    const Engine::Vector2 size = quad.Size();
    return CentreOf(quad) + right * (size.x * (pivot.x - 0.5f)) + up * (size.y * (pivot.y - 0.5f));
}

void VisualMetalTubeDirection::ScaleAroundPivot(TextureQuad& quad, Engine::Vector2 pivot,
                                                Engine::Vector2 size) {
    // Read before the resize, since the pivot's place depends on the size. An upward body with its
    // bottom edge at 1.5 that grows from 1 to 3 moves its centre from 2 to 3, and the edge stays.
    const Engine::Vector2 at = GetPivotPosition(quad, pivot);
    quad.SetSize(size);
    SetPivotPosition(quad, pivot, at);
}

void VisualMetalTubeDirection::Show(const RetractableBlockerState& state) {
    gameObject()->SetActive(true);
    const auto length = static_cast<float>(GetLength(state));
    if (TextureQuad* base = baseTextureQuad.get()) {
        ScaleAroundPivot(*base, basePivot, GetScale(*base, length));
        base->SetRepeatOffset({0.0f, 0.0f});
        // Onto the chain's axis, whatever the pivot moved across it.
        const Engine::Vector2 at = CentreOf(*base);
        PlaceCentre(*base, Horizontal(direction) ? Engine::Vector2{at.x, 0.0f} : Engine::Vector2{0.0f, at.y});
    }
    // AnimateClear shrinks the end piece to nothing, so its full length of one is restored here.
    if (TextureQuad* end = endTextureQuad.get()) {
        ScaleAroundPivot(*end, endPivot, GetScale(*end, 1.0f));
        end->SetRepeatOffset({0.0f, 0.0f});
    }
    if (KorvaneModules::Tweening::Tweener* wiggle = wiggleTweener.get()) wiggle->Reset();
}

void VisualMetalTubeDirection::Hide() {
    // Stopped before the object goes inactive, so that an old retraction does not carry on when
    // the view is shown again.
    fiber_.Terminate();
    gameObject()->SetActive(false);
}

void VisualMetalTubeDirection::PlayEffects() {
    // The valve turns even when the sparks cannot be spawned for want of an effect, a pool or a
    // pivot.
    if (KorvaneModules::Tweening::Tweener* valve = valveTweener.get()) valve->Play();
    Engine::Transform* pivot = sparksPivot.get();
    IVisualBoardPool* pool = board_ != nullptr ? board_->EffectsPool() : nullptr;
    if (sparksEffect == nullptr || pool == nullptr || pivot == nullptr) return;
    if (BoardEffect* sparks = pool->SpawnEffectInstanceInWorldSpace(*sparksEffect, pivot->position(),
                                                                    gameObject()->layer(), nullptr, {}))
        sparks->transform()->SetRotation(pivot->rotation());
}

void VisualMetalTubeDirection::AnimateTo(const RetractableBlockerState& state,
                                         const VisualMetalTubeAnimationSettings& settings) {
    PlayEffects();
    TextureQuad* base = baseTextureQuad.get();
    if (base == nullptr) return;
    const std::int32_t length = GetLength(state);
    // Retract starts from the quad's current size, so a hit during a retraction continues from
    // where the body is rather than jumping.
    fiber_.Start(Retract(length, base, basePivot, GetScale(*base, static_cast<float>(length)), settings));
}

void VisualMetalTubeDirection::AnimateClear(const VisualMetalTubeAnimationSettings& settings) {
    PlayEffects();
    TextureQuad* end = endTextureQuad.get();
    if (end == nullptr) return;
    // The end piece goes to length zero, unlike in AnimateTo, where the body shrinks and the end
    // piece keeps its size.
    fiber_.Start(Retract(0, end, endPivot, GetScale(*end, 0.0f), settings));
}

// The settings are taken by value because the routine runs on after its caller has returned. The
// quad is a plain pointer and has to outlive the fiber.
Fibers::Routine VisualMetalTubeDirection::Retract(std::int32_t length, TextureQuad* quad,
                                                  Engine::Vector2 pivot, Engine::Vector2 target,
                                                  VisualMetalTubeAnimationSettings settings) {
    const Engine::Vector2 start = quad->Size();
    const float duration = settings.RetractAnimationDuration();
    float t = 0.0f;
    KorvaneModules::Tweening::Tweener* wiggle = wiggleTweener.get();
    if (wiggle != nullptr) {
        // The shorter the tube, the wider the wiggle.
        wiggle->Reset();
        wiggle->SetPlayType(PlayType::Loop);
        // Length 1 swings 3 degrees and length 3 swings 1. A clearing passes 0, which is raised to
        // 1 to avoid dividing by zero.
        if (auto* track = wiggle->GetTrack<TransformEulerRotationTweenerTrack>())
            track->SetEnd({0.0f, 0.0f, 3.0f / static_cast<float>(std::max(length, 1))});
        wiggle->Play();
    }
    // A duration of zero skips the loop, and with it the division, and goes straight to the final
    // size.
    while (t < duration) {
        ApplyProgress(*quad, pivot, start, target, settings.FoldAnimationCurve().Evaluate(t / duration));
        t += Engine::Time::deltaTime();
        co_yield nullptr;
    }
    // The last pass of the loop stays short of the full duration, so the exact target is set here.
    ApplyProgress(*quad, pivot, start, target, 1.0f);
    // Leaving the loop mode lets the current swing finish, and its curve ends at angle zero.
    if (wiggle != nullptr) wiggle->SetPlayType(PlayType::Single);
}

void VisualMetalTubeDirection::ApplyProgress(TextureQuad& quad, Engine::Vector2 pivot, Engine::Vector2 start,
                                             Engine::Vector2 target, float progress) const {
    const Engine::Vector2 s = start + (target - start) * progress;
    // A fold curve that goes past 1 would make the size negative: shrinking from 1 to 0 at
    // progress 1.1 gives -0.1, which becomes 0.
    const Engine::Vector2 size{std::max(s.x, 0.0f), std::max(s.y, 0.0f)};
    ScaleAroundPivot(quad, pivot, size);
    // A repeating texture stays fixed to the far end while the tube pulls in. A stretched one has no
    // repeat to slide: offset, it is sampled off the texture and the body is not drawn at all.
    if (quad.Tiling() != TextureQuad::TileMode::Tile)
        quad.SetRepeatOffset({0.0f, 0.0f});
    else if (direction == RetractableBlockerDirection::Up)
        quad.SetRepeatOffset({0.0f, -size.y});
    else if (direction == RetractableBlockerDirection::Right)
        quad.SetRepeatOffset({-size.x, 0.0f});
    else
        quad.SetRepeatOffset({0.0f, 0.0f});
}

void VisualMetalTubeDirection::Update() {
    if (!fiber_.IsTerminated()) fiber_.Step();
}

void VisualMetalTube::PrepareDirection(VisualMetalTubeDirection& view) {
    VisualBoard* board = GetVisualBoard();
    // Each direction stays hidden until Show is called on it.
    view.Hide();
    view.Initialize(board);
}

void VisualMetalTube::OnChainCleared() {
    if (activeDirection_ == nullptr) return;
    activeDirection_->AnimateClear(animationSettings);
    VisualBoard* board = GetVisualBoard();
    IVisualBoardPool* pool = board != nullptr ? board->EffectsPool() : nullptr;
    Engine::Transform* pivot = boardEffectPivot.get();
    if (destroyBoardEffect != nullptr && pool != nullptr && pivot != nullptr)
        pool->SpawnEffectInstanceInWorldSpace(*destroyBoardEffect, pivot->position(), gameObject()->layer(),
                                              nullptr, {});
}

void VisualMetalTubeSFX::OnInitialized() {
    // A new piece may be bound to the same component, so the handler on the previous state goes
    // first.
    chainRetracted_.Reset();
    VisualPiece* view = GetVisualPiece();
    state_ = view != nullptr && view->Piece() != nullptr ? view->Piece()->GetState<RetractableBlockerState>()
                                                         : nullptr;
    if (state_ == nullptr) return;
    // A tube that starts without a body has no retraction to sound, only its clearing. This
    // subscription has a handle of its own so that it can end before the other one.
    if (state_->GetLength() > VisualMetalTube::MAX_LENGTH_BEFORE_BREAKING)
        chainRetracted_ = state_->ChainRetracted().Subscribe([this] {
            if (state_->GetLength() == VisualMetalTube::MAX_LENGTH_BEFORE_BREAKING) chainRetracted_.Reset();
            Play(hitSfx);
        });
    Own(state_->ChainCleared().Subscribe([this] { Play(destroySfx); }));
}

void VisualMetalTubeSFX::Play(const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound) {
    if (VisualBoard* board = GetVisualBoard(); board != nullptr && sound != nullptr)
        board->SoundPlayer().Play(sound);
}

} // namespace BoardEngine
