#include "platform/system/Exceptions.h"
#include "services/analytics_module/RuntimeEventDefinitionRepository.h"
#include "services/crash_log_filter/EmbraceTransportConfiguration.h"
#include "services/external_accounts/ExternalAccountsSynchronizationConfiguration.h"
#include "services/external_analytics_progression_events/ExternalAnalyticsProgressionEventsConfig.h"
#include "services/live_profiling/LiveProfilerConfig.h"
#include "tests/core/codecs/CodecsFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace AnalyticsAndProfilingCodecsTest {

namespace {

using namespace KorvaneModules::ExternalAnalyticsProgressionEvents;
using Container = KorvaneModules::KorvaneAnalyticsModule::RuntimeEventDefinitionRepository::Container;
using KorvaneModules::EmbraceLogTransport::EmbraceTransportConfiguration;
using KorvaneModules::ExternalAccountsSynchronization::Configuration::
    ExternalAccountsSynchronizationConfiguration;
using KorvaneModules::LiveProfiling::Config::LiveProfilerConfig;

class AnalyticsAndProfilingCodecsTest : public CodecsTest::CodecsFixture {};

TEST_F(AnalyticsAndProfilingCodecsTest, GoldenFormsRoundTrip) {
    ExpectRoundTrip<Container>(R"({"map": {"level_win": {"eventName": "level_win", "hash": "a1",
        "unregisteredDeviceEvent": false, "parameters": [{"encodedName": "l", "parameterName": "level",
        "parameterType": "System.Int32", "required": true}], "globalStateParams": null}}})");
    ExpectRoundTrip<EmbraceTransportConfiguration>(R"({"Enable": false, "AllowedLogs": [
        {"Category": "Ads", "MinLevel": "Warning"}, {}]})");
    ExpectRoundTrip<ExternalAccountsSynchronizationConfiguration>(R"({"AccountTypeConfigurations": [
        {"AccountType": "Facebook", "Enabled": true}, {"Enabled": false}]})");
    ExpectRoundTrip<ExternalAnalyticsProgressionEventsConfig>(R"({"enabled": true,
        "completedLevels": {"values": [1, 5, 10], "inFirst24Hours": [20]},
        "completedChapters": {"values": [], "inFirst24Hours": null}})");
    ExpectRoundTrip<LiveProfilerConfig>(R"({"Enabled": true, "EnabledForEveryNthDevice": 100,
        "ReportANRErrors": false, "ANRThresholdSeconds": 2.5})");
}

TEST_F(AnalyticsAndProfilingCodecsTest, EmptyObjectsGiveTheConstructorsValues) {
    EXPECT_EQ(Reparsed(Encode(EmbraceTransportConfiguration{})),
              Parse(R"({"Enable": true, "AllowedLogs": []})"));
    const auto transport = Decode<EmbraceTransportConfiguration>("{}");
    EXPECT_TRUE(transport->IsEnabled);
    EXPECT_TRUE(transport->AllowedLogs.has_value() && transport->AllowedLogs->empty());

    EXPECT_EQ(Reparsed(Encode(LiveProfilerConfig{})),
              Parse(R"({"Enabled": false, "EnabledForEveryNthDevice": 0,
        "ReportANRErrors": true, "ANRThresholdSeconds": 0})"));
    EXPECT_TRUE(Decode<LiveProfilerConfig>("{}")->ReportANRErrors);

    EXPECT_EQ(Reparsed(Encode(ExternalAnalyticsProgressionEventsConfig{})), Parse(R"({"enabled": false})"));
    const auto events = Decode<ExternalAnalyticsProgressionEventsConfig>(R"({"enabled": true})");
    EXPECT_EQ(events->TrackedLevels, nullptr);
    EXPECT_EQ(events->TrackedChapters, nullptr);

    EXPECT_EQ(Reparsed(Encode(ExternalAccountsSynchronizationConfiguration{})),
              Parse(R"({"AccountTypeConfigurations": []})"));
    const auto container = Decode<Container>("{}");
    EXPECT_TRUE(container->Schemata.has_value() && container->Schemata->empty());
}

TEST_F(AnalyticsAndProfilingCodecsTest, KeysDifferingFromMemberNamesAreTheOnlyOnesRead) {
    EXPECT_TRUE(Decode<EmbraceTransportConfiguration>(R"({"IsEnabled": false})")->IsEnabled);
    EXPECT_FALSE(Decode<EmbraceTransportConfiguration>(R"({"Enable": false})")->IsEnabled);
    EXPECT_FALSE(Decode<LiveProfilerConfig>(R"({"FeatureEnabled": true})")->FeatureEnabled);
    EXPECT_TRUE(Decode<LiveProfilerConfig>(R"({"Enabled": true})")->FeatureEnabled);
    EXPECT_EQ(Decode<ExternalAnalyticsProgressionEventsConfig>(R"({"TrackedLevels": {"values": [1]}})")
                  ->TrackedLevels,
              nullptr);
}

TEST_F(AnalyticsAndProfilingCodecsTest, PresentNullListsReplaceTheDefaultsAndAreWrittenAsNull) {
    EXPECT_FALSE(Decode<EmbraceTransportConfiguration>(R"({"AllowedLogs": null})")->AllowedLogs.has_value());
    EXPECT_FALSE(Decode<Container>(R"({"map": null})")->Schemata.has_value());
    EXPECT_FALSE(
        Decode<ExternalAccountsSynchronizationConfiguration>(R"({"AccountTypeConfigurations": null})")
            ->AccountTypeConfigurations.has_value());
    TrackedValues values;
    values.InFirst24Hours.reset();
    EXPECT_EQ(Reparsed(Encode(values)), Parse(R"({"values": [], "inFirst24Hours": null})"));
    EXPECT_FALSE(Decode<TrackedValues>(R"({"inFirst24Hours": null})")->InFirst24Hours.has_value());
    EXPECT_THROW(Decode<TrackedValues>(R"({"values": [1, true]})"), System::InvalidCastException);
    EXPECT_THROW(Decode<LiveProfilerConfig>(R"({"ReportANRErrors": null})"), System::NullReferenceException);
}

TEST_F(AnalyticsAndProfilingCodecsTest, ThresholdGoesThroughTheFloatRules) {
    for (const float threshold :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        LiveProfilerConfig config;
        config.ANRThresholdSeconds = threshold;
        EXPECT_EQ(*Reparsed(Encode(config)).AsObject()->Find("ANRThresholdSeconds"), Value(0.0));
    }
    EXPECT_EQ(Decode<LiveProfilerConfig>(R"({"ANRThresholdSeconds": 0.1})")->ANRThresholdSeconds, 0.1f);
}

} // namespace

} // namespace AnalyticsAndProfilingCodecsTest
