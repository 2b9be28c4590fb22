/*
 * Carries paid store purchases that cannot be granted at once from the store's success report to
 * the observers that give the rewards. The scheduler either makes a reported purchase ready or
 * parks it in the persisted cache, and it drains that cache when boot completes, when products
 * update and when an active purchase settles. The ready signal leads to the notifier, which puts
 * back into the cache what nobody granted. Both must share one cache instance, because each
 * instance loads the device record at construction and then works on its own in-memory copy.
 */
#include "economy/in_app_purchase/DeferredPurchases.h"

#include "base/logging/Log.h"
#include "economy/in_app_purchase/AnalyticsReporter.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/LogCategory.h"
#include "economy/in_app_purchase/ProductUpdater.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/in_app_purchase/Purchaser.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

#include <algorithm>

namespace KorvaneModules::InAppPurchase {

namespace {

using KorvaneModules::KorvaneLogging::Log;

// Adapts a finished string to the callable form that the log takes.
void Info(std::string message) {
    Log::Info(Logging::IAPLogCategory::Instance(), [&] { return message; });
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// A cached record may lack its transaction data or the id inside it; both cases read as an empty
// string, so the searches below need no null checks.
std::string TransactionIdOf(const Data::SerializablePurchaseEventData& record) {
    return record.TransactionData ? record.TransactionData->Id().value_or(std::string()) : std::string();
}

} // namespace

// ---- active purchases --------------------------------------------------------------------------

ActivePurchases::ActivePurchases()
    : storage_(Data::DeviceRecordsDomain, Data::ActivePurchasesKey), record_(storage_.Load()) {}

// A repeated identifier is neither listed nor written again, which is why Remove can stop at the
// first match.
void ActivePurchases::Add(const std::string& identifier) {
    if (HasActivePurchase(identifier)) return;
    record_.Purchases.push_back(identifier);
    storage_.Save(record_);
}

// The record is written only when an entry was really erased; an unknown identifier changes
// nothing.
void ActivePurchases::Remove(const std::string& identifier) {
    const auto it = std::find(record_.Purchases.begin(), record_.Purchases.end(), identifier);
    if (it == record_.Purchases.end()) return;
    record_.Purchases.erase(it);
    storage_.Save(record_);
}

bool ActivePurchases::HasActivePurchase(const std::string& identifier) const {
    return std::find(record_.Purchases.begin(), record_.Purchases.end(), identifier) !=
           record_.Purchases.end();
}

// ---- unprocessed purchases ---------------------------------------------------------------------

UnprocessedPurchases::UnprocessedPurchases()
    : storage_(Data::DeviceRecordsDomain, Data::UnprocessedPurchasesKey), record_(storage_.Load()) {}

// Duplicates are judged by transaction, not by product: two purchases of one product with ids T1
// and T2 are both kept, while a second report of T1 is dropped.
void UnprocessedPurchases::Add(const Data::PurchaseEventData& purchase) {
    if (HasPurchase(purchase.TransactionId())) return;
    record_.Purchases.emplace_back(purchase);
    storage_.Save(record_);
}

// Matches on the transaction id alone, so the caller may pass a rebuilt copy of the purchase. The
// record is saved even when nothing matched.
void UnprocessedPurchases::Remove(const Data::PurchaseEventData& purchase) {
    const std::string id = purchase.TransactionId();
    std::erase_if(record_.Purchases, [&](const auto& record) { return TransactionIdOf(record) == id; });
    storage_.Save(record_);
}

void UnprocessedPurchases::Clear() {
    record_.Purchases.clear();
    storage_.Save(record_);
}

// Returns copies, not references into the record. The scheduler's loops depend on this, since they
// remove entries, and the notifier may add some, while they walk the list.
std::vector<Data::PurchaseEventData> UnprocessedPurchases::GetAll() const {
    std::vector<Data::PurchaseEventData> all;
    all.reserve(record_.Purchases.size());
    for (const auto& record : record_.Purchases)
        all.push_back(record.ToPurchaseEventData());
    return all;
}

bool UnprocessedPurchases::HasPurchase(const std::string& transactionId) const {
    return std::any_of(record_.Purchases.begin(), record_.Purchases.end(),
                       [&](const auto& record) { return TransactionIdOf(record) == transactionId; });
}

// ---- settling ----------------------------------------------------------------------------------

void ActivePurchaseCompletedNotifier::Register(std::shared_ptr<IActivePurchaseCompletedObserver> observer) {
    // A null observer is ignored, and one registered twice is still notified once.
    if (!observer || std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
    observers_.push_back(std::move(observer));
}

void ActivePurchaseCompletedNotifier::NotifyAll(const InAppProduct& product,
                                                const Results::IPurchaseResult& result) {
    // The observers get one event put together from both arguments: the product gives the
    // identifier, the result gives the session, transaction and status.
    const Data::PurchaseEventData completed(product.Identifier(), result.SessionId(),
                                            result.TransactionData(), result.Status(), "");
    // Walks a copy, so an observer that registers another one during the call does not invalidate
    // the loop; the newcomer is first told at the next settlement.
    for (const auto& observer : std::vector(observers_))
        observer->OnActivePurchaseCompleted(completed);
}

// ---- scheduler ---------------------------------------------------------------------------------

DeferredPurchaseScheduler::DeferredPurchaseScheduler(
    std::shared_ptr<IPurchaser> purchaser, std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
    std::shared_ptr<IActivePurchases> activePurchases,
    std::shared_ptr<IUnprocessedPurchases> unprocessedPurchases)
    : purchaser_(std::move(purchaser)), analyticsReporter_(std::move(analyticsReporter)),
      activePurchases_(std::move(activePurchases)), unprocessedPurchases_(std::move(unprocessedPurchases)) {}

// The constructor only stores its collaborators. Without the wiring done here the scheduler hears
// no event, and its two readiness flags stay false.
std::shared_ptr<DeferredPurchaseScheduler> DeferredPurchaseScheduler::Create(
    std::shared_ptr<IPurchaser> purchaser, IStoreEventListener& storeEventListener,
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
    KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents,
    std::shared_ptr<IActivePurchases> activePurchases,
    std::shared_ptr<IUnprocessedPurchases> unprocessedPurchases, IProductUpdater& productUpdater,
    IActivePurchaseCompletedNotifier& activePurchaseCompletedNotifier) {
    auto scheduler = std::make_shared<DeferredPurchaseScheduler>(
        std::move(purchaser), std::move(analyticsReporter), std::move(activePurchases),
        std::move(unprocessedPurchases));
    // The handlers capture a raw pointer, so the subscriptions do not keep the scheduler alive.
    // The registration with the settling notifier below does share ownership, which is why the
    // object is made as a shared pointer.
    auto* self = scheduler.get();
    scheduler->storeSubscription_ = storeEventListener.PurchaseSucceededEvent().Subscribe(
        [self](const Data::PurchaseEventData& purchase) { self->PurchaseSucceeded(purchase); });
    scheduler->bootSubscription_ =
        lifeCycleEvents.BootCompleted().Subscribe([self] { self->OnBootCompleted(); });
    scheduler->productsSubscription_ =
        productUpdater.StoreProductsUpdated().Subscribe([self] { self->OnProductsUpdated(); });
    activePurchaseCompletedNotifier.Register(scheduler);
    return scheduler;
}

// Decides between three outcomes for a reported purchase: drop it when its transaction has already
// settled, make it ready at once, or cache it. The active purchase check in between only logs and
// does not change the outcome.
void DeferredPurchaseScheduler::PurchaseSucceeded(const Data::PurchaseEventData& purchase) {
    const std::string& pid = purchase.ProductIdentifier;
    Info("[EngineIAP::DeferredPurchaseScheduler::PurchaseSucceeded] " + pid);
    if (settledTransactions_.contains(purchase.TransactionId())) {
        Info("[EngineIAP::DeferredPurchaseScheduler::PurchaseSucceeded] Already settled in its session " +
             pid);
        return;
    }
    // A paid purchase of a product this device did not start (its record lost, or bought
    // elsewhere and delivered here) is still the player's: it is kept like any other.
    if (!activePurchases_->HasActivePurchase(pid))
        Info("[EngineIAP::DeferredPurchaseScheduler::PurchaseSucceeded] Not among the active purchases, kept "
             "all the "
             "same " +
             pid);
    // Handing out at once needs both flags and an idle purchaser. While the purchaser is busy, the
    // report may belong to the very purchase in progress, so it waits in the cache until
    // OnActivePurchaseCompleted can compare transaction ids.
    if (bootCompleted_ && productsUpdated_) {
        if (!purchaser_->IsProcessing()) {
            MakeReady(purchase);
            return;
        }
        Info("[EngineIAP::DeferredPurchaseScheduler::PurchaseSucceeded] Boot completed but processing, "
             "adding to "
             "unprocessed purchases " +
             pid);
    } else {
        Info("[EngineIAP::DeferredPurchaseScheduler::PurchaseSucceeded] Boot not completed, adding to "
             "unprocessed "
             "purchases " +
             pid);
    }
    unprocessedPurchases_->Add(purchase);
}

// Boot and product updates may come in either order; whichever comes second starts the first
// drain.
void DeferredPurchaseScheduler::OnBootCompleted() {
    bootCompleted_ = true;
    bootSubscription_.Reset();
    ProcessUnprocessedPurchases();
}

// The flag is never cleared, so after boot each further product update drains the cache again.
// That gives a purchase put back for an unknown product another try once the catalogue may hold
// it.
void DeferredPurchaseScheduler::OnProductsUpdated() {
    productsUpdated_ = true;
    ProcessUnprocessedPurchases();
}

void DeferredPurchaseScheduler::ProcessUnprocessedPurchases() {
    if (!bootCompleted_ || !productsUpdated_) return;
    Info(System::Format("[EngineIAP::DeferredPurchaseScheduler::ProcessUnprocessedPurchases] BootCompleted: "
                        "{0} - ProductsUpdated: {1}",
                        TrueFalse(bootCompleted_), TrueFalse(productsUpdated_)));
    // The loop runs over a snapshot, so a purchase the notifier puts back is not tried again in
    // the same pass.
    for (const auto& purchase : unprocessedPurchases_->GetAll()) {
        Info("[EngineIAP::DeferredPurchaseScheduler::ProcessUnprocessedPurchases] Processing unprocessed "
             "purchase " +
             purchase.ProductIdentifier);
        // Must come before MakeReady. The notifier puts a purchase back with Add, which ignores a
        // transaction still in the cache; removing afterwards would then delete the entry that was
        // meant to stay.
        unprocessedPurchases_->Remove(purchase);
        MakeReady(purchase);
    }
}

// Drains what piled up while the purchaser was busy, leaving out the report of the purchase that
// has just settled. With T1 and T2 cached and T1 settling as succeeded, T1 is remembered and
// dropped, T2 is made ready, and a later report of T1 stops at the check in PurchaseSucceeded.
void DeferredPurchaseScheduler::OnActivePurchaseCompleted(const Data::PurchaseEventData& completed) {
    Info(
        "[EngineIAP::DeferredPurchaseScheduler::OnActivePurchaseCompleted] Processing unprocessed purchases");
    // Only a succeeded purchase with a real id is remembered; an empty id in the set would make
    // PurchaseSucceeded drop later reports that carry none.
    const std::string completedId = completed.TransactionId();
    if (completed.Status == Data::PurchaseStatus::Succeeded && !completedId.empty())
        settledTransactions_.insert(completedId);
    for (const auto& purchase : unprocessedPurchases_->GetAll()) {
        const std::string id = purchase.TransactionId();
        Info("[EngineIAP::DeferredPurchaseScheduler::OnActivePurchaseCompleted] Processing unprocessed "
             "purchase " +
             purchase.ProductIdentifier + " UPID: " + id + " PID: " + completedId);
        // Removed before the comparison, so the settled purchase's own entry leaves the cache too,
        // and before MakeReady for the same reason as in ProcessUnprocessedPurchases.
        unprocessedPurchases_->Remove(purchase);
        if (id == completedId) continue; // the settled purchase's own report
        Info("[EngineIAP::DeferredPurchaseScheduler::OnActivePurchaseCompleted] Sending "
             "DefferedPurchaseReady for " +
             purchase.ProductIdentifier);
        MakeReady(purchase);
    }
}

// Runs once per hand-out attempt, so a purchase that was put back is reported to analytics as
// unvalidated again on its next try.
void DeferredPurchaseScheduler::MakeReady(const Data::PurchaseEventData& purchase) {
    analyticsReporter_->LogUnvalidatedPurchase(purchase);
    deferredPurchaseReady_.Raise(purchase);
}

// ---- notifier ----------------------------------------------------------------------------------

DeferredPurchaseNotifier::DeferredPurchaseNotifier(
    std::shared_ptr<IActivePurchases> activePurchases,
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
    std::shared_ptr<IUnprocessedPurchases> unprocessedPurchases, std::shared_ptr<IProducts> products,
    IDeferredPurchaseScheduler& scheduler,
    KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents)
    : activePurchases_(std::move(activePurchases)), analyticsReporter_(std::move(analyticsReporter)),
      unprocessedPurchases_(std::move(unprocessedPurchases)), products_(std::move(products)) {
    // Both handlers capture this. The subscriptions are declared last in the class and are
    // therefore destroyed first, while the observers and services they use still exist.
    readySubscription_ = scheduler.DeferredPurchaseReady().Subscribe(
        [this](const Data::PurchaseEventData& purchase) { OnDeferredPurchaseReady(purchase); });
    bootSubscription_ = lifeCycleEvents.BootCompleted().Subscribe([this] { OnBootCompleted(); });
}

void DeferredPurchaseNotifier::Register(std::shared_ptr<IDeferredPurchaseObserver> observer) {
    if (!observer || std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
    observers_.push_back(std::move(observer));
}

// Ends in one of two ways: the purchase is granted by at least one observer, or it is back in the
// cache.
void DeferredPurchaseNotifier::OnDeferredPurchaseReady(const Data::PurchaseEventData& purchase) {
    const std::string& pid = purchase.ProductIdentifier;
    // Without a product list this check is skipped and the observers alone decide. An unknown
    // product leaves before its active mark is removed, so that mark survives until a later
    // hand-out gets past this point.
    if (products_ && !products_->GetProductFromIdentifier(pid)) {
        Log::Error(Logging::IAPLogCategory::Instance(), [&] {
            return "A paid purchase of the unknown product " + pid + " (transaction " +
                   purchase.TransactionId() + ") is kept for the next hand-out.";
        });
        unprocessedPurchases_->Add(purchase);
        return;
    }
    activePurchases_->Remove(pid);
    int count = 0;
    // Each observer that accepts the purchase grants it; the loop does not stop at the first. The
    // copy lets an observer register others meanwhile.
    for (const auto& observer : std::vector(observers_)) {
        if (!observer->CanHandlePurchase(purchase)) continue;
        observer->GivePurchaseRewards(purchase);
        ++count;
    }
    // Reported with a count of 0 as well, so analytics also sees the hand-outs that granted
    // nothing.
    analyticsReporter_->LogDeferredPurchase(purchase, count);
    if (count == 0) {
        Log::Error(Logging::IAPLogCategory::Instance(), [&] {
            return "No observer could grant the purchase of " + pid + " (transaction " +
                   purchase.TransactionId() + "); it is kept for the next hand-out.";
        });
        unprocessedPurchases_->Add(purchase);
    }
}

// Observers must be registered before boot completes; an empty list at that moment throws.
void DeferredPurchaseNotifier::OnBootCompleted() {
    if (observers_.empty()) throw System::InvalidOperationException(NoObserverMessage);
}

} // namespace KorvaneModules::InAppPurchase
