#include "services/analytics/ExternalAccountRepository.h"

#include "core/fibers/Fiber.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ExternalAccountRepositoryTest {

namespace {

using namespace KorvaneModules::Analytics;

TEST(ExternalAccountRepositoryTest, WithoutAccountTypesNothingIsLoggedInAndLoginsAreRefused) {
    TestSupport::LogCapture logs;
    ExternalAccountRepository repository;
    EXPECT_FALSE(repository.HasValidUser());
    EXPECT_FALSE(repository.IsSessionValid());
    EXPECT_EQ(repository.GetUser(), nullptr);
    EXPECT_EQ(repository.GetLoggedInAccountType(), std::nullopt);
    EXPECT_TRUE(repository.GetFriendsUsers().empty());
    EXPECT_FALSE(repository.IsAccountTypeSupported("facebook"));

    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    result->value = true;
    Fibers::Fiber fiber;
    fiber.Start(repository.PerformLogin("facebook", result));
    EXPECT_FALSE(result->value);
    EXPECT_THAT(logs.Messages(TestSupport::LogCapture::Level::Error),
                ::testing::ElementsAre(::testing::HasSubstr("'facebook'")));
    result->value = true;
    fiber.Start(repository.PerformLogout(
        KorvaneModules::ExternalAccountsSynchronization::LogoutOptions::Default, result));
    EXPECT_FALSE(result->value);
}

} // namespace

} // namespace ExternalAccountRepositoryTest
