/*
 * Fills three pools from the lists of a piece view template, each list going to its own pool
 * through AddObjectToPool.
 */
#include "board/visuals/board/PrewarmPoolInstances.h"

#include "foundation/pooling/PersistentObjectPool.h"

namespace BoardEngine {

void PrewarmPoolInstances::PrewarmRequiredEffects(Pool& effectPool, Pool& goalPool, Pool& piecePool) const {
    for (const auto& entry : effectsToPrewarm)
        AddObjectToPool(effectPool, entry);
    for (const auto& entry : goalEffectsToPrewarm)
        AddObjectToPool(goalPool, entry);
    for (const auto& entry : piecesToPrewarm)
        AddObjectToPool(piecePool, entry);
}

void PrewarmPoolInstances::AddObjectToPool(Pool& pool, const BasePrewarmConfiguration& configuration) {
    if (configuration.object == nullptr) return;
    // With a cap of 20 and batches of 8, a pool holding 19 still takes a full batch and ends at
    // 27, while one holding 20 takes none.
    if (pool.GetAmountOfPrefabInstancesInPool(configuration.object) >= configuration.poolInstanceCap) return;
    for (std::int32_t i = 0; i < configuration.objectsToPrewarmPerPiece; ++i)
        pool.AddInstanceToPool(configuration.object, false);
}

} // namespace BoardEngine
