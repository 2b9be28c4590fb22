#pragma once

namespace BoardEngine {

// Marker of a piece's busy state; each class is owned by the system that sets it. Messages give
// the class's registered name.
class IBusyState {
public:
    virtual ~IBusyState() = default;
};

} // namespace BoardEngine
