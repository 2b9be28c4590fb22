/*
 * Puts the platform's tracking prompt behind small interfaces and turns its answer into a status
 * that other code can read or listen to. The answer arrives as a scene message at
 * TrackingAuthorizationBinding; AdvertisementIdAccessRequester takes it in OnCompleted and holds
 * the parts needed to judge the status, stop further requests, report to analytics and signal a
 * change. TrackingStatus offers the result to other code, while AppTrackingPlayerConsent offers
 * the prompt to the start-up consents. Requester and consent both take an IPersistableStateCache,
 * since both depend on whether a request is still allowed.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/device/TrackingAuthorizationStatus.h"
#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"
#include "services/player_consent/PlayerConsent.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace KorvaneModules::KorvanePrefs {
// A declaration is enough here, because the header holds the storage object through
// std::shared_ptr; code that calls its methods needs the full template.
template <class T> class ILocalStorageObject;
}
namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace KorvaneModules::AppTracking {

// The status name ("Authorized", "NotSupported", ...).
std::string ToString(TrackingAuthorizationStatus status);

namespace AdvertisementIdAccess {

struct PersistableState {
    // True by default, so a state that was never filled from a record lets the prompt be
    // requested.
    bool IsRequestAllowed = true;
};
void DescribeJson(JSON::RecordBuilder<PersistableState>& r);

// The switch goes one way: the interface can end requests but has no call that allows them again.
class IPersistableStateCache {
public:
    virtual ~IPersistableStateCache() = default;
    virtual bool IsRequestAllowed() = 0;
    virtual void DoNotAllowMoreRequests() = 0;
};

// The signed record "IsMoreRequestsAllowed", read once; a missing or tampered record allows.
class PersistableStateCache final : public IPersistableStateCache {
public:
    static constexpr const char* Domain = "KorvaneModules.AppTracking.AdvertisementIdAccess";
    // The record goes by this text, so with a changed key an earlier record would count as
    // missing, and a missing record allows requests.
    static constexpr const char* Key = "IsMoreRequestsAllowed";
    explicit PersistableStateCache(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableState>> store);
    // Answers from the state in memory, so asking often costs no storage access.
    bool IsRequestAllowed() override { return state_.IsRequestAllowed; }
    void DoNotAllowMoreRequests() override;

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableState>> store_;
    PersistableState state_;
};

// The platform's tracking prompt. On Android there is none: the status is NotSupported and a
// request asks nothing and never completes.
class IAppTrackingAuthorization {
public:
    virtual ~IAppTrackingAuthorization() = default;
    // Returns nothing, so the callback is how a caller learns of completion. On Android it never
    // comes: a routine that waited for it there would not end, and the consents behind it in the
    // start-up sequence would not be shown.
    virtual void RequestAppTrackingAuthorization(std::function<void()> authorizationCompleted) = 0;
    virtual TrackingAuthorizationStatus GetAppTrackingAuthorizationStatus() = 0;
};

class AppTrackingAuthorization final : public IAppTrackingAuthorization {
public:
    AppTrackingAuthorization();
    ~AppTrackingAuthorization() override;
    void RequestAppTrackingAuthorization(std::function<void()> authorizationCompleted) override;
    TrackingAuthorizationStatus GetAppTrackingAuthorizationStatus() override;

private:
    void OnAppTrackingAuthorizationCompleted();

    // Starts as a function that does nothing, because calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> appTrackingAuthorizationCompleted_ = [] {};
    // Declared after the callback and therefore destroyed before it, as members go in reverse
    // order.
    Engine::Subscription completed_;
};

class IAdvertisementIdAccessRequestEvaluation {
public:
    virtual ~IAdvertisementIdAccessRequestEvaluation() = default;
    // Judges the status alone, so a caller can tell a real answer from a status such as
    // NotSupported.
    virtual bool IsStatusValid(TrackingAuthorizationStatus status) = 0;
};

// An answer: Restricted, Denied or Authorized.
class AdvertisementIdAccessRequestEvaluation final : public IAdvertisementIdAccessRequestEvaluation {
public:
    bool IsStatusValid(TrackingAuthorizationStatus status) override;
};

class TrackingAuthorizationCompletedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "trackingAuthorizationCompleted";
    // Inside this class TrackingAuthorizationStatus means the string member, not the enum of the
    // same name, so the status comes in as text, for example "Authorized".
    explicit TrackingAuthorizationCompletedEvent(std::string status)
        : TrackingAuthorizationStatus(std::move(status)) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override {
        return {{"TrackingAuthorizationStatus", JSON::Value(TrackingAuthorizationStatus), true}};
    }
    std::string TrackingAuthorizationStatus;
};

class AnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    // Takes the enum while the event holds text, so the value has to be converted before the event
    // is built.
    void ReportTrackingAuthorizationCompletedEvent(TrackingAuthorizationStatus status);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

class IAdvertisementIdAccessRequester {
public:
    virtual ~IAdvertisementIdAccessRequester() = default;
    virtual Engine::Signal<TrackingAuthorizationStatus>& TrackingAuthorizationStatusChanged() = 0;
    virtual Fibers::Routine Request() = 0;
};

class AdvertisementIdAccessRequester final : public IAdvertisementIdAccessRequester {
public:
    AdvertisementIdAccessRequester(std::shared_ptr<IAppTrackingAuthorization> authorization,
                                   std::shared_ptr<IPersistableStateCache> persistableState,
                                   std::shared_ptr<AnalyticsReporter> analyticsReporter,
                                   std::shared_ptr<IAdvertisementIdAccessRequestEvaluation> requestEvaluation)
        : appTrackingAuthorization_(std::move(authorization)), persistableState_(std::move(persistableState)),
          analyticsReporter_(std::move(analyticsReporter)), requestEvaluation_(std::move(requestEvaluation)) {
    }
    // Hands out a reference to the requester's own signal, so it is valid just as long as the
    // requester lives.
    Engine::Signal<TrackingAuthorizationStatus>& TrackingAuthorizationStatusChanged() override {
        return changed_;
    }
    Fibers::Routine Request() override;
    // The platform's answer.
    void OnCompleted();

private:
    std::shared_ptr<IAppTrackingAuthorization> appTrackingAuthorization_;
    std::shared_ptr<IPersistableStateCache> persistableState_;
    std::shared_ptr<AnalyticsReporter> analyticsReporter_;
    std::shared_ptr<IAdvertisementIdAccessRequestEvaluation> requestEvaluation_;
    Engine::Signal<TrackingAuthorizationStatus> changed_;
    // Belongs to this object: unlike the persisted state, it starts as false again with each new
    // requester.
    bool completed_ = false;
};

} // namespace AdvertisementIdAccess

namespace PlayerConsent {

// The tracking prompt as a start-up consent: only on iOS 14.5 and later, and only until answered.
class AppTrackingPlayerConsent final : public KorvaneModules::PlayerConsent::IPlayerConsent {
public:
    AppTrackingPlayerConsent(
        std::shared_ptr<AdvertisementIdAccess::IAdvertisementIdAccessRequester> requester,
        std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
        std::shared_ptr<AdvertisementIdAccess::IPersistableStateCache> cache)
        : requester_(std::move(requester)), systemInfo_(std::move(systemInfo)), cache_(std::move(cache)) {}
    // PlayerConsentsPresenter sorts by descending priority: among priorities 5, 0 and -1 this
    // consent comes second, and among several of priority 0 the one registered first is shown
    // first.
    int GetPriority() override { return 0; }
    // Asked by the presenter when this consent's turn comes; false skips Show altogether.
    bool ShouldShow() override;
    Fibers::Routine Show() override;

    // Whether a dotted version of up to four numbers is at least 14.5.
    static bool IsAtLeast14_5(const std::string& version);

private:
    std::shared_ptr<AdvertisementIdAccess::IAdvertisementIdAccessRequester> requester_;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
    std::shared_ptr<AdvertisementIdAccess::IPersistableStateCache> cache_;
};

} // namespace PlayerConsent

// The scene object "TrackingAuthorizationBinding": the platform's answer comes as its message
// "TrackingAuthorizationCompleted".
class TrackingAuthorizationBinding {
public:
    static constexpr const char* ObjectName = "TrackingAuthorizationBinding";
    // The signal carries no status, so a listener has to ask for the status itself.
    static Engine::Signal<>& AppTrackingAuthorizationCompleted();
    // Asks nothing on Android.
    static void RequestAppTrackingAuthorization() {}
    static Engine::GameObject* CreateReceiver();
};

class ITrackingStatus {
public:
    virtual ~ITrackingStatus() = default;
    virtual Engine::Signal<TrackingAuthorizationStatus>& OnStatusChanged() = 0;
    virtual TrackingAuthorizationStatus GetTrackingAuthorizationStatus() = 0;
};

class TrackingStatus final : public ITrackingStatus {
public:
    TrackingStatus(std::shared_ptr<AdvertisementIdAccess::IAdvertisementIdAccessRequester> requester,
                   std::shared_ptr<AdvertisementIdAccess::IAppTrackingAuthorization> authorization);
    Engine::Signal<TrackingAuthorizationStatus>& OnStatusChanged() override { return changed_; }
    // Asks the authorization on each call and keeps no copy here that could grow stale.
    TrackingAuthorizationStatus GetTrackingAuthorizationStatus() override {
        return authorization_->GetAppTrackingAuthorizationStatus();
    }

private:
    std::shared_ptr<AdvertisementIdAccess::IAppTrackingAuthorization> authorization_;
    Engine::Signal<TrackingAuthorizationStatus> changed_;
    // The last member, so it is destroyed first, while the signal above still exists.
    Engine::Subscription subscription_;
};

class AppTrackingSystem final : public Foundation::ISystem {
public:
    // Null until assigned; code that creates the system has to fill it.
    std::shared_ptr<ITrackingStatus> trackingStatus;
};

class AppTrackingSystemBuilder final : public Foundation::ISystemBuilder {
public:
    AppTrackingSystemBuilder(
        std::shared_ptr<Analytics::IAnalytics> analytics,
        std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
        std::shared_ptr<KorvaneModules::PlayerConsent::IPlayerConsentRegistry> playerConsentRegistry)
        : analytics_(std::move(analytics)), systemInfo_(std::move(systemInfo)),
          playerConsentRegistry_(std::move(playerConsentRegistry)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Build returns the ISystem base, so this index is what names the concrete system the builder
    // stands for.
    std::type_index GetSystemType() override { return typeid(AppTrackingSystem); }

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
    std::shared_ptr<KorvaneModules::PlayerConsent::IPlayerConsentRegistry> playerConsentRegistry_;
};

void RegisterAppTrackingTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AppTracking
