#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <vector>

namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPool;
}

namespace BoardEngine {

// The ids of the visual board's three persistent pools.
struct GameBoardPoolIds {
    static constexpr const char* VISUAL_PIECES_ID = "visualPieces";
    static constexpr const char* BOARD_EFFECTS_ID = "boardEffects";
    static constexpr const char* GOAL_OBJECTS_ID = "goalObjects";
};

// How many instances of one template a piece present at the start adds to a pool.
struct BasePrewarmConfiguration {
    const Engine::GameObject* object = nullptr;
    std::int32_t objectsToPrewarmPerPiece = 0;
    std::int32_t poolInstanceCap = 20;
};
struct PrewarmBoardEffect : BasePrewarmConfiguration {};
struct PrewarmGoalEffect : BasePrewarmConfiguration {};
struct PrewarmPiece : BasePrewarmConfiguration {};

// On a piece view template: what to create ahead of play for each initial piece of its kind.
class PrewarmPoolInstances final : public Engine::Component {
public:
    using Pool = KorvaneModules::PersistentObjectPooling::IPersistentObjectPool;

    PrewarmPoolInstances() = default;
    PrewarmPoolInstances(const PrewarmPoolInstances&) = default;

    std::vector<PrewarmBoardEffect> effectsToPrewarm;
    std::vector<PrewarmGoalEffect> goalEffectsToPrewarm;
    std::vector<PrewarmPiece> piecesToPrewarm;

    void PrewarmRequiredEffects(Pool& effectPool, Pool& goalPool, Pool& piecePool) const;
    // The cap is checked once per batch, so a pool may end up to a batch minus one above it.
    static void AddObjectToPool(Pool& pool, const BasePrewarmConfiguration& configuration);
};

} // namespace BoardEngine
