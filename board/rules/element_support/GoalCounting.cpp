/*
 * Implements the collectability state, which pairs a flag with a change signal, and the lookups
 * that tell goal counting what a limited spawner releases. The spawner component stores nothing
 * itself: both answers come from the goal piece spawner found on the same piece definition.
 */
#include "board/rules/element_support/GoalCounting.h"

#include "board/engine/pieces/IPieceDefinition.h"

namespace BoardEngine {

void DynamicCollectabilityState::SetCanBeCollected(bool value) {
    canBeCollected_ = value;
    collectabilityChanged_.Raise();
}

std::shared_ptr<IRuntimeState> DynamicCollectabilityState::CreateCopy() const {
    auto copy = std::make_shared<DynamicCollectabilityState>();
    // Going through the setter raises only the new copy's signal, which has no listeners yet;
    // listeners of the source are not carried over.
    copy->SetCanBeCollected(canBeCollected_);
    return copy;
}

bool DynamicCollectabilityState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const DynamicCollectabilityState*>(other);
    return o != nullptr && o->canBeCollected_ == canBeCollected_;
}

const IGoalPieceSpawner* LimitedHittableSpawner::Spawner() const {
    return PieceDefinition() != nullptr ? PieceDefinition()->FindComponentImplementing<IGoalPieceSpawner>()
                                        : nullptr;
}

std::string LimitedHittableSpawner::SpawnablePieceId() const {
    const IGoalPieceSpawner* spawner = Spawner();
    return spawner != nullptr ? spawner->SpawnedGoalPieceId() : std::string();
}

std::int32_t LimitedHittableSpawner::Amount() const {
    const IGoalPieceSpawner* spawner = Spawner();
    return spawner != nullptr ? spawner->SpawnedGoalPiecesAtATime() : 0;
}

} // namespace BoardEngine
