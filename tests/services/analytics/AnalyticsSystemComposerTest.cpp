#include "services/analytics/AnalyticsSystemComposer.h"

#include "base/reflection/TypeRegistry.h"
#include "boot/profiling/ILiveProfiler.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/di/DIContainer.h"
#include "services/analytics/LoggingAnalytics.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace AnalyticsSystemComposerTest {

using namespace KorvaneModules;
using namespace KorvaneModules::KorvaneLogging;

class AnalyticsTest : public ::testing::Test {
protected:
    TestSupport::LogCapture logs;
};

TEST_F(AnalyticsTest, ComposedServicesLogEventsAndKeepLiveProfilingOff) {
    ReflectionUtilities::TypeRegistry registry;
    DI::RegisterDITypes(registry);
    // The profiling package that declares the live profiler registers after this one.
    Analytics::RegisterAnalyticsTypes(registry);
    registry.Assembly("com.zarozudidado.bootprofiler")
        .Interface<LiveProfiling::ILiveProfiler>("KorvaneModules.LiveProfiling.ILiveProfiler");
    DI::DIContainer container(
        std::vector<const ReflectionUtilities::TypeInfo*>{
            registry.TypeOf<Analytics::AnalyticsSystemComposer>()},
        std::nullopt, &registry);

    auto analytics = container.Resolver().Resolve<Analytics::IAnalytics>();
    auto liveProfiler = container.Resolver().Resolve<LiveProfiling::ILiveProfiler>();
    ASSERT_NE(analytics, nullptr);
    ASSERT_NE(liveProfiler, nullptr);
    EXPECT_FALSE(liveProfiler->IsEnabled());

    const std::runtime_error failure("disk full");
    analytics->LogEvent(
        std::make_shared<KorvaneAnalytics::ClientErrorEvent>("SaveFailed", "at Save()", &failure, "slot 2"));
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, Level::Info);
    EXPECT_EQ(logs.Lines()[0].category, "Analytics");
    // Required and set optional parameters in order; the unset optional ones are left out.
    EXPECT_EQ(logs.Lines()[0].message,
              "Event clientError (Debug) ErrorName=\"SaveFailed\" StackTrace=\"at Save()\" "
              "Exception=\"disk full\" Data0=\"slot 2\"");
}

TEST_F(AnalyticsTest, NullEventIsAnErrorNotACrash) {
    Analytics::LoggingAnalytics().LogEvent(nullptr);
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].level, Level::Error);
}

} // namespace AnalyticsSystemComposerTest
