/*
 * Resolves the analytics services from a container and checks what they log and when live
 * profiling is on. The first test registers the types, binds a fake configuration and a crash
 * service that reports a crash, then follows the log lines from startup to a client error event.
 * The later tests create the logger and the profiler directly, to try a null event and a table of
 * sampling settings. Results are read through a log capture that lives as long as the test, so
 * tests clear it before counting new lines.
 */
#include "services/analytics/AnalyticsSystemComposer.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/profiling/ILiveProfiler.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/di/DIContainer.h"
#include "core/json/DeterministicStringHash.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "services/analytics/CrashService.h"
#include "services/analytics/LoggingAnalytics.h"
#include "services/live_profiling/LiveProfiler.h"
#include "services/live_profiling/LiveProfilerConfig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <typeindex>
#include <vector>

namespace AnalyticsSystemComposerTest {

using namespace KorvaneModules;
using namespace KorvaneModules::KorvaneLogging;

using LiveProfiling::Config::LiveProfilerConfig;

// A configuration holding one "LiveProfilerConfig" record, or none.
class OneModuleConfiguration final : public Configuration::IConfigurationGetterFactory,
                                     public Configuration::IConfigurationRepositoryGetter,
                                     public std::enable_shared_from_this<OneModuleConfiguration> {
public:
    // The result is a void pointer, so the type has to match before the record is handed out. With
    // no record set even the right type yields null, which is how a missing configuration looks to
    // the caller.
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(LiveProfilerConfig) ? record : nullptr;
    }
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        // Sharing itself works just for an object already owned by a shared_ptr, so tests must
        // create this class with make_shared.
        return shared_from_this();
    }
    std::shared_ptr<LiveProfilerConfig> record;
};

class CrashedLastRun final : public Analytics::ICrashService {
public:
    bool DidCrashInLastSession() override { return true; }
};

class AnalyticsTest : public ::testing::Test {
protected:
    TestSupport::LogCapture logs;
};

TEST_F(AnalyticsTest, ComposedServicesReportTheLastCrashLogEventsAndProfileTheSampledDevices) {
    ReflectionUtilities::TypeRegistry registry;
    DI::RegisterDITypes(registry);
    // The profiling package that declares the live profiler registers after this one.
    Analytics::RegisterAnalyticsTypes(registry);
    // The two interfaces are declared by hand because the packages that own them are not set up
    // here. Adding ILiveProfiler after the analytics types shows that the order of registration
    // does not matter to the composer.
    registry.Assembly("com.zarozudidado.bootprofiler")
        .Interface<LiveProfiling::ILiveProfiler>("KorvaneModules.LiveProfiling.ILiveProfiler");
    registry.Assembly("com.zarozudidado.configuration")
        .Interface<Configuration::IConfigurationGetterFactory>(
            "KorvaneModules.Configuration.IConfigurationGetterFactory");
    DI::DIContainer container(
        std::vector<const ReflectionUtilities::TypeInfo*>{
            registry.TypeOf<Analytics::AnalyticsSystemComposer>()},
        std::nullopt, &registry);
    auto configuration = std::make_shared<OneModuleConfiguration>();
    // The class has two interface bases whose addresses can differ, so the pointer is cast to the
    // very interface it is bound to. The bindings have to be in place before the first Resolve
    // below.
    container.Configuration().ForAll().WhenInjecting<Configuration::IConfigurationGetterFactory>().UseObject(
        std::static_pointer_cast<Configuration::IConfigurationGetterFactory>(configuration));
    container.Configuration().ForAll().WhenInjecting<Analytics::ICrashService>().UseObject(
        std::static_pointer_cast<Analytics::ICrashService>(std::make_shared<CrashedLastRun>()));

    auto analytics = container.Resolver().Resolve<Analytics::IAnalytics>();
    // The previous run's crash is reported once, as analytics starts.
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].message, "Event gameCrashedLastSession");
    // Removes the crash line so that it is not counted among later ones.
    logs.Clear();
    auto liveProfiler = container.Resolver().Resolve<LiveProfiling::ILiveProfiler>();
    ASSERT_NE(analytics, nullptr);
    ASSERT_NE(liveProfiler, nullptr);
    EXPECT_FALSE(liveProfiler->IsEnabled()); // no record: the module's defaults switch it off
    // The record is added after the profiler was resolved. The same profiler object must pick it
    // up, so it may not keep the settings it saw at creation.
    configuration->record = std::make_shared<LiveProfilerConfig>();
    configuration->record->FeatureEnabled = true;
    // With N = 1 the remainder of any hash is 0, so the device is sampled whatever its id.
    configuration->record->EnabledForEveryNthDevice = 1;
    EXPECT_TRUE(liveProfiler->IsEnabled()); // read afresh: an update takes effect at once
    logs.Clear();

    // The event takes the exception by address and its text ends up in the message, so the
    // exception is kept in a local that outlives the call.
    const std::runtime_error failure("disk full");
    analytics->LogEvent(
        std::make_shared<KorvaneAnalytics::ClientErrorEvent>("SaveFailed", "at Save()", &failure, "slot 2"));
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, Level::Info);
    EXPECT_EQ(logs.Lines()[0].category, "Analytics");
    // Required and set optional parameters in order; the unset optional ones are left out.
    EXPECT_EQ(logs.Lines()[0].message,
              "Event clientError (Debug) errorName=\"SaveFailed\" stackTrace=\"at Save()\" "
              "exception=\"disk full\" data0=\"slot 2\"");
}

TEST_F(AnalyticsTest, NullEventIsAnErrorNotACrash) {
    // A null event is logged as one Error line and the call returns normally.
    Analytics::LoggingAnalytics().LogEvent(nullptr);
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, Level::Error);
}

// Every Nth device by the hash of its id, and none while the module is off or N is 0.
TEST_F(AnalyticsTest, LiveProfilingRunsOnEveryNthDeviceWhileEnabled) {
    const std::string device = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
    const std::int64_t hash = JSON::DeterministicStringHash::Get(device);
    // The row with N = 7 expects an unsampled device, which holds just while 7 does not divide the
    // hash. The check also rules out a hash of 0, since 0 % 7 is 0, so the last row below cannot
    // turn into the N = 0 case.
    ASSERT_NE(hash % 7, 0) << "pick another device id for the cases below";
    // A device is sampled when hash % N is 0. N = 1 and N = -1 divide every hash, the hash itself
    // leaves no remainder, and N = 0 means off without a division. The forced row is on although
    // the module is disabled and N is 0, so forcing overrides both settings.
    const struct {
        bool enabled;
        std::int32_t everyNth;
        bool forcedOn;
        bool expected;
    } cases[] = {
        {true, 1, false, true},
        {true, -1, false, true},
        {true, 0, false, false},
        {false, 1, false, false},
        {true, 7, false, false},
        {false, 0, true, true},
        {true, static_cast<std::int32_t>(hash), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.enabled << " every " << c.everyNth << " forced " << c.forcedOn);
        // Every case gets its own configuration and profiler, so no setting carries over from the
        // row before.
        auto configuration = std::make_shared<OneModuleConfiguration>();
        configuration->record = std::make_shared<LiveProfilerConfig>();
        configuration->record->FeatureEnabled = c.enabled;
        configuration->record->EnabledForEveryNthDevice = c.everyNth;
        LiveProfiling::LiveProfiler profiler(
            configuration->GetConfiguration<LiveProfilerConfig>(), [&] { return device; }, c.forcedOn);
        EXPECT_EQ(profiler.IsEnabled(), c.expected);
    }
    // No configuration at all: off.
    LiveProfiling::LiveProfiler noConfiguration(nullptr, [] { return std::string(); });
    EXPECT_FALSE(noConfiguration.IsEnabled());
}

} // namespace AnalyticsSystemComposerTest
