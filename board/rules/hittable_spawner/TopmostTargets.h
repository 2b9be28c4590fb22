/*
 * Finds spawner targets from the top of the board. TopmostCells scans the columns,
 * TopmostCellPicker draws from that scan, and HittableSpawnerTopmostTargetReserver owns one of
 * each and drives them in a fixed order, Update before PickCells. The picker keeps pointers into
 * the scan result, so a new Update invalidates what it sorted before. The two selectors take no
 * part in this; they choose from a list the caller supplies and shrink it by the entry they take.
 */
#pragma once

#include "base/random/IRandom.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/rules/hittable_spawner/HittableSpawnerTargets.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace BoardEngine {

class HittableSpawner;
class ICell;
class ICellBlockerSystem;
class ICells;
class IGravitySystem;
class IPiece;

struct TopmostCellData {
    // Points at a cell of the board and is not owned; entries made by Update have it set.
    ICell* cell = nullptr;
    // Enabled cells above it in its column.
    std::int32_t depth = 0;
};

// Highest row first; an absent entry after every present one.
struct CellCoordYComparer {
    bool operator()(const TopmostCellData* a, const TopmostCellData* b) const;
};

// The highest cell of every column that a spawner could use.
class TopmostCells final {
public:
    TopmostCells(const ICells& cells, const HittableSpawner& hittableSpawner,
                 const ICellBlockerSystem* cellBlockerSystem, MatchColors matchColor,
                 const IHittableSpawnerGlobalReservedTargetChecker& globalReservedTargetChecker,
                 const IGravitySystem* gravitySystem);
    // Replaces all entries at once, so pointers into an earlier result of Get() must not be used
    // afterwards.
    void Update();
    // At most one entry a column, in column order.
    const std::vector<TopmostCellData>& Get() const { return topmostCells_; }

private:
    bool IsCellAvailable(const ICell& cell) const;
    bool IsPieceReplacable(const IPiece& piece) const;
    std::int32_t FindDepth(const ICell& topmostCell) const;
    static bool DoesCellHaveForbiddenOverlay(const ICell& cell);

    const ICells& cells_;
    const HittableSpawner& hittableSpawner_;
    // May be null; then no position counts as blocked by it.
    const ICellBlockerSystem* cellBlockerSystem_;
    // Fixed at construction and passed on whenever a main-layer piece is tested for being
    // replaceable.
    MatchColors matchColor_;
    const IHittableSpawnerGlobalReservedTargetChecker& globalReservedTargetChecker_;
    // May be null; the gravity check is then skipped.
    const IGravitySystem* gravitySystem_;
    std::vector<TopmostCellData> topmostCells_;
};

// Shallowest columns first, at random within a depth tier.
class TopmostCellPicker final {
public:
    TopmostCellPicker(TopmostCells& topmostCells, KorvaneModules::Random::IRandom& random)
        : topmostCells_(topmostCells), random_(random) {}
    // The picker's own list, cleared by the next call; at most one cell a column.
    const std::vector<ICell*>& PickCells(std::int32_t amount);
    // Gives the int32 maximum for an empty list.
    static std::int32_t GetLowestDepth(const std::vector<const TopmostCellData*>& list);

private:
    void UpdatedSortedCells();
    void UpdateLowestDepthCells(const std::vector<const TopmostCellData*>& list);
    // Takes the picked entry out of the list it is given, which must not be empty.
    const TopmostCellData* PickRandomCellData(std::vector<const TopmostCellData*>& list);

    // Held by reference, so the scan object has to outlive the picker.
    TopmostCells& topmostCells_;
    KorvaneModules::Random::IRandom& random_;
    std::vector<ICell*> resultList_;
    // What is left of the current depth tier; refilled from the sorted list when it runs dry.
    std::vector<const TopmostCellData*> lowestDepthCells_;
    // Columns not yet picked in the current call, highest row first.
    std::vector<const TopmostCellData*> sortedTopmostCells_;
};

// Keeps its reserved targets in a list that the next TryReserve clears, so the returned reference
// shows only the latest search.
class HittableSpawnerTopmostTargetReserver final : public HittableSpawnerTargetReserverBase {
public:
    HittableSpawnerTopmostTargetReserver(const HittableSpawner& spawner, HittableSpawnerState& state,
                                         IGravitySystem* gravitySystem,
                                         std::unique_ptr<TopmostCells> topmostCells,
                                         std::unique_ptr<TopmostCellPicker> topmostCellPicker,
                                         IHittableSpawnerGlobalReservedTargets& globalReservedTargets)
        : HittableSpawnerTargetReserverBase(spawner, state, gravitySystem, globalReservedTargets),
          topmostCells_(std::move(topmostCells)), topmostCellPicker_(std::move(topmostCellPicker)) {}
    // One unusable pick refuses the whole search; the replacement searches again later.
    const HittableSpawnerTargets& TryReserve(std::int32_t targetCount) override;

private:
    // Declared before the picker and therefore destroyed after it, which matters to a picker that
    // refers to this object.
    std::unique_ptr<TopmostCells> topmostCells_;
    std::unique_ptr<TopmostCellPicker> topmostCellPicker_;
    HittableSpawnerTargets reservedTargets_;
};

// Takes the candidate at a random index; an empty list throws.
class RandomHittableSpawnerTargetSelector final : public IHittableSpawnerTargetSelector {
public:
    explicit RandomHittableSpawnerTargetSelector(KorvaneModules::Random::IRandom& random) : random_(random) {}
    std::shared_ptr<HittableSpawnerTarget> SelectPiece(std::vector<IPiece*>& candidates) override;
    std::shared_ptr<HittableSpawnerTarget> SelectCell(std::vector<ICell*>& candidates) override;

private:
    KorvaneModules::Random::IRandom& random_;
};

// Takes the highest candidate, the first in the list on a tie. The random source is used only for
// pieces, when none stands above row 0.
class TopmostHittableSpawnerTargetSelector final : public IHittableSpawnerTargetSelector {
public:
    explicit TopmostHittableSpawnerTargetSelector(KorvaneModules::Random::IRandom& random)
        : random_(random) {}
    std::shared_ptr<HittableSpawnerTarget> SelectPiece(std::vector<IPiece*>& candidates) override;
    std::shared_ptr<HittableSpawnerTarget> SelectCell(std::vector<ICell*>& candidates) override;

private:
    KorvaneModules::Random::IRandom& random_;
};

} // namespace BoardEngine
