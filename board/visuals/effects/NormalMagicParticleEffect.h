#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/board/BoardEffect.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Color.h"

#include <optional>
#include <vector>

namespace Engine {
class ParticleSystem;
} // namespace Engine

namespace BoardEngine {

class IPiece;

// Sparkles on a normal piece the colour magic is about to clear: coloured as the piece and
// following its shaking view until the piece leaves the board.
class NormalMagicParticleEffect final : public BoardEffect {
public:
    struct NormalMagicParticleColors {
        MatchColors matchColors = MatchColors::None;
        Engine::Color color = Engine::Color::white;
    };

    NormalMagicParticleEffect() = default;
    NormalMagicParticleEffect(const NormalMagicParticleEffect& other)
        : BoardEffect(other), particles(other.particles), particleColors(other.particleColors),
          delay(other.delay), shakeWithTarget(other.shakeWithTarget), particleAlphas(other.particleAlphas) {}

    // Unset is a template error.
    std::optional<std::vector<Engine::Ref<Engine::ParticleSystem>>> particles;
    std::vector<NormalMagicParticleColors> particleColors;
    float delay = 0.0f;
    bool shakeWithTarget = true;
    std::optional<std::vector<float>> particleAlphas;

    void Initialize(MatchColors pieceColor, IPiece* targetedPiece, Engine::Transform* visualNormal);
    void Terminate();
    bool PieceRemoved() const { return pieceRemoved_; }
    Engine::Color ChosenColor() const;

protected:
    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override;

private:
    MatchColors pieceColor_ = MatchColors::None;
    IPiece* piece_ = nullptr;
    Engine::Ref<Engine::Transform> visualNormal_;
    bool pieceRemoved_ = false;
    Engine::Subscription removed_;
};

} // namespace BoardEngine
