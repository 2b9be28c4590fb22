#include "foundation/timers/TimeTrackingSystemBuilder.h"

#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/system/TimeSpan.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TimeTrackingSystemBuilderTest {

namespace {

using namespace KorvaneModules;
using namespace KorvaneModules::TimeTracking;

class FakeLifeCycle final : public Foundation::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override { boot.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

class TimeTrackingSystemBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        System::Clock::SetProcess(clock);
        Engine::PlayerPrefs::Open(folder.Path());
        KorvanePlayerPrefs::Initialize("timers-test-secret");
        DI::RegisterDITypes(registry);
        RegisterTimeTrackingTypes(registry);
        registry.Assembly("tests.timers")
            .Class<FakeLifeCycle>("Tests.FakeLifeCycle")
            .Implements<Foundation::IApplicationLifeCycleEvents>();
    }
    void TearDown() override {
        Engine::PlayerPrefs::Close();
        System::Clock::SetProcess(nullptr);
    }

    // A fresh container per run, as each start of the app composes anew.
    std::shared_ptr<ITimeTracker> Boot(const std::shared_ptr<FakeLifeCycle>& lifeCycle) {
        containers.push_back(std::make_unique<DI::DIContainer>(
            std::vector<const ReflectionUtilities::TypeInfo*>{registry.TypeOf<TimeTrackingSystemBuilder>()},
            std::nullopt, &registry));
        containers.back()
            ->Configuration()
            .ForAll()
            .WhenInjecting<Foundation::IApplicationLifeCycleEvents>()
            .UseObject(std::shared_ptr<Foundation::IApplicationLifeCycleEvents>(lifeCycle));
        return containers.back()->Resolver().Resolve<ITimeTracker>();
    }

    const TestSupport::TempFolder folder{"timers-builder"};
    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>(
        System::DateTime(2024, 5, 1, 12, 0, 0, System::DateTimeKind::Utc));
    ReflectionUtilities::TypeRegistry registry;
    std::vector<std::unique_ptr<DI::DIContainer>> containers;
};

TEST_F(TimeTrackingSystemBuilderTest, TimersLiveInTheSignedStoreAndFollowTheLifeCycle) {
    ::KorvanePlayerPrefs::SetSecuredString(
        "PersistedTimeStampManager",
        "{\"timeStamps\":{\"legacy\":{\"ts\":\"2024-05-01 11:59:00\",\"du\":600}}}");
    auto lifeCycle = std::make_shared<FakeLifeCycle>();
    auto tracker = Boot(lifeCycle);
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->GetTimer("legacy")->GetTimeLeftInSeconds(), 540);
    EXPECT_EQ(::KorvanePlayerPrefs::GetSecuredString("PersistedTimeStampManager", ""), "{\"timeStamps\":{}}");
    tracker->AddTimer("soon", 2);

    // The next start reads the same signed document.
    auto nextLifeCycle = std::make_shared<FakeLifeCycle>();
    auto next = Boot(nextLifeCycle);
    EXPECT_TRUE(next->HasTimer("soon"));
    EXPECT_TRUE(next->HasTimer("legacy"));

    std::vector<std::string> expired;
    auto subscription = next->SubscribeTimerExpired(
        [&](std::shared_ptr<ITimer> t) { expired.push_back(t->GetIdentifier()); });
    clock->Advance(System::TimeSpan::FromSeconds(5));
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_TRUE(expired.empty()) << "checks start at boot completion";
    nextLifeCycle->BootWasCompleted();
    clock->Advance(System::TimeSpan::FromSeconds(1));
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_THAT(expired, ::testing::ElementsAre("soon"));

    // Clock moved back: the return to the foreground restarts the countdown from now.
    clock->Advance(System::TimeSpan::FromHours(-2));
    nextLifeCycle->foreground.Raise();
    EXPECT_EQ(next->GetTimer("legacy")->GetTimeLeftInSeconds(), 600);
}

} // namespace

} // namespace TimeTrackingSystemBuilderTest
