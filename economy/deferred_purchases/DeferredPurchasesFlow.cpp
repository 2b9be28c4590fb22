/*
 * Turns completed store purchases into reward lines, shows them until the player claims, then
 * clears the record. Run reads the purchases, sums their inventory items and waits on the
 * controller's ShowView, which polls once per resume for the claim.
 */
#include "economy/deferred_purchases/DeferredPurchasesFlow.h"

#include "economy/purchasing/iap/IAPPurchaseHandler.h"

namespace KorvaneModules::DeferredPurchases {

std::string AmountText(std::int32_t amount) {
    return amount < 1 ? std::string() : std::to_string(amount);
}

::Fibers::Routine DeferredPurchasesViewController::ShowView(std::vector<RewardLine> rewards,
                                                            std::string title) {
    // A coroutine member does not keep `this` alive. The local copy holds the factory in the
    // frame, and nothing below touches the controller again.
    auto factory = factory_;
    auto view = factory->Create(rewards, title);
    view->Show();
    // Shared with the listener, so the flag stays valid whichever of the two goes first.
    auto claimed = std::make_shared<bool>(false);
    auto subscription = view->OnClaimButtonClicked().Subscribe([claimed] { *claimed = true; });
    // A view without its template can never be claimed: the home-screen actions must go on.
    while (!*claimed && view->CanBeClaimed())
        co_yield nullptr;
    subscription.Reset();
    view->Close();
    view->Destroy();
}

bool CompletedDeferredPurchaseViewFlow::HasCompletedDeferredPurchases() const {
    return !completed_->GetCompletedDeferredIapPurchases().empty();
}

std::vector<RewardLine> CompletedDeferredPurchaseViewFlow::ExtractInventoryRewards(
    const std::vector<std::shared_ptr<IAPPurchasing::SerializablePurchase>>& purchases) {
    std::vector<RewardLine> lines;
    for (const auto& purchase : purchases) {
        if (!purchase || !purchase->GameItems) continue;
        for (const auto& item : purchase->GameItems->Items) {
            if (item.Id.Domain != INVENTORY_GAME_ITEMS_DOMAIN) continue;
            // Items without a name all fall under the empty string and share one line.
            const std::string name = item.Id.Item.value_or(std::string());
            auto line = std::find_if(lines.begin(), lines.end(),
                                     [&](const RewardLine& l) { return l.ItemId == name; });
            // Amounts of 5 gems, 1 key and 3 gems give two lines: gems 8, key 1.
            if (line == lines.end())
                lines.push_back(RewardLine{name, item.Amount});
            else
                line->Amount += item.Amount;
        }
    }
    return lines;
}

::Fibers::Routine CompletedDeferredPurchaseViewFlow::Run() {
    auto completed = completed_;
    auto controller = controller_;
    const auto purchases = completed->GetCompletedDeferredIapPurchases();
    if (purchases.empty()) co_return;
    auto lines = ExtractInventoryRewards(purchases);
    if (!lines.empty()) co_yield controller->ShowView(std::move(lines), DEFERRED_REWARDS_TITLE);
    // Runs only after the view has finished, so a flow dropped while the view is open leaves the
    // purchases to be shown again. Purchases without inventory items are cleared here without a
    // view.
    completed->RemoveAll();
}

} // namespace KorvaneModules::DeferredPurchases
