/*
 * These tests run the tier system as its builder wires it, with real resource files, signed
 * preferences and analytics events. Only the configuration and the analytics sink are replaced.
 * Build() makes a system from the fixture's current configuration and returns its device tier, and
 * Restart() stands between two runs of the game. Configuration and device model have to be set
 * before Build().
 */
#include "foundation/device_tier/TieredPerformanceSystemBuilder.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/system_info/AndroidSystemInfo.h"
#include "core/system_info/SystemInfo.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/device_tier/AnalyticsReporter.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/DesktopDevice.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/storage/Resources.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>

namespace TieredPerformanceSystemBuilderTest {

using namespace KorvaneModules;
using namespace KorvaneModules::TieredPerformance;

// Answers only for the tier configuration's type. The pointer is returned as void, so handing it
// out for another type would let a caller cast it wrongly. A null config plays the part of a
// module that is not configured.
class FixedRepository final : public Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(Config::TieredPerformanceConfig) ? config : nullptr;
    }
    std::shared_ptr<Config::TieredPerformanceConfig> config;
};

// Hands out the same repository each time, so a test can change the configuration between two
// builds.
class FixedFactory final : public Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return repository;
    }
    std::shared_ptr<FixedRepository> repository = std::make_shared<FixedRepository>();
};

// Flattens an event into text by name, turning 32-bit integers into decimal strings. Each
// parameter must be marked as required, and another value type fails the test and is left out of
// the map. The map sorts by name, so the order of the parameters is not checked.
std::map<std::string, std::string> ParametersOf(const KorvaneAnalytics::AnalyticsEvent& event) {
    std::map<std::string, std::string> out;
    for (const auto& p : event.Parameters()) {
        EXPECT_TRUE(p.required) << p.name;
        if (const auto* text = p.value.AsString())
            out[p.name] = *text;
        else if (const auto* number = p.value.As<std::int32_t>())
            out[p.name] = std::to_string(*number);
        else
            ADD_FAILURE() << p.name << " is neither text nor a 32-bit integer";
    }
    return out;
}

class TieredPerformanceSystemBuilderTest : public ::testing::Test {
protected:
    // The resource root and its table are in place before the prefs open and before any test
    // builds a system that reads them.
    void SetUp() override {
        root.emplace("tier-builder");
        root->Write("Passmarks/android.json", R"({"Pixel 7": 9500, "SM-A105F": 3000})");
        OpenPrefs();
    }
    // Shared by SetUp() and Restart(), so each run initializes the prefs with the same secret. The
    // run after a restart has to read what the earlier one stored.
    void OpenPrefs() {
        Engine::PlayerPrefs::Open(prefs.Path());
        KorvanePlayerPrefs::Initialize("tier-builder-test-secret");
    }
    // The next run of the game on this device: the prefs' file stays, the run's memory goes.
    void Restart() {
        // The store is closed before the engine's state is reset and reopened after it. The prefs
        // folder belongs to the fixture, so its file outlives the restart.
        Engine::PlayerPrefs::Close();
        TestSupport::RestartEngine();
        OpenPrefs();
    }
    void TearDown() override {
        // The store closes while its folder still exists, as prefs is destroyed only with the
        // fixture.
        Engine::PlayerPrefs::Close();
        root.reset();
    }

    // The builder and the system are local, so only the device tier outlives the call through the
    // returned pointer. The result is null if the built object is not a TieredPerformanceSystem.
    std::shared_ptr<IDeviceTier> Build() {
        TieredPerformanceSystemBuilder builder(factory, analytics,
                                               std::make_shared<SystemInfoHelperModule::SystemInfo>());
        EXPECT_EQ(builder.GetSystemType(), std::type_index(typeid(TieredPerformanceSystem)));
        auto system = std::dynamic_pointer_cast<TieredPerformanceSystem>(builder.Build());
        EXPECT_NE(system, nullptr);
        return system ? system->DeviceTier : nullptr;
    }

    // Optional because it is created in SetUp() and given up in TearDown(), not with the fixture
    // itself.
    std::optional<TestSupport::ResourceRoot> root;
    const TestSupport::TempFolder prefs{"tier-builder-prefs"};
    std::shared_ptr<FixedFactory> factory = std::make_shared<FixedFactory>();
    std::shared_ptr<Analytics::RecordingAnalytics> analytics =
        std::make_shared<Analytics::RecordingAnalytics>();
};

TEST_F(TieredPerformanceSystemBuilderTest, RatesTheReportedModelFromTheConfiguredTablesAndReportsIt) {
    Config::PassmarkDatabaseConfiguration table;
    table.file = "Passmarks/android";
    factory->repository->config = std::make_shared<Config::TieredPerformanceConfig>();
    factory->repository->config->Android = {table};
    // The device model is set before the build. It scores 9500 in the file written by SetUp(),
    // above the default upper limit of 9000, hence High. The table sets no thresholds, so the
    // event reports the defaults.
    Android::DesktopDevice::Current().model = "Pixel 7";

    auto deviceTier = Build();
    ASSERT_NE(deviceTier, nullptr);
    EXPECT_EQ(deviceTier->GetTier().CurrentTier, Tier::TierType::High);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0]->EventName(), "deviceTierSelected");
    EXPECT_EQ(ParametersOf(*analytics->events[0]),
              (std::map<std::string, std::string>{{"Tier", "High"},
                                                  {"RawModel", "Pixel 7"},
                                                  {"Passmark", "9500"},
                                                  {"MappingInfo", "PassmarkMapping"},
                                                  {"DatabaseName", "Passmarks/android"},
                                                  {"Threshold", "5500, 9000"}}));
}

TEST_F(TieredPerformanceSystemBuilderTest, AMissingTableIsAClientErrorAndAMissingModuleReadsAsDefaults) {
    Config::PassmarkDatabaseConfiguration missing;
    missing.file = "Passmarks/none";
    factory->repository->config = std::make_shared<Config::TieredPerformanceConfig>();
    factory->repository->config->Android = {missing};
    // The result is dropped on purpose: building alone reads the tables, so the error is reported
    // before anyone asks for a tier.
    Build();
    ASSERT_EQ(analytics->events.size(), 1u);
    auto error = std::dynamic_pointer_cast<const KorvaneAnalytics::ClientErrorEvent>(analytics->events[0]);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorName, "passmarkDatabaseError");
    EXPECT_EQ(error->Data[0], "Passmarks/none");
    ASSERT_TRUE(error->Exception.has_value());
    EXPECT_NE(error->Exception->find("Database empty or contains only whitespace: 'Passmarks/none'"),
              std::string::npos);

    analytics->events.clear();
    // With no configuration there are neither tables nor a configured default, which leaves the
    // built-in Low and thresholds of 0.
    factory->repository->config = nullptr;
    const Tier tier = Build()->GetTier();
    EXPECT_EQ(tier.CurrentTier, Tier::TierType::Low);
    EXPECT_EQ(tier.MappingInfo, DeviceToTierMappingInfo::NoMapping);
    EXPECT_EQ(ParametersOf(*analytics->events.back())["Threshold"], "0, 0");
}

TEST_F(TieredPerformanceSystemBuilderTest, PlayersChoiceIsKeptInTheSignedPrefsForTheNextRun) {
    // The configuration has no tables, so High in the next run can come only from the stored
    // choice.
    factory->repository->config = std::make_shared<Config::TieredPerformanceConfig>();
    Build()->SetTierAndQuit(Tier::TierType::High);
    EXPECT_TRUE(Engine::Application::quitRequested());
    // The restart also resets the quit request, which would otherwise still be set from the choice
    // above.
    Restart();
    EXPECT_FALSE(Engine::Application::quitRequested());

    // A new system is needed here, as the choice applies only to one built after it was stored.
    const Tier next = Build()->GetTier();
    EXPECT_EQ(next.CurrentTier, Tier::TierType::High);
    EXPECT_EQ(next.MappingInfo, DeviceToTierMappingInfo::UserMapping);
    EXPECT_EQ(ParametersOf(*analytics->events.back())["DatabaseName"], "UserSelected");
}

} // namespace TieredPerformanceSystemBuilderTest
