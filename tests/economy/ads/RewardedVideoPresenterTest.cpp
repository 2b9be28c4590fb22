/*
 * Plays rewarded videos through the presenter with a scripted provider and checks the exact order
 * of side effects. The stubs and the event subscriptions write short words to one shared journal,
 * so a test compares a single list covering music, session handling, cool-down stamps, events and
 * the final callback. Show starts the presenter's routine on a fiber, Frames moves clock, player
 * and fiber on together, and Finish lets the provider's video end. In these tests a success
 * reports completed before the callback, while a failure makes the callback first and reports
 * failed after the pop.
 */
#include "economy/ads/RewardedVideoPresenter.h"

#include "core/fibers/FiberCtrl.h"
#include "economy/ads/RewardedVideoCoolDowns.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

namespace RewardedVideoPresenterTest {

namespace {

using namespace KorvaneModules::Ads;

// Points at the running fixture's steps and is null between tests, so a stub called outside a test
// writes nothing.
std::vector<std::string>* journal = nullptr;
void Note(const std::string& step) {
    if (journal) journal->push_back(step);
}

// A provider whose video the test holds, starts and ends.
class ScriptedProvider final : public IRewardedVideoProvider {
public:
    ScriptedProvider(std::string name, std::int32_t priority) : name_(std::move(name)), priority_(priority) {}
    Engine::Signal<>& OnVideoAvailable() override { return available; }
    std::optional<AvailableVideoProviderData>
    GetAvailableVideoDataForContext(const AdGroupContext&) override {
        return AvailableVideoProviderData{"imp-" + name_};
    }
    bool IsVideoAvailableForContext(const AdGroupContext&) override { return hasVideo; }
    bool IsVideoAvailable() override { return hasVideo; }
    bool IsPreparingVideoForContext(const AdGroupContext&) override { return preparing; }
    bool IsPreparingVideo() override { return preparing; }
    void RequestVideo() override { ++requests; }
    std::int32_t Priority() override { return priority_; }
    std::string AdProviderDisplayName() override { return name_; }
    bool AreVideosEnabled() override { return enabled; }
    // Runs until Finish is called, yielding once per step, so the test decides how long the video
    // lasts. The started callback can be left out, but completed is called whenever the routine
    // gets past the loop.
    Fibers::Routine ShowVideo(AdGroupContext, std::function<void(const VideoImpressionParameters&)> started,
                              std::function<void(const VideoCompletedParameters&)> completed) override {
        ++shows;
        if (starts) started(VideoImpressionParameters{"imp-" + name_});
        while (!finish)
            co_yield nullptr;
        completed(VideoCompletedParameters{watched, "", "imp-" + name_});
    }
    void Finish(bool asWatched) {
        finish = true;
        watched = asWatched;
    }

    Engine::Signal<> available;
    bool hasVideo = true, preparing = false, enabled = true, starts = true, finish = false, watched = false;
    int requests = 0, shows = 0;

private:
    std::string name_;
    std::int32_t priority_;
};

class Music final : public IMusicControlProvider {
public:
    void PauseMusic() override { Note("pause"); }
    void ResumeMusic() override { Note("resume"); }
};

class Sessions final : public ISessionHandler {
public:
    void PushIgnoreNextOnResumeEventIfNoNewIntent() override { Note("push"); }
    void PopIgnoreNextOnResumeEventIfNoNewIntent() override { Note("pop"); }
};

class CoolDowns final : public IRewardedVideoCoolDowns {
public:
    bool IsPlacementEnabled(const std::string&) override { return true; }
    void VideoWasCompleted(const std::string& group) override { Note("stamp " + group); }
    bool IsInCooldown(const std::string& group) override { return cooling.contains(group); }
    std::string GetTimeLeftString(const std::string&) override { return ""; }
    std::set<std::string> cooling;
};

class Requirement final : public IRewardedVideoRequirement {
public:
    bool MeetsRequirement(const AdGroupContext& context) override { return context.value != "Off"; }
};

class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return boot; }
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, boot;
};

class PresenterTest : public ::testing::Test {
protected:
    // The presenter is given no clock of its own, so the fake one is set for the whole process,
    // along with the player and the journal, before a test starts anything. The members are
    // already built when this body runs, so they can be handed out here.
    PresenterTest() {
        Fibers::FiberCtrl::AttachTo(player);
        System::Clock::SetProcess(clock);
        journal = &steps;
        presenter->RegisterRequirement(std::make_shared<Requirement>());
        subscriptions.push_back(presenter->OnRewardedVideoImpression().Subscribe(
            [this](const RewardedVideoEventData& d) { steps.push_back("impression " + d.ProviderName); }));
        subscriptions.push_back(presenter->OnRewardedVideoCompleted().Subscribe(
            [this](const RewardedVideoEventData& d) { steps.push_back("completed " + d.ProviderName); }));
        subscriptions.push_back(presenter->OnRewardedVideoFailed().Subscribe(
            [this](const RewardedVideoEventData& d) { steps.push_back("failed " + d.ProviderName); }));
    }
    // The fiber ends first, while journal, clock and player are still in place for whatever its
    // routine does as it stops. The process-wide settings are then cleared, because they refer to
    // this fixture's objects.
    ~PresenterTest() override {
        fiber.Terminate();
        journal = nullptr;
        System::Clock::SetProcess(nullptr);
        Fibers::FiberCtrl::Detach();
    }
    // One frame is 0.1 s. The clock moves first, so code run by the player or the fiber in that
    // frame sees the new time; a finished fiber isn't stepped again.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(System::TimeSpan::FromSeconds(0.1));
            player.Step(0.1);
            if (!fiber.IsTerminated()) fiber.Step();
        }
    }
    void Show(const std::string& group) {
        fiber.Start(presenter->ShowRewardedVideo(RewardedVideoParameters({group}, {}), [this](bool done) {
            steps.push_back(std::string("callback ") + (done ? "true" : "false"));
        }));
    }

    Engine::Player player;
    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>();
    std::vector<std::string> steps;
    std::shared_ptr<CoolDowns> coolDowns = std::make_shared<CoolDowns>();
    std::shared_ptr<RewardedVideoPresenter> presenter = std::make_shared<RewardedVideoPresenter>(
        std::make_shared<Music>(), coolDowns, std::make_shared<Sessions>(), nullptr,
        std::make_shared<RewardedVideoProviderRepository>());
    std::vector<Engine::Subscription> subscriptions;
    Fibers::Fiber fiber;
};

TEST_F(PresenterTest, AWatchedVideoOfTheHigherPriorityProviderStampsAndReportsInOrder) {
    auto low = std::make_shared<ScriptedProvider>("Low", 1);
    auto high = std::make_shared<ScriptedProvider>("High", 5);
    presenter->RegisterRewardedVideoProvider(low);
    presenter->RegisterRewardedVideoProvider(high);
    EXPECT_THROW(presenter->RegisterRewardedVideoProvider(low), std::logic_error);
    // Low was registered first, so High can be at the front only through its priority of 5 over 1.
    ASSERT_EQ(presenter->Providers().front(), high);
    EXPECT_TRUE(presenter->CanShowRewardedVideo({"Aftermath"}));
    EXPECT_EQ(presenter->GetAvailableVideoDataForContext({"Aftermath"})->AdProviderDisplayName, "High");

    Show("Aftermath");
    Frames(2);
    EXPECT_TRUE(presenter->IsPlayingVideo());
    high->Finish(true);
    Frames(3);
    // The push comes with the start of the video, and the stamp comes before completed, so the
    // cool-down is already recorded when that event is raised. Music resumes last, after the
    // caller has its answer.
    EXPECT_EQ(steps, (std::vector<std::string>{"pause", "push", "impression High", "stamp Aftermath",
                                               "completed High", "callback true", "pop", "resume"}));
    EXPECT_FALSE(presenter->IsPlayingVideo());
    EXPECT_EQ(low->shows, 0);
}

TEST_F(PresenterTest, RequirementsCoolDownsAndDisabledProvidersKeepAVideoFromShowing) {
    auto provider = std::make_shared<ScriptedProvider>("P", 1);
    EXPECT_FALSE(presenter->CanShowRewardedVideo({"Aftermath"})); // no provider at all
    Show("Aftermath");
    EXPECT_EQ(steps, std::vector<std::string>{"callback false"});
    presenter->RegisterRewardedVideoProvider(provider);
    EXPECT_FALSE(presenter->CanShowRewardedVideo({"Off"}));
    coolDowns->cooling.insert("Shop");
    EXPECT_FALSE(presenter->CanShowRewardedVideo({"Shop"}));
    EXPECT_TRUE(presenter->CanShowRewardedVideo({"OutOfLives"}));
    // OutOfLives could show just before, so the refusal that follows comes from the provider being
    // disabled. RequestVideo passes over a disabled provider too, which keeps its request count at
    // 0.
    provider->enabled = false;
    EXPECT_FALSE(presenter->CanShowRewardedVideo({"OutOfLives"}));
    provider->preparing = true;
    EXPECT_FALSE(presenter->IsRequestingVideoForContext({"OutOfLives"}));
    presenter->RequestVideo();
    EXPECT_EQ(provider->requests, 0);
    provider->enabled = true;
    EXPECT_FALSE(presenter->IsRequestingVideoForContext({"OutOfLives"})); // it holds one already
    // Requesting means preparing without holding a video, so it turns true only now that the
    // provider is enabled, preparing and empty.
    provider->hasVideo = false;
    EXPECT_TRUE(presenter->IsRequestingVideoForContext({"OutOfLives"}));
}

TEST_F(PresenterTest, AReturnToTheForegroundEndsTheShowAsFailedAndALateCompletionChangesNothing) {
    LifeCycle lifeCycle;
    // The object lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // default one would delete a local variable. The listener is declared after it and so is
    // destroyed before it.
    auto lifeCyclePtr = std::shared_ptr<LifeCycle>(&lifeCycle, [](LifeCycle*) {});
    RewardedVideoForegroundCloseListener listener(lifeCyclePtr, presenter);
    auto provider = std::make_shared<ScriptedProvider>("P", 1);
    presenter->RegisterRewardedVideoProvider(provider);
    lifeCycle.foreground.Raise(); // idle: nothing to close, and the next show is not affected
    Show("OutOfLives");
    Frames(2);
    lifeCycle.foreground.Raise();
    Frames(2);
    // The show has already been closed as failed, so this watched completion arrives too late: no
    // stamp, completed event or second callback follows.
    provider->Finish(true);
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"pause", "push", "impression P", "callback false", "pop",
                                               "failed P", "resume"}));
    EXPECT_FALSE(presenter->IsPlayingVideo());
}

TEST_F(PresenterTest, ASkippedOrNeverStartedVideoFailsWithoutAStamp) {
    for (bool starts : {true, false}) {
        steps.clear();
        // Silent gets the higher priority and Skipped loses its video at the end of its pass, so
        // the second pass can only play Silent.
        auto provider = std::make_shared<ScriptedProvider>(starts ? "Skipped" : "Silent", starts ? 1 : 2);
        provider->starts = starts;
        presenter->RegisterRewardedVideoProvider(provider);
        Show("Aftermath");
        provider->Finish(false);
        Frames(3);
        const std::string name = starts ? "Skipped" : "Silent";
        std::vector<std::string> expected{"pause"};
        if (starts) expected.insert(expected.end(), {"push", "impression " + name});
        expected.insert(expected.end(), {"callback false", "pop", "failed " + name, "resume"});
        EXPECT_EQ(steps, expected);
        provider->hasVideo = false;
    }
}

TEST_F(PresenterTest, FetchRequestsOnceAndGivesUpAtItsUtcDeadlineWithoutACallback) {
    auto provider = std::make_shared<ScriptedProvider>("P", 1);
    provider->hasVideo = false;
    presenter->RegisterRewardedVideoProvider(provider);
    fiber.Start(presenter->FetchAndShowRewardedVideo(
        RewardedVideoParameters({"Aftermath"}, {}), [this](bool) { steps.push_back("callback"); }, 5));
    // 48 frames are 4.8 s, short of the 5 s deadline; 3 more make 5.1 s. The margin on both sides
    // keeps rounding in the summed steps from mattering.
    Frames(48);
    EXPECT_FALSE(fiber.IsTerminated());
    Frames(3);
    EXPECT_TRUE(fiber.IsTerminated());
    // The provider stays empty for all 51 frames, yet it is asked just once, and giving up leaves
    // neither a journal entry nor a callback.
    EXPECT_EQ(provider->requests, 1);
    EXPECT_TRUE(steps.empty());
}

} // namespace

} // namespace RewardedVideoPresenterTest
