/*
 * Tints and plays a list of particle systems for one target piece, then follows the piece's view
 * until the piece is removed. Initialize has to run before the effect plays, as it supplies the
 * colour, the view and the removal subscription. The removal signal stops the particles and sets
 * pieceRemoved_, which the routine checks each frame to know when to end.
 */
#include "board/visuals/effects/NormalMagicParticleEffect.h"

#include "base/logging/Log.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/effects/LogCategory.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"

#include <string>

namespace BoardEngine {

void NormalMagicParticleEffect::Initialize(MatchColors pieceColor, IPiece* targetedPiece,
                                           Engine::Transform* visualNormal) {
    pieceColor_ = pieceColor;
    piece_ = targetedPiece;
    visualNormal_ = visualNormal;
    pieceRemoved_ = false;
    removed_ = {};
    // Without a target nothing sets pieceRemoved_, so the routine follows on until it is stopped
    // from outside.
    if (targetedPiece != nullptr)
        removed_ = targetedPiece->Removed().Subscribe([this] {
            pieceRemoved_ = true;
            Terminate();
        });
}

// This only silences the particles; the routine itself ends through pieceRemoved_.
void NormalMagicParticleEffect::Terminate() {
    if (!particles) return;
    for (const auto& system : *particles)
        if (Engine::ParticleSystem* p = system.get()) {
            p->Stop();
            p->Clear();
        }
}

Engine::Color NormalMagicParticleEffect::ChosenColor() const {
    // The first matching entry wins, and a colour without an entry falls back to opaque white.
    for (const NormalMagicParticleColors& entry : particleColors)
        if (entry.matchColors == pieceColor_) return entry.color;
    return Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

Fibers::Routine NormalMagicParticleEffect::AnimationLogic(const EffectParameters& /*parameters*/) {
    if (!particles) {
        // A broken template shows nothing rather than taking down the board's frame.
        KorvaneModules::KorvaneLogging::Log::Error(EffectsLogging::LogCategory::Instance(), [&] {
            return "Particle field not assigned in BoardParticleEffect '" + gameObject()->name() + "'";
        });
        co_return;
    }
    if (pieceRemoved_) co_return;
    if (delay > 0.0f) co_yield Fibers::FiberHelper::Wait(delay);
    const Engine::Color color = ChosenColor();
    for (std::size_t i = 0; i < particles->size(); ++i) {
        Engine::ParticleSystem* p = (*particles)[i].get();
        if (p == nullptr) continue;
        // Alphas pair with systems by index: with the single alpha 0.5, system 0 gets 0.5 and
        // system 1 keeps the chosen colour's alpha.
        const float alpha = particleAlphas && i < particleAlphas->size() ? (*particleAlphas)[i] : color.a;
        p->main().startColor = Engine::Color(color.r, color.g, color.b, alpha);
        p->Stop();
        p->Clear();
        p->Play();
    }
    // The effect keeps its own depth and takes only x and y from the target.
    const float z = transform()->localPosition().z;
    while (!pieceRemoved_) {
        // If the view is gone first, the effect stays at its last position until the removal
        // signal comes.
        if (Engine::Transform* target = visualNormal_.get(); shakeWithTarget && target != nullptr) {
            const Engine::Vector3 at = target->localPosition();
            transform()->SetLocalPosition({at.x, at.y, z});
        }
        co_yield nullptr;
    }
}

} // namespace BoardEngine
