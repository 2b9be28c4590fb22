#pragma once

#include "board/rules/boosters/BoosterHitSingle.h"
#include "board/visuals/boosters/VisualBoosters.h"
#include "platform/engine/core/Ref.h"

#include <array>
#include <string>

namespace Engine::Skeletal {
class SkeletonAnimation;
}

namespace BoardEngine {

class VisualPiece;

// The shovel's view: the tool's animation over the target, smoke and sparks, a haptic pulse after
// a delay, and the target's view hidden at the blow when the hit has killed it.
class VisualBoosterHitSingle final : public VisualBooster<BoosterHitSingle> {
public:
    // Views of these pieces are never hidden: the magic and the rocket the spawn boosters place,
    // and the soil blocker, go on showing what happens to them.
    static constexpr std::array<const char*, 4> PieceIDsNotToHide = {"m", "fws", "csb", "h"};

    VisualBoosterHitSingle() = default;
    VisualBoosterHitSingle(const VisualBoosterHitSingle& other)
        : VisualBooster(other), spine(other.spine), animationName(other.animationName),
          hapticFeedbackSequence(other.hapticFeedbackSequence),
          smokeParticlesEffect(other.smokeParticlesEffect), spawnParticlesEffect(other.spawnParticlesEffect),
          vibrationDelay(other.vibrationDelay) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string animationName;
    HapticSequence hapticFeedbackSequence;
    const Engine::GameObject* smokeParticlesEffect = nullptr;
    const Engine::GameObject* spawnParticlesEffect = nullptr;
    float vibrationDelay = 0.0f;

    // The target piece's far corner from its anchor cell; the target itself without a piece.
    Coord GetEffectSpawnPos(Coord target, VisualBoard& visualBoard) override;
    void SetupBoosterPlacement(VisualBoard&) override {}
    // Hides the view of a piece the blow has killed, unless the piece is one never hidden.
    static void HidePieceIfToBeDestroyed(VisualPiece* view, IPiece& piece);

protected:
    Fibers::Routine AnimationLogic(BoosterHitSingle& definition, VisualBoard& visualBoard,
                                   std::shared_ptr<void> stateData) override;
    using VisualBooster<BoosterHitSingle>::AnimationLogic;

private:
    void SpawnEffect(VisualBoard& visualBoard, const Engine::GameObject* effect, Engine::Vector3 at);

    VisualPiece* visualPieceToRemove_ = nullptr;
};

} // namespace BoardEngine
