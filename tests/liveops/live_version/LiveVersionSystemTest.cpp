/*
 * Builds the live-version system through its builder and checks that the manager follows the
 * configuration record of the moment, passes the record's threshold to the gate and opens the
 * store through the launcher it was given. Repository, gate and launcher are fakes in the first
 * test; the second uses the launcher from the real composer and reads the outcome from the log.
 */
#include "liveops/live_version/LiveVersionSystem.h"

#include "core/system_info/SystemInfoHelper.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace LiveVersionSystemTest {

using namespace KorvaneModules;
using namespace KorvaneModules::LiveVersionManager;

class Repository final : public Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        // Answers for LiveVersionConfig alone. While `config` is unset even that answer is null,
        // which the manager treats as having no record.
        return type == typeid(LiveVersionConfig) ? std::static_pointer_cast<void>(config) : nullptr;
    }
    std::shared_ptr<LiveVersionConfig> config;
};

class Factory final : public Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        // Hands out the same repository each time, so a record placed in it after the build is
        // found by the manager.
        return repository;
    }
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
};

class Gate final : public IUpdateNotificationGate {
public:
    bool IsPlayerEligibleForSoftUpdatePrompt(std::int32_t minimumProgression) override {
        asked = minimumProgression;
        return true;
    }
    // The last threshold the gate was asked about; -1 until the first question.
    std::int32_t asked = -1;
};

class Launcher final : public AppStoreLauncher::IStoreLauncher {
public:
    void OpenCurrentStore() override { ++opened; }
    void OpenStoreForGameId(const std::string&) override {}
    void OpenStoreForUserReview() override {}
    int opened = 0;
};

class LiveVersionSystemTest : public ::testing::Test {
protected:
    std::shared_ptr<ILiveVersionManager>
    Build(std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher) {
        LiveVersionSystemBuilder builder(gate, std::move(storeLauncher), factory);
        // The static cast on the next line checks nothing at run time, so the type the builder
        // reports is compared here first.
        EXPECT_EQ(builder.GetSystemType(), std::type_index(typeid(LiveVersionSystem)));
        auto system = std::static_pointer_cast<LiveVersionSystem>(builder.Build());
        return system->liveVersionManager;
    }
    std::shared_ptr<Factory> factory = std::make_shared<Factory>();
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

// The record is read on every question: one that arrives after the build takes effect at once.
TEST_F(LiveVersionSystemTest, TheManagerReadsTheLiveRecordOnEveryQuestion) {
    auto launcher = std::make_shared<Launcher>();
    auto manager = Build(launcher);
    EXPECT_FALSE(manager->DoesVersionNeedUpdating());
    EXPECT_FALSE(manager->IsMandatoryUpdateAvailable());
    EXPECT_FALSE(manager->IsAllowedToNotify()) << "no record, no prompt";

    const std::string installed = SystemInfoHelperModule::SystemInfoHelper::BundleShortVersion();
    factory->repository->config = std::make_shared<LiveVersionConfig>(LiveVersionConfig{
        .Enabled = true, .LatestVersion = installed + ".1", .MinimumProgressionForUpdateMessage = 7});
    EXPECT_TRUE(manager->DoesVersionNeedUpdating())
        << "the installed " << installed << " is below its next build";
    EXPECT_FALSE(manager->IsMandatoryUpdateAvailable());
    EXPECT_TRUE(manager->IsAllowedToNotify());
    EXPECT_EQ(gate->asked, 7);

    manager->OpenStorePage();
    EXPECT_EQ(launcher->opened, 1);
}

TEST_F(LiveVersionSystemTest, TheUpdatePromptOpensTheGamesStorePage) {
    auto composer = AppStoreLauncher::AppStoreLauncherClientSystemComposer();
    auto manager = Build(composer.storeLauncher);
    TestSupport::LogCapture logs;
    manager->OpenStorePage();
    // GameId is reached through BaseStoreLauncher, not the interface, hence the cast. The
    // assertion stops the test before a null pointer is used.
    const auto* launcher = dynamic_cast<AppStoreLauncher::BaseStoreLauncher*>(composer.storeLauncher.get());
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(logs.Logged("AppStoreLauncher: Store page: market://details?id=" + launcher->GameId()));
}

} // namespace LiveVersionSystemTest
