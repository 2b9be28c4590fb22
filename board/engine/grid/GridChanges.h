#pragma once

#include <cstdint>

namespace BoardEngine {

// A count of the changes to what the grid holds: a piece attached to or detached from a cell, a
// piece's states or busyness, the enabled cells, the active stage. A reader that keeps the count
// it last saw knows, without walking the cells, that nothing it derived from them can have moved.
class GridChanges {
public:
    std::uint64_t Count() const { return count_; }
    void Note() { ++count_; }

private:
    std::uint64_t count_ = 0;
};

} // namespace BoardEngine
