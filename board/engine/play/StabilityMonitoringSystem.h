#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/tutorials/DynamicTutorialBoardParts.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <vector>

namespace BoardEngine {

class GameBoardBase;
class IPieces;
class IBoardGravityState;
struct HitInfo;

class IBoardStability {
public:
    virtual ~IBoardStability() = default;
    virtual bool IsBoardStable() const = 0;
    // Raised in the tick the board turns stable, where the answer above only changes then; null
    // where it may change at any time, so that a reader asks it again each tick.
    virtual Engine::Signal<>* Settled() const { return nullptr; }
};

class ILevelRecorderStabilityMonitoringSystem {
public:
    virtual ~ILevelRecorderStabilityMonitoringSystem() = default;
    virtual bool IsBoardStable() const = 0;
};
// Defined with the dynamic tutorials, which read it.
using KorvaneModules::DynamicLevelTutorials::IDynamicTutorialBoardStability;
class ITestScenarioStabilityMonitoringSystem {
public:
    virtual ~ITestScenarioStabilityMonitoringSystem() = default;
    virtual bool IsBoardStable() const = 0;
};

// A board system that shuffles a stuck board tells the stability monitor when a shuffle ends.
class IBoardShuffleEvents {
public:
    virtual ~IBoardShuffleEvents() = default;
    virtual Engine::Signal<>& ShuffleEnded() = 0;
};

// Stable once no logic runs, nothing falls and a quiet time has passed since the last change.
class StabilityMonitoringSystem final : public ITickableSystem,
                                        public IBoardStability,
                                        public ILevelRecorderStabilityMonitoringSystem,
                                        public IDynamicTutorialBoardStability,
                                        public ITestScenarioStabilityMonitoringSystem {
public:
    static constexpr float SETTLE_DELAY = 0.3f;

    explicit StabilityMonitoringSystem(GameBoardBase& gameBoard);

    bool IsBoardStable() const override { return settleTimer_ <= 0.0f; }
    Engine::Signal<>* Settled() const override { return &settled_; }
    void Start() override;
    void Tick() override;
    void BecomeUnstable();

    std::function<void()> BoardBecameUnstable = [] {};

private:
    GameBoardBase& gameBoard_;
    IPieces& pieces_;
    IBoardGravityState* gravitySystem_ = nullptr;
    float settleTimer_ = 0.0f;
    std::vector<Engine::Subscription> subscriptions_;
    mutable Engine::Signal<> settled_;
};

} // namespace BoardEngine
