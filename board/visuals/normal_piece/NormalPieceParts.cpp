/*
 * Small view components for normal pieces: a hit sound, a cluster id label, a shake, an incoming
 * magic ray and the coin's idle. Most do their work in OnInitialized, when the view is bound to a
 * piece, and then react to signals or to later visual updates. The shaker differs: BeginShake
 * hands it a fiber that Update steps frame by frame, and a new binding, disabling or destruction
 * ends that fiber early.
 */
#include "board/visuals/normal_piece/NormalPieceParts.h"

#include "base/random/EngineRandom.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/power/Magic.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/effects/NormalMagicParticleEffect.h"
#include "board/visuals/magic_rays/VisualMagicRaySystem.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberEnvironment.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Text.h"

#include <string>

using namespace BoardEngine;

void VisualNormalPieceSoundReactions::OnInitialized() {
    soundPlayer_ = &GetVisualBoard()->SoundPlayer();
    Own(GetVisualPiece()->Piece()->WasHit().Subscribe([this](const HitInfo&) {
        if (hitRemake) soundPlayer_->Play(hitRemake);
    }));
}

void VisualMatchable::OnInitialized() {
    state_ = GetVisualPiece()->Piece()->GetState<MatchableState>();
    UpdateVisuals();
}

void VisualMatchable::UpdateVisuals() {
    // Either the label or the matchable state may be absent; the text is then left as it was.
    if (Engine::UI::Text* text = label.get(); text != nullptr && state_ != nullptr)
        text->SetText(std::to_string(state_->clusterId));
}

namespace BoardEngine {

void VisualNormalPieceShaker::BeginShake(float delay, float endTime, bool showParticles) {
    // A running shake wins: a second request is dropped together with its end time, not queued.
    if (!fiber_.IsTerminated()) return;
    fiber_.Start(Shake(delay, endTime, showParticles));
}

bool VisualNormalPieceShaker::RemovalStarted() const {
    const VisualPiece* view = GetVisualPiece();
    // A view that has lost its piece counts as removed, which ends the hold in Shake and keeps the
    // next line from dereferencing null.
    if (view == nullptr || view->Piece() == nullptr) return true;
    return view->Piece()->Cell() == nullptr || view->Piece()->IsDying();
}

Fibers::Routine VisualNormalPieceShaker::Shake(float delay, float endTime, bool showParticles) {
    isShaking_ = true;
    // The exit handler is set up before the particles exist, so both sides share this holder and
    // the handler sees whatever was spawned by then, or nothing.
    auto particles = std::make_shared<Engine::Ref<BoardEffect>>();
    VisualBoard* board = GetVisualBoard();
    // However the shake ends (cut off by a new binding or by disabling too), it is over, and its
    // particles go.
    co_yield Fibers::FiberOnExit{[this, particles, board] {
        isShaking_ = false;
        if (BoardEffect* effect = particles->get();
            effect != nullptr && board != nullptr && board->EffectsPool() != nullptr)
            board->EffectsPool()->Remove(effect->gameObject());
    }};
    // The handler above is already in place, so ending the fiber during this wait also clears
    // isShaking_.
    if (delay > 0.0f) co_yield Fibers::FiberWait(delay);
    // Read only after the delay, so the particles get the colour the piece has now, not the one it
    // had at BeginShake.
    IPiece* piece = GetVisualPiece() != nullptr ? GetVisualPiece()->Piece() : nullptr;
    const auto* colours = piece != nullptr ? piece->GetState<ColorableState>() : nullptr;
    const MatchColors colors = colours != nullptr ? colours->Colors : MatchColors::None;
    if (showParticles && particlesEffect != nullptr && board != nullptr && board->EffectsPool() != nullptr) {
        const Engine::Vector3 at =
            transform()->localPosition() + Engine::Vector3(0.0f, 0.0f, effectZOffsetBehindPiece);
        // The sparkles take the piece's colour and follow the piece from their initialiser; they
        // read no start parameters.
        Engine::Transform* shaken = transform();
        *particles = board->EffectsPool()->SpawnEffectInstance(
            *particlesEffect, at, gameObject()->layer(),
            [colors, piece, shaken](BoardEffect& effect) {
                if (auto* sparkles = dynamic_cast<NormalMagicParticleEffect*>(&effect))
                    sparkles->Initialize(colors, piece, shaken);
            },
            {});
    }
    // endTime is an absolute engine time, so the delay eats into the shake: begun at 10.0 with a
    // delay of 0.2 and an end time of 11.0, it lasts about 0.8 seconds.
    const float duration = endTime - Engine::Time::time();
    co_yield FiberAnimation::ShakeDecreasingLocalPosition(Engine::Ref<Engine::Transform>(transform()),
                                                          duration, 0.06f, 25.0f, 0.0f);
    // Removal is tested again before each frame's wait, so a piece that starts to go cuts the hold
    // short. isShaking_ stays true during the hold, because only the exit handler clears it.
    for (float hold = highlightHoldAfterShake; hold > 0.0f && !RemovalStarted();) {
        co_yield nullptr;
        hold -= Fibers::FiberEnvironment::Current().deltaTime();
    }
}

void VisualIncomingMagicRay::OnInitialized() {
    VisualPiece* view = GetVisualPiece();
    const auto* incoming = view->Piece()->GetState<IncomingMagicRayState>();
    // Pieces that no magic piece targets stop here.
    if (incoming == nullptr || incoming->Source == nullptr) return;
    VisualBoard* board = GetVisualBoard();
    VisualPiece* source = board->GetVisualPiece(incoming->Source);
    auto* rays = board->gameObject()->GetComponent<VisualMagicRaySystem>();
    if (source == nullptr || rays == nullptr) return;
    // The last argument is a point in time, not a length: at 20.0 with the default window it is
    // 20.15.
    rays->StartRay(source, view, rayTintColor, 0.0f, rayOffsetStartPosition,
                   Engine::Time::time() + rayAnimationWindow);
}

void VisualCoinPiece::OnInitialized() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) return;
    // One draw per binding decides the idle. With the default chance of 0.2, a draw of 0.1 gives
    // the secondary idle and 0.2 exactly gives the normal one.
    SpineExtensions::PlayAnimation(
        *skeleton, 0, IdleFor(ViewRandomOf(GetVisualBoard()).RangeFloat(0.0f, 1.0f)), true, false);
}

} // namespace BoardEngine
