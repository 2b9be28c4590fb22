// The rate-us prompt: when it may show, and the road from the stars to the store or to support.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "services/platform/store_launcher/StoreLauncher.h"
#include "social/rate_us/RateUs.h"
#include "social/rate_us/RateUsRateButton.h"
#include "social/rate_us/canvas/RateUsForCanvas.h"
#include "social/rate_us/controllers/RateUsControllers.h"
#include "social/user_support/UserSupportDisplayers.h"
#include "tests/social/user_support/controllers/ControllerFakes.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/UserSettingsStub.h"
#include "tests/support/economy/EconomyWorld.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace RateUsFlowTest {

namespace RU = KorvaneModules::RateUs;
namespace RC = KorvaneModules::RateUsControllers;
namespace RV = KorvaneModules::RateUsForCanvas;
using KorvaneModules::UserSupport::ConversationViewController;

class Settings final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        // The result is a void pointer, so this check is what keeps the state from being handed
        // out as some other settings type.
        return type == typeid(RU::RateUsPersistableState) ? state : nullptr;
    }
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<RU::RateUsPersistableState> state = std::make_shared<RU::RateUsPersistableState>();
    // Lets a test tell that each change was written out, not just made in memory.
    int saves = 0;
};

// The fields can be changed at any time, so a test moves the player to another level without
// building the prompt again.
class Level final : public RU::IMainProgressionProvider {
public:
    std::int32_t CurrentLevelNumber() override { return level; }
    bool LastLevelWon() override { return won; }
    std::int32_t level = 1;
    bool won = true;
};

class Connection final : public KorvaneModules::RuntimeTools::IInternetConnectionStatus {
public:
    bool IsConnected() const override { return connected; }
    bool connected = true;
};

// Builds a real RateUs on top of fake settings, level, connection and configuration. The
// availability checker and RateUs share one state controller, so a showing recorded through one is
// seen by the other. The configuration keeps pointing at config, which is why tests can still
// change its fields after construction.
struct Prompt {
    Prompt() {
        config->IsEnabled = true;
        configuration->Set(config);
        auto getter = std::make_shared<RU::RateUsConfigurationGetter>(configuration);
        auto state = std::make_shared<RU::StateController>(settings);
        rateUs = std::make_shared<RU::RateUs>(
            getter, std::make_shared<RU::AvailabilityChecker>(getter, level, state, connection), state,
            level);
    }
    std::shared_ptr<RU::RateUsConfig> config = std::make_shared<RU::RateUsConfig>();
    std::shared_ptr<TestSupport::FakeConfiguration> configuration =
        std::make_shared<TestSupport::FakeConfiguration>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Level> level = std::make_shared<Level>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<RU::RateUs> rateUs;
};

TEST(RateUsAvailabilityTest, FollowsTheSwitchTheNetworkTheLevelsAndThePlayersChoice) {
    struct Case {
        const char* what;
        bool enabled, connected, doNotShowAgain;
        std::int32_t requirement, interval, lastShown, level;
        bool available;
        // Defaults to true, so that only the row about a lost level has to name it.
        bool won = true;
    };
    // With an interval of 10 and a last showing at level 12, level 21 is too early and 22 is due.
    // A last level of 0 means the prompt was not shown yet, so level 1 passes at once. In the row
    // with INT32_MAX, adding the interval to 5 would overflow 32 bits; only INT32_MAX - 5 levels
    // have passed, so the prompt is not due.
    const Case cases[] = {
        {"switched off", false, true, false, 0, 10, 0, 50, false},
        {"offline", true, false, false, 0, 10, 0, 50, false},
        {"below the requirement", true, true, false, 15, 10, 0, 14, false},
        {"at the requirement", true, true, false, 15, 10, 0, 15, true},
        {"inside the interval", true, true, false, 0, 10, 12, 21, false},
        {"the interval has passed", true, true, false, 0, 10, 12, 22, true},
        {"never shown: no interval", true, true, false, 0, 10, 0, 1, true},
        {"asked not to", true, true, true, 0, 10, 0, 50, false},
        {"a game without levels", true, true, false, 0, 10, 0, -1, false},
        {"an interval at the top of the range", true, true, false, 0, INT32_MAX, 5, INT32_MAX, false},
        {"due, but the last level was lost", true, true, false, 0, 10, 12, 22, false, false},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so no state is carried over from the row before.
        Prompt s;
        s.config->IsEnabled = c.enabled;
        s.config->LevelRequirement = c.requirement;
        s.config->LevelInterval = c.interval;
        s.connection->connected = c.connected;
        s.settings->state->DoNotShowAgain = c.doNotShowAgain;
        s.settings->state->LastLevelShown = c.lastShown;
        s.level->level = c.level;
        s.level->won = c.won;
        EXPECT_EQ(s.rateUs->IsAvailable(), c.available) << c.what;
    }
    // This is where the level of -1 in the table comes from: such a game keeps the prompt hidden
    // even with a requirement of 0.
    RU::MainProgressionProviderForGamesWithNoProgression none;
    EXPECT_EQ(none.CurrentLevelNumber(), -1);
}

TEST(RateUsAvailabilityTest, AShowingIsRecordedAtTheCurrentLevelAndEachChangeIsSaved) {
    Prompt s;
    s.level->level = 12;
    // Takes no level from the caller: the number is read from the progression provider, here 12.
    s.rateUs->MarkShownAtLevel();
    EXPECT_EQ(s.settings->state->LastLevelShown, 12);
    EXPECT_EQ(s.settings->saves, 1);
    s.rateUs->MarkDoNotShowAgain();
    EXPECT_TRUE(s.settings->state->DoNotShowAgain);
    EXPECT_EQ(s.settings->saves, 2);
    // A configuration whose lists are JSON null reads as empty lists.
    s.config->MaxRatingRewards.reset();
    EXPECT_TRUE(s.rateUs->GetMaxRatingRewards().empty());
    // Removes the whole configuration and not just one list. The config object is still switched
    // on, but the getter can no longer reach it.
    s.configuration->records.clear();
    EXPECT_TRUE(s.rateUs->GetFeedbackRewards().empty());
    EXPECT_FALSE(s.rateUs->IsAvailable()) << "no configuration: never";
}

class RecordingGiver final : public KorvaneModules::RewardGiver::IRewardGiver {
public:
    // Records nothing, so rewards handed out this way instead of through GiveFloatAway would fail
    // the checks on grants.
    Fibers::Routine Give(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>,
                         KorvaneModules::Items::ItemContext) override {
        co_return;
    }
    Fibers::Routine GiveFloatAway(std::vector<KorvaneModules::GameItems::GameItemAmount> rewards,
                                  KorvaneModules::Items::ItemContext context,
                                  Engine::Transform* at) override {
        // Stored before the first yield, so a grant shows up as soon as the routine has begun and
        // not only when it is finished.
        grants.push_back({std::move(rewards), std::move(context), at});
        // The float-away takes a few frames: a second tap meanwhile must not grant again.
        for (int i = 0; i < 3; ++i)
            co_yield nullptr;
    }
    struct Grant {
        std::vector<KorvaneModules::GameItems::GameItemAmount> items;
        KorvaneModules::Items::ItemContext context;
        // Where the rewards float away from. A test compares this address after the view is
        // destroyed, so it must not be followed then.
        Engine::Transform* at;
    };
    std::vector<Grant> grants;
};

class Store final : public KorvaneModules::AppStoreLauncher::IStoreLauncher {
public:
    void OpenCurrentStore() override {}
    void OpenStoreForGameId(const std::string&) override {}
    // The one call that is counted: opening the plain store page instead would leave reviews at 0.
    void OpenStoreForUserReview() override { ++reviews; }
    int reviews = 0;
};

// Hands out the shipped templates and keeps the last view of each kind for the test to press.
class Views final : public RC::IRateUsViewInstantiator {
public:
    Fibers::Routine InstantiateRateUsView(RC::ViewResult<RC::IRateUsView> result) override {
        // The inner routine has to finish first, because it is what fills in the result that the
        // next line reads.
        co_yield assets.CreateRateUsViewAsync(result);
        rating = dynamic_cast<RV::RateUsView*>(result->value.get());
    }
    Fibers::Routine InstantiateRateUsFeedbackView(RC::ViewResult<RC::IRateUsFeedbackView> result) override {
        co_yield assets.CreateRateUsFeedbackViewAsync(result);
        feedback = dynamic_cast<RV::RateUsFeedbackView*>(result->value.get());
    }
    Fibers::Routine InstantiateRateUsThankYouView(RC::ViewResult<RC::IRateUsThankYouView> result) override {
        co_yield assets.CreateRateUsThankYouViewAsync(result);
        thankYou = dynamic_cast<RV::RateUsThankYouView*>(result->value.get());
    }
    Fibers::Routine InstantiateRateUsMaxRatingView(RC::ViewResult<RC::IRateUsMaxRatingView> result) override {
        co_yield assets.CreateRateUsMaxRatingViewAsync(result);
        maxRating = dynamic_cast<RV::RateUsMaxRatingView*>(result->value.get());
    }
    RV::RateUsForCanvasAssetModel assets;
    // These references read as null once their view is destroyed, and the tests rely on that to
    // see that a view is gone.
    Engine::Ref<RV::RateUsView> rating;
    Engine::Ref<RV::RateUsFeedbackView> feedback;
    Engine::Ref<RV::RateUsThankYouView> thankYou;
    Engine::Ref<RV::RateUsMaxRatingView> maxRating;
};

// Used both for the screen and for the screenshot comparison, so a change here also calls for a
// new reference image.
constexpr int kWidth = 180;
constexpr int kHeight = 390;

class RateUsFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a value that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        views = std::make_shared<Views>();
        // A showing is recorded at this level, and the test about the interval later moves on from
        // it to 30.
        s.level->level = 20;
        // The two lists differ in length and in amount, 100 coins against 50, so a grant taken
        // from the wrong list is noticed.
        s.config->MaxRatingRewards =
            std::vector<RU::Reward>{{"Inventory|Coin", 100}, {"Inventory|BoosterShuffle", 1}};
        s.config->FeedbackRewards = std::vector<RU::Reward>{{"Inventory|Coin", 50}};
        auto placements = std::make_shared<Registry>();
        // The placement is registered while the composer is being constructed, so the runnable is
        // there on return and the composer itself can go at the end of SetUp.
        RC::RateUsControllersSystemComposer composer(s.rateUs, ui.viewPresenter, store, placements, giver,
                                                     support, supportService, views);
        placement = placements->runnable;
    }
    void TearDown() override {
        // Ends the flow and then the controllers' fibers while the views and fakes they use still
        // exist, since the fixture's members are destroyed after TearDown.
        fiber.Terminate();
        Fibers::FiberCtrl::TerminateAll();
        player.Step(1.0 / 60);
    }
    class Registry final : public KorvaneModules::Placements::IPlacementRunnableRegistry {
    public:
        void RegisterRunnable(std::shared_ptr<KorvaneModules::Placements::IPlacementRunnable> r) override {
            // A placement that is not of the no-break kind turns into null here, which Start then
            // reports.
            runnable = std::dynamic_pointer_cast<KorvaneModules::Placements::IPlacementRunnableNoBreak>(r);
        }
        KorvaneModules::Placements::RunnableList GetAllRunnables(const std::string&) override { return {}; }
        KorvaneModules::Placements::RunnableList GetPriorityRunnables(const std::string&) override {
            return {};
        }
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableNoBreak> runnable;
    };
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The fiber sits in the manual bucket, so the test has to step it by hand. One round
            // is the flow, then the controllers' fibers, then a frame of the engine.
            fiber.Step();
            // The controllers' own fibers run in the per-frame bucket.
            Fibers::FiberCtrl::ForceUpdate();
            player.Step(1.0 / 60);
        }
    }
    // Views animate in and out: steps frames until `done` holds, for a few seconds at most.
    template <class F> void Until(F done) {
        // 300 frames of 1/60 second make 5 seconds of game time. Running out of frames is not
        // reported here, so callers check the outcome afterwards.
        for (int i = 0; i < 300 && !done(); ++i)
            Frames(1);
    }
    // Runs the placement up to the open rating view. It needs a level at which the prompt is due,
    // because WillRun is asserted first.
    void Start() {
        ASSERT_NE(placement, nullptr);
        EXPECT_EQ(placement->ID(), "RateUs");
        ASSERT_TRUE(placement->WillRun());
        fiber.Start(placement->Run());
        Frames(4);
        ASSERT_NE(views->rating.get(), nullptr);
        EXPECT_EQ(s.settings->state->LastLevelShown, s.level->level) << "recorded before the view shows";
    }
    // Takes 1 to 5 stars: 5 presses the star at index 4. It then waits for whichever view comes
    // next, the top rating or the feedback one, so the caller has to check which it was.
    void Rate(int stars) {
        RV::RateUsView* view = views->rating.get();
        view->stars[static_cast<std::size_t>(stars - 1)]->button->onClick().Invoke();
        view->rateButton->RaiseClicked();
        Until([&] { return views->maxRating.get() != nullptr || views->feedback.get() != nullptr; });
    }
    // Fires the click event directly, without pointer input, so pressing twice in a row tests how
    // the flow itself deals with repeats.
    static void Press(const Engine::Ref<Engine::UI::Button>& button) { button->onClick().Invoke(); }

    // Declared first, so the engine player is constructed before the other members and destroyed
    // after them.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    Prompt s;
    std::shared_ptr<RecordingGiver> giver = std::make_shared<RecordingGiver>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<KorvaneModules::UserSupport::RecordingUserSupportDisplayers> support =
        std::make_shared<KorvaneModules::UserSupport::RecordingUserSupportDisplayers>();
    std::shared_ptr<ControllerFakes::Service> supportService = std::make_shared<ControllerFakes::Service>();
    std::shared_ptr<Views> views;
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableNoBreak> placement;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(RateUsFlowTest, StarsFillUpToTheChosenOneAndTheRateButtonWaitsForAStar) {
    Start();
    RV::RateUsView* view = views->rating.get();
    // Counts the stars whose fill object is active, which is how a chosen star shows.
    const auto filled = [&] {
        int n = 0;
        for (const auto& star : view->stars)
            n += star->fill->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(filled(), 0);
    int rated = -1;
    Engine::Subscription heard = view->RateClicked().Subscribe([&](std::int32_t stars) { rated = stars; });
    view->stars[2]->button->onClick().Invoke();
    EXPECT_EQ(filled(), 3);
    // Choosing a lower star must also empty the ones above it: index 2 filled three stars, index 0
    // leaves one.
    view->stars[0]->button->onClick().Invoke();
    EXPECT_EQ(filled(), 1);
    TestSupport::ExpectScreenMatches("social/screenshots", "rate_us_view.png", kWidth, kHeight);
    view->rateButton->RaiseClicked();
    // The last choice counts, not the three stars picked before.
    EXPECT_EQ(rated, 1);
}

TEST_F(RateUsFlowTest, FiveStarsOpenTheStoreAndOnlyItsButtonGrantsTheRewardsOnce) {
    Start();
    Rate(5);
    // The rating itself opens the store, before any button of the next view is pressed.
    EXPECT_EQ(store->reviews, 1);
    EXPECT_TRUE(s.settings->state->DoNotShowAgain);
    RV::RateUsMaxRatingView* view = views->maxRating.get();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->rewardPivot->gameObject()->activeSelf()) << "the first reward is shown";
    // Fetched while the view is alive, because the view is already destroyed when the grant is
    // checked.
    Engine::Transform* pivot = view->rewardPivot.get();
    // No frame passes between these presses, so the second one arrives before the claim has had
    // time to finish.
    Press(view->launchStoreButton);
    Press(view->launchStoreButton);
    Press(view->closeButton); // ignored once the claim has started
    Until([&] { return fiber.IsTerminated(); });
    ASSERT_EQ(giver->grants.size(), 1u);
    const auto& grant = giver->grants[0];
    ASSERT_EQ(grant.items.size(), 2u) << "every reward of the list, not only the one shown";
    EXPECT_EQ(grant.items[0].Id.ToString(), "Inventory|Coin");
    EXPECT_EQ(grant.items[0].Amount, 100);
    EXPECT_EQ(grant.context.SourceCategory, "RateUs");
    EXPECT_EQ(grant.context.SourceDetails, "ClaimMaxRatingRewards");
    EXPECT_EQ(grant.context.AnalyticsTag, std::optional<std::string>("RateUs"));
    EXPECT_EQ(grant.at, pivot);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(views->maxRating.get(), nullptr) << "the view is destroyed";
    EXPECT_FALSE(placement->WillRun()) << "rated: never again";
}

TEST_F(RateUsFlowTest, ClosingTheTopRatingViewGrantsNothing) {
    Start();
    Rate(5);
    // Giving up the rewards does not undo the rating: the prompt stays away although nothing was
    // claimed.
    Press(views->maxRating->closeButton);
    Until([&] { return fiber.IsTerminated(); });
    EXPECT_TRUE(giver->grants.empty());
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(s.settings->state->DoNotShowAgain);
}

TEST_F(RateUsFlowTest, FewerStarsOfferSupportAndThankWithTheFeedbackRewardsAfterAMessage) {
    // A thread that already holds the player's earlier message: only one sent now counts.
    supportService->conversation->messages = {ControllerFakes::Message("old", "user", "Earlier words")};
    Start();
    Rate(3);
    EXPECT_EQ(store->reviews, 0);
    RV::RateUsFeedbackView* feedback = views->feedback.get();
    ASSERT_NE(feedback, nullptr);
    // Two presses must lead to a single request to show the conversation, which is checked after a
    // few frames.
    Press(feedback->giveFeedbackButton);
    Press(feedback->giveFeedbackButton);
    Frames(3);
    ASSERT_EQ(support->ShowRequests().size(), 1u);
    EXPECT_EQ(support->ShowRequests()[0],
              KorvaneModules::UserSupport::IUserSupportDisplayers::Key<ConversationViewController>());
    EXPECT_NE(views->feedback.get(), nullptr) << "open while the conversation is";
    // Added while support is open and before it is hidden, so the flow finds a new message from
    // the player when the conversation closes.
    supportService->conversation->messages.push_back(ControllerFakes::Message("new", "user", "More levels"));
    support->HideView(KorvaneModules::UserSupport::IUserSupportDisplayers::Key<ConversationViewController>());
    Until([&] { return views->thankYou.get() != nullptr; });
    RV::RateUsThankYouView* thanks = views->thankYou.get();
    ASSERT_NE(thanks, nullptr);
    // The second press must not grant again. The amount of 50 below shows that the feedback list
    // was used and not the one for five stars.
    Press(thanks->continueButton);
    Press(thanks->continueButton);
    Until([&] { return fiber.IsTerminated(); });
    ASSERT_EQ(giver->grants.size(), 1u);
    EXPECT_EQ(giver->grants[0].context.SourceDetails, "ClaimFeedbackRewards");
    EXPECT_EQ(giver->grants[0].items[0].Amount, 50);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(s.settings->state->DoNotShowAgain);
}

TEST_F(RateUsFlowTest, SupportClosedWithoutAMessageEndsWithoutThanks) {
    supportService->conversation->messages = {ControllerFakes::Message("old", "user", "Earlier words"),
                                              ControllerFakes::Message("answer", "support", "Thanks!")};
    Start();
    Rate(2);
    Press(views->feedback->giveFeedbackButton);
    Frames(3);
    ASSERT_EQ(support->ShowRequests().size(), 1u);
    // Support's own answer arriving while it is open is no message of the player's.
    supportService->conversation->messages.push_back(ControllerFakes::Message("hello", "support", "Hi"));
    support->HideView(KorvaneModules::UserSupport::IUserSupportDisplayers::Key<ConversationViewController>());
    // The conversation grew from two messages to three, but the new one is not from the user, so
    // growth alone must not lead to the thank-you view.
    Until([&] { return fiber.IsTerminated(); });
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(views->thankYou.get(), nullptr);
    EXPECT_TRUE(giver->grants.empty());
}

TEST_F(RateUsFlowTest, ClosingTheFeedbackViewEndsWithoutThanks) {
    Start();
    Rate(2);
    // Ends the flow right here: without a visit to support there is nothing to thank for, and no
    // reward.
    Press(views->feedback->closeButton);
    Until([&] { return fiber.IsTerminated(); });
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(views->thankYou.get(), nullptr);
    EXPECT_TRUE(giver->grants.empty());
}

TEST_F(RateUsFlowTest, ClosedWithoutRatingItReturnsAfterTheIntervalUnlessAskedNotTo) {
    Start();
    Press(views->rating->closeButton);
    Until([&] { return fiber.IsTerminated(); });
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(s.settings->state->DoNotShowAgain);
    // The level is still 20, where the showing was recorded. With DoNotShowAgain unset, it is the
    // interval that holds the prompt back.
    EXPECT_FALSE(placement->WillRun());
    s.level->level = 30;
    EXPECT_TRUE(placement->WillRun()) << "ten levels later";

    // Runs the same placement a second time on the same fiber, and the recorded level moves from
    // 20 to 30.
    Start();
    // Set before the close press, so that the choice is already there when the view is closed
    // without a rating.
    views->rating->doNotShowAgainToggle->SetIsOn(true);
    Press(views->rating->closeButton);
    Until([&] { return fiber.IsTerminated(); });
    EXPECT_TRUE(s.settings->state->DoNotShowAgain);
}

TEST(RateUsViewsTest, ARewardShowsOnlyWithAnAmount) {
    Engine::Player player;
    RV::RateUsForCanvasAssetModel assets;
    auto view = std::dynamic_pointer_cast<RV::RateUsThankYouView>(assets.CreateRateUsThankYouView());
    ASSERT_NE(view, nullptr);
    view->Refresh(RC::FeedbackViewData{"Inventory|Coin", 0});
    EXPECT_FALSE(view->rewardPivot->gameObject()->activeSelf());
    // The same view is refreshed again, so Refresh has to bring back the pivot that the amount of
    // 0 had hidden.
    view->Refresh(RC::FeedbackViewData{"Inventory|Coin", 5});
    EXPECT_TRUE(view->rewardPivot->gameObject()->activeSelf());
    // Created directly from the assets and not by a flow, so the test has to destroy the view
    // itself.
    Engine::Object::DestroyImmediate(view->gameObject());
    // A rate button without its own button does nothing but can still be clicked by a derived one.
    Engine::GameObject* object = Engine::GameObject::Create("Bare");
    auto* bare = object->AddComponent<RU::RateUsRateButton>();
    int clicks = 0;
    Engine::Subscription heard = bare->Clicked().Subscribe([&] { ++clicks; });
    // Must cope with the absent button. Passing false does not silence the event either: the click
    // raised next still reaches its listener.
    bare->Refresh(false);
    bare->RaiseClicked();
    EXPECT_EQ(clicks, 1);
    Engine::Object::DestroyImmediate(object);
}

} // namespace RateUsFlowTest
