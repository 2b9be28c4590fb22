/*
 * Takes an in-game booster from the player's choice to its effect on the board. Run settles stock
 * or refill and hands the booster to the economy's runner, which calls back the runnable
 * registered under the same id; that leads to RunBoardBooster, which places the booster and writes
 * the outcome into the result box. The board's utility must be set before a booster can succeed,
 * and the signals tell listeners when a placement is awaited and when the animation starts and
 * ends.
 */
#include "game/gameboard_core/boosters/InGameBoosterActivationFlow.h"

#include "board/rules/boosters/BoosterUtility.h"
#include "core/fibers/Fiber.h"

#include <utility>

namespace BrisevaleGameboardGameCore {

using KorvaneModules::Boosters::BoosterPurchaseResult;
using KorvaneModules::Boosters::BoosterRunRequest;
using KorvaneModules::Boosters::IBooster;
using KorvaneModules::Boosters::RunnableBoosterResult;
using RunnableResultBox = std::shared_ptr<Fibers::EnumeratorResult<RunnableBoosterResult>>;

BoardInGameBoosterActivationFlow::BoardInGameBoosterActivationFlow(
    std::shared_ptr<KorvaneModules::Boosters::IBoosters> boosters,
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector,
    KorvaneModules::Boosters::IBoosterRunnableRegistry& runnableRegistry,
    std::shared_ptr<KorvaneModules::Boosters::IRefillBoosterFlowRunner> refillBoosterFlowRunner,
    std::shared_ptr<ITutorialForcedBoosterUse> tutorialForcedBoosterUse,
    const std::vector<std::shared_ptr<IBooster>>& inGameBoosters)
    : boosters_(std::move(boosters)), boosterSelector_(std::move(boosterSelector)),
      refillBoosterFlowRunner_(std::move(refillBoosterFlowRunner)),
      tutorialForcedBoosterUse_(std::move(tutorialForcedBoosterUse)) {
    for (const std::shared_ptr<IBooster>& booster : inGameBoosters) {
        if (!booster) continue;
        // The runnable receives self_ as a weak pointer. Member initializers run before this body,
        // so self_ is already filled here.
        runnableRegistry.Register(booster->Id(),
                                  std::make_shared<BoardInGameBoosterRunnable>(self_, booster->Id()));
    }
}

Fibers::Routine BoardInGameBoosterActivationFlow::Run(std::shared_ptr<IBooster> booster) {
    if (!booster) co_return;
    const std::string id = booster->Id();
    const bool forced = tutorialForcedBoosterUse_ && tutorialForcedBoosterUse_->IsForcedUse(id);
    // A refill is offered only when the use is neither forced nor unlimited and the stock is
    // empty: amount 0 leads to the refill, amount 1 goes straight to the runner.
    if (!forced && !boosters_->IsUnlimited(id) && boosters_->GetAmount(id) < 1) {
        auto purchase = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
        // Preset so that a missing refill runner, or one that ends without writing a result,
        // counts as no purchase.
        purchase->value = BoosterPurchaseResult::Cancelled;
        if (refillBoosterFlowRunner_) co_yield refillBoosterFlowRunner_->Run(booster, purchase);
        if (purchase->value != BoosterPurchaseResult::Purchased) {
            // This path leaves before the Deselect at the end, so it has to clear the selection
            // itself.
            boosterSelector_->Deselect(id);
            co_return;
        }
    }
    // Asked again: the purchase may have brought an unlimited period.
    co_yield boosters_->Run(BoosterRunRequest{booster, !forced && !boosters_->IsUnlimited(id)});
    boosterSelector_->Deselect(id);
}

// The flow does not own the utility, so this must be called before the board destroys it. A
// booster started afterwards stops at the null check in RunBoardBooster and reports failure.
void BoardInGameBoosterActivationFlow::ClearBoosterUtility() {
    boosterUtility_ = nullptr;
    if (tutorialForcedBoosterUse_) tutorialForcedBoosterUse_->EndForcedUse();
}

Fibers::Routine BoardInGameBoosterActivationFlow::RunBoardBooster(std::string boosterId,
                                                                  RunnableResultBox result) {
    // Failure is written first, so each early exit leaves a valid answer in the box.
    result->value.Success = false;
    BoardEngine::IBoosterUtility* utility = boosterUtility_;
    if (utility == nullptr) co_return;

    // Shared with the exit handler, which also runs when the booster fiber is terminated.
    struct Placement {
        bool animationStarted = false;
        // True while listeners have been told to wait for a tap. Both places that end the wait
        // exchange it to false, so the empty id that ends it is raised once.
        bool awaited = false;
        Engine::Subscription placed;
    };
    auto placement = std::make_shared<Placement>();
    // The subscription lives inside Placement, so a strong capture here would make a cycle that
    // keeps both alive. Only the first placement of this very id counts.
    placement->placed =
        utility->OnBoosterPlaced().Subscribe([this, boosterId, weak = std::weak_ptr<Placement>(placement)](
                                                 const std::string& placedId, BoardEngine::Coord) {
            auto state = weak.lock();
            if (!state || state->animationStarted || placedId != boosterId) return;
            state->animationStarted = true;
            if (std::exchange(state->awaited, false)) boosterAwaitsPlacement_.Raise(std::string());
            boosterAnimationStarted_.Raise();
        });
    // Registered before the wait is announced, so a fiber terminated while waiting still withdraws
    // the announcement. The end signal is raised only if the start signal was, which keeps the two
    // paired.
    co_yield Fibers::Fiber::OnExit{[this, placement] {
        placement->placed.Reset();
        if (std::exchange(placement->awaited, false)) boosterAwaitsPlacement_.Raise(std::string());
        if (placement->animationStarted) boosterAnimationEnded_.Raise();
    }};
    placement->awaited = true;
    boosterAwaitsPlacement_.Raise(boosterId);

    auto activation = std::make_shared<Fibers::EnumeratorResult<BoardEngine::BoosterActivationResult>>();
    co_yield utility->TryPlaceAndRunBooster(boosterId, true, activation);
    result->value.Success =
        activation->value.resultCode == BoardEngine::BoosterActivationResult::ResultCode::Success;
}

Fibers::Routine BoardInGameBoosterActivationFlow::BoardInGameBoosterRunnable::Run(RunnableResultBox result) {
    result->value.Success = false;
    std::shared_ptr<BoardInGameBoosterActivationFlow*> flow = activationFlow_.lock();
    if (!flow) co_return;
    co_yield (*flow)->RunBoardBooster(boosterId_, result);
}

} // namespace BrisevaleGameboardGameCore
