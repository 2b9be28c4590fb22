/*
 * Controllers made by the real factory are shown against the scripted mediation, and the tests
 * compare the result, the event log and the sequence's term. ControllerTest supplies two steps:
 * Controller places a rule under "Aftermath" and creates the controller, and Show starts its
 * routine on the world's fiber and hands back the result that later frames fill in. Creating a
 * controller already starts a load, so the fill has to be scripted before it. The last two tests
 * leave the controller out and check the presenter's hand-over to the ad layer and the ad layer's
 * own fetch timeout.
 */
#include "platform/system/Clock.h"
#include "tests/economy/ads/rewarded/RewardedAdsTestSupport.h"
#include "tests/support/ads/NeutralRewardedVideoPresenter.h"

#include <gtest/gtest.h>

namespace RewardedVideoAdsControllerTest {

namespace {

using namespace RewardedAdsTestSupport;

class ControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<IRewardedVideoAdsController> Controller(std::shared_ptr<BasePlacementTypeRewards> rule) {
        // The placement must exist before Create, since a context without configuration gets the
        // dummy controller.
        world.configuration->Place("Aftermath", Sequences(std::move(rule)));
        return world.factory->Create("Aftermath");
    }
    std::shared_ptr<Fibers::EnumeratorResult<ShowAdResult>> Show(IRewardedVideoAdsController& controller) {
        auto result = std::make_shared<Fibers::EnumeratorResult<ShowAdResult>>();
        // The result starts as completed, so a test that finds false knows the routine wrote a
        // failure and did not just leave the default.
        result->value = ShowAdResult(true);
        world.fiber.Start(controller.ShowRewardedAd(result, nullptr));
        return result;
    }
    AdsWorld world;
};

TEST_F(ControllerTest, NoFillEndsAtOnceWithoutEvents) {
    auto controller = Controller(Simple({Reward("Coin", 10)}));
    // Creation alone asked for this ad; nothing here called PrepareAdForContext.
    EXPECT_EQ(world.mediation->LoadsStarted(), 1);
    EXPECT_FALSE(controller->HasAdToShow());
    auto result = Show(*controller);
    // No frame was stepped, so the routine has to run to its end inside Start.
    EXPECT_TRUE(world.fiber.IsTerminated());
    EXPECT_FALSE(result->value.Completed);
    EXPECT_TRUE(world.log.empty());
}

TEST_F(ControllerTest, WatchedAdCompletesBeforeTheTermAdvances) {
    world.Fill();
    world.session->sessionId = "s7";
    auto controller = Controller(Consecutive({Simple({Reward("Coin", 10)}), Simple({Reward("Life", 1)})}));
    auto sequence = controller->GetAdsSequence();
    ASSERT_TRUE(controller->HasAdToShow());
    // This handler runs in the middle of the show. It pins the order that listeners rely on: the
    // event comes while the sequence is still at term 1, so the rewards they read belong to the ad
    // just watched (10 Coin) and not to the next one (1 Life).
    Engine::Subscription termAtCompletion =
        world.events->AdCompleted().Subscribe([&](const RewardedVideoAdCompletedDTO& ad) {
            EXPECT_EQ(sequence->CurrentSequenceTerm(), 1);
            EXPECT_EQ(*ad.Rewards->UnlockedRewards(),
                      GameItemAmounts{GameItemAmount(GameItemId("Ads", "Coin"), 10)});
        });
    auto result = Show(*controller);
    world.Frames(2);
    EXPECT_TRUE(result->value.Completed);
    EXPECT_EQ(world.log, (std::vector<std::string>{"presented Aftermath", "completed Aftermath @s7"}));
    EXPECT_EQ(sequence->CurrentSequenceTerm(), 2);
    // Presentations are counted per context and session id, so the count is asked for under the
    // same "s7" that was set before the show.
    EXPECT_EQ(world.counts->SessionPresentationCount("Aftermath", "s7"), 1);
    // The next ad was asked for while the player looks at the outcome.
    EXPECT_EQ(world.mediation->LoadsStarted(), 2);
}

TEST_F(ControllerTest, SkippedAdFailsAndDrawsTheTermAnew) {
    world.Fill();
    world.mediation->SetWatchedToEnd(false);
    auto controller = Controller(Simple({Reward("Coin", 10)}));
    auto result = Show(*controller);
    world.Frames(2);
    EXPECT_FALSE(result->value.Completed);
    EXPECT_EQ(world.log, (std::vector<std::string>{"presented Aftermath", "failed Aftermath"}));
    // A skipped ad leaves the sequence at term 1 with its rewards still locked, so the same term
    // can be tried again.
    EXPECT_EQ(controller->GetAdsSequence()->CurrentSequenceTerm(), 1);
    EXPECT_FALSE(controller->GetAdsSequence()->GetRewardsForNextAd()->DidUnlockRewards());
}

TEST_F(ControllerTest, LateFillIsAwaitedFrameByFrame) {
    // The video arrives after 0.5 s, about 30 frames. Ten frames (0.17 s) leave the routine
    // waiting with nothing logged; Seconds(0.6) adds 37 more, 47 in all or 0.78 s, enough for the
    // load and the show.
    world.Fill(0.5);
    auto controller = Controller(Simple({Reward("Coin", 10)}));
    controller->PrepareAdForContext();
    EXPECT_TRUE(controller->IsPreparingAd());
    auto result = Show(*controller);
    world.Frames(10);
    EXPECT_FALSE(world.fiber.IsTerminated());
    EXPECT_TRUE(world.log.empty());
    world.Seconds(0.6);
    EXPECT_TRUE(world.fiber.IsTerminated());
    EXPECT_TRUE(result->value.Completed);
}

TEST_F(ControllerTest, LoadingThatEndsWithoutAnAdPresentsNothing) {
    // The load ends in failure after 0.3 s, well inside the 31 frames stepped below, so the
    // waiting routine has to notice the end of loading and not only the arrival of a video.
    world.mediation->FailAfter(0.3);
    auto controller = Controller(Simple({Reward("Coin", 10)}));
    controller->PrepareAdForContext();
    auto result = Show(*controller);
    world.Seconds(0.5);
    EXPECT_TRUE(world.fiber.IsTerminated());
    EXPECT_FALSE(result->value.Completed);
    EXPECT_TRUE(world.log.empty());
}

TEST_F(ControllerTest, CompletedSequenceHasNoAdEvenWithAVideo) {
    world.Fill();
    auto controller = Controller(Simple({Reward("Coin", 10)}));
    Show(*controller);
    world.Frames(2);
    // Watching the only term finished the sequence. A new video is loaded by hand so that the
    // mediation is ready, and a false HasAdToShow can then come only from the completed sequence.
    world.Fill();
    world.mediation->LoadAd();
    EXPECT_TRUE(world.mediation->IsReady());
    EXPECT_TRUE(controller->GetAdsSequence()->CompletedSequence());
    EXPECT_FALSE(controller->HasAdToShow());
}

TEST_F(ControllerTest, IgnoredOrUnconfiguredContextsGetTheDummy) {
    world.overrider->ignored = "Aftermath";
    // The placement is configured here, so it is the overrider's answer alone that leads to the
    // dummy. "Nowhere" below reaches the dummy the other way, by having no placement.
    auto ignored = Controller(Simple({Reward("Coin", 10)}));
    EXPECT_EQ(ignored->GetAdsContext(), "");
    EXPECT_FALSE(ignored->HasAdToShow());
    auto unknown = world.factory->Create("Nowhere");
    EXPECT_EQ(unknown->GetAdsContext(), "");
    auto result = std::make_shared<Fibers::EnumeratorResult<ShowAdResult>>();
    result->value = ShowAdResult(true);
    auto routine = unknown->ShowRewardedAd(result, nullptr);
    // Advance returning false means the dummy's routine ended on its first step, without waiting
    // for a frame; it still has to overwrite the true set above.
    EXPECT_FALSE(routine.Advance());
    EXPECT_FALSE(result->value.Completed);
}

// The ad layer hears the unlocked rewards as "Domain|Item" and waits 5 s for a video.
class RecordingAdLayer final : public TestSupport::NeutralRewardedVideoPresenter {
public:
    void RequestVideo() override {}
    bool IsRequestingVideoForContext(const Ads::AdGroupContext&) override { return false; }
    bool IsPlacementEnabled(const Ads::AdGroupContext& context) override { return context.value != "Off"; }
    bool CanShowRewardedVideo(const Ads::AdGroupContext&) override { return true; }
    // Records what it was given and calls back at once with success, so the presenter can finish
    // without a player or a mediation rig.
    Fibers::Routine FetchAndShowRewardedVideo(Ads::RewardedVideoParameters parameters,
                                              std::function<void(bool)> completed, float timeout) override {
        rewards = parameters.rewards;
        group = parameters.adGroupContext.value;
        timeoutSeconds = timeout;
        completed(true);
        co_return;
    }
    Fibers::Routine ShowRewardedVideo(Ads::RewardedVideoParameters, std::function<void(bool)>) override {
        co_return;
    }
    std::string rewards, group;
    float timeoutSeconds = 0;
};

TEST(RewardedVideoAdPresenterTest, PassesTheRewardsInDomainFormAndTheFetchTimeout) {
    auto adLayer = std::make_shared<RecordingAdLayer>();
    RewardedVideoAdPresenter presenter(adLayer);
    // The layer claims it can show a video for any context, so this false has to come from
    // IsPlacementEnabled.
    EXPECT_FALSE(presenter.CanShowAd("Off"));
    auto result = std::make_shared<Fibers::EnumeratorResult<ShowAdResult>>();
    Fibers::Fiber fiber(presenter.ShowAd(
        "Aftermath",
        {GameItemAmount(GameItemId("Ads", "Coin"), 10), GameItemAmount(GameItemId("Ads", "Life"), 1)},
        result));
    // There is no player in this test, so the fiber is stepped by hand until the routine ends.
    fiber.StepUntilTerminated();
    EXPECT_TRUE(result->value.Completed);
    EXPECT_EQ(adLayer->group, "Aftermath");
    EXPECT_EQ(adLayer->rewards,
              R"([{"ItemType":"Ads|Coin","Amount":10},{"ItemType":"Ads|Life","Amount":1}])");
    EXPECT_FLOAT_EQ(adLayer->timeoutSeconds, 5.0f);
}

TEST(RewardedVideoPresenterTest, FetchGivesUpAfterItsTimeoutWithoutCallingBack) {
    Engine::Player player;
    Fibers::FiberCtrl::AttachTo(player);
    // The deadline is UTC time: the clock moves with the frames.
    auto clock = std::make_shared<System::FakeClock>();
    System::Clock::SetProcess(clock);
    auto presenter =
        std::make_shared<Ads::RewardedVideoPresenter>(nullptr, nullptr, nullptr, nullptr, nullptr);
    TestSupport::MediationRig mediation(presenter);
    // The video would arrive after 6 s, one second later than the 5 s timeout passed below, so the
    // fetch has to give up first.
    mediation.Fill(true, 6.0);
    int calls = 0;
    Fibers::Fiber fiber(presenter->FetchAndShowRewardedVideo(
                            Ads::RewardedVideoParameters({"Aftermath"}, {}), [&](bool) { ++calls; }, 5.0f),
                        Fibers::FiberBucket::Update);
    // 298 frames are about 4.97 s, just short of the deadline; the four frames of the second loop
    // bring it to 302, about 5.03 s, just past it.
    for (int i = 0; i < 60 * 5 - 2; ++i) {
        // The clock moves before the player steps, so the fiber compares its deadline with the
        // time of the current frame.
        clock->Advance(System::TimeSpan::FromSeconds(1.0 / 60));
        player.Step(1.0 / 60);
        mediation.AfterFrame(1.0 / 60);
    }
    EXPECT_FALSE(fiber.IsTerminated());
    for (int i = 0; i < 4; ++i) {
        clock->Advance(System::TimeSpan::FromSeconds(1.0 / 60));
        player.Step(1.0 / 60);
        mediation.AfterFrame(1.0 / 60);
    }
    // The fake clock is process-wide, so it is taken out before the test ends; the EXPECT checks
    // that follow do not need it.
    System::Clock::SetProcess(nullptr);
    EXPECT_TRUE(fiber.IsTerminated());
    // On a timeout the routine simply ends: the callback is not called with false, so a caller
    // must treat the end of the routine without a call as no ad.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(mediation.LoadsStarted(), 1);
    fiber.Terminate();
    Fibers::FiberCtrl::Detach();
}

} // namespace

} // namespace RewardedVideoAdsControllerTest
