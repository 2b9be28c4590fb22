/*
 * Checks how game configuration is fetched during a synchronization pass and applied when the back
 * end has a newer one. A fake configuration serves as both the source of the current version and
 * the receiver of updates, so an applied update changes the version that the next request carries.
 * The tests set or script the back end's answer, run passes through SyncWorld, and compare the
 * recorded updates, request bodies and log lines.
 */
#include "services/cloud_configuration/CloudConfiguration.h"

#include "core/json/JsonText.h"
#include "tests/services/cloud/sync/SyncTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace CloudConfigurationTest {

namespace {

using namespace SyncTests;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using TestSupport::LogCapture;
namespace Configuration = KorvaneModules::Configuration;

class FakeConfiguration final : public Configuration::IConfigurationRepository,
                                public Configuration::IConfigurationUpdateController {
public:
    std::int32_t GetVersion() override { return version; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated; }
    // Records the whole table first, then adopts its version if it has one. A Version entry must
    // be a finite number; without one the old version stays. The updated signal is not raised.
    void Update(const Hashtable& rawConfiguration) override {
        updates.push_back(rawConfiguration);
        if (const auto* v = rawConfiguration.Find("Version"))
            version = static_cast<std::int32_t>(*v->AsFiniteNumber());
    }
    void ResetRepository() override {}
    // The starting point for the version numbers in the tests: 13 from the back end is newer, 12
    // is the same.
    std::int32_t version = 12;
    std::vector<Hashtable> updates;
    Engine::Signal<> updated;
};

class CloudConfigurationSyncTest : public ::testing::Test {
protected:
    // The one fake is passed twice, as repository and as update controller. World and
    // configuration must be declared above builder, because its initializer reads both.
    CloudConfigurationSyncTest()
        : builder(world.synchronization->cloudSynchronizer, world.factory, world.targeting, configuration,
                  configuration) {}
    // Bodies are in order of arrival, so index 1 belongs to the second request.
    std::vector<std::string> ConfigurationRequests() const {
        std::vector<std::string> bodies;
        for (const auto& request : world.backend.Requests())
            if (request.path == "/game/v4/configuration/get") bodies.push_back(request.body);
        return bodies;
    }

    SyncWorld world;
    std::shared_ptr<FakeConfiguration> configuration = std::make_shared<FakeConfiguration>();
    KorvaneModules::CloudConfiguration::CloudConfigurationSystemBuilder builder;
};

TEST_F(CloudConfigurationSyncTest, ANewerConfigurationIsAppliedAfterThePassAndItsVersionSentNext) {
    // The client starts at 12, so 13 is applied and the fake moves to 13. The second pass then
    // sends 13, which equals the back end's version, and the list of updates stays at one.
    world.backend.SetConfiguration(13, R"({"Version":13,"InventoryItems":{"ItemLimits":[]}})");
    ASSERT_TRUE(world.Pass());
    ASSERT_EQ(configuration->updates.size(), 1u);
    EXPECT_EQ(JsonText::Write(KorvaneModules::JSON::Value(configuration->updates[0])),
              R"({"Version":13,"InventoryItems":{"ItemLimits":[]}})");
    EXPECT_EQ(configuration->version, 13);
    ASSERT_TRUE(world.Pass());
    const auto bodies = ConfigurationRequests();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(JsonText::Read(bodies[1])->AsObject()->Find("version")->AsFiniteNumber(), 13);
    EXPECT_EQ(configuration->updates.size(), 1u) << "answered as the latest: nothing applied";
}

TEST_F(CloudConfigurationSyncTest, ALatestVersionAnswerChangesNothingAndANullOneIsAnError) {
    // Matches the client's version 12, so the first pass has nothing to apply and must stay silent
    // in the log. The scripted null afterwards differs from that answer: it applies nothing
    // either, but it is logged as an error.
    world.backend.SetConfiguration(12, "{}");
    LogCapture capture;
    ASSERT_TRUE(world.Pass());
    EXPECT_TRUE(configuration->updates.empty());
    EXPECT_TRUE(capture.LinesOf("CloudConfiguration").empty());
    world.backend.Script("/game/v4/configuration/get", R"({"configuration":null})", 0);
    ASSERT_TRUE(world.Pass());
    EXPECT_TRUE(configuration->updates.empty());
    EXPECT_TRUE(capture.Logged("CloudConfiguration: Was expecting newer configuration but it was null"));
}

TEST_F(CloudConfigurationSyncTest, WithoutARegisteredDeviceOrNetworkNothingIsAskedOrLogged) {
    // Set before the test runs its first pass. The fixture does not wait for a registered device,
    // so registration meets this error.
    world.backend.FailPath("/devices/v1/create-or-update", {.kind = FakeBackend::Fault::Kind::ServerError});
    LogCapture capture;
    // The result is left unchecked on purpose of the test's scope: what counts is that no
    // configuration request went out and nothing was logged for it.
    world.Pass();
    EXPECT_TRUE(ConfigurationRequests().empty()) << "the Device provider is unavailable";
    EXPECT_TRUE(configuration->updates.empty());
    EXPECT_TRUE(capture.LinesOf("CloudConfiguration").empty());
}

} // namespace

} // namespace CloudConfigurationTest
