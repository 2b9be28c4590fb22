#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/grid/GridChanges.h"
#include "platform/engine/core/Signal.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class IBoardClock;
class ICell;
class ICells;
class IPiece;
class IPieces;

// Cells that nothing may fall into for a while, counted down in board time.
class TimedCellGravityBlocks {
public:
    TimedCellGravityBlocks(IPieces& pieces, const IBoardClock& clock);
    // Never shortens a running block; 0 or less, or no cell there, does nothing.
    void BlockCellForSeconds(Coord at, float seconds);
    void RemoveBlockCell(Coord at);
    bool IsCellGravityBlocked(const ICell* cell) const;
    bool IsCellGravityBlocked(Coord coord) const;
    // The same, for a cell whose coordinate the caller holds (`at` is cell->coord()): the table is
    // read in place, and only a cell it cannot hold is looked up.
    bool IsCellGravityBlocked(const ICell* cell, Coord at) const {
        const TableAnswer answer = TableAnswerAt(cell, at);
        return answer != TableAnswer::Unknown ? answer == TableAnswer::Blocked : IsCellGravityBlocked(cell);
    }
    // The same question, answered from the table alone: Unknown where only the look-up by cell
    // tells (the table holds another cell at `at`, or has no place there).
    enum class TableAnswer : std::uint8_t { Free, Blocked, Unknown };
    TableAnswer TableAnswerAt(const ICell* cell, Coord at) const {
        if (!isAnyCellBlocked_) return TableAnswer::Free;
        if (at.x >= 0 && at.y >= 0 && at.x < columns_ && at.y < rows_) {
            const Slot& slot = table_[static_cast<std::size_t>(at.x) +
                                      static_cast<std::size_t>(at.y) * static_cast<std::size_t>(columns_)];
            if (slot.cell == cell)
                return cell != nullptr && slot.time > 0.0f ? TableAnswer::Blocked : TableAnswer::Free;
            if (slot.cell == nullptr) return TableAnswer::Free;
        }
        return TableAnswer::Unknown;
    }
    // False when no cell of row y keeps a time: none of that row is blocked.
    bool MayBlockRow(std::int32_t y) const {
        return blockedOutsideRows_ != 0 || static_cast<std::uint32_t>(y) >= kCountedRows ||
               blockedInRow_[static_cast<std::size_t>(y)] != 0;
    }
    void Tick();
    // Whether a block is kept: only then does Tick count down.
    bool AnyBlocked() const { return isAnyCellBlocked_; }
    // Counts every block started, lengthened, removed or run out, also by column.
    std::uint64_t Changes() const { return changes_.Count(); }
    const GridChanges& ColumnChanges() const { return changes_; }

private:
    // Every fall blocks the cell it leaves, so the grid's cells keep their time in a table by
    // coordinate; a cell the table cannot hold (another cell took its place) in the map.
    struct Slot {
        const ICell* cell = nullptr;
        float time = 0.0f;
    };
    // A cell keeping a time, with its coordinate and its place in the table (kInMap: in the map),
    // so that counting down reads the time without asking the cell again.
    static constexpr std::uint32_t kInMap = ~std::uint32_t{0};
    struct Kept {
        const ICell* cell;
        Coord at;
        std::uint32_t slot;
    };
    float* FindTime(const ICell* cell);
    const float* FindTime(const ICell* cell) const;
    // The table's slot for `cell` at its own coordinate `at`, where the table has room for it (a
    // slot free or holding it already); null otherwise.
    const Slot* TableSlotAt(const ICell* cell, Coord at) const;
    Slot* TableSlotAt(const ICell* cell, Coord at);
    const Slot* TableSlot(const ICell* cell) const;
    // False when the cell kept no time.
    bool Erase(const ICell* cell);
    void CountRow(std::int32_t y, std::int32_t by);
    // Tick's step for a kept cell the table does not hold where it was kept: true when it ran out.
    bool CountDownElsewhere(Kept& kept, float dt);

    std::vector<Slot> table_;
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    std::unordered_map<const ICell*, float> gravityBlockTime_;
    std::vector<Kept> cellsWithBlockTime_; // first-blocked order
    // By row, the cells keeping a time; and those in no row counted. A fall's target row seldom
    // holds one, so most asks end there.
    static constexpr std::uint32_t kCountedRows = 64;
    std::array<std::uint32_t, kCountedRows> blockedInRow_{};
    std::uint32_t blockedOutsideRows_ = 0;
    ICells& cells_;
    const IBoardClock& clock_;
    bool isAnyCellBlocked_ = false;
    GridChanges changes_;
};

// Cells holding a gravity blocker in any layer. It follows additions and removals, not moves.
class GravityBlockerTracker {
public:
    explicit GravityBlockerTracker(IPieces& pieces);
    bool DoesCellHaveGravityBlocker(const ICell* cell) const {
        // Most boards hold no blocker: no hashing then.
        return cell != nullptr && !gravityBlockers_.empty() && gravityBlockers_.contains(cell);
    }
    bool AnyGravityBlocker() const { return !gravityBlockers_.empty(); }

private:
    std::unordered_set<const ICell*> gravityBlockers_;
    Engine::Subscription added_;
    Engine::Subscription removed_;
};

} // namespace BoardEngine
