#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/play/BoardInputTypes.h"

#include <memory>

namespace BoardEngine {

class IBoardInput;

// Whether the views around the board (pause, quit, failed) want taps kept off every board.
class IGameBoardClientInputBlocker {
public:
    virtual ~IGameBoardClientInputBlocker() = default;
    virtual bool ShouldBlockInput() const = 0;
};

// Held by a flow while its view is up; disposing it, or dropping it, ends the block it holds.
class IInputBlockLease {
public:
    virtual ~IInputBlockLease() = default;
    virtual void Dispose() = 0;
};

class IGameBoardClientInputBlockerGate : public IGameBoardClientInputBlocker {
public:
    virtual std::unique_ptr<IInputBlockLease> Acquire() = 0;
};

// One per run: boards come and go, the count outlives them, so a lease taken during one board
// still blocks the next. Main thread only.
class GameBoardClientInputBlocker final : public IGameBoardClientInputBlockerGate {
public:
    class InputBlockLease;

    bool ShouldBlockInput() const override { return *activeLeaseCount_ > 0; }
    std::unique_ptr<IInputBlockLease> Acquire() override;
    int ActiveLeaseCount() const { return *activeLeaseCount_; }

private:
    // Shared with the leases, so a lease that outlives its blocker releases nothing.
    std::shared_ptr<int> activeLeaseCount_ = std::make_shared<int>(0);
};

class GameBoardClientInputBlocker::InputBlockLease final : public IInputBlockLease {
public:
    explicit InputBlockLease(std::weak_ptr<int> owner) : owner_(std::move(owner)) {}
    ~InputBlockLease() override { Dispose(); }
    InputBlockLease(const InputBlockLease&) = delete;
    InputBlockLease& operator=(const InputBlockLease&) = delete;

    // A second call does nothing.
    void Dispose() override;

private:
    std::weak_ptr<int> owner_;
};

// A fixed answer that nothing sets: never blocks. The game itself never makes one.
class MockGameBoardClientInputBlocker final : public IGameBoardClientInputBlocker {
public:
    bool ShouldBlockInput() const override { return shouldBlockInput_; }

private:
    bool shouldBlockInput_ = false;
};

// Hands the run's blocker to one board's input; the answer is read afresh at every question.
class ClientInputBlockingSystem final : public SystemNoStart, public IInputBlockingSystem {
public:
    ClientInputBlockingSystem(std::shared_ptr<const IGameBoardClientInputBlocker> clientInputBlocker,
                              IBoardInput& boardInput);
    bool IsBlockingInput() const override { return clientInputBlocker_->ShouldBlockInput(); }

private:
    std::shared_ptr<const IGameBoardClientInputBlocker> clientInputBlocker_;
};

} // namespace BoardEngine
