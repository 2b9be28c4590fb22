/*
 * Checks which analytics events are logged for features, with which parameters, and when a repeat
 * is held back. The fixture chains a recorder, an in-memory store and the analytics object; tests
 * log features and then read the recorded events in order. Two memories decide about repeats: the
 * ids already received, capped at a hundred, and the last availability of each feature. Both are
 * written to storage, and the availability test builds a second model on the same storage to show
 * that its memory survives.
 */
#include "liveops/feature_manager/FeatureManagerAnalytics.h"

#include "core/json/JsonSerializer.h"
#include "liveops/feature_manager/FeatureAvailabilityModel.h"

#include <gtest/gtest.h>

namespace FeatureManagerAnalyticsTest {

namespace {

namespace FM = KorvaneModules::FeatureManager;
using FM::Analytics::FeatureManagerAnalytics;
using FM::Analytics::FeatureReceivedEventLoggingState;
using FM::Analytics::FeatureReceivedEventLoggingStateHandler;

// Keeps the last saved record; a save is a copy, so a test sees exactly what was written.
template <class T> struct MemoryStorage : KorvaneModules::KorvanePrefs::ILocalStorageObject<T> {
    void Save(const T& data) override {
        saved = data;
        ++saves;
    }
    bool Exists() override { return saved.has_value(); }
    // Before the first save this gives a default record, so a reader starts from an empty state
    // instead of failing.
    T Load() override { return saved.value_or(T()); }
    void Delete() override { saved.reset(); }
    std::optional<T> saved;
    // Counts calls to Save, which lets a test prove that an operation without effect writes
    // nothing.
    int saves = 0;
};

// MetaData stays as FeatureData creates it, which is not null; the IsLocal test writes into it
// directly and has to clear it for the case without meta data.
FM::Feature MakeFeature(std::string id, std::int64_t start = 0) {
    auto feature = std::make_shared<FM::FeatureData>();
    feature->Id = std::move(id);
    feature->Type = "test";
    feature->StartUnixTime = start;
    return feature;
}

// An empty result means the event has no such parameter. It never equals a value, so comparing the
// result with an expected value also checks that the parameter is there.
std::optional<KorvaneModules::JSON::Value> Parameter(const KorvaneAnalytics::AnalyticsEvent& event,
                                                     const std::string& name) {
    for (const auto& p : event.Parameters())
        if (p.name == name) return p.value;
    return std::nullopt;
}

// Each member is built from the ones above it, so the order of declaration matters: storage, then
// the handler of received ids, then the analytics.
struct FeatureManagerAnalyticsTest : ::testing::Test {
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> recorded =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<MemoryStorage<FeatureReceivedEventLoggingState>> receivedStorage =
        std::make_shared<MemoryStorage<FeatureReceivedEventLoggingState>>();
    std::shared_ptr<FeatureReceivedEventLoggingStateHandler> received =
        std::make_shared<FeatureReceivedEventLoggingStateHandler>(receivedStorage);
    std::shared_ptr<FeatureManagerAnalytics> analytics =
        std::make_shared<FeatureManagerAnalytics>(recorded, received);

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : recorded->events)
            names.push_back(e->EventName());
        return names;
    }
};

TEST_F(FeatureManagerAnalyticsTest, ReceivedIsLoggedOncePerIdAndTheOldestOfMoreThanAHundredIsForgotten) {
    // Logs "f0" to "f100", one more than the limit, so "f0" drops out and "f1" becomes the oldest.
    // The repeat of "f100" is still remembered and adds no event, which leaves 101.
    for (int i = 0; i < 101; ++i)
        analytics->LogFeatureReceivedEvent(*MakeFeature("f" + std::to_string(i)));
    analytics->LogFeatureReceivedEvent(*MakeFeature("f100"));
    EXPECT_EQ(recorded->events.size(), 101u);
    ASSERT_TRUE(receivedStorage->saved.has_value());
    EXPECT_EQ(receivedStorage->saved->LoggedFeatures.size(), 100u);
    EXPECT_EQ(receivedStorage->saved->LoggedFeatures.front(), "f1");

    // The dropped oldest id, still listed, is received again.
    analytics->LogFeatureReceivedEvent(*MakeFeature("f0"));
    EXPECT_EQ(recorded->events.size(), 102u);
}

TEST_F(FeatureManagerAnalyticsTest, ReceivedCarriesTheStartAsAnInvariantUtcDate) {
    analytics->LogFeatureReceivedEvent(*MakeFeature("a", 1700000000));
    ASSERT_EQ(recorded->events.size(), 1u);
    EXPECT_EQ(recorded->events[0]->EventName(), "featureReceived");
    // 1700000000 seconds are 19675 whole days and 80000 seconds, that is 22:13:20 on the last day.
    // The text is month first with a 24-hour clock, whatever the time zone of the machine.
    EXPECT_EQ(Parameter(*recorded->events[0], "StartDate"),
              KorvaneModules::JSON::Value("11/14/2023 22:13:20"));
}

TEST_F(FeatureManagerAnalyticsTest, DisappearedIdsAreLoggedOnceAndReceivedAgainWhenTheyComeBack) {
    analytics->LogFeatureReceivedEvent(*MakeFeature("a"));
    analytics->LogFeatureReceivedEvent(*MakeFeature("b"));
    // The argument is what is still listed, not what went away: "a" was received and is missing
    // here, so "a" is reported. It is forgotten at the same time, which is why the second call
    // adds nothing and the next receipt of "a" is logged again.
    analytics->LogFeatureDisappearedEvent({MakeFeature("b")});
    analytics->LogFeatureDisappearedEvent({MakeFeature("b")});
    analytics->LogFeatureReceivedEvent(*MakeFeature("a"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"featureReceived", "featureReceived", "featureDisappeared",
                                                 "featureReceived"}));
    EXPECT_EQ(Parameter(*recorded->events[2], "FeatureInstanceId"), KorvaneModules::JSON::Value("a"));
}

TEST_F(FeatureManagerAnalyticsTest, IsLocalIsSetOnlyForFeaturesWithMetaData) {
    auto none = MakeFeature("x");
    // Covers three outcomes: no meta data leaves the parameter out, meta data without the
    // "isLocal" key gives false, and the key set to true gives true.
    none->MetaData = nullptr;
    auto cloud = MakeFeature("y");
    auto local = MakeFeature("local-1");
    (*local->MetaData)["isLocal"] = true;
    analytics->LogFeatureActivatedEvent(*none);
    analytics->LogFeatureActivatedEvent(*cloud);
    analytics->LogFeatureDeactivatedFromMergeEvent(*local);
    EXPECT_FALSE(Parameter(*recorded->events[0], "IsLocal").has_value());
    EXPECT_EQ(Parameter(*recorded->events[1], "IsLocal"), KorvaneModules::JSON::Value(false));
    EXPECT_EQ(Parameter(*recorded->events[2], "IsLocal"), KorvaneModules::JSON::Value(true));
    // An end caused by a merge has an event name of its own and can be told apart from a normal
    // end.
    EXPECT_EQ(recorded->events[2]->EventName(), "featureEndedFromMerge");
}

TEST_F(FeatureManagerAnalyticsTest, AMergeFailureWithoutAHandlerNamesItNull) {
    // Null arguments must not keep the failure itself from being reported. They go out as the text
    // "null", and the exception's message is sent alongside.
    analytics->LogMergeSingleFailed(nullptr, nullptr, nullptr, std::runtime_error("boom"));
    ASSERT_EQ(recorded->events.size(), 1u);
    EXPECT_EQ(Parameter(*recorded->events[0], "errorName"), KorvaneModules::JSON::Value("MergeSingleFailed"));
    EXPECT_EQ(Parameter(*recorded->events[0], "data0"), KorvaneModules::JSON::Value("null"));
    EXPECT_EQ(Parameter(*recorded->events[0], "data1"), KorvaneModules::JSON::Value("null"));
    EXPECT_EQ(Parameter(*recorded->events[0], "exception"), KorvaneModules::JSON::Value("boom"));
}

TEST_F(FeatureManagerAnalyticsTest, AvailabilityIsLoggedOnlyOnChangeAndAcrossRestarts) {
    using Storage = MemoryStorage<FM::FeatureAvailabilityPersistableState>;
    auto storage = std::make_shared<Storage>();
    auto feature = MakeFeature("a");
    {
        // The inner scope ends this model before the next one is built, so what the second knows
        // can come only from `storage`. The first flag is the availability and the second picks
        // the reason when it is false; a change of the second alone, as in the next call, logs
        // nothing.
        FM::FeatureAvailabilityModel model(analytics, storage);
        model.UpdateFeatureAvailabilityAndLogAnalyticsEvent(*feature, false, false); // first: logs
        model.UpdateFeatureAvailabilityAndLogAnalyticsEvent(*feature, false, true);  // same: nothing
        model.UpdateFeatureAvailabilityAndLogAnalyticsEvent(*feature, true, true);   // change
    }
    FM::FeatureAvailabilityModel restarted(analytics, storage);
    restarted.UpdateFeatureAvailabilityAndLogAnalyticsEvent(*feature, true, true); // remembered
    restarted.UpdateFeatureAvailabilityAndLogAnalyticsEvent(*feature, false, true);
    restarted.EnsureFeatureIsRemoved("a");
    // Taken after the first removal, which may save, so that the comparison covers the second
    // removal alone.
    const int saves = storage->saves;
    restarted.EnsureFeatureIsRemoved("a"); // unknown: no save
    EXPECT_EQ(storage->saves, saves);
    // The same flags as the last update before the removal, which would log nothing had the entry
    // been kept.
    restarted.UpdateFeatureAvailabilityAndLogAnalyticsEvent(*feature, false, true); // removed: logs again

    EXPECT_EQ(Names(), (std::vector<std::string>{"featureUnavailable", "featureAvailable",
                                                 "featureUnavailable", "featureUnavailable"}));
    // The first update had its second flag false, which gives this reason; event 2 came from false
    // and true, so its reason is "other".
    EXPECT_EQ(Parameter(*recorded->events[0], "Reason"),
              KorvaneModules::JSON::Value("metaDataVersionIncompatible"));
    EXPECT_EQ(Parameter(*recorded->events[2], "Reason"), KorvaneModules::JSON::Value("other"));
}

} // namespace

} // namespace FeatureManagerAnalyticsTest
