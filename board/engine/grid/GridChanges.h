#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace BoardEngine {

class IPiece;

// A count of the changes to what the grid holds: a piece attached to or detached from a cell, a
// piece's states or busyness, the enabled cells, the active stage. A reader that keeps the count
// it last saw knows, without walking the cells, that nothing it derived from them can have moved.
// Each change is also counted under the column it happened in, or under "anywhere" when it has no
// one place, so that a reader working column by column re-reads only the columns that moved; and
// the latest changes to a column or cell are kept in a short log, so that a reader whose view of a
// cell rests only on the cells at and below it can tell, from the position it kept, the lowest row
// of each column that moved since, without copying or comparing counts.
class GridChanges {
public:
    // A logged change: its column, and its row (a whole column is logged at row -1, below all).
    struct Logged {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    static constexpr std::size_t kLogSize = 256;

    std::uint64_t Count() const { return count_; }
    void Note() {
        ++count_;
        ++anywhere_;
        Wake();
    }
    // A change to a whole column: every row of it reads as moved.
    void NoteColumn(std::int32_t x);
    void NoteCell(std::int32_t x, std::int32_t y);
    // The cells a piece stands in; no column while it stands in none (placing it notes its cells).
    void NotePiece(const IPiece* piece);
    // Starts the counts afresh, which counts as a change anywhere.
    void SetColumns(std::int32_t columns);
    // The next counted change sets `bit` in `word`, once: a reader asleep until the grid changes
    // (a board's word of awake systems, which the board clears here before the word goes) is
    // woken by it; a null `word` sets nothing. Watching changes no count, so a reader may ask it
    // of the changes it only reads.
    void WakeOnNextChange(std::uint64_t* word, std::uint64_t bit) const {
        wakeWord_ = word;
        wakeBit_ = bit;
    }

    std::uint64_t Anywhere() const { return anywhere_; }
    const std::vector<std::uint64_t>& Columns() const { return columns_; }

    // The position after the latest logged change; a reader keeps it to read what came after.
    std::uint64_t LogEnd() const { return logEnd_; }
    // Calls `f(x, y)` for each change to a column or cell logged since the position `from`, oldest
    // first. A change anywhere, or in no column, is not logged: Anywhere() tells of it. False,
    // calling nothing, when the log no longer holds them all (or `from` is no position of it): the
    // reader can no longer tell which rows moved.
    template <class F> bool ForEachLoggedSince(std::uint64_t from, F&& f) const {
        if (from > logEnd_ || logEnd_ - from > kLogSize) return false;
        for (std::uint64_t at = from; at < logEnd_; ++at) {
            const Logged& change = log_[static_cast<std::size_t>(at % kLogSize)];
            f(change.x, change.y);
        }
        return true;
    }

private:
    void Wake() {
        if (wakeWord_ == nullptr) [[likely]]
            return;
        *wakeWord_ |= wakeBit_;
        wakeWord_ = nullptr;
    }
    void Log(std::int32_t x, std::int32_t y) {
        log_[static_cast<std::size_t>(logEnd_ % kLogSize)] = Logged{x, y};
        ++logEnd_;
    }

    std::uint64_t count_ = 0;
    std::uint64_t anywhere_ = 0;
    std::vector<std::uint64_t> columns_;
    std::uint64_t logEnd_ = 0;
    std::array<Logged, kLogSize> log_{};
    mutable std::uint64_t* wakeWord_ = nullptr;
    mutable std::uint64_t wakeBit_ = 0;
};

} // namespace BoardEngine
