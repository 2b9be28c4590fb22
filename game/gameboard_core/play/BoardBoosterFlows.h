#pragma once

// The board-side booster services the board screen works with. The game core's booster package
// implements them; the screen only needs these few operations.

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {
class IBoosterUtility;
class IGameboardSession;
class TutorialStepUseBooster;
} // namespace BoardEngine
namespace KorvaneModules::Boosters {
class IBooster;
class IBoosterEvents;
class IBoosterSelector;
} // namespace KorvaneModules::Boosters

namespace BrisevaleGameboardGameCore {

// Runs one in-level booster on the board being played.
class IBoardInGameBoosterFlow {
public:
    virtual ~IBoardInGameBoosterFlow() = default;
    virtual Fibers::Routine Run(std::shared_ptr<KorvaneModules::Boosters::IBooster> booster) = 0;
    virtual void SetBoosterUtility(BoardEngine::IBoosterUtility* boosterUtility) = 0;
    virtual void ClearBoosterUtility() = 0;
    virtual Engine::Signal<>& BoosterAnimationStarted() = 0;
    virtual Engine::Signal<>& BoosterAnimationEnded() = 0;
};

// Places the pre-level boosters the player chose on the new board.
class IBoardPreLevelPowerUpFlow {
public:
    virtual ~IBoardPreLevelPowerUpFlow() = default;
    virtual Fibers::Routine Run(BoardEngine::IGameboardSession& session) = 0;
};

// While a booster's use is forced, its activation needs no inventory and offers no refill.
class ITutorialForcedBoosterUse {
public:
    virtual ~ITutorialForcedBoosterUse() = default;
    virtual void BeginForcedUse(const std::string& boosterId) = 0;
    virtual void EndForcedUse() = 0;
};

// The game core's boosters as the board screen reads them, once, when the play flow is composed.
class IPlayFlowBoosters {
public:
    virtual ~IPlayFlowBoosters() = default;
    virtual const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& InGame() const = 0;
    virtual std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> Events() const = 0;
    virtual std::shared_ptr<ITutorialForcedBoosterUse> TutorialForcedBoosterUse() const = 0;
    virtual std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> Selector() const = 0;
};

// What a tutorial's use-booster step asks of the screen it runs on.
class IUseBoosterStepHandler {
public:
    virtual ~IUseBoosterStepHandler() = default;
    virtual std::function<void()>& BoosterActivated() = 0;
    virtual std::function<void()>& BoosterSelected() = 0;
    virtual void Initialize(const BoardEngine::TutorialStepUseBooster& data) = 0;
    virtual void DisableBoosterInput() = 0;
    virtual void EnableBoosterInput() = 0;
    virtual Fibers::Routine WaitForBooster(const BoardEngine::TutorialStepUseBooster& data,
                                           std::function<Fibers::Routine()> customInbetweenLogic) = 0;
};

// Where the board tutorials' use-booster steps find the handler of the screen being played.
// One screen at a time installs its handler and takes it away when it goes.
class UseBoosterStepHandlers {
public:
    static void Install(std::shared_ptr<IUseBoosterStepHandler> handler) { Slot() = std::move(handler); }
    static const std::shared_ptr<IUseBoosterStepHandler>& Installed() { return Slot(); }
    // Only the screen that installed the handler clears it.
    static void Reset(const IUseBoosterStepHandler* handler) {
        if (Slot().get() == handler) Slot().reset();
    }

private:
    static std::shared_ptr<IUseBoosterStepHandler>& Slot() {
        static std::shared_ptr<IUseBoosterStepHandler> handler;
        return handler;
    }
};

} // namespace BrisevaleGameboardGameCore
