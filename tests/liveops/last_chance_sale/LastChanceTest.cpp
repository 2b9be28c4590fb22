/*
 * Tests the last-chance window: the time after a feature instance's scheduled end during which its
 * offer is still shown. HasLastChance asks whether that window is open, and IsLastChance also
 * requires the instance's own time, asked from the feature manager, to be over. The current time
 * comes from the manager's server time, or from the device clock when that is 0. A fixed clock and
 * a stub manager make the results exact, and the stub's counter shows when the manager was asked.
 */
#include "liveops/last_chance_sale/LastChance.h"

#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "foundation/runtime_tools/DateHelper.h"

#include <gtest/gtest.h>
#include <limits>

namespace LastChanceTest {

namespace {

using namespace KorvaneModules::LastChanceSale;
namespace FM = KorvaneModules::FeatureManager;
using FM::DataClasses::ActivatedFeatureInstanceData;
using FM::DataClasses::FeatureData;

// Fits in 32 bits, which the casts to std::int32_t below depend on; the shifts of eight days stay
// within that range too.
constexpr std::int64_t Now = 1'700'000'000;
constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();

// The device's clock, standing still at Now. Tests move the server's time in the stub instead.
class Clock final : public KorvaneModules::RuntimeTools::IKorvaneDateTime {
public:
    System::DateTime UtcNow() const override { return System::DateTime::FromUnixTimeSeconds(Now); }
};

// Answers only the instance's stabilized time left; nothing else is asked.
class FeatureManagerStub final : public FM::IFeatureManager {
public:
    // The default of 0 means the instance's own time is over, so IsLastChance then depends on the
    // window alone.
    std::int32_t timeLeft = 0;
    // Counts only calls of the overload that takes an instance; the one that takes a handler
    // leaves it unchanged.
    int asked = 0;
    // Starts equal to the device's clock, so the two agree unless a test sets them apart. A value
    // of 0 stands for a server time that was never received.
    std::int32_t serverTime = static_cast<std::int32_t>(Now);

    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData&) override {
        ++asked;
        return timeLeft;
    }

    Engine::Signal<>& OnFeatureListUpdated() override { return listUpdated_; }
    Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureActivated() override { return instance_; }
    Engine::Signal<const ActivatedFeatureInstanceData&>& OnFeatureDeactivated() override { return instance_; }
    std::int32_t ServerTime() override { return serverTime; }
    FM::ActivatedFeature GetActivatedFeature(const FM::FeatureHandler&) override { return nullptr; }
    FM::ActivatedFeature GetActivatedFeature(const FM::FeatureHandler&, const std::string&) override {
        return nullptr;
    }
    FM::Feature GetAvailableFeature(const FM::FeatureHandler&) override { return nullptr; }
    std::vector<FM::ActivatedFeature> GetActivatedFeatures(const FM::FeatureHandler&) override { return {}; }
    std::vector<FM::Feature> GetAllCloudUpcomingFeatures() override { return {}; }
    std::vector<std::string> GetDeactivatedFeatureIds() override { return {}; }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const FM::FeatureHandler&) override { return -1; }
    std::int32_t GetTimeLeftToFeatureStart(const FeatureData&) override { return 0; }
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData&) override {
        return 0;
    }
    std::vector<FM::Feature> GetAvailableFeatures(const FM::FeatureHandler&) override { return {}; }
    bool CanActivateFeature(const FM::FeatureHandler&) override { return false; }
    bool CanActivateFeature(const FM::FeatureHandler&, const FeatureData&) override { return false; }
    bool CanActivateLocalFeature(const FM::FeatureHandler&) override { return false; }
    bool HasActiveFeature(const FM::FeatureHandler&) override { return false; }
    FM::Feature GetFeature(const FM::FeatureHandler&) override { return nullptr; }
    FM::Feature GetFeature(const FM::FeatureHandler&, const std::string&) override { return nullptr; }
    FM::ActivatedFeature ActivateFeature(const FM::FeatureHandler&) override { return nullptr; }
    FM::ActivatedFeature ActivateFeature(const FM::FeatureHandler&, const FeatureData&) override {
        return nullptr;
    }
    FM::ActivatedFeature ActivateLocalFeature(const FM::FeatureHandler&, std::int32_t) override {
        return nullptr;
    }
    FM::ActivatedFeature ActivateLocalFeature(const FM::FeatureHandler&, std::int32_t,
                                              const FM::FeatureMetaData&) override {
        return nullptr;
    }
    bool ShouldDeactivateFeature(const FM::FeatureHandler&) override { return false; }
    bool ShouldDeactivateFeature(const FM::FeatureHandler&, const ActivatedFeatureInstanceData&) override {
        return false;
    }
    void DeactivateFeature(const FM::FeatureHandler&) override {}
    void DeactivateFeature(const FM::FeatureHandler&, const ActivatedFeatureInstanceData&) override {}
    std::shared_ptr<void> GetFeatureInstanceMetaData(const FeatureData&,
                                                     const KorvaneModules::JSON::TypeDescriptor&) override {
        return nullptr;
    }
    std::shared_ptr<FM::FeatureTypeCustomData> GetFeatureTypeCustomData(const FM::FeatureHandler&) override {
        return nullptr;
    }
    std::vector<FM::ActivatedFeature> GetAllActivatedFeatures() override { return {}; }
    std::vector<FM::FeatureHandler> GetAllFeatureHandlers() override { return {}; }
    std::vector<FM::ActivatedFeature> GetAllActivatedFeaturesUnfiltered() override { return {}; }
    void RegisterFeatureHandlers(const std::vector<FM::FeatureHandler>&) override {}
    void RegisterFeatureHandler(const FM::FeatureHandler&) override {}
    void UpdateFeatureLists(FeatureListsUpdated) override {}

private:
    Engine::Signal<> listUpdated_;
    // Returned for both activation and deactivation, so a test that raised it would reach the
    // listeners of both.
    Engine::Signal<const ActivatedFeatureInstanceData&> instance_;
};

// Builds the smallest instance with an end: feature data wrapped in activation data. The end stays
// 64-bit, so the tests can pass values up to Max; 0 or a negative value means that there is no
// end.
ActivatedFeatureInstanceData InstanceEndingAt(std::int64_t endUnixTime) {
    auto data = std::make_shared<FeatureData>();
    data->Id = "offer-1";
    data->EndUnixTime = endUnixTime;
    ActivatedFeatureInstanceData instance;
    instance.FeatureInstanceActivationData = std::make_shared<FM::DataClasses::FeatureInstanceActivationData>(
        data, static_cast<std::int32_t>(Now));
    return instance;
}

// One row of the window table. The window is open while end + duration is later than the current
// time, and it is the last chance once timeLeftToDurationEnd is 0 or less as well.
struct WindowCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores only.
    const char* name;
    bool available;
    std::int64_t end; // the instance's scheduled end
    // Seconds the window stays open after the end; it may be 0 or negative.
    std::int32_t duration;
    std::int32_t timeLeftToDurationEnd;
    bool hasLastChance;
    bool isLastChance;
};

class LastChanceWindows : public ::testing::TestWithParam<WindowCase> {};

// Both questions are put to the same instance, so a row also shows where they differ: an open
// window while the instance still has time gives true and false.
TEST_P(LastChanceWindows, AnswerByTheScheduledEndAndTheInstancesOwnTime) {
    const WindowCase& c = GetParam();
    auto manager = std::make_shared<FeatureManagerStub>();
    manager->timeLeft = c.timeLeftToDurationEnd;
    // The stub's server time equals the clock's here, so the rows do not depend on which of the
    // two is read.
    LastChance lastChance(manager, std::make_shared<Clock>());
    const LastChanceConfig config{c.available, c.duration};
    const ActivatedFeatureInstanceData instance = InstanceEndingAt(c.end);
    EXPECT_EQ(lastChance.HasLastChance(instance, config), c.hasLastChance);
    EXPECT_EQ(lastChance.IsLastChance(instance, config), c.isLastChance);
}

// The rows sit on the edges. An end 3599 seconds ago with a window of 3600 leaves 1 second and is
// open; an end 3600 seconds ago leaves 0 and is closed. An end 10 seconds ahead with a duration of
// -20 gives -10, closed before the scheduled end. Ends near Max would overflow when the duration
// is added, and they count as having no window instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    LastChance, LastChanceWindows,
    ::testing::Values(WindowCase{"NotAvailable", false, Now - 1000, 3600, 0, false, false},
                      WindowCase{"OpenAfterTheInstanceEnded", true, Now - 1000, 3600, 0, true, true},
                      WindowCase{"OpenWhileTheInstanceStillRuns", true, Now - 1000, 3600, 120, true, false},
                      WindowCase{"InstanceTimeOfOneSecondLeftIsNotOver", true, Now - 1000, 3600, 1, true,
                                 false},
                      WindowCase{"InstanceTimeBelowZeroIsOver", true, Now - 1000, 3600, -5, true, true},
                      WindowCase{"ClosedLongAgo", true, Now - 4000, 3600, 0, false, false},
                      WindowCase{"ClosesExactlyNow", true, Now - 3600, 3600, 0, false, false},
                      WindowCase{"OneSecondLeft", true, Now - 3599, 3600, 0, true, true},
                      WindowCase{"ZeroDurationClosesAtTheScheduledEnd", true, Now, 0, 0, false, false},
                      WindowCase{"ZeroDurationBeforeTheScheduledEnd", true, Now + 10, 0, 30, true, false},
                      WindowCase{"NegativeDurationShortensTheWindow", true, Now + 10, -20, 0, false, false},
                      // Instances without an end have no time after it, however long the window.
                      WindowCase{"NoEnd", true, 0, 3600, 0, false, false},
                      WindowCase{"NegativeEndIsNoEnd", true, -1, 3600, 0, false, false},
                      WindowCase{"NoEndAndZeroDuration", true, 0, 0, 0, false, false},
                      WindowCase{"EndAtTheLargestTime", true, Max, 3600, 0, false, false},
                      WindowCase{"EndSoLateTheWindowLeavesTheRange", true, Max - 10, 3600, 0, false, false}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The result is end + duration - now: -1000 + 3600 = 2600, and -4000 + 3600 = -400. A negative
// number still is an answer, a window that has closed, while nullopt means that no window can be
// computed.
TEST(LastChance, WindowLeftCountsFromTheScheduledEnd) {
    EXPECT_EQ(LastChance::WindowLeft(InstanceEndingAt(Now - 1000), 3600, Now), 2600);
    EXPECT_EQ(LastChance::WindowLeft(InstanceEndingAt(Now - 4000), 3600, Now), -400);
    EXPECT_EQ(LastChance::WindowLeft(InstanceEndingAt(0), 3600, Now), std::nullopt);
    // A clock far before the epoch cannot wrap the answer round to an open window.
    EXPECT_EQ(LastChance::WindowLeft(InstanceEndingAt(Max - 3600), 3600, -10), std::nullopt);
}

// An instance that lacks activation data must be answered with false and not dereferenced.
TEST(LastChance, AnInstanceWithoutFeatureDataHasNoLastChanceAndAsksNothing) {
    auto manager = std::make_shared<FeatureManagerStub>();
    LastChance lastChance(manager, std::make_shared<Clock>());
    const ActivatedFeatureInstanceData empty;
    EXPECT_FALSE(lastChance.HasLastChance(empty, {true, 3600}));
    EXPECT_FALSE(lastChance.IsLastChance(empty, {true, 3600}));
    // Nor does an instance without a window ask the manager for its time.
    EXPECT_FALSE(lastChance.IsLastChance(InstanceEndingAt(Now - 4000), {true, 3600}));
    // The window is tested first, and the manager is asked only if it is open. Swapping the two
    // checks would keep the answers but break this count.
    EXPECT_EQ(manager->asked, 0);
}

// The window is judged by the server's clock, which set the end, whatever the device's says.
TEST(LastChance, TheWindowIsJudgedByTheServersClock) {
    constexpr std::int32_t kEightDays = 8 * 24 * 3600;
    auto manager = std::make_shared<FeatureManagerStub>();
    LastChance lastChance(manager, std::make_shared<Clock>());
    // The device's clock eight days behind the server's: an offer that ended a week ago by the
    // server's clock has no window left, though by the device's it has not even ended.
    manager->serverTime = static_cast<std::int32_t>(Now) + kEightDays;
    // The end lies one day after the device's Now, 8 - 7 days. By the server's clock it is 604800
    // seconds past, far beyond the window of 7200, so reading the wrong clock would turn both
    // answers to true.
    const ActivatedFeatureInstanceData endedAWeekAgo = InstanceEndingAt(Now + kEightDays - 7 * 24 * 3600);
    EXPECT_FALSE(lastChance.HasLastChance(endedAWeekAgo, {true, 7200}));
    EXPECT_FALSE(lastChance.IsLastChance(endedAWeekAgo, {true, 7200}));
    // An hour after the end by the server's clock the window is open, though the device's clock
    // is far before the end.
    const ActivatedFeatureInstanceData endedAnHourAgo = InstanceEndingAt(Now + kEightDays - 3600);
    // By the server's clock 3600 of the 7200 seconds are left, and the stub's time left of 0 says
    // the instance itself is over.
    EXPECT_TRUE(lastChance.IsLastChance(endedAnHourAgo, {true, 7200}));
    // The device's clock ahead of the server's does not close a window the server's holds open.
    manager->serverTime = static_cast<std::int32_t>(Now) - kEightDays;
    // The reverse case: the server puts the end one hour back, with 3600 seconds left, while the
    // device's clock would put it more than eight days back and close the window.
    EXPECT_TRUE(lastChance.IsLastChance(InstanceEndingAt(Now - kEightDays - 3600), {true, 7200}));
    // A manager that never heard the server's time leaves the wall clock to judge.
    manager->serverTime = 0;
    // Now both answers come from the fixed clock: an hour after the end, 3600 of 7200 seconds are
    // left, while two hours after it a window of 3600 has been closed for an hour.
    EXPECT_TRUE(lastChance.IsLastChance(InstanceEndingAt(Now - 3600), {true, 7200}));
    EXPECT_FALSE(lastChance.HasLastChance(InstanceEndingAt(Now - 7200), {true, 3600}));
}

// Checks the registration under the full type name, then a directly built composer, which receives
// only the manager and no clock.
TEST(LastChanceComposition, TheComposerOffersTheLastChanceOverTheFeatureManager) {
    KorvaneModules::ReflectionUtilities::TypeRegistry registry;
    KorvaneModules::DI::RegisterDITypes(registry);
    RegisterLastChanceSaleTypes(registry);
    const auto* type = registry.Find(typeid(LastChanceSaleSystemComposer));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->FullName(), "KorvaneModules.LastChanceSale.LastChanceSaleSystemComposer");

    auto manager = std::make_shared<FeatureManagerStub>();
    LastChanceSaleSystemComposer composer(manager);
    ASSERT_NE(composer.lastChance, nullptr);
    // The composed one reads the manager's server time: an end a minute before it with an hour's
    // window is open, one two hours before it closed.
    const std::int64_t now = Now;
    EXPECT_TRUE(composer.lastChance->IsLastChance(InstanceEndingAt(now - 60), {true, 3600}));
    // Just the IsLastChance call asked for the instance's time; the HasLastChance call that
    // follows needs only the window.
    EXPECT_EQ(manager->asked, 1);
    EXPECT_FALSE(composer.lastChance->HasLastChance(InstanceEndingAt(now - 7200), {true, 3600}));
}

} // namespace

} // namespace LastChanceTest
