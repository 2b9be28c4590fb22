#pragma once

#include "board/rules/folding_piece/FoldingPiece.h"
#include "board/visuals/board/VisualComponent.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class IPiece;
class VisualBoard;

// The look of one shape of a folding piece, with the effect and sound of a fold that brings it on.
struct VisualFoldingPieceState {
    Engine::Ref<Engine::GameObject> visualPivot;
    std::int32_t requiredSize = 0;
    // None for the unfolded piece and for every one-cell shape.
    FoldingDirection requiredDirection = FoldingDirection::None;
    const Engine::GameObject* effect = nullptr;
    std::shared_ptr<const AudioCore::SoundEffectAsset> soundEffectAsset;

    void SetActiveIfRequirementsAreMeet(FoldingDirection direction, std::int32_t size) const;
    void PlayEffectAtPivotIfActive(VisualBoard* visualBoard, Engine::Vector3 pivotWorldPosition) const;
};

// A folding piece: one look per shape, an effect and sound at the fold line on each fold, and a
// death effect unless it leaves through a portal.
class VisualFoldingPiece final : public VisualComponent {
public:
    VisualFoldingPiece() = default;
    VisualFoldingPiece(const VisualFoldingPiece& other)
        : VisualComponent(other), visualStates(other.visualStates), deathEffectPivot(other.deathEffectPivot),
          bottomLeftPivot(other.bottomLeftPivot), bottomRightPivot(other.bottomRightPivot),
          topLeftPivot(other.topLeftPivot), topRightPivot(other.topRightPivot),
          midPivotDirectionMultipler(other.midPivotDirectionMultipler), deathEffect(other.deathEffect),
          deathSoundEffect(other.deathSoundEffect) {}

    std::vector<VisualFoldingPieceState> visualStates;
    Engine::Ref<Engine::Transform> deathEffectPivot;
    Engine::Ref<Engine::Transform> bottomLeftPivot;
    Engine::Ref<Engine::Transform> bottomRightPivot;
    Engine::Ref<Engine::Transform> topLeftPivot;
    Engine::Ref<Engine::Transform> topRightPivot;
    float midPivotDirectionMultipler = 0.5f;
    const Engine::GameObject* deathEffect = nullptr;
    std::shared_ptr<const AudioCore::SoundEffectAsset> deathSoundEffect;

    void OnFolding(FoldingState* foldingState);
    void OnPieceRemoved();
    void HandleStatesFromDirectionAndSize(FoldingDirection direction, std::int32_t size, bool initialization);
    Engine::Vector3 CalculatePivotWorldPosition(FoldingDirection direction) const;
    Engine::Vector3 MidPivotsPositionCalculation(Engine::Vector3 a, Engine::Vector3 b) const {
        return a + (b - a) * midPivotDirectionMultipler;
    }
    FoldingDirection LastDirection() const { return lastDirection_; }

protected:
    void OnInitialized() override;

private:
    FoldingState* state_ = nullptr;
    IPiece* piece_ = nullptr;
    FoldingDirection lastDirection_ = FoldingDirection::None;
};

} // namespace BoardEngine
