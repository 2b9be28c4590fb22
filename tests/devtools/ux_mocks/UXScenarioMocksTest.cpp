/*
 * Pins down the behaviour of the mocks that UX scenarios put in place of live services: daily
 * rewards, the spin wheel, purchases, boosters, rewarded videos, lives and profile pictures. The
 * fixture replaces both time sources, so tests move real time by assigning a field and UTC by
 * advancing a fake clock, with no waiting. Routines are stepped by a small helper that reports
 * whether they ended. Two tests go further and feed mocks to the real lives and profile screens,
 * then read the widgets.
 */
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/localization/L.h"
#include "devtools/ux_mocks/BoosterMocks.h"
#include "devtools/ux_mocks/DailyRewardMocks.h"
#include "devtools/ux_mocks/DailySpinWheelMocks.h"
#include "devtools/ux_mocks/LivesMocks.h"
#include "devtools/ux_mocks/RewardedVideoPresenterMock.h"
#include "devtools/ux_mocks/ShopMocks.h"
#include "devtools/ux_mocks/UserImagesUpdaterMock.h"
#include "game/level_flow/LivesRefill.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Clock.h"
#include "social/profile_views/ProfileViews.h"
#include "tests/ui/support/FixedTranslations.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace UXScenarioMocksTest {

using namespace Client::UXScenarios;

// The real-time clock the mocks read, moved by hand; UTC from a fake clock.
class UXScenarioMocksTest : public ::testing::Test {
protected:
    UXScenarioMocksTest() {
        // The environment is copied before it is changed, so the destructor can put it back. The
        // replacement captures this fixture and would point to a destroyed object if it stayed in
        // place for the next test.
        saved_ = Fibers::FiberEnvironment::Current();
        Fibers::FiberEnvironment::Current().realtimeSinceStartup = [this] { return realtime; };
        System::Clock::SetProcess(utc);
    }
    ~UXScenarioMocksTest() override {
        Fibers::FiberEnvironment::Current() = saved_;
        System::Clock::SetProcess(nullptr);
    }

    float realtime = 100.0f;
    std::shared_ptr<System::FakeClock> utc = std::make_shared<System::FakeClock>();

private:
    Fibers::FiberEnvironment saved_;
};

// Runs a routine on a manual fiber for at most `steps`; whether it ended.
bool Ends(Fibers::Routine routine, int steps = 1) {
    // The manual bucket leaves the stepping to this loop. With the default of one step, a true
    // result means that the routine finished without waiting for a later frame; false means it was
    // still going when the steps ran out.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(std::move(routine));
    for (int i = 0; i < steps && !fiber.IsTerminated(); ++i)
        fiber.Step();
    return fiber.IsTerminated();
}

TEST_F(UXScenarioMocksTest, TheDailyRewardTrackCountsPastItsLastDay) {
    DailyRewardMock days;
    EXPECT_EQ(days.GetNumberOfDays(), 7);
    EXPECT_EQ(days.GetCurrentDay(), 1);
    // Day 7 of 7 is both the last and a valid day. ResetOnLastDay leaves it at 7, so adding one
    // gives 8, which lies past the track and is no longer valid. ResetToFirstDay is what brings it
    // back to 1.
    days.currentDay = 7;
    EXPECT_TRUE(days.IsLastDay());
    EXPECT_TRUE(days.IsValidCurrentDay());
    days.ResetOnLastDay();
    days.AddToCurrentDay();
    EXPECT_EQ(days.GetCurrentDay(), 8);
    EXPECT_FALSE(days.IsValidCurrentDay());
    days.ResetToFirstDay();
    EXPECT_EQ(days.GetCurrentDay(), 1);
    const System::DateTime now = utc->UtcNow();
    // No login was recorded, so these are fixed answers: not logged in today, but logged in
    // yesterday, for the current time.
    EXPECT_FALSE(days.AlreadyLoggedInToday(now));
    EXPECT_FALSE(days.IsInvalidDay(now));
    EXPECT_TRUE(days.HasLoggedInYesterday(now));

    DailyRewardsConfigGetterMock config;
    const auto first = config.Get();
    EXPECT_NE(first, config.Get()) << "a new record at every call";
    EXPECT_FALSE(first->FeatureEnabled);
    EXPECT_EQ(first->LevelRequired, 0);
    // Even the empty record has its lists allocated, so code that reads through them meets no
    // null.
    EXPECT_TRUE(first->DailyRewardsList->Rewards->empty());
    EXPECT_TRUE(config.Days().empty());

    DailyRewardsFlowMock flow;
    EXPECT_FALSE(Ends(flow.Run(), 500)) << "the flow keeps its fiber busy until terminated";
}

// A used wheel comes back after its cool-down of UTC time; with none it stays used, and a new one
// starts available whatever it was told.
TEST_F(UXScenarioMocksTest, TheSpinWheelsCoolDownRunsOnUtcTime) {
    struct Case {
        const char* name;
        bool startsAvailable;
        int cooldown;
        bool usedAtStart;
        bool usedAfterCooldown;
    };
    // In the first row the wheel is used at 0 s with 60 s to wait, still used at 59 s, and free at
    // exactly 60 s. In the last two rows there is no cool-down to wait for, so the wheel starts
    // available although the flag says otherwise.
    const Case cases[] = {
        {"starts used, 60 s", false, 60, true, false},
        {"starts available, 60 s", true, 60, false, false},
        {"no cool-down ignores the flag", false, 0, false, false},
        {"a negative cool-down is none", false, -5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is set before the tracker is built, because the cool-down of a wheel that
        // starts used is counted from that moment.
        utc->SetUtcNow(System::DateTime(2024, 1, 1, 0, 0, 0, System::DateTimeKind::Utc));
        auto tracker = std::make_shared<DailySpinWheelUsageTrackerMock>(c.startsAvailable, c.cooldown);
        // The timer shares the tracker, so the seconds it reports and the used state agree.
        DailySpinWheelCooldownTimerMock timer(tracker, c.cooldown);
        EXPECT_EQ(tracker->HasUsedAllSpins(), c.usedAtStart);
        EXPECT_EQ(timer.GetSecondsUntilNextSpinAvailable(), c.usedAtStart ? c.cooldown : 0);
        utc->Advance(System::TimeSpan::FromSeconds(59));
        EXPECT_EQ(tracker->HasUsedAllSpins(), c.usedAtStart) << "still within the minute";
        utc->Advance(System::TimeSpan::FromSeconds(1));
        EXPECT_EQ(tracker->HasUsedAllSpins(), c.usedAfterCooldown);
        EXPECT_EQ(timer.GetSecondsUntilNextSpinAvailable(), 0);
    }

    DailySpinWheelUsageTrackerMock noCooldown(true, 0);
    noCooldown.RecordSpinUsed();
    utc->Advance(System::TimeSpan::FromDays(2));
    EXPECT_TRUE(noCooldown.HasUsedAllSpins()) << "without a cool-down a used wheel stays used";
    // The ad spin is tracked apart from the ordinary one: using the wheel does not use it up.
    EXPECT_FALSE(noCooldown.HasUsedAdSpin());
    noCooldown.RecordAdSpinUsed();
    EXPECT_TRUE(noCooldown.HasUsedAdSpin());

    Client::DailySpinWheel::DailySpinWheelRewardEntry coins;
    // A new entry already comes with its Reward, so the fields can be filled in directly.
    coins.Reward->Id = "Coin";
    coins.Reward->Amount = 50;
    Client::DailySpinWheel::DailySpinWheelRewardEntry lives;
    lives.Reward->Id = "Lives";
    DailySpinWheelConfigGetterMock config({coins, lives});
    const auto record = config.Get();
    EXPECT_EQ(record, config.Get()) << "the same record every time";
    EXPECT_TRUE(record->FeatureEnabled);
    EXPECT_EQ(record->LevelRequired, 0);
    EXPECT_EQ(record->SpinsPerDay, 1);
    EXPECT_FALSE(record->HideFeatureIfNoSpinsAvailable);
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(record->Rewards->size(), 2u);
    EXPECT_EQ((*record->Rewards)[0].Reward->Id, "Coin");
    EXPECT_EQ((*record->Rewards)[1].Reward->Id, "Lives");

    DailySpinWheelDailyRewardMock daily;
    // Before the first Save the date is the minimum value, which stands for no save yet.
    EXPECT_EQ(daily.LastSaved(), System::DateTime::MinValue);
    daily.Save(utc->UtcNow());
    EXPECT_EQ(daily.LastSaved(), utc->UtcNow());
    EXPECT_TRUE(daily.IsEnabled() && daily.HasRequiredLevel() && daily.IsValidCurrentDay());
    EXPECT_FALSE(daily.HasLoggedInYesterday(utc->UtcNow()));
    EXPECT_TRUE(Ends(DailySpinWheelRewardGiverMock().Give({})));
}

// Every purchase answers at once: the store's is cancelled, a booster refill as staged, a coin
// refill never spends.
TEST_F(UXScenarioMocksTest, PurchasesAnswerAtOnceAsStaged) {
    using KorvaneModules::Boosters::BoosterPurchaseResult;
    using KorvaneModules::Purchasing::PurchaseRunnerResult;
    PurchaseRunnerFactoryMock runners;
    auto store = std::make_shared<Fibers::EnumeratorResult<PurchaseRunnerResult>>();
    // The result starts as the opposite of what is expected, here Purchased against Cancelled, so
    // a mock that ended without writing an answer would fail. The refills below do the same.
    store->value = PurchaseRunnerResult::Purchased;
    // The runner returned by Create is held by a temporary that lives until the end of the whole
    // expression, so it is still there while Ends steps its routine.
    EXPECT_TRUE(Ends(
        runners.Create(KorvaneModules::Purchasing::PurchaseRunnerData(nullptr, nullptr, {}))->Run(store)));
    EXPECT_EQ(store->value, PurchaseRunnerResult::Cancelled);

    for (bool succeeds : {true, false}) {
        RefillBoosterFlowRunnerMock refill;
        refill.purchaseSucceeds = succeeds;
        auto result = std::make_shared<Fibers::EnumeratorResult<BoosterPurchaseResult>>();
        // For a staged success the value starts as Cancelled and must become Purchased; for a
        // staged failure it is the other way round.
        result->value = succeeds ? BoosterPurchaseResult::Cancelled : BoosterPurchaseResult::Purchased;
        EXPECT_TRUE(Ends(refill.Run(nullptr, result)));
        EXPECT_EQ(result->value,
                  succeeds ? BoosterPurchaseResult::Purchased : BoosterPurchaseResult::Cancelled);
    }

    auto coins = std::make_shared<Fibers::EnumeratorResult<bool>>();
    coins->value = true;
    EXPECT_TRUE(Ends(RefillCoinFlowFactoryMock().Create({})->Run(coins)));
    EXPECT_FALSE(coins->value);

    ProductsMock products;
    // The shop is staged without products: a lookup by identifier gives null and the configured
    // list is empty, so callers have to cope with both.
    EXPECT_FALSE(products.HasStoreReadyProducts());
    EXPECT_EQ(products.GetProductFromIdentifier("coins_1"), nullptr);
    EXPECT_TRUE(products.GetConfigDefinedProducts().empty());
}

// Unlimited use lasts its duration of real time from its activation; none without a duration.
TEST_F(UXScenarioMocksTest, ABoostersUnlimitedUseRunsOutOnTheRealTimeClock) {
    BoosterMock booster;
    EXPECT_EQ(booster.GetCoinPrice(), 100);
    EXPECT_EQ(booster.GetGrantAmountOnPurchase(), 3);
    EXPECT_TRUE(booster.GetIsUnlocked());
    EXPECT_EQ(booster.GetUnlockLevel(), 1);
    EXPECT_EQ(booster.ActivationMode(), KorvaneModules::Boosters::BoosterActivationMode::PreLevel);

    booster.hasUnlimited = true;
    EXPECT_FALSE(booster.HasUnlimited()) << "no duration, no unlimited use";
    booster.unlimitedDuration = 30;
    // Activated at 90 with a duration of 30, the unlimited use ends at 120. At 100 there are 20 s
    // left; moving on by 25 gives 125, where the plain difference would be -5 and zero is
    // reported.
    booster.unlimitedActivatedAtRealtime = realtime - 10;
    EXPECT_TRUE(booster.HasUnlimited());
    EXPECT_FLOAT_EQ(booster.GetUnlimitedTimeRemainingSeconds(), 20);
    realtime += 25;
    EXPECT_FALSE(booster.HasUnlimited());
    EXPECT_EQ(booster.GetUnlimitedTimeRemainingSeconds(), 0) << "never below zero";

    // The constructor argument decides whether a video can be shown; the same context is refused
    // by the mock built with false further down.
    RewardedVideoPresenterMock video(true);
    EXPECT_TRUE(video.CanShowRewardedVideo({"Aftermath"}));
    bool completed = false;
    EXPECT_TRUE(Ends(video.ShowRewardedVideo(KorvaneModules::Ads::RewardedVideoParameters({"Aftermath"}, {}),
                                             [&](bool) { completed = true; })));
    // A scenario that waits for the callback to grant a reward would get none, since the routine
    // ends without calling it.
    EXPECT_FALSE(completed) << "a shown video ends without its completion call";
    const auto data = video.GetAvailableVideoDataForContext({"Aftermath"});
    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(data->AdProviderDisplayName.empty());
    EXPECT_FALSE(RewardedVideoPresenterMock(false).CanShowRewardedVideo({"Aftermath"}));
}

// The lives screen as a scenario stages it: the mocks feed the game's own data gatherer and the
// real screen shows what they say as time goes by.
TEST_F(UXScenarioMocksTest, TheLivesScreenShowsTheStagedLives) {
    Engine::Player player;
    L::SetRuntime(std::make_shared<UiWidgetTests::FixedTranslations>());
    // The template is registered before the asset model is asked to create the view.
    Client::LivesRefill::RegisterLivesViewTemplate();
    Client::LivesRefill::AssetModel assets;
    auto view = std::dynamic_pointer_cast<Client::LivesRefill::LivesView>(assets.CreateLivesView());
    ASSERT_NE(view, nullptr);

    struct Case {
        const char* name;
        int initial;
        int regen;
        bool unlimited;
        int unlimitedSeconds;
        int inbox;
        float elapsed;
        int shownLives;
        const char* status;
        bool buy;
        bool inboxButton;
        int timerSeconds;
    };
    // Lives come from whole intervals: 11 s at one per 5 s gives 2, with 4 s to the next, and 31 s
    // would give 6 but stops at the limit of 5. Without regeneration a start of 7 is shown as it
    // is, above that limit. During unlimited use 5 is shown although 12 s would have regained 2.
    // Unclaimed lives in the inbox replace the buy button with the inbox button.
    const Case cases[] = {
        {"defaults at the start", 0, 5, false, 0, 0, 0, 0, "Out of Lives", true, false, 5},
        {"two lives regained", 0, 5, false, 0, 0, 11, 2, "Lives", true, false, 4},
        {"full after 25 s", 0, 5, false, 0, 0, 26, 5, "Lives Full", false, false, 0},
        {"no regeneration keeps the start", 7, 0, false, 0, 0, 100, 7, "Lives Full", false, false, 0},
        {"lives in the team inbox", 1, 5, false, 0, 3, 0, 1, "Lives", false, true, 5},
        {"unlimited for 30 s", 0, 5, true, 30, 0, 12, 5, "Unlimited Lives", false, false, 18},
        {"unlimited over, regenerated", 0, 5, true, 30, 0, 31, 5, "Lives Full", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Real time is not reset between cases; it reads 100, then 111, then 137. Each mock counts
        // from the moment it is built, so it has to be created before the clock is moved on.
        const float start = realtime;
        auto lives = std::make_shared<LivesMock>();
        lives->initialLives = c.initial;
        lives->regenIntervalSeconds = c.regen;
        lives->unlimited = c.unlimited;
        lives->unlimitedDurationSeconds = c.unlimitedSeconds;
        auto inbox = std::make_shared<LifeInboxItemRetrieverMock>();
        inbox->unclaimedLivesCount = c.inbox;
        realtime = start + c.elapsed;
        Client::LivesRefill::LivesViewDataGatherer gatherer(lives, std::make_shared<LivesConfigGetterMock>(),
                                                            inbox);
        const auto data = gatherer.Get();
        // One view serves every case, so Refresh must also undo what the previous case showed,
        // such as the inbox button that appears in the fifth case and is gone in the sixth.
        view->Refresh(data);

        EXPECT_EQ(data.LivesRefillCost, 1200);
        EXPECT_EQ(view->livesAmount->text(), std::to_string(c.shownLives));
        EXPECT_EQ(view->statusText->text(), c.status);
        EXPECT_EQ(view->buyButtonContainer->activeSelf(), c.buy);
        EXPECT_EQ(view->inboxButtonContainer->activeSelf(), c.inboxButton);
        // The screen has two countdowns and the case names one number. At 12 s of 30 s unlimited
        // use it is the 18 s left of that; at 31 s it is over, so the regeneration time counts,
        // which is 0 with full lives.
        EXPECT_EQ(c.unlimited && c.elapsed < c.unlimitedSeconds ? data.UnlimitedSecondsLeft
                                                                : data.LivesRegenerationTimeLeft,
                  c.timerSeconds);
    }
    Engine::Object::DestroyImmediate(view->gameObject());
}

// A profile as a scenario stages it: the real screen shows the staged name and level, and its
// picture stays as the template made it: nothing is downloaded.
TEST_F(UXScenarioMocksTest, AStagedProfileKeepsItsTemplatePicture) {
    Engine::Player player;
    Client::ProfileViews::ProfileViewsAssetModel assets;
    auto view = assets.CreateProfileView();
    ASSERT_NE(view, nullptr);
    // A plain pointer to a widget the view owns, so it must not be used after the view's object is
    // destroyed at the end.
    Client::ProfileViews::ProfileAvatarImage* picture = view->userImageWidget.get();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->tile.get(), nullptr);
    ASSERT_NE(picture->label.get(), nullptr);
    // Colour, sprite and label are copied before the updater is set and the view refreshed, as
    // later reads would have nothing to be compared with.
    const auto colour = picture->tile->color();
    const auto sprite = picture->tile->sprite();
    const std::string label = picture->label->text();

    auto updater = std::make_shared<UserImagesUpdaterMock>();
    // Set before Refresh, so that the avatar data passed there meets the mock and not a real
    // updater.
    view->SetUserImagesUpdater(updater);
    Client::ProfileViews::ProfileViewData data;
    data.PlayerName = "Mira";
    data.MainProgress = 12;
    data.Avatar = {"avatar_fox", "facebook", "gold"};
    view->Refresh(data);
    // The removal notice is sent as well, to show that it leaves the picture alone too.
    updater->NotifyUserImageWidgetRemoved(picture);

    EXPECT_EQ(view->playerName->text(), "Mira");
    EXPECT_EQ(view->level->text(), "12");
    EXPECT_EQ(picture->tile->color(), colour);
    EXPECT_EQ(picture->tile->sprite(), sprite);
    EXPECT_EQ(picture->label->text(), label);
    Engine::Object::DestroyImmediate(view->gameObject());
}

// Uses the mock's defaults: no lives at the start, one more every 5 s, at most 5. It is built at
// 100 s, and the loop then assigns each second outright, beginning with that same moment.
TEST_F(UXScenarioMocksTest, ALivesMockRegainsOneLifePerIntervalUpToTheLimit) {
    LivesMock lives;
    std::vector<int> counts;
    std::vector<int> timers;
    for (int second = 0; second <= 26; ++second) {
        realtime = 100.0f + static_cast<float>(second);
        counts.push_back(lives.GetLivesCount());
        timers.push_back(lives.GetRegenerationTimeLeft());
    }
    EXPECT_EQ(counts[4], 0);
    EXPECT_EQ(counts[5], 1);
    EXPECT_EQ(counts[24], 4);
    EXPECT_EQ(counts[25], 5);
    EXPECT_EQ(counts[26], 5);
    // When a life is regained the timer goes from 1 straight back to 5, so a reading of 0 is kept
    // for full lives.
    EXPECT_EQ(std::vector<int>(timers.begin(), timers.begin() + 6), (std::vector<int>{5, 4, 3, 2, 1, 5}));
    EXPECT_EQ(timers[25], 0) << "full: no timer";
    // A mock built now, at 126 s, is out of lives while the older one is full: each counts from
    // its own start.
    EXPECT_TRUE(LivesMock().IsOutOfLives());
    EXPECT_EQ(lives.LifeRegenerationMaxCount(), 5);

    int changed = 0;
    // The subscription is kept in a variable through both calls. It is declared after the counter
    // its callback refers to, so it is destroyed first.
    Engine::Subscription listening = lives.SubscribeLifeCountChanged([&] { ++changed; });
    lives.FillAllLives(nullptr);
    lives.ConsumeOneLife(nullptr);
    // Two calls give one notification, so listeners are told of a change although the count is the
    // same. A real consume would have left 4.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(lives.GetLivesCount(), 5) << "filling and consuming change nothing";
}

} // namespace UXScenarioMocksTest
