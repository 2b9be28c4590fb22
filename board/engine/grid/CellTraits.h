#pragma once

#include "board/engine/grid/CellTrait.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

struct Spawner;

// The trait classes a level text may name. They are plain data set by the level designer; the
// systems that read them give them their meaning.

class ICellTraitBlockDownwardsGravity {
public:
    virtual ~ICellTraitBlockDownwardsGravity() = default;
    virtual bool IsBlocking() const = 0;
};
class ICellTraitBlockSpawning {
public:
    virtual ~ICellTraitBlockSpawning() = default;
};
class ICellTraitCollectorBlocker {
public:
    virtual ~ICellTraitCollectorBlocker() = default;
};

// "CTBG": nothing falls out of the cell downwards.
class CellTraitBlockDownwardsGravity final : public CellTrait, public ICellTraitBlockDownwardsGravity {
public:
    bool IsBlocking() const override { return true; }
};

// "CTBS"
class CellTraitBlockSpawning final : public CellTrait, public ICellTraitBlockSpawning {};

// "CTSO"
class CellTraitSpawningOverrides final : public CellTrait {
public:
    std::vector<std::shared_ptr<Spawner>> AdditionalSpawners;
    std::vector<std::string> BlockPieceTypesFromSpawning;
    bool AllowSpawningToMakeMatches = false;
};

// "CTPSD": a portal entrance and/or exit.
class CellTraitPortal final : public CellTrait,
                              public ICellTraitBlockDownwardsGravity,
                              public ICellTraitCollectorBlocker {
public:
    bool IsSource = false;
    std::int32_t SourceId = -1;
    bool IsDestination = false;
    std::int32_t DestinationId = -1;
    bool IsBlocking() const override { return IsSource; }
};

// "CTPGBP": lower values are preferred for pre-game boosters.
class CellTraitPreGameBoosterPriority final : public CellTrait {
public:
    std::int32_t PriorityValue = 0;
};

// "CTPPC"
class CellTraitPreventColoring final : public CellTrait {};

// "CTPHS"
class CellTraitPreventHittableSpawn final : public CellTrait {
public:
    std::vector<std::string> PieceIds;
};

// "CTVEO"
class CellTraitValueEvaluationOverride final : public CellTrait {
public:
    static constexpr std::int32_t UnlimitedActiveMoves = -1;
    std::int32_t Value = 0;
    std::int32_t ActiveForMoves = UnlimitedActiveMoves;
};

} // namespace BoardEngine
