#pragma once

namespace BoardEngine {

// The board's estimate of the work still needed to complete its goals, stored per number of
// moves used.
class IBoardProximity {
public:
    virtual ~IBoardProximity() = default;
    // Computes the estimate on the current pieces and stores it under the moves used so far.
    virtual void UpdateProximity() = 0;
    // The value stored for 0 moves used, or -1 when none is stored.
    virtual float GetFirstProximityValue() const = 0;
    // The value stored for the current moves used, or a fresh estimate that is not stored.
    virtual float GetCurrentProximityValue() = 0;
};

} // namespace BoardEngine
