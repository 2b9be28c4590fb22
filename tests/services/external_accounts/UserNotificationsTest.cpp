/*
 * Checks that the composer creates both notifications, that the two logout calls return even for
 * an empty string, and that the routine for an unsupported account type never makes its caller
 * wait.
 */
#include "services/external_accounts/UserNotifications.h"

#include "core/fibers/Fiber.h"

#include <gtest/gtest.h>

namespace UserNotificationsTest {

namespace {

using Quessa::ExternalAccountsSynchronization::UserNotificationImplementationsSystem;

TEST(UserNotificationsTest, TheComposerOffersBothNoticesAndNeitherHoldsTheCallerUp) {
    UserNotificationImplementationsSystem system;
    ASSERT_NE(system.userNotification, nullptr);
    ASSERT_NE(system.logoutNotification, nullptr);
    system.logoutNotification->NotifyUserLoggedOutNatively("Facebook");
    system.logoutNotification->NotifyUserLoggedOutFromQumo("");

    Fibers::Fiber fiber(system.userNotification->NotifyUserLogoutFromUnsupportedAccountType(),
                        Fibers::FiberBucket::Manual);
    // The fiber gets just one step, so a single wait inside the notice would leave it unfinished
    // at the check.
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated()) << "the notice ends in the step it is first run in";
}

} // namespace

} // namespace UserNotificationsTest
