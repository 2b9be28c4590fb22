#include "board/rules/element_support/GoalCounting.h"

#include "board/engine/pieces/IPieceDefinition.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"

namespace BoardEngine {

void DynamicCollectabilityState::SetCanBeCollected(bool value) {
    canBeCollected_ = value;
    collectabilityChanged_.Raise();
}

std::shared_ptr<IRuntimeState> DynamicCollectabilityState::CreateCopy() const {
    auto copy = std::make_shared<DynamicCollectabilityState>();
    copy->SetCanBeCollected(canBeCollected_);
    return copy;
}

bool DynamicCollectabilityState::CompareValues(const IRuntimeState* other) const {
    const auto* o = dynamic_cast<const DynamicCollectabilityState*>(other);
    return o != nullptr && o->canBeCollected_ == canBeCollected_;
}

const HittableSpawner* LimitedHittableSpawner::Spawner() const {
    return PieceDefinition() != nullptr ? PieceDefinition()->FindComponentImplementing<HittableSpawner>()
                                        : nullptr;
}

std::string LimitedHittableSpawner::SpawnablePieceId() const {
    const HittableSpawner* spawner = Spawner();
    if (spawner == nullptr) return {};
    if (spawner->PieceToSpawn() != nullptr) return spawner->PieceToSpawn()->Id();
    return spawner->pieceToSpawn;
}

std::int32_t LimitedHittableSpawner::Amount() const {
    const HittableSpawner* spawner = Spawner();
    return spawner != nullptr ? spawner->SpawningSettings().SpawnAmountAtRandomPositions() : 0;
}

} // namespace BoardEngine
