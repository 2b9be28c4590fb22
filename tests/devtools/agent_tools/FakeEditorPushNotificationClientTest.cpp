/*
 * Checks the answers a fake push client gives through each of the three interfaces it serves:
 * authorization, application settings and the notification client. The first three tests hold one
 * object by an interface reference and expect every answer at once, with no waiting or frame
 * stepping between call and check. A last test covers the plain notification type.
 */
#include "devtools/agent_tools/FakeEditorPushNotificationClient.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace FakeEditorPushNotificationClientTest {

using namespace KorvaneModules::PushNotifications;
using Editor::FakeEditorPushNotificationClient;

TEST(FakeEditorPushNotificationClient, GrantsEveryRequestWithTheSamePlaceholderToken) {
    FakeEditorPushNotificationClient client;
    IAuthorizationService& service = client;
    std::vector<AuthorizationResult> results;
    // The callback writes into a local vector that is counted a few lines later, so the answer has
    // to come before the call returns.
    service.RequestAuthorization([&](const AuthorizationResult& result) { results.push_back(result); });
    service.RequestAuthorization([&](const AuthorizationResult& result) { results.push_back(result); });
    service.RequestAuthorization(nullptr); // nobody to tell: nothing happens
    ASSERT_EQ(results.size(), 2u);
    for (const auto& result : results) {
        EXPECT_EQ(result.State, AuthorizationState::Authorized);
        EXPECT_TRUE(result.Succeeded());
        ASSERT_TRUE(result.DeviceToken);
        EXPECT_EQ(*result.DeviceToken, results[0].DeviceToken.value());
    }
    const std::string token = *results[0].DeviceToken;
    // The token's shape is fixed rather than its text: nine lowercase letters and one hyphen make
    // the ten characters.
    EXPECT_EQ(token.size(), 10u);
    EXPECT_EQ(std::count(token.begin(), token.end(), '-'), 1);
    EXPECT_TRUE(
        std::all_of(token.begin(), token.end(), [](char c) { return c == '-' || (c >= 'a' && c <= 'z'); }));
}

TEST(FakeEditorPushNotificationClient, HasAuthorizedSettingsThatNeverChange) {
    FakeEditorPushNotificationClient client;
    IApplicationSettings& settings = client;
    settings.LoadSettings();
    settings.SaveNotificationSettings();
    EXPECT_TRUE(settings.ContainNotificationSettings());
    EXPECT_FALSE(settings.DidNotificationSettingsChange());
    const auto first = settings.GetNotificationSettings();
    const auto second = settings.GetNotificationSettings();
    ASSERT_TRUE(first && second);
    // Pointers are compared here, so each call must hand out a new object even though the contents
    // agree.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetAuthorizationState(), AuthorizationState::Authorized);
    EXPECT_FALSE(first->IsNotEqualTo(second.get()));
    // Even a Denied object counts as no change against an Authorized one, which keeps a settings
    // comparison from reporting a change.
    Editor::FakeNotificationSettings denied;
    denied.AuthorizationState = AuthorizationState::Denied;
    EXPECT_FALSE(first->IsNotEqualTo(&denied));
}

TEST(FakeEditorPushNotificationClient, KeepsSubscribersButNothingArrives) {
    FakeEditorPushNotificationClient client;
    IPushNotificationClient& push = client;
    push.Initialize();
    push.OpenSettings();
    int received = 0;
    auto subscription = push.NotificationReceived().Subscribe([&](const PushNotification&) { ++received; });
    EXPECT_EQ(push.NotificationReceived().Count(), 1u);
    EXPECT_FALSE(push.GetLastOpenedNotification());
    EXPECT_EQ(received, 0);
    // Assigning an empty handle drops the old one, and that alone ends the subscription.
    subscription = {};
    EXPECT_EQ(push.NotificationReceived().Count(), 0u);
}

TEST(EditorNotification, KeepsItsIdAndData) {
    Editor::EditorNotification notification("n1", "Title", "Body", {{"deeplink", "x://y"}});
    notification.Title = "Other";
    EXPECT_EQ(notification.Id(), "n1");
    EXPECT_EQ(notification.Title, "Other");
    EXPECT_EQ(notification.Data.at("deeplink"), "x://y");
}

} // namespace FakeEditorPushNotificationClientTest
