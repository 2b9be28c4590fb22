#pragma once

namespace BoardEngine {

// A fixed property of one cell, set by the level designer; systems look traits up by class. The
// trait objects belong to the decoded level data, which every board of that level shares, so they
// are never changed during play.
class CellTrait {
public:
    virtual ~CellTrait() = default;
};

} // namespace BoardEngine
