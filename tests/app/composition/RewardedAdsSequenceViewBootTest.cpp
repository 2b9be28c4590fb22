// The booted game's sequence view for a placement of several videos: its template is the one the
// shipped database names, and a player ends it by its own buttons.

#include "core/fibers/Fiber.h"
#include "economy/ads/rewarded/RewardedVideoAdsViews.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/economy/ads/rewarded/RewardedAdsTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace RewardedAdsSequenceViewBootTest {

using namespace RewardedAdsTestSupport;

// A placement whose every video is ready and, once shown, watched to the end.
class ReadyAds final : public IRewardedVideoAdsController {
public:
    explicit ReadyAds(std::shared_ptr<IRewardedVideoAdsSequence> sequence) : sequence_(std::move(sequence)) {}
    bool HasAdToShow() override { return true; }
    bool IsPreparingAd() override { return false; }
    void PrepareAdForContext() override {}
    std::shared_ptr<IRewardedVideoAdsSequence> GetAdsSequence() override { return sequence_; }
    std::string GetAdsContext() override { return "Aftermath"; }
    // Stands in for a video watched to the end: it counts the call, moves the shared sequence on
    // one term and reports success. Without the step the view would get a successful result while
    // the sequence still stood at the same video, and CompletedSequence would not turn true.
    Fibers::Routine ShowRewardedAd(ShowAdResultBox result,
                                   std::shared_ptr<const RewardSelectionData>) override {
        ++shown;
        sequence_->StepToNextTerm();
        result->value = ShowAdResult(true);
        co_return;
    }
    // Tells the two ways out apart: the watch button leaves it at 1, the claim button at 0.
    int shown = 0;

private:
    std::shared_ptr<IRewardedVideoAdsSequence> sequence_;
};

class RewardedAdsSequenceViewBootTest : public ComposedGameTest::ComposedGame {
protected:
    RewardedAdsSequenceViewBootTest() : ComposedGame("rewarded-ads-sequence-view-boot-test") {}

    // The first of two videos watched from the placement's widget, as the widget's controller
    // opens the view.
    std::shared_ptr<ReadyAds> TwoVideosOneWatched() {
        auto sequence = std::make_shared<RewardedVideoAdsSequence>(
            Consecutive({Simple({Reward("Coin", 10)}), Simple({Reward("Coin", 20)})}));
        // Terms count from 1, so one step over two videos leaves the current term at 2, with one
        // video watched and one to go.
        sequence->StepToNextTerm();
        return std::make_shared<ReadyAds>(sequence);
    }
    // The sequence view over the game's presenter, dialogs and analytics, from the shipped database.
    std::unique_ptr<Fibers::Fiber> Open(std::shared_ptr<ReadyAds> ads) {
        using namespace RewardedVideoAdsViews;
        auto database =
            std::make_shared<RewardedVideoAdsSequenceViewDatabaseGetter>(RewardedAdsSequenceViewDatabasePath);
        // The load fiber is in the manual bucket and is run to its end right here, so the database
        // is filled before the factory below receives it.
        Fibers::Fiber load(database->Load(), Fibers::FiberBucket::Manual);
        load.StepUntilTerminated();
        EXPECT_NE(database->Get(), nullptr);
        // Kept in the fixture and not in a local: Run is a coroutine of this controller, still
        // unfinished when Open returns, and a coroutine does not keep its object alive by itself.
        sequenceView =
            RewardedVideoAdsSequenceViewControllerFactory(
                Get<CanvasViewPresentation::IViewPresenter>(), database, Get<Ads::IAdsAnalyticsFacade>(),
                Get<SharedViewControllers::ISharedViewControllersFactory>(),
                std::make_shared<RewardedVideoRewardGetter>())
                .Create();
        // This fiber goes with the game's own updates, so the frames stepped by the test move it.
        // The caller holds it to ask whether the run has ended.
        auto run =
            std::make_unique<Fibers::Fiber>(sequenceView->Run(std::move(ads)), Fibers::FiberBucket::Update);
        Step(5);
        return run;
    }
    std::shared_ptr<RewardedVideoAdsViews::IRewardedVideoAdsSequenceViewController> sequenceView;
    static constexpr const char* View = "BasicSequenceView(Clone)";
};

TEST_F(RewardedAdsSequenceViewBootTest, WatchingTheLastVideoClosesTheView) {
    Start();
    // A fatal failure inside Start returns from Start alone, so the test has to stop itself before
    // it touches a game that did not come up.
    if (HasFatalFailure()) return;
    auto ads = TwoVideosOneWatched();
    std::unique_ptr<Fibers::Fiber> run = Open(ads);
    // The run has to be waiting for the player here; had it ended by itself, the checks after the
    // tap would prove nothing about the button.
    ASSERT_FALSE(run->IsTerminated());
    Engine::GameObject* view = Engine::GameObject::Find(View);
    ASSERT_NE(view, nullptr) << "the shipped template is instantiated";
    Engine::GameObject* progress = Engine::GameObject::Find(std::string(View) + "/Frame/Progress/Text");
    ASSERT_NE(progress, nullptr);
    // The label shows the videos already watched, not the current term: it reads 1 while the
    // sequence stands at term 2.
    EXPECT_EQ(progress->GetComponent<Engine::UI::Text>()->text(), "1 / 2");

    ASSERT_TRUE(TapView(std::string(View) + "/Frame/WatchButton"));
    Step(10);
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(ads->GetAdsSequence()->CompletedSequence());
    EXPECT_TRUE(run->IsTerminated()) << "the run ends and the caller collects both videos";
    // Find misses hidden objects as well as destroyed ones, so this says the view is off the
    // screen, not which of the two happened.
    EXPECT_EQ(Engine::GameObject::Find(View), nullptr);
}

TEST_F(RewardedAdsSequenceViewBootTest, ClaimingKeepsWhatWasWatchedAndClosesTheView) {
    Start();
    if (HasFatalFailure()) return;
    auto ads = TwoVideosOneWatched();
    std::unique_ptr<Fibers::Fiber> run = Open(ads);
    ASSERT_NE(Engine::GameObject::Find(View), nullptr);

    ASSERT_TRUE(TapView(std::string(View) + "/Frame/ClaimButton"));
    Step(10);
    EXPECT_EQ(ads->shown, 0);
    // Still the term that TwoVideosOneWatched left: claiming ends the run without showing the
    // second video or stepping past it.
    EXPECT_EQ(ads->GetAdsSequence()->CurrentSequenceTerm(), 2);
    EXPECT_TRUE(run->IsTerminated());
    EXPECT_EQ(Engine::GameObject::Find(View), nullptr);
}

} // namespace RewardedAdsSequenceViewBootTest
