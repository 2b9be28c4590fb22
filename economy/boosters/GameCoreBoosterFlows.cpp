/*
 * Takes boosters from selection to activation in coroutines that yield to one another and pass
 * results back through shared EnumeratorResult objects. The pre-level flow works through the
 * selection, while the in-game flow handles one booster and may ask for a refill first. The
 * placeholder runnables show dialogs in place of board effects and report success or refusal.
 */
#include "economy/boosters/GameCoreBoosterFlows.h"

#include "foundation/shared_view_controllers/SharedViewControllers.h"

#include <algorithm>

namespace KorvaneModules::Boosters::GameCore {

using SharedViewControllers::BasicDialogResult;

Fibers::Routine SelectedPreLevelBoosterActivationFlow::Run() {
    // The loop walks its own copy, because Deselect changes the selection while the loop is still
    // running.
    const std::vector<std::string> selected = selector_->GetSelectedBoosters();
    for (const std::string& id : selected) {
        auto found =
            std::find_if(preLevel_.begin(), preLevel_.end(),
                         [&](const std::shared_ptr<IBooster>& booster) { return booster->Id() == id; });
        // An id without a matching pre-level booster is neither run nor deselected.
        if (found == preLevel_.end()) continue;
        // The source is read while the booster is still selected, before Deselect below can
        // discard it.
        const bool shouldSpend = selector_->GetSelectionSource(id) == BoosterSelectionSource::Normal;
        co_yield boosters_->Run(BoosterRunRequest{*found, shouldSpend});
        selector_->Deselect(id);
    }
}

Fibers::Routine InGameBoosterActivationFlow::Run(std::shared_ptr<IBooster> booster) {
    const std::string id = booster->Id();
    // Unlimited use needs no stock, so the refill is offered only when the amount is below 1 and
    // no unlimited period is running.
    if (!boosters_->IsUnlimited(id) && boosters_->GetAmount(id) < 1) {
        auto refilled = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
        co_yield refill_->Run(booster, refilled);
        // Only a cancelled refill stops here; any other result goes on to run the booster.
        if (refilled->value == BoosterPurchaseResult::Cancelled) {
            selector_->Deselect(id);
            co_return;
        }
    }
    // Unlimited use is checked again because it may have begun or ended while the refill was open.
    co_yield boosters_->Run(BoosterRunRequest{booster, !boosters_->IsUnlimited(id)});
    selector_->Deselect(id);
}

Fibers::Routine BoosterActivatedViewController::ShowView(std::string boosterName) {
    dialog_->ShowView(Header, boosterName);
    auto result = std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>();
    // The answer is not read: the wait only holds the caller until the dialog has closed.
    co_yield dialog_->WaitForResultAndClose(result);
}

Fibers::Routine
InGameBoosterConfirmViewController::ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result,
                                             std::string boosterName) {
    // Set before the first yield, so a routine that is stopped early leaves a refusal and not an
    // old value.
    result->value = false;
    dialog_->ShowView(Header, "Are you sure you want to activate " + boosterName + "?",
                      std::string("Activate"), std::string("Cancel"));
    auto answer = std::make_shared<Fibers::EnumeratorResult<BasicDialogResult>>();
    co_yield dialog_->WaitForResultAndClose(answer);
    result->value = answer->value == BasicDialogResult::FirstButtonClicked;
}

Fibers::Routine
PreLevelBoosterRunnable::Run(std::shared_ptr<Fibers::EnumeratorResult<RunnableBoosterResult>> result) {
    co_yield activated_->ShowView(boosterName_);
    result->value.Success = true;
}

Fibers::Routine
InGameBoosterRunnable::Run(std::shared_ptr<Fibers::EnumeratorResult<RunnableBoosterResult>> result) {
    auto confirmed = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield confirm_->ShowView(confirmed, boosterName_);
    // A refusal is reported as no success, and the activation message is skipped.
    if (!confirmed->value) {
        result->value.Success = false;
        co_return;
    }
    co_yield activated_->ShowView(boosterName_);
    result->value.Success = true;
}

void GameCoreBoosterDefaults::RegisterPlaceholderRunnables(
    IBoosterRunnableRegistry& runnableRegistry, const IGameCoreBoosters& boosters,
    std::shared_ptr<SharedViewControllers::IBasicDialogViewController> basicDialogViewController) {
    // All runnables share these two controllers and one dialog. Each keeps a copy of the display
    // name, so a name changed later is not picked up.
    auto activated = std::make_shared<BoosterActivatedViewController>(basicDialogViewController);
    auto confirm = std::make_shared<InGameBoosterConfirmViewController>(basicDialogViewController);
    for (const auto& booster : boosters.PreLevel())
        runnableRegistry.Register(
            booster->Id(), std::make_shared<PreLevelBoosterRunnable>(activated, booster->DisplayName()));
    for (const auto& booster : boosters.InGame())
        runnableRegistry.Register(booster->Id(), std::make_shared<InGameBoosterRunnable>(
                                                     confirm, activated, booster->DisplayName()));
}

// Takes out the first match only: with a, b, a queued, removing a leaves b, a. An unknown id
// changes nothing.
void PendingBoardBoosterRequests::Remove(const std::string& boosterId) {
    auto found = std::find(boosterIds_.begin(), boosterIds_.end(), boosterId);
    if (found != boosterIds_.end()) boosterIds_.erase(found);
}

} // namespace KorvaneModules::Boosters::GameCore
