#pragma once

namespace BoardEngine {

// A state whose piece's removal does something that must not happen when a spawner replaces the
// piece in place: the bubble over a replaced piece stays on the new one.
class IReplacementAwareState {
public:
    virtual ~IReplacementAwareState() = default;
    virtual void PieceIsBeingReplaced() = 0;
};

} // namespace BoardEngine
