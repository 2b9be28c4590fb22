#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "economy/booster_services/BoosterServices.h"
#include "game/gameboard_core/boosters/BoardBoosterInterfaces.h"

#include <memory>
#include <string>
#include <vector>

namespace BrisevaleGameboardGameCore {

// The one booster a board tutorial currently makes the player use; none is the empty id.
class TutorialForcedBoosterUse final : public ITutorialForcedBoosterUse {
public:
    void BeginForcedUse(const std::string& boosterId) override { forcedBoosterId_ = boosterId; }
    void EndForcedUse() override { forcedBoosterId_.clear(); }
    bool IsForcedUse(const std::string& boosterId) const override {
        return !forcedBoosterId_.empty() && forcedBoosterId_ == boosterId;
    }

private:
    std::string forcedBoosterId_;
};

// A tapped booster's road: stock or a refill, then the economy's runner, which calls back the
// board runnable registered here for every in-game booster and pays only on the board's success.
class BoardInGameBoosterActivationFlow final : public IBoardInGameBoosterActivationFlow {
public:
    BoardInGameBoosterActivationFlow(
        std::shared_ptr<KorvaneModules::Boosters::IBoosters> boosters,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector,
        KorvaneModules::Boosters::IBoosterRunnableRegistry& runnableRegistry,
        std::shared_ptr<KorvaneModules::Boosters::IRefillBoosterFlowRunner> refillBoosterFlowRunner,
        std::shared_ptr<ITutorialForcedBoosterUse> tutorialForcedBoosterUse,
        const std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>& inGameBoosters);

    Fibers::Routine Run(std::shared_ptr<KorvaneModules::Boosters::IBooster> booster) override;
    Engine::Signal<>& BoosterAnimationStarted() override { return boosterAnimationStarted_; }
    Engine::Signal<>& BoosterAnimationEnded() override { return boosterAnimationEnded_; }
    Engine::Signal<const std::string&>& BoosterAwaitsPlacement() override { return boosterAwaitsPlacement_; }
    void SetBoosterUtility(BoardEngine::IBoosterUtility* boosterUtility) override {
        boosterUtility_ = boosterUtility;
    }
    // A tutorial that forced a booster ends with its board, even when the level was left early.
    void ClearBoosterUtility() override;

    // Places and fires the booster on the current board with the player's tap.
    Fibers::Routine RunBoardBooster(
        std::string boosterId,
        std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::Boosters::RunnableBoosterResult>> result);

    class BoardInGameBoosterRunnable;

private:
    std::shared_ptr<KorvaneModules::Boosters::IBoosters> boosters_;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector_;
    std::shared_ptr<KorvaneModules::Boosters::IRefillBoosterFlowRunner> refillBoosterFlowRunner_;
    std::shared_ptr<ITutorialForcedBoosterUse> tutorialForcedBoosterUse_;
    BoardEngine::IBoosterUtility* boosterUtility_ = nullptr;
    Engine::Signal<> boosterAnimationStarted_;
    Engine::Signal<> boosterAnimationEnded_;
    Engine::Signal<const std::string&> boosterAwaitsPlacement_;
    // The runnables outlive nothing they must not: they reach the flow only while this lives.
    std::shared_ptr<BoardInGameBoosterActivationFlow*> self_ =
        std::make_shared<BoardInGameBoosterActivationFlow*>(this);
};

// What the economy's runner runs for one in-game booster: the flow's board routine for its id.
class BoardInGameBoosterActivationFlow::BoardInGameBoosterRunnable final
    : public KorvaneModules::Boosters::IRunnableBooster {
public:
    BoardInGameBoosterRunnable(std::weak_ptr<BoardInGameBoosterActivationFlow*> activationFlow,
                               std::string boosterId)
        : activationFlow_(std::move(activationFlow)), boosterId_(std::move(boosterId)) {}
    // Fails at once when the flow is gone.
    Fibers::Routine
    Run(std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::Boosters::RunnableBoosterResult>> result)
        override;
    const std::string& BoosterId() const { return boosterId_; }

private:
    std::weak_ptr<BoardInGameBoosterActivationFlow*> activationFlow_;
    std::string boosterId_;
};

} // namespace BrisevaleGameboardGameCore
