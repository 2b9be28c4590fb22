#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"

#include <vector>

namespace BoardEngine {

class ICell;
class IPiece;
class SpawningConfiguration;

// A point of the spawn mask: the integer (x, y) of the board rendering just outside a spawn
// point, where a spawned piece comes from.
struct SpawnMaskPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(SpawnMaskPoint, SpawnMaskPoint) = default;
};

class ISpawnerSystem : public virtual ITickableSystem {
public:
    // Null until level data is loaded, and for a level without the record.
    virtual const SpawningConfiguration* GetSpawningConfiguration() const = 0;
    virtual bool IsSpawnPoint(const ICell* cell) const = 0;
    virtual Coord SpawnDirection() const = 0;
    // Blockers are compared by identity; each counts once.
    virtual void RegisterSpawnBlocker(const void* blocker) = 0;
    virtual void DeregisterSpawnBlocker(const void* blocker) = 0;
    virtual void Rebuild() = 0;
    virtual std::vector<SpawnMaskPoint> BuildSpawnMaskPoints() const = 0;
};

class ISpawningRules {
public:
    virtual ~ISpawningRules() = default;
    // The new piece, or null when this rule made none at the cell.
    virtual IPiece* TrySpawnAt(ICell* at) = 0;
};

} // namespace BoardEngine
