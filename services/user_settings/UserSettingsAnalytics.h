#pragma once

#include "core/analytics/IAnalytics.h"
#include "services/user_settings/UserSettingsCloudSynchronizer.h"

#include <memory>
#include <string>

namespace KorvaneModules::UserSettings {

// Logged after user logged in to another user than previously logged into, and chose to continue
// the login flow.
class LoginSwitchUserEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "UserSettings";
    std::string EventCategory() const override { return Category; }
    explicit LoginSwitchUserEvent(std::string newUserId) : NewUserId(std::move(newUserId)) {}
    std::string EventName() const override { return "loginSwitchUser"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    // The id of the newly logged in user.
    KorvaneAnalytics::RequiredParam<std::string> NewUserId;
};

// Logged after user logged in to another user than previously logged into, and chose to cancel the
// login flow.
class LoginCancelSwitchUserEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "UserSettings";
    std::string EventCategory() const override { return Category; }
    explicit LoginCancelSwitchUserEvent(std::string newUserId) : NewUserId(std::move(newUserId)) {}
    std::string EventName() const override { return "loginCancelSwitchUser"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    // The id of the user that was not logged in to.
    KorvaneAnalytics::RequiredParam<std::string> NewUserId;
};

// Logged after user selects whether to use local or cloud user settings when logging in.
class SelectLocalOrCloudUserSettingsEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "UserSettings";
    std::string EventCategory() const override { return Category; }
    explicit SelectLocalOrCloudUserSettingsEvent(std::string localOrCloud)
        : LocalOrCloud(std::move(localOrCloud)) {}
    std::string EventName() const override { return "selectLocalOrCloudUserSettings"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    // Whether the user selected local or cloud user settings.
    KorvaneAnalytics::RequiredParam<std::string> LocalOrCloud;
};

namespace Analytics {

// The store's events on the game's analytics; without analytics nothing is logged.
class AnalyticsReporter final : public Korvane::IAnalyticsReporter {
public:
    static constexpr const char* VersionMismatchErrorName = "UserSettingsVersionMismatch";
    static constexpr const char* VersionMismatchMessage =
        "this is not supposed to happen. Please investigate";

    explicit AnalyticsReporter(std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : analytics_(std::move(analytics)) {}
    void LogRestartGameAfterUserSwitchEvent(const std::string& newUserId) override;
    void LogLoginCancelledEvent(const std::string& newUserId) override;
    void LogUserPickedCloudUserSettingsEvent() override;
    void LogUserPickedLocalUserSettingsEvent() override;
    void LogUserSettingsVersionMismatch(const std::string& source) override;

private:
    void Log(std::shared_ptr<const KorvaneAnalytics::AnalyticsEvent> event);

    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

} // namespace Analytics

} // namespace KorvaneModules::UserSettings
