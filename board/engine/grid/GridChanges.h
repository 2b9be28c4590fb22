#pragma once

#include <cstdint>
#include <vector>

namespace BoardEngine {

class IPiece;

// A count of the changes to what the grid holds: a piece attached to or detached from a cell, a
// piece's states or busyness, the enabled cells, the active stage. A reader that keeps the count
// it last saw knows, without walking the cells, that nothing it derived from them can have moved.
// Each change is also counted under the column it happened in, or under "anywhere" when it has no
// one place, so that a reader working column by column re-reads only the columns that moved.
class GridChanges {
public:
    std::uint64_t Count() const { return count_; }
    void Note() {
        ++count_;
        ++anywhere_;
    }
    void NoteColumn(std::int32_t x) {
        ++count_;
        if (x >= 0 && static_cast<std::size_t>(x) < columns_.size())
            ++columns_[static_cast<std::size_t>(x)];
        else
            ++anywhere_;
    }
    // The columns a piece stands in; no column while it stands in none (placing it notes its columns).
    void NotePiece(const IPiece* piece);
    // Starts the column counts afresh, which counts as a change anywhere.
    void SetColumns(std::int32_t columns) {
        columns_.assign(static_cast<std::size_t>(columns > 0 ? columns : 0), 0);
        Note();
    }

    std::uint64_t Anywhere() const { return anywhere_; }
    const std::vector<std::uint64_t>& Columns() const { return columns_; }

private:
    std::uint64_t count_ = 0;
    std::uint64_t anywhere_ = 0;
    std::vector<std::uint64_t> columns_;
};

} // namespace BoardEngine
