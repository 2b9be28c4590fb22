#pragma once

#include "board/engine/grid/Coord.h"
#include "core/fibers/BlockPool.h"

#include <cstdint>
#include <vector>

namespace BoardEngine {

class ICell;
class ICells;
class IGameBoard;
class IGravitySystem;
class SpawningConfiguration;

class ISpawnPointDetector {
public:
    virtual ~ISpawnPointDetector() = default;
    virtual bool CanCellBeSpawnPoint(const ICell* cell, IGameBoard& gameBoard,
                                     const SpawningConfiguration* spawningConfiguration) = 0;
    virtual void Reset() = 0;
};

// A column's spawn points: its highest usable cell, cells right below a portal entrance and,
// without level-wide spawners, cells that carry spawners of their own.
class TopCellSpawnPointDetector final : public ISpawnPointDetector {
public:
    bool CanCellBeSpawnPoint(const ICell* cell, IGameBoard& gameBoard,
                             const SpawningConfiguration* spawningConfiguration) override;
    void Reset() override;

private:
    // Made again by every board's spawners: their room comes from the block pool.
    using CellList = std::vector<const ICell*, Fibers::PoolAllocator<const ICell*>>;
    void FindColumn(std::int32_t x, IGameBoard& gameBoard, const SpawningConfiguration* spawningConfiguration,
                    CellList& result) const;
    // A column's spawn points, found on the first ask after a reset; the lists keep their room.
    struct Column {
        bool found = false;
        CellList cells;
    };
    std::vector<Column, Fibers::PoolAllocator<Column>> columns_;
};

class ISpawnPoints {
public:
    virtual ~ISpawnPoints() = default;
    virtual const std::vector<ICell*>& IterateSpawnPoints() const = 0;
    virtual bool IsSpawnPoint(const ICell* cell) const = 0;
    virtual void Rebuild(const SpawningConfiguration* spawningConfiguration,
                         ISpawnPointDetector& detector) = 0;
};

class SpawnPoints final : public ISpawnPoints {
public:
    explicit SpawnPoints(IGameBoard& gameBoard);
    const std::vector<ICell*>& IterateSpawnPoints() const override { return spawnerCells_; }
    bool IsSpawnPoint(const ICell* cell) const override;
    void Rebuild(const SpawningConfiguration* spawningConfiguration, ISpawnPointDetector& detector) override;
    bool HasBeenBuilt() const { return built_; }

private:
    IGameBoard& gameBoard_;
    ICells& cells_;
    std::vector<ICell*> spawnerCells_;
    // Per grid location, whether a spawn point stands there (row by row); empty before building.
    std::vector<std::uint8_t, Fibers::PoolAllocator<std::uint8_t>> spawnerMask_;
    std::int32_t maskColumns_ = 0;
    bool built_ = false;
};

} // namespace BoardEngine
