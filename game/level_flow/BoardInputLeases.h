#pragma once

#include <memory>

namespace Client::LevelFlow {

// The board's tap gate as the level flows use it: while any lease is held the board refuses the
// player's taps. Releasing a lease twice does nothing. The board's client input blocker serves it.
class IBoardInputLease {
public:
    virtual ~IBoardInputLease() = default;
    virtual void Release() = 0;
};

class IBoardInputLeaseGate {
public:
    virtual ~IBoardInputLeaseGate() = default;
    virtual std::shared_ptr<IBoardInputLease> Acquire() = 0;
};

} // namespace Client::LevelFlow
