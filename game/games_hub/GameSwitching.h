/*
 * Declares the two layers of a game switch and the composer that publishes them. The flow holds
 * the steps and the refusal rules as a routine that needs a fiber to run in; the switcher owns
 * such a fiber and turns a plain call into a run of that routine. Code already inside a fiber can
 * wait on the flow, while other code uses the switcher. The collaborators are forward declared, as
 * shared pointers to them need no complete type here.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "game/games_hub/GameId.h"
#include "ui/transitions/ITransitionController.h"

#include <memory>

namespace MainFlowTabs {
class IMainFlowTabSwitcher;
}
namespace KorvaneModules::GamesHub {
class IGameRegistry;
class ISelectedGameProvider;
namespace GameCore {
class GameContentAvailability;
}
} // namespace KorvaneModules::GamesHub

namespace KorvaneModules::GamesHub::Lifetime {

class IGameContentActivationRegistry;

class IGameSwitchFlow {
public:
    virtual ~IGameSwitchFlow() = default;
    // Runs inside a fiber.
    virtual Fibers::Routine SwitchTo(GameId gameId) = 0;
};

// Makes another registered game core the selected one behind the default transition.
class GameSwitchFlow final : public IGameSwitchFlow {
public:
    GameSwitchFlow(std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                   std::shared_ptr<IGameRegistry> gameRegistry,
                   std::shared_ptr<Transitions::ITransitionController> transitionController,
                   std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
                   std::shared_ptr<IGameContentActivationRegistry> activationRegistry,
                   std::shared_ptr<GameCore::GameContentAvailability> contentAvailability);

    // Refused silently for an invalid, current, unregistered or absent game and while switching.
    Fibers::Routine SwitchTo(GameId gameId) override;
    // True from the moment a request has passed the checks until its routine exits, so a refused
    // request does not turn it on.
    bool IsSwitching() const { return isSwitching_; }

private:
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider_;
    std::shared_ptr<IGameRegistry> gameRegistry_;
    std::shared_ptr<Transitions::ITransitionController> transitionController_;
    std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher_;
    std::shared_ptr<IGameContentActivationRegistry> activationRegistry_;
    std::shared_ptr<GameCore::GameContentAvailability> contentAvailability_;
    // Guards the flow itself, which matters when SwitchTo is started from a fiber other than the
    // switcher's.
    bool isSwitching_ = false;
    // Holds the game being left while a switch runs and goes back to GameId::None on exit.
    GameId previousGame_;
};

class IGameSwitcher {
public:
    virtual ~IGameSwitcher() = default;
    // Fire and forget; dropped while a switch runs.
    virtual void Switch(const GameId& gameId) = 0;
};

class GameSwitcher final : public IGameSwitcher {
public:
    explicit GameSwitcher(std::shared_ptr<IGameSwitchFlow> gameSwitchFlow)
        : gameSwitchFlow_(std::move(gameSwitchFlow)) {}
    // Ends a running switch together with its owner. The routine's exit handler writes to the
    // flow, so termination has to happen while gameSwitchFlow_ still holds it.
    ~GameSwitcher() override { fiber_.Terminate(); }

    void Switch(const GameId& gameId) override;

private:
    std::shared_ptr<IGameSwitchFlow> gameSwitchFlow_;
    // One fiber per switcher, so at most one switch started here runs at a time.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

class GameSwitchFlowSystemComposer : public SystemComposition::ISystemComposer {
public:
    GameSwitchFlowSystemComposer(std::shared_ptr<ISelectedGameProvider> selectedGameProvider,
                                 std::shared_ptr<IGameRegistry> gameRegistry,
                                 std::shared_ptr<Transitions::ITransitionController> transitionController,
                                 std::shared_ptr<MainFlowTabs::IMainFlowTabSwitcher> tabSwitcher,
                                 std::shared_ptr<IGameContentActivationRegistry> activationRegistry,
                                 std::shared_ptr<GameCore::GameContentAvailability> contentAvailability);

    // Must stay declared before gameSwitcher: members are initialised in declaration order, and
    // the switcher is built from this pointer.
    std::shared_ptr<IGameSwitchFlow> gameSwitchFlow;
    std::shared_ptr<IGameSwitcher> gameSwitcher;
};

} // namespace KorvaneModules::GamesHub::Lifetime
