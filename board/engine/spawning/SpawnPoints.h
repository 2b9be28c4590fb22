#pragma once

#include "board/engine/grid/Coord.h"

#include <map>
#include <optional>
#include <unordered_set>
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
    void Reset() override { cachedSpawnPointsInColumns_.clear(); }

private:
    std::vector<const ICell*> FindColumn(std::int32_t x, IGameBoard& gameBoard,
                                         const SpawningConfiguration* spawningConfiguration) const;
    std::map<std::int32_t, std::vector<const ICell*>> cachedSpawnPointsInColumns_;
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
    bool HasBeenBuilt() const { return spawnerLocations_.has_value(); }

private:
    IGameBoard& gameBoard_;
    ICells& cells_;
    std::vector<ICell*> spawnerCells_;
    std::optional<std::unordered_set<Coord>> spawnerLocations_;
};

} // namespace BoardEngine
