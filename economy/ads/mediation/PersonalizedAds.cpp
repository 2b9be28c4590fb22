/*
 * Runs the consent form through the SDK and reports its progress by signals, a result box and
 * analytics events. The form controller decides whether the form is due, then drives the
 * platform's routine between opening and closing the loading view. The result box, shared by both
 * routines, carries the outcome back. A console command can flip an override in the wrapping
 * platform, which then counts the form as answered.
 */
#include "economy/ads/mediation/PersonalizedAds.h"

#include "base/logging/Log.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/FiberHelper.h"
#include "economy/ads/mediation/MediationCore.h"

namespace KorvaneModules::AdsMediation {

using KorvaneLogging::Log;

namespace {

// Keeps the pointer, not a copy, so the name must outlive the event. The reporter passes string
// literals, which live for the whole program.
class ConsentFormEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    explicit ConsentFormEvent(const char* name) : name_(name) {}
    std::string EventName() const override { return name_; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override { return {}; }

private:
    const char* name_;
};

} // namespace

Fibers::Routine UserMessagingPlatform::ShowConsentForm(UserConsentResultBox result) {
    // Raised before the SDK call, so listeners hear of it even when the form then fails.
    presented_.Raise();
    Sdk::AdsMediation::ConsentFormError error;
    const bool succeeded = sdk_->ShowForm(error);
    // Filled before the signals below, so the box is complete when their handlers run. A caller
    // that needs only the signals may pass null.
    if (result) {
        result->value.Succeeded = succeeded;
        result->value.UserConsent = GetUserConsent();
        result->value.Error = UserConsentError{error.code, error.message};
    }
    if (succeeded)
        consent_.Raise(GetUserConsent());
    else
        failed_.Raise(UserConsentError{error.code, error.message});
    // Nothing above yields, so this co_return is what makes the function a coroutine.
    co_return;
}

CheatsUserMessagingPlatform::CheatsUserMessagingPlatform(std::shared_ptr<IUserMessagingPlatform> wrapped)
    : wrapped_(std::move(wrapped)) {
    // The member is used because the parameter has been moved from and is null. Without these
    // forwards, listeners on this object would hear nothing from the wrapped platform.
    presentedForward_ = wrapped_->OnConsentFormPresented().Subscribe([this] { presented_.Raise(); });
    consentForward_ =
        wrapped_->OnUserConsent().Subscribe([this](const UserConsent& c) { consent_.Raise(c); });
    failedForward_ =
        wrapped_->OnUserConsentFailed().Subscribe([this](const UserConsentError& e) { failed_.Raise(e); });
}

Fibers::Routine CheatsUserMessagingPlatform::ShowConsentForm(UserConsentResultBox result) {
    co_yield wrapped_->ShowConsentForm(std::move(result));
}

std::weak_ptr<CheatsUserMessagingPlatform>& OverrideHasShownFormBeforeConsoleCommand::Platform() {
    static std::weak_ptr<CheatsUserMessagingPlatform> platform;
    return platform;
}

void OverrideHasShownFormBeforeConsoleCommand::InjectDependencies(
    std::shared_ptr<CheatsUserMessagingPlatform> platform) {
    Platform() = std::move(platform);
}

void OverrideHasShownFormBeforeConsoleCommand::ToggleHasConsentedBefore() {
    // Does nothing when no platform was injected or it has since been destroyed.
    if (const auto platform = Platform().lock())
        platform->OverrideHasConsentedBefore = !platform->OverrideHasConsentedBefore;
}

void PersonalizedAdsConsentAnalyticsReporter::ReportConsentFormShown() {
    if (analytics_) analytics_->LogEvent(std::make_shared<ConsentFormEvent>("cmpShown"));
}

void PersonalizedAdsConsentAnalyticsReporter::ReportConsentFormClosed() {
    if (analytics_) analytics_->LogEvent(std::make_shared<ConsentFormEvent>("cmpClosed"));
}

// A missing tracking service counts as NotSupported and passes, as does Authorized. Any other
// status gives false before the platform is asked.
bool PersonalizedAdsFormController::ShouldShowForm() {
    const auto status =
        tracking_ ? tracking_->GetTrackingAuthorizationStatus() : TrackingAuthorizationStatus::NotSupported;
    if (status != TrackingAuthorizationStatus::NotSupported &&
        status != TrackingAuthorizationStatus::Authorized)
        return false;
    return platform_ && platform_->IsUserConsentRequired();
}

// Needs platform_ and reporter_. ConsentStep() never gets here without a platform, because
// HasShownFormBefore() is then true.
Fibers::Routine PersonalizedAdsFormController::ShowForm() {
    if (loadingView_) co_yield loadingView_->ShowLoadingView();
    reporter_->ReportConsentFormShown();
    auto result = std::make_shared<Fibers::EnumeratorResult<UserConsentResult>>();
    co_yield platform_->ShowConsentForm(result);
    co_yield Fibers::FiberHelper::Wait(0.1f);
    // A failure is logged and goes no further: code 3 with the message timeout gives
    // "ErrorConsent: timeout: 3". The close report and the closing of the loading view follow
    // either way, or the view would stay up.
    if (!result->value.Succeeded)
        Log::Error(AdsMediationLogCategory::Instance(), [&] {
            return "ErrorConsent: " + result->value.Error.Message + ": " +
                   std::to_string(result->value.Error.Code);
        });
    reporter_->ReportConsentFormClosed();
    if (loadingView_) co_yield loadingView_->CloseLoadingView();
}

} // namespace KorvaneModules::AdsMediation
