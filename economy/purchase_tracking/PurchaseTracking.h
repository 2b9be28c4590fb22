/*
 * Records what the player spends in the store and turns that history into targeting parameters for
 * cloud requests. A purchase travels from the store through PurchaseListener to
 * SucceededPurchaseNotifier, which holds the registered handlers. Those handlers cover the highest
 * prices, the transaction list and the revenue cache. The queriers and trackers then read the same
 * TransactionRepository, so they have to be given the one the transactions handler writes to.
 * PurchaseTrackingTargetingParametersProvider collects the answers when a request asks, and
 * PurchaseTrackingSystemComposer keeps the pieces alive.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/json/Value.h"
#include "economy/in_app_purchase/Results.h"
#include "economy/purchase_tracking/PurchaseTrackingRecords.h"
#include "platform/engine/core/Signal.h"
#include "services/cloud/request/CloudConfiguration.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace KorvaneModules::RuntimeTools {
class IKorvaneDateTime;
}
namespace KorvaneModules::InAppPurchase {
class IStore;
}
namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}

namespace KorvaneModules::PurchaseTracking {

using InAppPurchase::Results::SucceededPurchase;

// The common face of everything that reacts to a purchase: both highest-price trackers, the
// transactions handler and the revenue tracker. The notifier needs to know nothing else about
// them.
class ISucceededPurchaseHandler {
public:
    virtual ~ISucceededPurchaseHandler() = default;
    virtual void HandlePurchaseSucceeded(const SucceededPurchase& purchase) = 0;
};

// Shares ownership of its handlers, so a registered handler lives at least as long as the
// notifier. There is no way to unregister one.
class SucceededPurchaseNotifier final {
public:
    void Notify(const SucceededPurchase& purchase);
    void Register(std::shared_ptr<ISucceededPurchaseHandler> handler);

private:
    std::vector<std::shared_ptr<ISucceededPurchaseHandler>> handlers_;
};

// Passes every purchase the in-app store reports as succeeded to the notifier.
class PurchaseListener final {
public:
    // The store comes by reference and is not owned here, so whoever builds the listener has to
    // keep it alive.
    PurchaseListener(InAppPurchase::IStore& store, std::shared_ptr<SucceededPurchaseNotifier> notifier);

private:
    // Held as a member so that the subscription's lifetime is tied to the listener's.
    Engine::Subscription subscription_;
};

// The saved state and how to save it (the user settings' local save).
struct TrackingState {
    // Returns a reference, so a change made through it lands in the live state itself. Such a
    // change still needs a call to save to be stored.
    std::function<PurchaseTrackingPersistableState&()> get;
    std::function<void()> save;
};

// A device value that stays with the install ("HighestSpentValueOnCurrentDevice").
struct DeviceValue {
    std::function<float()> get;
    std::function<void(float)> set;
};

// Keeps only the accessors and no list of its own, so a cloud merge into the state shows up in the
// next read. Treat the reference from GetAll as short-lived: a later Add may grow the vector and
// move its elements.
class TransactionRepository final {
public:
    explicit TransactionRepository(TrackingState state) : state_(std::move(state)) {}
    const std::vector<TransactionData>& GetAll();
    void Add(TransactionData transaction);

private:
    TrackingState state_;
};

class IPurchaseTracker {
public:
    virtual ~IPurchaseTracker() = default;
    virtual float GetHighestSpentValue() = 0;
};

// Its value lives in the persistable state, which takes part in the cloud merge. With 4.99 here
// and 9.99 in the other state, the merge keeps 9.99, and this tracker then reports it.
class SyncedDevicesPurchaseTracker final : public IPurchaseTracker, public ISucceededPurchaseHandler {
public:
    explicit SyncedDevicesPurchaseTracker(TrackingState state) : state_(std::move(state)) {}
    float GetHighestSpentValue() override { return state_.get().HighestSpentValueOnAllUserDevices; }
    void HandlePurchaseSucceeded(const SucceededPurchase& purchase) override;

private:
    TrackingState state_;
};

// The counterpart whose value lies outside the persistable state, so merging another device's
// state cannot raise it.
class CurrentDevicePurchaseTracker final : public IPurchaseTracker, public ISucceededPurchaseHandler {
public:
    static constexpr const char* Key = "HighestSpentValueOnCurrentDevice";
    // Both functions have to be set before use: calling an empty std::function throws
    // std::bad_function_call.
    explicit CurrentDevicePurchaseTracker(DeviceValue value) : value_(std::move(value)) {}
    float GetHighestSpentValue() override { return value_.get(); }
    void HandlePurchaseSucceeded(const SucceededPurchase& purchase) override;

private:
    DeviceValue value_;
};

// Supplies the progression stored with a transaction and the one later compared with it. Both
// sides have to use the same scale, or the difference between them means nothing.
class IGameProgressionProvider {
public:
    virtual ~IGameProgressionProvider() = default;
    virtual std::int32_t Get() = 0;
};

// Brings together what a TransactionData needs: the price from the purchase, the time from the
// clock and the level from the progression provider.
class TransactionsPurchaseHandler final : public ISucceededPurchaseHandler {
public:
    TransactionsPurchaseHandler(std::shared_ptr<TransactionRepository> repository,
                                std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock,
                                std::shared_ptr<IGameProgressionProvider> progression)
        : repository_(std::move(repository)), clock_(std::move(clock)), progression_(std::move(progression)) {
    }
    void HandlePurchaseSucceeded(const SucceededPurchase& purchase) override;

private:
    std::shared_ptr<TransactionRepository> repository_;
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock_;
    std::shared_ptr<IGameProgressionProvider> progression_;
};

// Folds the older form (last time and level) into the transactions once.
void ConvertToNewFormat(PurchaseTrackingPersistableState& state);
// The cloud merge: the greater highest values, the later older-form time, the union of
// transactions by price and level.
void MergeFromOther(PurchaseTrackingPersistableState& state, const PurchaseTrackingPersistableState& newest);

// Puts the clock behind one object, so the maximum and average queriers can share a single notion
// of the present.
class TransactionInDateRangeQuerier final {
public:
    explicit TransactionInDateRangeQuerier(std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock)
        : clock_(std::move(clock)) {}
    // The window is a double, so parts of a day can be asked for: 0.5 means twelve hours.
    bool IsTransactionWithinDays(const TransactionData& transaction, double days) const;
    System::DateTime Now() const;

private:
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock_;
};

// Returns its transaction by value, so the result stays valid when the repository's list changes
// afterwards.
class PurchaseTrackingMaxTransactionQuerier final {
public:
    PurchaseTrackingMaxTransactionQuerier(std::shared_ptr<TransactionRepository> repository,
                                          std::shared_ptr<TransactionInDateRangeQuerier> range)
        : repository_(std::move(repository)), range_(std::move(range)) {}
    TransactionData GetMaxTransactionInDays(double days);

private:
    std::shared_ptr<TransactionRepository> repository_;
    std::shared_ptr<TransactionInDateRangeQuerier> range_;
};

// Built from the same two parts as the maximum querier. The targeting provider does not take this
// one; the composer exposes it as a public member instead.
class PurchaseTrackingAverageTransactionQuerier final {
public:
    PurchaseTrackingAverageTransactionQuerier(std::shared_ptr<TransactionRepository> repository,
                                              std::shared_ptr<TransactionInDateRangeQuerier> range)
        : repository_(std::move(repository)), range_(std::move(range)) {}
    float GetAverageTransactionInDays(double days);

private:
    std::shared_ptr<TransactionRepository> repository_;
    std::shared_ptr<TransactionInDateRangeQuerier> range_;
};

class TimeStampPurchaseTracker final {
public:
    TimeStampPurchaseTracker(std::shared_ptr<TransactionRepository> repository,
                             std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock)
        : repository_(std::move(repository)), clock_(std::move(clock)) {}
    // A signed 32-bit count of seconds reaches about 68 years; a longer gap does not fit.
    std::int32_t GetSecondsSinceLastTransaction();

private:
    std::shared_ptr<TransactionRepository> repository_;
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock_;
};

// Needs both sources: the repository knows the level of past purchases, the provider the level
// reached now.
class MainLevelProgressionLevelsPurchaseTracker final {
public:
    MainLevelProgressionLevelsPurchaseTracker(std::shared_ptr<TransactionRepository> repository,
                                              std::shared_ptr<IGameProgressionProvider> progression)
        : repository_(std::move(repository)), progression_(std::move(progression)) {}
    std::int32_t GetLevelsCompletedSinceLastTransaction();

private:
    std::shared_ptr<TransactionRepository> repository_;
    std::shared_ptr<IGameProgressionProvider> progression_;
};

// Remembers computed sums between requests. It has to be registered with the notifier as well as
// queried, because a purchase changes the sums and the notification is what drops the old ones.
class MainLevelProgressionRevenuePurchaseTracker final : public ISucceededPurchaseHandler {
public:
    MainLevelProgressionRevenuePurchaseTracker(std::shared_ptr<TransactionRepository> repository,
                                               std::shared_ptr<IGameProgressionProvider> progression)
        : repository_(std::move(repository)), progression_(std::move(progression)) {}
    float GetTotalRevenueForLastNLevels(std::int32_t n);
    // The purchase itself is not looked at: whatever its price, the remembered sums are out of
    // date. Nothing is recomputed here, so the cost falls on the next query.
    void HandlePurchaseSucceeded(const SucceededPurchase&) override { cache_.clear(); }
    // Clearing the cache does not reset this count, so it covers the tracker's whole life.
    int Computations() const { return computations_; }

private:
    std::shared_ptr<TransactionRepository> repository_;
    std::shared_ptr<IGameProgressionProvider> progression_;
    // The progression the cached sums belong to, since a window of last levels moves as the player
    // advances. Empty until one has been recorded.
    std::optional<std::int32_t> cacheProgression_;
    // Sums by window length n, so several configured windows can be remembered side by side.
    std::map<std::int32_t, float> cache_;
    int computations_ = 0;
};

class PurchaseTrackingTargetingParametersProvider final
    : public KorvaneCloud::RequestManagement::ITargetingParametersProvider {
public:
    // The largest 32-bit signed value, used as a window no progression can exceed. Subtracting it
    // from level 40 gives -2147483607, which still fits, but adding it to a positive level would
    // overflow.
    static constexpr std::int32_t AllLevels = 2147483647;

    // The first two arguments have the same type, so swapping them compiles and would exchange the
    // all-devices and this-device values.
    PurchaseTrackingTargetingParametersProvider(
        std::shared_ptr<IPurchaseTracker> allDevices, std::shared_ptr<IPurchaseTracker> thisDevice,
        std::shared_ptr<TimeStampPurchaseTracker> timeStamp,
        std::shared_ptr<PurchaseTrackingMaxTransactionQuerier> maxTransaction,
        std::shared_ptr<MainLevelProgressionLevelsPurchaseTracker> levels,
        std::shared_ptr<MainLevelProgressionRevenuePurchaseTracker> revenue,
        std::function<std::shared_ptr<PurchaseTrackingConfiguration>()> configuration);
    JSON::Hashtable GetAdditionalTargetingParameters() override;

private:
    std::shared_ptr<IPurchaseTracker> allDevices_, thisDevice_;
    std::shared_ptr<TimeStampPurchaseTracker> timeStamp_;
    std::shared_ptr<PurchaseTrackingMaxTransactionQuerier> maxTransaction_;
    std::shared_ptr<MainLevelProgressionLevelsPurchaseTracker> levels_;
    std::shared_ptr<MainLevelProgressionRevenuePurchaseTracker> revenue_;
    // By type, both the returned pointer and the window list inside the configuration can be
    // absent.
    std::function<std::shared_ptr<PurchaseTrackingConfiguration>()> configuration_;
};

// The device's highest price as a signed prefs text: a tampered value reads as 0 and is first
// kept aside under the name + ".KeptAside".
DeviceValue CurrentDeviceValue();

// Builds the tracking and its targeting parameters, in the order of their dependencies.
class PurchaseTrackingSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // As the container builds it: the configuration is read afresh at each targeting request.
    PurchaseTrackingSystemComposer(
        std::shared_ptr<InAppPurchase::IStore> store, std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>
            targetingParametersHandler,
        std::shared_ptr<IGameProgressionProvider> progression,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory);
    // Takes the store by reference, so the caller has to keep it alive longer than the composer;
    // the other constructor receives shared ownership. The clock and device value can be passed
    // in, for example to run with a fixed time.
    PurchaseTrackingSystemComposer(
        InAppPurchase::IStore& store, std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>
            targetingParametersHandler,
        std::shared_ptr<IGameProgressionProvider> progression,
        std::function<std::shared_ptr<PurchaseTrackingConfiguration>()> configuration,
        std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock = nullptr, DeviceValue deviceValue = {});

    // These public members are the composer's products; being shared pointers, they can outlive
    // it.
    std::shared_ptr<PurchaseTrackingMaxTransactionQuerier> purchaseTrackingMaxTransactionQuerier;
    std::shared_ptr<PurchaseTrackingAverageTransactionQuerier> purchaseTrackingAverageTransactionQuerier;
    std::shared_ptr<PurchaseTrackingTargetingParametersProvider> targetingParameters;
    std::shared_ptr<MainLevelProgressionRevenuePurchaseTracker> revenue;

private:
    // The listener listens to the store for as long as the composer lives.
    std::shared_ptr<InAppPurchase::IStore> store_;
    std::shared_ptr<SucceededPurchaseNotifier> notifier_;
    // Declared last so that it is destroyed first: members go in reverse order, which ends the
    // listening before the notifier and the store are released.
    std::unique_ptr<PurchaseListener> listener_;
};

// The "PurchaseTrackingConfig" module and the composer.
void RegisterPurchaseTrackingTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::PurchaseTracking
