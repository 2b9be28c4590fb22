/*
 * Declares the consent controller behind two interfaces, one to start the popup and one to listen
 * to its outcome. A run that shows the view raises the shown signal first, then either closed or
 * declined once the flow ends. The configuration is read through a provider on each check, so a
 * changed record counts from the next call.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace KorvaneModules::Analytics {
class IAnalytics;
}

namespace KorvaneModules::UserConsent {

struct UserConsentConfig;
class IUserConsentFlowFactory;

class IUserConsentController {
public:
    virtual ~IUserConsentController() = default;
    // The routine ends without raising a signal when no consent is needed.
    virtual Fibers::Routine TryShowPopup() = 0;
};

class IUserConsentEvents {
public:
    virtual ~IUserConsentEvents() = default;
    virtual Engine::Signal<>& OnConsentViewShown() = 0;
    // The player accepted.
    virtual Engine::Signal<>& OnConsentViewClosed() = 0;
    virtual Engine::Signal<>& OnConsentViewDeclined() = 0;
};

// Asks the player for consent once, where the configuration requires it.
class UserConsentController final : public IUserConsentController,
                                    public IUserConsentEvents,
                                    public std::enable_shared_from_this<UserConsentController> {
public:
    // What the controller reads of the consent configuration.
    class IDataProvider {
    public:
        virtual ~IDataProvider() = default;
        // The record in force at the moment of the call; null while the module is unknown.
        virtual std::shared_ptr<UserConsentConfig> Config() = 0;
    };

    // Names the stored flag; with another key, players who already consented would read as not
    // consented and be asked again.
    static constexpr const char* CONSENT_COLLECTED_PREF_KEY = "age_info_collected";

    // Create the controller through a shared_ptr, because TryShowPopup calls shared_from_this. The
    // provider may be null, which disables the popup, but the factory and analytics are used
    // without a null check.
    UserConsentController(std::shared_ptr<IUserConsentFlowFactory> flowFactory,
                          std::shared_ptr<Analytics::IAnalytics> korvaneAnalytics,
                          std::shared_ptr<IDataProvider> provider)
        : flowFactory_(std::move(flowFactory)), korvaneAnalytics_(std::move(korvaneAnalytics)),
          provider_(std::move(provider)) {}

    Fibers::Routine TryShowPopup() override;
    Engine::Signal<>& OnConsentViewShown() override { return onConsentViewShown_; }
    Engine::Signal<>& OnConsentViewClosed() override { return onConsentViewClosed_; }
    Engine::Signal<>& OnConsentViewDeclined() override { return onConsentViewDeclined_; }

    // Static, so the stored answer can be read or set without a controller.
    static bool UserHasConsented();
    static void SetUserHasConsented(bool value);

private:
    static Fibers::Routine Run(std::shared_ptr<UserConsentController> self);
    bool ShouldShowPopup();

    std::shared_ptr<IUserConsentFlowFactory> flowFactory_;
    std::shared_ptr<Analytics::IAnalytics> korvaneAnalytics_;
    std::shared_ptr<IDataProvider> provider_;
    Engine::Signal<> onConsentViewShown_;
    Engine::Signal<> onConsentViewClosed_;
    Engine::Signal<> onConsentViewDeclined_;
};

} // namespace KorvaneModules::UserConsent
