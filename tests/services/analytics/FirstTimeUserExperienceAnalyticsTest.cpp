#include "services/analytics/FirstTimeUserExperienceAnalytics.h"

#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/system/Exceptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace FirstTimeUserExperienceAnalyticsTest {

using namespace KorvaneModules;
using namespace KorvaneModules::FirstTimeUserExperienceAnalytics;
using FunnelService = KorvaneModules::FirstTimeUserExperienceAnalytics::FirstTimeUserExperienceAnalytics;

class FixedProgression final : public IFirstTimeUserExperienceProgressionProvider {
public:
    std::int32_t Progress() override { return progress; }
    std::int32_t progress = 1;
};

class FunnelServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::Open(temp.Path());
        Engine::PlayerPrefs::DeleteAll();
        KorvanePlayerPrefs::Initialize("funnel-test-secret");
        Start();
    }
    void TearDown() override { Engine::PlayerPrefs::Close(); }
    // A run of the app: the store read from disk and a service that has not read it yet.
    void Start() {
        analytics = std::make_shared<Analytics::RecordingAnalytics>();
        FirstTimeUserExperienceAnalyticsSystemComposer composer(analytics, progression);
        service = composer.firstTimeUserExperienceAnalytics;
    }
    void Restart() {
        Engine::PlayerPrefs::Save();
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(temp.Path());
        Start();
    }
    void Send(std::int32_t stepId, std::string description = "step") {
        service->Log(std::make_shared<FirstTimeUserExperienceFunnelEvent>(
            FirstTimeUserExperienceStepInfo{stepId, std::move(description), "", false}));
    }
    const FirstTimeUserExperienceFunnelEvent& Sent(std::size_t index) const {
        return dynamic_cast<const FirstTimeUserExperienceFunnelEvent&>(*analytics->events.at(index));
    }

    TestSupport::TempFolder temp;
    std::shared_ptr<FixedProgression> progression = std::make_shared<FixedProgression>();
    std::shared_ptr<Analytics::RecordingAnalytics> analytics;
    std::shared_ptr<IFirstTimeUserExperienceAnalytics> service;
};

TEST_F(FunnelServiceTest, EachStepGoesOutOncePerInstallationChainedToTheStepBefore) {
    Send(101);
    progression->progress = 2;
    Send(201001);
    Send(101);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(Sent(0).PreviousStepID, 0);
    EXPECT_EQ(Sent(0).UserProgression, 1);
    EXPECT_EQ(Sent(1).PreviousStepID, 101);
    EXPECT_EQ(Sent(1).UserProgression, 2);
    const auto parameters = Sent(1).Parameters();
    ASSERT_EQ(parameters.size(), 6u);
    EXPECT_EQ(parameters[0].name, "StepID");
    EXPECT_EQ(parameters[0].value, JSON::Value(std::int32_t{201001}));
    EXPECT_EQ(parameters[2].name, "PreviousStepID");

    Restart();
    Send(101);
    Send(201001);
    EXPECT_TRUE(analytics->events.empty()) << "sent steps survive a restart";
    Send(202001);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(Sent(0).PreviousStepID, 201001) << "the last step survives a restart";
}

TEST_F(FunnelServiceTest, AStepWithoutDescriptionIsAnArgumentErrorAndIsNotRecorded) {
    try {
        Send(101, "");
        FAIL() << "no error";
    } catch (const System::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "FirstTimeUserExperience step description missing for stepId 101.");
    }
    Send(101);
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(FunnelServiceTest, ANegativeStepIsSentButNeverBecomesTheLastStep) {
    Send(101);
    Send(-5);
    Send(201001);
    ASSERT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(Sent(1).PreviousStepID, 101);
    EXPECT_EQ(Sent(2).PreviousStepID, 101);
    Send(-5);
    EXPECT_EQ(analytics->events.size(), 3u);
}

TEST_F(FunnelServiceTest, AnUnreadableRecordStartsTheFunnelAnew) {
    KorvanePrefs::PlayerPrefsSignedString(FunnelService::Domain, FunnelService::Key)
        .Save("{\"SentEvents\": 7, \"LastStep\": \"x\"");
    Restart();
    TestSupport::LogCapture logs;
    Send(101);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(Sent(0).PreviousStepID, 0);
}

} // namespace FirstTimeUserExperienceAnalyticsTest
