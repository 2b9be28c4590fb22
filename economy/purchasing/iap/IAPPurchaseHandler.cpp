/*
 * Takes a store purchase from the payment request to the handing out of its items, with a stored
 * list that remembers it across restarts. Run writes a pending record, asks the store, then marks
 * the record paid or drops it; Delivered passes a paid record to PaidIapPurchases, which drops it
 * at the next settings save. A purchase confirmed outside its session enters through
 * DeferredIapPurchases, which finds the pending record by product id and gives its items. All
 * three share one pending list and pass the same record objects around, since removal goes by
 * object identity.
 */
#include "economy/purchasing/iap/IAPPurchaseHandler.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/json/JsonSerializer.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/LogCategory.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/in_app_purchase/PurchaseFlow.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/purchasing/IAnalyticsReporter.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/core/Debug.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>

namespace KorvaneModules::IAPPurchasing {

namespace {

using InAppPurchase::Data::PurchaseStatus;
using Purchasing::CompletedPurchaseResult;

// Null for a null pointer as well as for a purchase of another class, so callers need a single
// check.
const IAPPurchase* AsIAP(const Purchasing::Purchase* purchase) {
    return dynamic_cast<const IAPPurchase*>(purchase);
}

// Hands a recorded store purchase's items out and logs it as completed: the paid road and the old
// deferred one give in the same way.
void GiveRecorded(GameItems::IGameItemsDistributor& distributor,
                  Purchasing::Analytics::IAnalyticsReporter* analytics, const SerializablePurchase& record,
                  const std::string& sessionId, const std::string& transactionId) {
    GameItems::PurchaseInfoDto info;
    info.AnalyticsTag = record.AnalyticsTag;
    info.SessionId = sessionId;
    info.TransactionDataId = transactionId;
    // A record without items still goes through the distributor, with an empty package, and is
    // still logged as completed.
    const GameItems::GameItemsPackage package =
        record.GameItems ? *record.GameItems : GameItems::GameItemsPackage();
    distributor.Distribute(GameItems::GameItemsDistributionPackage(package, record.AnalyticsTag));
    IAPPurchase logged;
    logged.IAPIdentifier = record.IapIdentifier;
    logged.Rewards = record.GameItems;
    if (analytics) analytics->LogPurchaseCompleted(logged, info, true);
}

} // namespace

// These names are the keys of the text kept in the prefs. Renaming one means that records written
// by an earlier run no longer match it, and such a record may be a purchase still waiting for its
// items.
void DescribeJson(JSON::RecordBuilder<SerializablePurchase>& r) {
    r.Name("KorvaneModules.IAPPurchasing.SerializablePurchase")
        .Field("tag", &SerializablePurchase::AnalyticsTag)
        .Field("iapIdentifier", &SerializablePurchase::IapIdentifier)
        .Field("gameItemsPackage", &SerializablePurchase::GameItems)
        .Field("paid", &SerializablePurchase::Paid)
        .Field("sessionId", &SerializablePurchase::SessionId)
        .Field("transactionId", &SerializablePurchase::TransactionId);
}

void DescribeJson(JSON::RecordBuilder<SerializablePurchases>& r) {
    r.Name("KorvaneModules.IAPPurchasing.SerializablePurchases")
        .Field("pendingIapPurchases", &SerializablePurchases::IapPurchases);
}

// Reads the stored text once; from then on the memory copy is what counts, and each Save
// overwrites the text with it. Two lists open on the same domain and key would therefore overwrite
// each other's changes.
PersistedPurchaseList::PersistedPurchaseList(const std::string& domain, const std::string& key)
    : domain_(domain), key_(key) {
    KorvanePrefs::PlayerPrefsSignedString stored(domain_, key_);
    const std::string text = stored.Load();
    if (text.empty()) return;
    // A record that does not read is an empty list (the store still holds its unconfirmed orders).
    if (auto decoded = JsonSerializer::Decode<SerializablePurchases>(text))
        for (auto& record : decoded->IapPurchases)
            records_.push_back(std::make_shared<SerializablePurchase>(std::move(record)));
}

// Copies the records out of their shared pointers at the time of the call, so changes made in
// place through any holder of a record are written too.
void PersistedPurchaseList::Save() {
    SerializablePurchases stored;
    for (const auto& record : records_)
        stored.IapPurchases.push_back(*record);
    KorvanePrefs::PlayerPrefsSignedString(domain_, key_).Save(JsonSerializer::Encode(stored, false));
}

void PersistedPurchaseList::Add(std::shared_ptr<SerializablePurchase> record) {
    records_.push_back(std::move(record));
    Save();
}

// Compares pointers, not contents: a copy with equal fields is not found. In that case nothing is
// written and the result is false.
bool PersistedPurchaseList::Remove(const std::shared_ptr<SerializablePurchase>& record) {
    auto& list = records_;
    const auto it = std::find(list.begin(), list.end(), record);
    if (it == list.end()) return false;
    list.erase(it);
    Save();
    return true;
}

void PersistedPurchaseList::RemoveAll() {
    records_.clear();
    Save();
}

std::shared_ptr<SerializablePurchase>
PersistedPendingDeferredIapPurchases::Get(const std::string& iapIdentifier) {
    const auto& records = list_.Records();
    // Walks from the newest record back and skips paid ones. With records 1 (unpaid), 2 (unpaid)
    // and 3 (paid) of the same id, record 2 is returned; once it is marked paid, the next call
    // returns record 1.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if ((*it)->IapIdentifier == iapIdentifier && !(*it)->IsPaid()) return *it;
    return nullptr;
}

// Changes the shared record itself, then writes the whole list. The record must be one the list
// holds: the marks on any other object would not reach the prefs.
void PersistedPendingDeferredIapPurchases::MarkPaid(const std::shared_ptr<SerializablePurchase>& record,
                                                    const std::string& sessionId,
                                                    const std::string& transactionId) {
    if (!record) return;
    record->Paid = true;
    record->SessionId = sessionId;
    record->TransactionId = transactionId;
    list_.Save();
}

std::vector<std::shared_ptr<SerializablePurchase>> PersistedPendingDeferredIapPurchases::GetPaid() {
    std::vector<std::shared_ptr<SerializablePurchase>> paid;
    for (const auto& record : list_.Records())
        if (record->IsPaid()) paid.push_back(record);
    return paid;
}

PaidIapPurchases::PaidIapPurchases(std::shared_ptr<IPersistedPendingIapPurchases> pending,
                                   std::shared_ptr<ICompletedDeferredPurchases> completed,
                                   std::shared_ptr<GameItems::IGameItemsDistributor> distributor,
                                   std::shared_ptr<Purchasing::Analytics::IAnalyticsReporter> analytics,
                                   std::shared_ptr<Korvane::IUserSettings> userSettings,
                                   ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycle)
    : pending_(std::move(pending)), completed_(std::move(completed)), distributor_(std::move(distributor)),
      analytics_(std::move(analytics)), userSettings_(std::move(userSettings)) {
    // Both callbacks capture this, so their subscriptions are members and end with the object.
    // Without settings there is no save to wait for, and Given removes records at once.
    if (userSettings_) saved_ = userSettings_->SettingsSaved().Subscribe([this] { OnSaved(); });
    // At boot completion the player's settings are the ones this run keeps (the first cloud
    // synchronization has chosen them), so what is given then stays given.
    if (lifeCycle != nullptr)
        booted_ = lifeCycle->BootCompleted().Subscribe([this] {
            // The subscription is dropped first, so a further boot signal does not start a second
            // round.
            booted_.Reset();
            GiveLeftOver();
        });
}

// Called after the items were handed out, by Give or by the handler's Delivered. Until the record
// leaves the pending list it stays marked paid there, so a run that ends before the save leaves it
// for GiveLeftOver in the next one.
void PaidIapPurchases::Given(std::shared_ptr<SerializablePurchase> record) {
    if (!record) return;
    if (!userSettings_) {
        pending_->Remove(record);
        return;
    }
    // The items are in the settings' memory now; they reach the disk with the next save.
    userSettings_->SaveLocalSettings();
    // Added after the save request, so a SettingsSaved raised during that call does not drop this
    // record; it waits for the following one.
    awaitingSave_.push_back(std::move(record));
}

void PaidIapPurchases::OnSaved() {
    // The waiting list is emptied before the first removal, so a record added meanwhile waits for
    // its own save. Each removal writes the pending list again.
    for (const auto& record : std::exchange(awaitingSave_, {}))
        pending_->Remove(record);
}

// The record should already be marked paid and stored, as both callers see to: if the run ends
// between the distribution and the save, that mark is what gets the items given again.
void PaidIapPurchases::Give(const std::shared_ptr<SerializablePurchase>& record, const std::string& sessionId,
                            const std::string& transactionId) {
    GiveRecorded(*distributor_, analytics_.get(), *record, sessionId, transactionId);
    // The completed list gets its own object, without the paid mark and the store's ids. The
    // original has to stay the same object, because the pending list finds it by pointer.
    auto shown = std::make_shared<SerializablePurchase>();
    shown->AnalyticsTag = record->AnalyticsTag;
    shown->IapIdentifier = record->IapIdentifier;
    shown->GameItems = record->GameItems;
    completed_->Add(std::move(shown));
    Given(record);
}

void PaidIapPurchases::GiveLeftOver() {
    // GetPaid returns a separate vector, so the loop is not disturbed when Give removes a record
    // from the pending list right away, as it does without settings.
    for (const auto& record : pending_->GetPaid()) {
        // Given in this run already, waiting for its save.
        if (std::ranges::find(awaitingSave_, record) != awaitingSave_.end()) continue;
        KorvaneLogging::Log::Info(InAppPurchase::Logging::IAPLogCategory::Instance(), [&] {
            return "A paid purchase of " + record->IapIdentifier.value_or(std::string()) +
                   " was not saved as given: it is given now";
        });
        Give(record, record->SessionId.value_or(std::string()),
             record->TransactionId.value_or(std::string()));
    }
}

std::type_index IAPPurchaseHandler::PurchaseType() const {
    return typeid(IAPPurchase);
}

// The class alone is not enough: the product must also be in the store list at the time of the
// call. Run looks it up again, since the answer may have changed.
bool IAPPurchaseHandler::SupportsPurchase(const Purchasing::Purchase& purchase) {
    const auto* iap = AsIAP(&purchase);
    if (!iap) return false;
    return products_->GetProductFromIdentifier(iap->FullIAPIdentifier()) != nullptr;
}

::Fibers::Routine
IAPPurchaseHandler::Purchase(std::string economyChangeId,
                             std::shared_ptr<const Purchasing::Purchase> purchase,
                             std::optional<std::string> analyticsTag,
                             std::shared_ptr<::Fibers::EnumeratorResult<CompletedPurchaseResult>> result) {
    // The handler passes a shared pointer to itself, which the coroutine's frame keeps, so the
    // handler outlives a store request that is still running.
    return Run(shared_from_this(), std::move(economyChangeId), std::move(purchase), std::move(analyticsTag),
               std::move(result));
}

::Fibers::Routine
IAPPurchaseHandler::Run(std::shared_ptr<IAPPurchaseHandler> self, std::string economyChangeId,
                        std::shared_ptr<const Purchasing::Purchase> purchase,
                        std::optional<std::string> analyticsTag,
                        std::shared_ptr<::Fibers::EnumeratorResult<CompletedPurchaseResult>> result) {
    (void)self;
    const auto* iap = AsIAP(purchase.get());
    const std::string fullId = iap ? iap->FullIAPIdentifier() : std::string();
    auto product = iap ? products_->GetProductFromIdentifier(fullId) : nullptr;
    // Covers both a purchase of another class and an unknown product. It ends before a record is
    // written, so there is nothing to clean up.
    if (!product) {
        Engine::Debug::LogError("InAppProduct is null. IapIdentifier=" + fullId);
        result->value = CompletedPurchaseResult::FailedPurchaseResult();
        co_return;
    }
    auto record = std::make_shared<SerializablePurchase>();
    // The same full identifier that the product was looked up by; a later store event is matched
    // to the record by comparing its product id with this text.
    record->IapIdentifier = fullId;
    record->GameItems = purchase->Rewards;
    record->AnalyticsTag = analyticsTag;
    // Written before the store is asked: a purchase paid after a crash finds it.
    pending_->Add(record);

    auto storeResult = std::make_shared<
        ::Fibers::EnumeratorResult<std::shared_ptr<const InAppPurchase::Results::IPurchaseResult>>>();
    auto flow = purchaseFlowFactory_->CreatePurchaseFlow();
    // Control comes back here when the store flow ends. The flow and the result holder are locals
    // of the coroutine, so they stay alive during the wait.
    co_yield flow->DoPurchase(product, storeResult, economyChangeId);
    if (!storeResult->value) co_return; // no answer: the record waits for the deferred path

    switch (storeResult->value->Status()) {
    case PurchaseStatus::Succeeded: {
        CompletedPurchaseResult completed;
        completed.Success = true;
        completed.TransactionDataId = storeResult->value->TransactionData()->Id().value_or(std::string());
        completed.SessionId = storeResult->value->SessionId();
        completed.IAPIdentifier = product->Identifier();
        if (paid_) {
            // The store has confirmed the order and will not deliver it again: the record keeps
            // the purchase until the shop's delivery of it is saved.
            pending_->MarkPaid(record, completed.SessionId, completed.TransactionDataId);
            // One slot, not a queue: Delivered takes the record out, and has to be called before
            // another purchase succeeds, or that one takes its place.
            awaitingDelivery_ = record;
        } else {
            pending_->Remove(record);
        }
        result->value = completed;
        break;
    }
    case PurchaseStatus::Failed:
    case PurchaseStatus::Cancelled:
    case PurchaseStatus::AnotherPurchaseInProgress:
        // With no payment to expect, the record must go, or a later store event for the same
        // product would match it and hand its items out.
        pending_->Remove(record);
        result->value = CompletedPurchaseResult::FailedPurchaseResult();
        break;
    // The result is left unwritten here, so the caller gets neither a success nor a failure. The
    // record stays unpaid, which is what lets Get find it when the payment arrives.
    case PurchaseStatus::Initiated:
    case PurchaseStatus::Deferred:
        // Paid later: the pending record completes it as a deferred purchase.
        break;
    }
}

void IAPPurchaseHandler::Delivered(const CompletedPurchaseResult& /*result*/) {
    // Taking the record out of the slot makes a repeated call harmless: the second one finds null
    // and does nothing.
    if (auto record = std::exchange(awaitingDelivery_, nullptr); record && paid_)
        paid_->Given(std::move(record));
}

// True only while an unpaid record of this product is pending. One already marked paid does not
// count, since its items are handled through PaidIapPurchases.
bool DeferredIapPurchases::CanHandlePurchase(const InAppPurchase::Data::PurchaseEventData& purchase) {
    return pending_->Get(purchase.ProductIdentifier) != nullptr;
}

void DeferredIapPurchases::GivePurchaseRewards(const InAppPurchase::Data::PurchaseEventData& purchase) {
    auto record = pending_->Get(purchase.ProductIdentifier);
    if (!record) return;
    if (paid_) {
        // Written down as paid before anything is given: the store forgets the order now.
        pending_->MarkPaid(record, purchase.SessionId, purchase.TransactionId());
        paid_->Give(record, purchase.SessionId, purchase.TransactionId());
        return;
    }
    // Without PaidIapPurchases there is no wait for a save: the items are given, and the same
    // record object then moves from the pending list to the completed one.
    GiveRecorded(*distributor_, analytics_.get(), *record, purchase.SessionId, purchase.TransactionId());
    pending_->Remove(record);
    completed_->Add(record);
}

std::type_index IAPPurchasePriceFormatterSource::PurchaseType() const {
    return typeid(IAPPurchase);
}

std::shared_ptr<InAppPurchase::InAppProduct>
IAPPurchasePriceFormatterSource::Find(const Purchasing::Purchase& purchase) const {
    const auto* iap = AsIAP(&purchase);
    return products_->GetProductFromIdentifier(iap ? iap->FullIAPIdentifier() : std::string());
}

std::string IAPPurchasePriceFormatterSource::GetFormattedPrice(const Purchasing::Purchase& purchase) {
    const auto product = Find(purchase);
    // A store product missing from the list shows a dash, unlike a purchase class without a
    // source, for which PurchasePriceFormatter returns empty text.
    return product ? product->FormattedPrice() : "-";
}

float IAPPurchasePriceFormatterSource::GetPrice(const Purchasing::Purchase& purchase) {
    const auto product = Find(purchase);
    return product ? static_cast<float>(product->GetParsedLocalPrice()) : 0.0f;
}

// Divides the price by the summed amounts of all items, not by the number of entries: a price of
// 4.00 for entries of 30 and 50 gives 4.00 / 80 = 0.05. With a sum of 0 the whole price is
// returned, which avoids a division by zero.
float IAPPurchasePriceFormatterSource::GetPricePerItem(const Purchasing::Purchase& purchase) {
    const float price = GetPrice(purchase);
    std::int64_t items = 0;
    for (const auto& entry : purchase.Items())
        items += entry.Amount;
    return items == 0 ? price : price / static_cast<float>(items);
}

std::shared_ptr<Foundation::ISystem> IAPPurchasingSystemBuilder::Build() {
    // One pending list serves the handler, the deferred observer and the paid purchases. Separate
    // instances would each hold their own copy of the stored records and would not recognise each
    // other's objects.
    auto pending = std::make_shared<PersistedPendingDeferredIapPurchases>();
    auto completed = std::make_shared<PersistedCompletedDeferredPurchases>();
    auto paid = std::make_shared<PaidIapPurchases>(pending, completed, distributor_, analytics_,
                                                   userSettings_, lifeCycleEvents_.get());
    handlers_->RegisterPurchaseHandler(
        std::make_shared<IAPPurchaseHandler>(products_, purchaseFlowFactory_, pending, paid));
    deferredPurchaseNotifier_->Register(
        std::make_shared<DeferredIapPurchases>(pending, completed, distributor_, analytics_, paid));
    // PurchasePriceFormatter throws if it already has a source for IAPPurchase, so building twice
    // against the same formatter fails here, after the handler and the observer were registered.
    priceFormatter_->RegisterPriceFormatter(std::make_shared<IAPPurchasePriceFormatterSource>(products_));
    auto system = std::make_shared<IAPPurchasingSystem>();
    system->completedDeferredPurchases = completed;
    system->paidPurchases = paid;
    return system;
}

// Describes the system and its builder by name. The parameter names stand in the order of the
// constructor's types, so a change to one list needs the same change in the other.
void RegisterIAPPurchasingTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.iappurchasing");
    assembly.Interface<ICompletedDeferredPurchases>(
        "KorvaneModules.IAPPurchasing.ICompletedDeferredPurchases");
    assembly.Class<IAPPurchasingSystem>("KorvaneModules.IAPPurchasing.IAPPurchasingSystem")
        .Implements<Foundation::ISystem>()
        .Field("completedDeferredPurchases", &IAPPurchasingSystem::completedDeferredPurchases);
    assembly.Class<IAPPurchasingSystemBuilder>("KorvaneModules.IAPPurchasing.IAPPurchasingSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<Purchasing::IPurchaseHandlersRegistry>,
                     std::shared_ptr<Purchasing::IPurchasePriceFormatter>,
                     std::shared_ptr<InAppPurchase::IProducts>,
                     std::shared_ptr<InAppPurchase::IPurchaseFlowFactory>,
                     std::shared_ptr<InAppPurchase::IDeferredPurchaseNotifier>,
                     std::shared_ptr<GameItems::IGameItemsDistributor>,
                     std::shared_ptr<Purchasing::Analytics::IAnalyticsReporter>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>(
            {.Parameters = {"purchaseHandlersRegistry", "purchasePriceFormatter", "products",
                            "purchaseFlowFactory", "deferredPurchaseNotifier", "gameItemsDistributor",
                            "analyticsReporter", "userSettings", "applicationLifeCycleEvents"}});
}

} // namespace KorvaneModules::IAPPurchasing
