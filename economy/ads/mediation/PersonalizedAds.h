/*
 * Defines the layers of the consent flow, from the SDK wrapper up to the controller that the ad
 * providers call. The platform interface has a plain implementation over the SDK and a decorator
 * that can override the answered state. The controller combines the platform with the device's
 * tracking status, a loading view and an analytics reporter. Callers ask HasShownFormBefore() and
 * ShouldShowForm() and then yield ShowForm(), which repeats neither check.
 */
#pragma once

#include "core/device/TrackingAuthorizationStatus.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "platform/sdk/ads_mediation/ConsentFormSdk.h"
#include "services/platform/tracking/AppTracking.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::Analytics {
// A forward declaration is enough here, as the header only holds a shared_ptr to it; code that
// calls it needs the full header.
class IAnalytics;
}

// The personalized-ads consent form: whether it is due, and showing it behind the game's loading
// view.
namespace KorvaneModules::AdsMediation {

// Whether the player let apps track them: the device wrappers' answer (NotSupported off iOS).
using ITrackingStatus = AppTracking::ITrackingStatus;

struct UserConsent {
    Sdk::AdsMediation::PurposesConsent PurposesConsent;
};

// UserMessagingPlatform copies the SDK's code and message in on success too, so tell failure by
// Succeeded and not by these fields.
struct UserConsentError {
    std::int32_t Code = 0;
    std::string Message;
};

// Succeeded starts as false, so a box that was never filled reads as a failure.
struct UserConsentResult {
    bool Succeeded = false;
    // The type is qualified because the member has the same name, which would otherwise change
    // meaning inside the struct.
    AdsMediation::UserConsent UserConsent;
    UserConsentError Error;
};

using UserConsentResultBox = std::shared_ptr<Fibers::EnumeratorResult<UserConsentResult>>;

// The consent platform over the consent-form SDK.
class IUserMessagingPlatform {
public:
    virtual ~IUserMessagingPlatform() = default;
    virtual Engine::Signal<>& OnConsentFormPresented() = 0;
    virtual Engine::Signal<UserConsent>& OnUserConsent() = 0;
    virtual Engine::Signal<UserConsentError>& OnUserConsentFailed() = 0;
    virtual void Initialize() = 0;
    // The outcome is written into the box while the routine runs, so read it only after the
    // routine has ended.
    virtual Fibers::Routine ShowConsentForm(UserConsentResultBox result) = 0;
    virtual UserConsent GetUserConsent() = 0;
    virtual bool IsUserConsentRequired() = 0;
    virtual bool HasUserConsentBefore() = 0;
    virtual bool IsInitialized() = 0;
};

// Keeps no consent state of its own: each query goes to the SDK object, which is used unchecked
// and must not be null. The signals are raised only from ShowConsentForm().
class UserMessagingPlatform final : public IUserMessagingPlatform {
public:
    explicit UserMessagingPlatform(std::shared_ptr<Sdk::AdsMediation::ConsentFormSdk> sdk)
        : sdk_(std::move(sdk)) {}

    Engine::Signal<>& OnConsentFormPresented() override { return presented_; }
    Engine::Signal<UserConsent>& OnUserConsent() override { return consent_; }
    Engine::Signal<UserConsentError>& OnUserConsentFailed() override { return failed_; }
    void Initialize() override { sdk_->Initialize(); }
    Fibers::Routine ShowConsentForm(UserConsentResultBox result) override;
    UserConsent GetUserConsent() override { return UserConsent{sdk_->Consent()}; }
    bool IsUserConsentRequired() override { return sdk_->IsConsentFormRequired(); }
    bool HasUserConsentBefore() override { return sdk_->IsConsentObtained(); }
    bool IsInitialized() override { return sdk_->IsInitialized(); }

private:
    std::shared_ptr<Sdk::AdsMediation::ConsentFormSdk> sdk_;
    Engine::Signal<> presented_;
    Engine::Signal<UserConsent> consent_;
    Engine::Signal<UserConsentError> failed_;
};

// The consent platform with a console switch that makes the form count as answered.
class CheatsUserMessagingPlatform final : public IUserMessagingPlatform {
public:
    // wrapped must not be null, as the constructor subscribes to its signals at once.
    explicit CheatsUserMessagingPlatform(std::shared_ptr<IUserMessagingPlatform> wrapped);

    Engine::Signal<>& OnConsentFormPresented() override { return presented_; }
    Engine::Signal<UserConsent>& OnUserConsent() override { return consent_; }
    Engine::Signal<UserConsentError>& OnUserConsentFailed() override { return failed_; }
    void Initialize() override { wrapped_->Initialize(); }
    Fibers::Routine ShowConsentForm(UserConsentResultBox result) override;
    UserConsent GetUserConsent() override { return wrapped_->GetUserConsent(); }
    bool IsUserConsentRequired() override { return wrapped_->IsUserConsentRequired(); }
    // The override can only turn a no into a yes. Switched on, it makes HasShownFormBefore() true,
    // so the providers' consent step shows no form; switched off again, the wrapped platform's own
    // answer counts.
    bool HasUserConsentBefore() override {
        return OverrideHasConsentedBefore || wrapped_->HasUserConsentBefore();
    }
    bool IsInitialized() override { return wrapped_->IsInitialized(); }

    // Public so that the console command can flip it. Only HasUserConsentBefore() reads it, so the
    // consent values and the required check stay those of the wrapped platform.
    bool OverrideHasConsentedBefore = false;

private:
    std::shared_ptr<IUserMessagingPlatform> wrapped_;
    Engine::Signal<> presented_;
    Engine::Signal<UserConsent> consent_;
    Engine::Signal<UserConsentError> failed_;
    // Declared after the signals they raise, and so destroyed before them.
    Engine::Subscription presentedForward_, consentForward_, failedForward_;
};

// "AdMediation" / "ToggleHasConsentedBefore".
class OverrideHasShownFormBeforeConsoleCommand {
public:
    // Call this before the toggle command is used. A later call replaces the platform that the
    // command acts on.
    static void InjectDependencies(std::shared_ptr<CheatsUserMessagingPlatform> platform);
    static void ToggleHasConsentedBefore();

private:
    // Not owned: the form controller holds the wrapper.
    static std::weak_ptr<CheatsUserMessagingPlatform>& Platform();
};

// Both steps are routines, so the controller can yield them in turn around the form. The
// controller also works without a loading view.
class IPersonalizedAdsLoadingViewController {
public:
    virtual ~IPersonalizedAdsLoadingViewController() = default;
    virtual Fibers::Routine ShowLoadingView() = 0;
    virtual Fibers::Routine CloseLoadingView() = 0;
};

class IPersonalizedAdsConsentAnalyticsReporter {
public:
    virtual ~IPersonalizedAdsConsentAnalyticsReporter() = default;
    virtual void ReportConsentFormShown() = 0;
    virtual void ReportConsentFormClosed() = 0;
};

// "cmpShown" and "cmpClosed".
class PersonalizedAdsConsentAnalyticsReporter final : public IPersonalizedAdsConsentAnalyticsReporter {
public:
    // analytics may be null, in which case both reports are dropped silently.
    explicit PersonalizedAdsConsentAnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void ReportConsentFormShown() override;
    void ReportConsentFormClosed() override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

// HasShownFormBefore() is to be asked first: it covers the case of no platform, which ShowForm()
// does not check.
class IPersonalizedAdsFormController {
public:
    virtual ~IPersonalizedAdsFormController() = default;
    virtual bool HasShownFormBefore() = 0;
    virtual Fibers::Routine ShowForm() = 0;
    virtual bool ShouldShowForm() = 0;
};

// Callers show the form when it was never answered and it should be shown now.
class PersonalizedAdsFormController final : public IPersonalizedAdsFormController {
public:
    // loadingView and tracking may be null; the loading steps are then skipped and the status
    // counts as NotSupported. reporter is used unchecked by ShowForm().
    PersonalizedAdsFormController(std::shared_ptr<IUserMessagingPlatform> platform,
                                  std::shared_ptr<IPersonalizedAdsLoadingViewController> loadingView,
                                  std::shared_ptr<ITrackingStatus> tracking,
                                  std::shared_ptr<IPersonalizedAdsConsentAnalyticsReporter> reporter)
        : platform_(std::move(platform)), loadingView_(std::move(loadingView)),
          tracking_(std::move(tracking)), reporter_(std::move(reporter)) {}

    // Without a consent platform there is no form to show.
    bool HasShownFormBefore() override { return !platform_ || platform_->HasUserConsentBefore(); }
    Fibers::Routine ShowForm() override;
    bool ShouldShowForm() override;

private:
    std::shared_ptr<IUserMessagingPlatform> platform_;
    std::shared_ptr<IPersonalizedAdsLoadingViewController> loadingView_;
    std::shared_ptr<ITrackingStatus> tracking_;
    std::shared_ptr<IPersonalizedAdsConsentAnalyticsReporter> reporter_;
};

} // namespace KorvaneModules::AdsMediation
