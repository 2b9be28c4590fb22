/*
 * Turns an in-app purchase into season pass items, and the delivered items into unlocked tiers,
 * points and the purchased flag. The factory builds the package and the purchaser runs the shop
 * call on a fiber, but the shop's result does not unlock anything there. That happens when the
 * consumer receives the items: it unlocks the tier and has the purchaser mark the pass as bought.
 * The signal raised then lets the lives filler top up the player's lives.
 */
#include "liveops/season_pass/SeasonPassPurchase.h"

#include "economy/purchasing/IAPPurchase.h"
#include "liveops/season_pass/SeasonPassSourceHelpers.h"

#include <algorithm>

namespace GI = KorvaneModules::GameItems;

namespace KorvaneModules::SeasonPass2 {

using Detail::Clamp32;
using Detail::ReportError;

// The first setup with a matching identifier decides, and later duplicates are ignored. An unlock
// item carries the tier number in its amount: tiers 1 and 2 give two items with amounts 1 and 2,
// not one item with a count. An unknown identifier leaves the package empty and ends in the
// exception.
std::shared_ptr<const Purchasing::Purchase>
SeasonPassPurchaseFactory::CreatePurchase(const std::string& iapIdentifier) {
    auto package = std::make_shared<GI::GameItemsPackage>();
    for (const auto& setup : setups_->GetPurchaseSetups()) {
        if (setup.PurchaseIdentifier != iapIdentifier) continue;
        for (std::int32_t tier : setup.TiersUnlocked)
            package->Items.emplace_back(SeasonPassItemsFactory::CreateUnlockTierItem(), tier);
        if (setup.StagesProgressed > 0) {
            // Added in 64 bits before narrowing, so a large StagesProgressed cannot overflow the
            // sum. At stage 4 with 3 stages progressed the target is 7, and the package gets the
            // points asked for stage 7.
            const std::int32_t target =
                Clamp32(static_cast<std::int64_t>(stages_->CurrentStageNumber()) + setup.StagesProgressed);
            package->Items.emplace_back(SeasonPassItemsFactory::CreateSeasonPassPointsItem(),
                                        stages_->GetPointsNeededToUnlockStage(target));
        }
        break;
    }
    if (package->Items.empty())
        throw System::InvalidOperationException(
            "There are no items to be given for the season pass for IAP " + iapIdentifier);
    return std::make_shared<IAPPurchasing::IAPPurchase>(iapIdentifier, package);
}

SeasonPassPurchaser::SeasonPassPurchaser(std::shared_ptr<Purchasing::IShop> shop,
                                         std::shared_ptr<ISeasonPassPersistence> persistence,
                                         std::shared_ptr<SeasonPassStageResolver> stages,
                                         std::shared_ptr<SeasonPassFeatureIdRetriever> featureId,
                                         std::shared_ptr<SeasonPassActiveFeatureQuerier> active)
    : shop_(std::move(shop)), persistence_(std::move(persistence)), stages_(std::move(stages)),
      featureId_(std::move(featureId)), active_(std::move(active)) {}

// The stored flag alone is not enough: without an active season this is false, whatever the record
// says.
bool SeasonPassPurchaser::HasPurchasedSeasonPass() {
    return active_->HasActiveFeature() && persistence_->SeasonPassPurchased();
}

bool SeasonPassPurchaser::IsPurchaseOpen() {
    return active_->HasActiveFeature() &&
           active_->GetActiveFeatureSecondsLeft() >= MinimumSecondsLeftToPurchase;
}

bool SeasonPassPurchaser::PurchaseSeasonPass(std::shared_ptr<const Purchasing::Purchase> purchase,
                                             const SeasonPassEconomyContext& economyContext) {
    if (IsPurchaseRunning() || !purchase || !IsPurchaseOpen()) return false;
    Purchasing::Context context;
    context.SourceCategory = "SeasonPass";
    context.SourceDetails = "Purchase_Premium";
    context.FeatureInstanceId = featureId_->GetFeatureInstanceId();
    context.Location = economyContext.Location.value_or(std::string());
    context.Milestone = std::to_string(stages_->CurrentStageNumber());
    // Refers into the purchase, so it has to be used before the purchase is moved into Buy(). Only
    // the first item picks the tag, and its amount is a tier number: tier 1 gives the regular tag,
    // another tier the second one.
    const auto& items = purchase->Items();
    if (!items.empty() && items.front().Id == SeasonPassItemsFactory::CreateUnlockTierItem())
        context.AnalyticsTag = items.front().Amount == 1 ? "SeasonPass_Regular"
                                                         : "SeasonPass_Undefined_UpdateSeasonPassPurchaser";
    else
        context.AnalyticsTag = "SeasonPass_Undefined";
    fiber_.Start(Buy(std::move(purchase), std::move(context)));
    return true;
}

// Both parameters are taken by value so that the coroutine owns them while it is suspended;
// references would dangle once PurchaseSeasonPass() has returned.
Fibers::Routine SeasonPassPurchaser::Buy(std::shared_ptr<const Purchasing::Purchase> purchase,
                                         Purchasing::Context context) {
    auto result = std::make_shared<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>();
    co_yield shop_->Purchase(std::move(purchase), std::move(context), result);
    // A success shows itself through the delivered items; the result is kept for the screens.
    lastResult_ = result->value;
}

// The flag is set and saved before the signal, so listeners already see the pass as bought. This
// runs once per unlock item, so a package with two tiers raises the signal twice and listeners
// must cope with that.
void SeasonPassPurchaser::MarkSeasonPassAsPurchased() {
    persistence_->SetSeasonPassPurchased(true);
    persistence_->Save();
    purchased_.Raise();
}

bool SeasonPassGameItemConsumer::TryConsumeGameItem(const GI::GameItemAmount& amount,
                                                    const std::optional<std::string>&) {
    const bool points = amount.Id == SeasonPassItemsFactory::CreateSeasonPassPointsItem();
    const bool unlock = amount.Id == SeasonPassItemsFactory::CreateUnlockTierItem();
    // Items of another kind are refused without being kept or reported, unlike those refused
    // further down.
    if (!points && !unlock) return false;
    // Locked into locals, which keeps the collaborators alive until the call ends. One that is
    // already gone is treated like a finished season.
    auto active = active_.lock();
    auto storage = points_.lock();
    auto tiers = tiers_.lock();
    auto purchaser = purchaser_.lock();
    if (!active || !active->HasActiveFeature() || active->GetActiveFeatureSecondsLeft() < 1 || !storage ||
        !tiers || !purchaser) {
        // Paid for, yet its season is over: kept for support to settle, never taken as delivered.
        pending_.push_back(amount);
        ReportError(analytics_.lock(), "SeasonPass2 - ItemAfterSeasonEnd: " + amount.Id.ToString() + " " +
                                           std::to_string(amount.Amount) + " arrived after the season ended");
        return false;
    }
    if (points) {
        storage->AddPoints(amount.Amount);
        return true;
    }
    // The amount is the tier number. Unlocking comes before marking, so listeners of the purchase
    // signal find the tier open.
    tiers->UnlockTier(amount.Amount);
    purchaser->MarkSeasonPassAsPurchased();
    return true;
}

std::int32_t SeasonPassMaxLivesAdjuster::MaxItemAdjustment() const {
    auto active = active_.lock();
    auto purchaser = purchaser_.lock();
    if (!active || !purchaser || !active->HasActiveFeature() || !purchaser->HasPurchasedSeasonPass())
        return 0;
    // The 3 applies only when no function was supplied; a function that returns 0 is taken at its
    // word.
    return extraMaxLives_ ? extraMaxLives_() : 3;
}

SeasonPassLivesFiller::SeasonPassLivesFiller(std::shared_ptr<Items::IItems> items,
                                             std::shared_ptr<InventoryItems::IInventoryItems> inventory,
                                             ISeasonPassPurchaser& purchaser)
    : items_(std::move(items)), inventory_(std::move(inventory)) {
    // The purchaser is used only here and not stored. The callback uses this object's members, so
    // the subscription is kept as a member beside them.
    subscription_ = purchaser.SeasonPassPurchased().Subscribe([this] {
        const GI::GameItemId life("Inventory", "Life");
        // The purchased flag is set before the signal, so the adjuster already grants its extra
        // lives when the maximum is read. With a maximum of 8 and 5 lives held, 3 are given; a
        // player at or above the maximum gets none.
        const std::int64_t missing =
            static_cast<std::int64_t>(inventory_->GetMaxAllowedAmount("Life")) - items_->GetAmount(life);
        if (missing < 1) return;
        Items::ItemContext context;
        context.SourceCategory = "Lives";
        context.Location = "SeasonPassPurchased";
        items_->Give({GI::GameItemAmount(life, Clamp32(missing))}, context);
    });
}

// The stage window includes FromStage and excludes ToStage: from 2 to 5 means stages 2, 3 and 4. A
// setup without a window is not bound to a stage. One that unlocks no tiers passes the tier check,
// as all_of is true for an empty list.
bool IsPurchaseOffered(const SeasonPassPurchaseSetup& setup, std::int32_t currentStage,
                       SeasonPassLockedTierStorage& tiers) {
    if (setup.Availability &&
        (currentStage < setup.Availability->FromStage || currentStage >= setup.Availability->ToStage))
        return false;
    return std::all_of(setup.TiersUnlocked.begin(), setup.TiersUnlocked.end(),
                       [&](std::int32_t tier) { return tiers.IsTierLocked(tier); });
}

} // namespace KorvaneModules::SeasonPass2
