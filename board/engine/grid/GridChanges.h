#pragma once

#include <cstdint>
#include <vector>

namespace BoardEngine {

class IPiece;

// A count of the changes to what the grid holds: a piece attached to or detached from a cell, a
// piece's states or busyness, the enabled cells, the active stage. A reader that keeps the count
// it last saw knows, without walking the cells, that nothing it derived from them can have moved.
// Each change is also counted under the column it happened in, or under "anywhere" when it has no
// one place, so that a reader working column by column re-reads only the columns that moved; and
// under its cell, so that a reader whose view of a cell rests only on the cells at and below it can
// tell the lowest row of a column that moved.
class GridChanges {
public:
    std::uint64_t Count() const { return count_; }
    void Note() {
        ++count_;
        ++anywhere_;
    }
    // A change to a whole column: every row of it reads as moved.
    void NoteColumn(std::int32_t x);
    void NoteCell(std::int32_t x, std::int32_t y);
    // The cells a piece stands in; no column while it stands in none (placing it notes its cells).
    void NotePiece(const IPiece* piece);
    // Starts the counts afresh, which counts as a change anywhere.
    void SetColumns(std::int32_t columns);

    std::uint64_t Anywhere() const { return anywhere_; }
    const std::vector<std::uint64_t>& Columns() const { return columns_; }
    // Each cell's count, column after column, CellRows() to a column (more rows are made as a
    // change is first noted in them).
    const std::vector<std::uint64_t>& CellCounts() const { return cells_; }
    std::int32_t CellRows() const { return rows_; }
    // The lowest row of column x that moved since a reader copied the column's count
    // (`seenColumn`) and CellCounts() (`seenCells`): none (INT32_MAX) while the column's count
    // has not moved, and 0 when the copy cannot tell which row did.
    std::int32_t LowestMovedRow(std::size_t x, std::uint64_t seenColumn,
                                const std::vector<std::uint64_t>& seenCells) const;

private:
    void GrowRows(std::int32_t rows);

    std::uint64_t count_ = 0;
    std::uint64_t anywhere_ = 0;
    std::vector<std::uint64_t> columns_;
    std::vector<std::uint64_t> cells_;
    std::int32_t rows_ = 0;
};

} // namespace BoardEngine
