/*
 * Decides whether to ask the player for permission to track, asks, waits for the answer and
 * records it. ShouldShow is the gate; Show runs the requester's routine, which starts the platform
 * request and yields until a message comes back through the static signal of
 * TrackingAuthorizationBinding. A definite answer is stored, reported to analytics and raised to
 * listeners, among them TrackingStatus, which passes it on. Build ties the parts together around
 * one shared cache of the stored flag.
 */
#include "services/platform/tracking/AppTracking.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "core/system_info/ISystemInfo.h"
#include "core/system_info/SystemInfoHelper.h"
#include "platform/android/AndroidMessages.h"

#include <charconv>

namespace KorvaneModules::AppTracking {

using KorvaneLogging::Log;

namespace {
class AppTrackingCategory : public KorvaneLogging::NamedLogCategory {
public:
    AppTrackingCategory() : NamedLogCategory("AppTracking") {}
    static const AppTrackingCategory& Instance() {
        static const AppTrackingCategory instance;
        return instance;
    }
};
} // namespace

std::string ToString(TrackingAuthorizationStatus status) {
    switch (status) {
    case TrackingAuthorizationStatus::NotSupported:
        return "NotSupported";
    case TrackingAuthorizationStatus::NotDetermined:
        return "NotDetermined";
    case TrackingAuthorizationStatus::Restricted:
        return "Restricted";
    case TrackingAuthorizationStatus::Denied:
        return "Denied";
    case TrackingAuthorizationStatus::Authorized:
        return "Authorized";
    }
    // Reached by a value outside the enumerators, which a cast from a platform number can produce;
    // it is shown as its decimal number.
    return std::to_string(static_cast<int>(status));
}

namespace AdvertisementIdAccess {

// The quoted field name belongs to the stored form, so changing it would part the code from states
// already saved.
void DescribeJson(JSON::RecordBuilder<PersistableState>& r) {
    r.Name("KorvaneModules.AppTracking.AdvertisementIdAccess.PersistableState")
        .Field("isRequestAllowed", &PersistableState::IsRequestAllowed);
}

// Loads through store_ because the parameter has already been moved from. This relies on store_
// being declared before state_, since members are initialised in declaration order.
PersistableStateCache::PersistableStateCache(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableState>> store)
    : store_(std::move(store)), state_(store_->Load()) {}

// Changes the copy in memory and saves it at once, so the refusal of further requests holds both
// for this run and for the next load.
void PersistableStateCache::DoNotAllowMoreRequests() {
    state_.IsRequestAllowed = false;
    store_->Save(state_);
}

AppTrackingAuthorization::AppTrackingAuthorization() = default;
AppTrackingAuthorization::~AppTrackingAuthorization() = default;

void AppTrackingAuthorization::RequestAppTrackingAuthorization(std::function<void()> authorizationCompleted) {
    // No prompt on this platform: the answer never comes. The wiring stays for one that has it.
    appTrackingAuthorizationCompleted_ = std::move(authorizationCompleted);
    // Callback and subscription are both in place before the request goes out, so an answer raised
    // during the request itself would still reach the callback. A second call replaces the stored
    // callback.
    completed_ = TrackingAuthorizationBinding::AppTrackingAuthorizationCompleted().Subscribe(
        [this] { OnAppTrackingAuthorizationCompleted(); });
    TrackingAuthorizationBinding::RequestAppTrackingAuthorization();
}

void AppTrackingAuthorization::OnAppTrackingAuthorizationCompleted() {
    // Ends the subscription before calling back, so one request is answered once.
    completed_.Reset();
    if (appTrackingAuthorizationCompleted_) appTrackingAuthorizationCompleted_();
}

// Asks the system on each call and keeps nothing here, so after an answer it can give the new
// status.
TrackingAuthorizationStatus AppTrackingAuthorization::GetAppTrackingAuthorizationStatus() {
    return SystemInfoHelperModule::SystemInfoHelper::GetTrackingAuthorizationStatus();
}

// Accepts only a settled answer. NotSupported, NotDetermined and values outside the enumerators
// are turned down, which leaves later requests allowed.
bool AdvertisementIdAccessRequestEvaluation::IsStatusValid(TrackingAuthorizationStatus status) {
    return status == TrackingAuthorizationStatus::Restricted ||
           status == TrackingAuthorizationStatus::Denied || status == TrackingAuthorizationStatus::Authorized;
}

void AnalyticsReporter::ReportTrackingAuthorizationCompletedEvent(TrackingAuthorizationStatus status) {
    // Analytics is optional: without it the event is simply not made.
    if (analytics_)
        analytics_->LogEvent(std::make_shared<TrackingAuthorizationCompletedEvent>(ToString(status)));
}

Fibers::Routine AdvertisementIdAccessRequester::Request() {
    appTrackingAuthorization_->RequestAppTrackingAuthorization([this] { OnCompleted(); });
    completed_ = false;
    // Hands control back on each pass until OnCompleted sets the flag. There is no time limit.
    while (!completed_)
        co_yield nullptr;
    completed_ = false;
}

void AdvertisementIdAccessRequester::OnCompleted() {
    // Set before the status is judged, so the waiting routine finishes on an unusable status too.
    completed_ = true;
    const auto status = appTrackingAuthorization_->GetAppTrackingAuthorizationStatus();
    if (requestEvaluation_->IsStatusValid(status)) {
        // Stored first, so a listener reached by the signal below already finds further requests
        // closed.
        persistableState_->DoNotAllowMoreRequests();
        analyticsReporter_->ReportTrackingAuthorizationCompletedEvent(status);
        changed_.Raise(status);
    } else {
        Log::Info(AppTrackingCategory::Instance(),
                  [&] { return "TrackingAuthorizationStatus=" + ToString(status) + " is not valid."; });
    }
}

} // namespace AdvertisementIdAccess

namespace PlayerConsent {

bool AppTrackingPlayerConsent::IsAtLeast14_5(const std::string& version) {
    int parts[4] = {0, 0, 0, 0};
    std::size_t start = 0;
    // Allowing start to equal the size lets a trailing dot be noticed: for "14.5." the last pass
    // starts at 5, finds an empty part and returns false.
    for (int i = 0; i < 4 && start <= version.size(); ++i) {
        const auto end = version.find('.', start);
        const std::string part =
            version.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        // Each part must be a number through to its end, so "14.5b" is refused because parsing
        // stops at the b. An empty version fails here as well.
        if (part.empty() || error != std::errc() || ptr != part.data() + part.size()) return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts[0] > 14 || (parts[0] == 14 && parts[1] >= 5);
}

bool AppTrackingPlayerConsent::ShouldShow() {
    // The cheap tests come first, so the version text is parsed only on an iOS device that may
    // still ask.
    return systemInfo_->GetDeviceType() == "iOS" && cache_->IsRequestAllowed() &&
           IsAtLeast14_5(systemInfo_->GetOperatingSystemVersion().ToString());
}

// Does not repeat the checks of ShouldShow; the caller has to ask that first.
Fibers::Routine AppTrackingPlayerConsent::Show() {
    co_yield requester_->Request();
}

} // namespace PlayerConsent

// One signal for the whole process, shared by the receiver that raises it and the authorization
// object that subscribes.
Engine::Signal<>& TrackingAuthorizationBinding::AppTrackingAuthorizationCompleted() {
    static Engine::Signal<> event;
    return event;
}

// The message only says that an answer exists. Its payload is ignored, and the status is read
// separately by GetAppTrackingAuthorizationStatus.
Engine::GameObject* TrackingAuthorizationBinding::CreateReceiver() {
    return Android::AndroidMessages::CreateListener(ObjectName,
                                                    [](const std::string& method, const std::string&) {
                                                        if (method == "TrackingAuthorizationCompleted")
                                                            AppTrackingAuthorizationCompleted().Raise();
                                                    });
}

// Subscribes to the requester without keeping it; only the authorization is stored. Each status is
// passed on unchanged through this object's own signal.
TrackingStatus::TrackingStatus(
    std::shared_ptr<AdvertisementIdAccess::IAdvertisementIdAccessRequester> requester,
    std::shared_ptr<AdvertisementIdAccess::IAppTrackingAuthorization> authorization)
    : authorization_(std::move(authorization)) {
    subscription_ = requester->TrackingAuthorizationStatusChanged().Subscribe(
        [this](TrackingAuthorizationStatus status) { changed_.Raise(status); });
}

std::shared_ptr<Foundation::ISystem> AppTrackingSystemBuilder::Build() {
    using namespace AdvertisementIdAccess;
    auto reporter = std::make_shared<AnalyticsReporter>(analytics_);
    auto signedString = std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(PersistableStateCache::Domain,
                                                                                PersistableStateCache::Key);
    // The requester and the consent must share this one cache. The state is loaded only at
    // construction, so a second cache would go on allowing requests after the first had closed
    // them.
    auto cache = std::make_shared<PersistableStateCache>(
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<PersistableState>>(signedString));
    auto authorization = std::make_shared<AppTrackingAuthorization>();
    auto evaluation = std::make_shared<AdvertisementIdAccessRequestEvaluation>();
    auto requester =
        std::make_shared<AdvertisementIdAccessRequester>(authorization, cache, reporter, evaluation);
    // The registry is optional; without it no consent step is added and the rest is built the same
    // way.
    if (playerConsentRegistry_)
        playerConsentRegistry_->AddConsent(
            std::make_shared<PlayerConsent::AppTrackingPlayerConsent>(requester, systemInfo_, cache));
    auto system = std::make_shared<AppTrackingSystem>();
    system->trackingStatus = std::make_shared<TrackingStatus>(requester, authorization);
    return system;
}

// The parameter names follow the order of the constructor's types, so the two lists have to change
// together.
void RegisterAppTrackingTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.apptracking");
    package.Interface<ITrackingStatus>("KorvaneModules.AppTracking.ITrackingStatus");
    package.Class<AppTrackingSystem>("KorvaneModules.AppTracking.AppTrackingSystem")
        .Implements<Foundation::ISystem>()
        .Field("trackingStatus", &AppTrackingSystem::trackingStatus);
    package.Class<AppTrackingSystemBuilder>("KorvaneModules.AppTracking.AppTrackingSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<KorvaneModules::PlayerConsent::IPlayerConsentRegistry>>(
            {.Parameters = {"analytics", "systemInfo", "playerConsentRegistry"}});
}

} // namespace KorvaneModules::AppTracking
