// The level climb's views from the shipped "LevelClimbDefault" bundle with their real controllers,
// over the package's parts and a scripted server: the side button's states and animations, and a
// join from the intro behind the operation view.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/level_climb/game/LevelClimbViewState.h"
#include "liveops/tournaments/operations/TournamentOperations.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/level_climb/LevelClimbTestSupport.h"
#include "tests/liveops/level_climb/game/LevelClimbShippedBundle.h"
#include "tests/liveops/progression_features/ProgressionFeatureTestSupport.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"
#include "ui/canvas_elements/CanvasElements.h"

#include <gtest/gtest.h>

namespace LevelClimbTemplatesTest {

namespace LC = KorvaneModules::LevelClimb;
namespace TC = KorvaneModules::TournamentCloud;
namespace {

using namespace LevelClimbTesting;
namespace LCC = Client::LevelClimbClient;
namespace TO = Client::TournamentOperations;
namespace PF = FeaturesCommon::ProgressionFeature;
using Row = Answer::Row;
using State = LCC::LevelClimbFeatureButton::State;

// Finds a view the presenter opened, for which the test has no pointer of its own. Inactive roots
// and inactive children are passed over, so null means that no such view is showing. With several
// of them, the first in root order is returned.
template <class T> T* FindShown() {
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        if (root->activeInHierarchy())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

// Scripts one server answer with "me" as the player. The default bucket "bucket-1" matches the id
// "climb-7bucket-1" that the fixtures write into the record: the feature id followed by the
// bucket. Error and info are for refused requests.
std::shared_ptr<Ran> Reply(std::vector<Row> rows, std::string id = "bucket-1",
                           TC::TournamentRequestError error = TC::TournamentRequestError::NoError,
                           std::optional<std::string> info = std::nullopt) {
    return std::make_shared<Ran>(std::make_shared<Answer>(std::move(rows), "me", 1'700'010'000, std::move(id),
                                                          TC::ReturnCode::NoError, std::move(info)),
                                 error);
}

// Answers after a few frames, as the account's profile read does.
struct Profiles final : LCC::IProfileCreator {
    Fibers::Routine TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) override {
        // Ten yields keep the join waiting for several frames, so the busy view is still up when
        // the join test looks for it after a single frame.
        for (int i = 0; i < 10; ++i)
            co_yield nullptr;
        hasProfile->value = result;
    }
    bool result = true;
};

// Presents the parts of a Package as the aggregate the views expect. It keeps a reference and
// reads the part on each call, so the Package has to outlive it; the fixture declares p first for
// that reason.
struct Aggregate final : LC::ILevelClimbTournamentAggregate {
    explicit Aggregate(Package& p) : p(p) {}
    std::shared_ptr<LC::ILevelClimbTournament> Tournament() override { return p.tournament; }
    std::shared_ptr<LC::ILevelClimbTournamentCloud> TournamentCloud() override { return p.cloud; }
    std::shared_ptr<LC::ILevelClimbLeaderboardUpdater> LeaderboardUpdater() override { return p.updater; }
    std::shared_ptr<LC::ILevelClimbLeaderboard> Leaderboard() override { return p.leaderboard; }
    std::shared_ptr<LC::ILevelClimbTier> Tier() override { return p.tier; }
    std::shared_ptr<LC::ILevelClimbTournamentLevel> TournamentLevel() override { return p.level; }
    std::shared_ptr<LC::ILevelClimbCloudControllerFactory> CloudControllerFactory() override {
        return p.controllers;
    }
    std::shared_ptr<LC::ILevelClimbRequirements> Requirements() override { return p.requirements; }
    Package& p;
};

class LevelClimbTemplatesTest : public ::testing::Test {
protected:
    // This body runs after all member initializers, the button controller's Init among them. The
    // fiber control and the templates are therefore ready for the tests, but not for those
    // initializers.
    LevelClimbTemplatesTest() {
        Fibers::FiberCtrl::AttachTo(player);
        LCC::RegisterLevelClimbTemplates();
    }
    // Detaches while the player still exists: members are destroyed after this body.
    ~LevelClimbTemplatesTest() override { Fibers::FiberCtrl::Detach(); }
    void Seconds(double seconds) { TestSupport::StepSeconds(player, seconds); }

    // The player in a bucket of the package's tier of ten levels, with `progress` of them won and
    // at `rank` in the leaderboard the button reads.
    void InTournament(std::int32_t progress, std::int32_t rank) {
        // The progress goes into the record and the rank into the board. The two are independent:
        // with progress 5 at rank 2 the player's row says 10 - 2 = 8, yet the button's ring must
        // show the record's 5 of 10.
        p.state->d.CurrentTournamentId = "climb-7bucket-1";
        p.state->d.Progression = progress;
        std::vector<Row> rows;
        for (std::int32_t i = 1; i <= 5; ++i)
            rows.push_back({i == rank ? "me" : "other-" + std::to_string(i), 10 - i, 10, 5});
        // Scripted before the refresh that asks for it, and replaced on each call, so a test can
        // move the player to another rank.
        p.requests->answers["status"] = {Reply(rows)};
        // A board of this bucket only: the rank the button reads is this one.
        p.leaderboard->ResetLeaderboard();
        // A test may call this helper several times in a row. The tracker of the last update is
        // removed so that the refresh below is not put off.
        p.leaderboard->ForceRemoveTimeTracker();
        auto status = p.Refresh();
        ASSERT_TRUE(status && !status->HasError());
    }

    // Creates a button and gives it to the controller, which drives it from then on. The caller
    // must call ButtonDestroyed before destroying the object, so the controller does not keep a
    // button that is gone.
    LCC::LevelClimbFeatureButton* CreateButton() {
        auto* button = model->CreateLevelClimbFeatureButton();
        buttonController.ButtonCreated(button, "LevelClimb");
        return button;
    }

    TestSupport::GameResources resources;
    UiWidgetTests::ScopedTranslations translations;
    Engine::Player player;
    // Declared ahead of the members built from its parts, since members are initialized in this
    // order and destroyed in the reverse one.
    Package p;
    std::shared_ptr<Aggregate> aggregate = std::make_shared<Aggregate>(p);
    std::shared_ptr<ProgressionFeatureTests::FakeActivation> featureActivation = [] {
        auto activation = std::make_shared<ProgressionFeatureTests::FakeActivation>();
        activation->active = true;
        return activation;
    }();
    LC::LevelClimbTournamentEvents events;
    std::shared_ptr<LCC::ILevelClimbAssetModel> model = ShippedBundle()->GetAssetModel();
    // Shared with the controller below, so a test can read how many points are still to be
    // animated.
    std::shared_ptr<LCC::LevelClimbFeatureButtonAnimationState> animationState =
        std::make_shared<LCC::LevelClimbFeatureButtonAnimationState>(p.progression, aggregate);
    LCC::LevelClimbProgressionFeatureButtonController buttonController{
        animationState, p.rewards, p.progression, p.tournament,
        p.tier,         events,    p.leaderboard, featureActivation};
    // The flag exists for its initializer, which runs Init once the controller above has been
    // built; it must stay below the controller. The activator's id "climb-7" is the one the
    // tournament ids start with.
    bool initialized = [this] {
        buttonController.Init(
            std::make_shared<ProgressionFeatureTests::AlwaysActiveActivator>("climb-7", 5, 5));
        return true;
    }();
};

// Runs one button per case through the same fixture. What is shown must follow from the record,
// the board and the claim: a claimable reward wins over progress, and a player outside a
// tournament is invited to join.
TEST_F(LevelClimbTemplatesTest, TheSideButtonsStates) {
    struct Case {
        const char* what;
        bool joined;
        std::int32_t progress, rank;
        bool claimed;
        State state;
        const char* rankText;
        bool rankShown;
        const char* label;
        float ring;
        bool attention, reward;
    };
    // The rings are progress over the tier's ten levels: 5 of 10 is 0.5 and 10 of 10 is 1. The
    // order of the cases matters, because the claim stays in the shared record: the unclaimed top
    // has to come before the claimed one with the same tournament id.
    const Case cases[] = {
        {"half way at rank 2", true, 5, 2, false, State::InProgress, "2", true, "", 0.5f, false, false},
        {"the top, unclaimed", true, 10, 1, false, State::CanClaim, "1", true, "Claim", 1.0f, false, true},
        {"the top, claimed", true, 10, 1, true, State::InProgress, "1", true, "", 1.0f, false, false},
        {"not joined", false, 0, 0, false, State::CanJoin, "#", false, "Join", 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.joined)
            InTournament(c.progress, c.rank);
        else
            p.state->d.CurrentTournamentId = "";
        // Claimed before the button exists, so the button has to find the claim in the record when
        // it is created and no click is involved.
        if (c.claimed) p.rewards->ClaimTournamentReward();
        LCC::LevelClimbFeatureButton* button = CreateButton();
        // A second lets the button's animations settle, since the badge position and the ring are
        // compared with their final values.
        Seconds(1.0);
        EXPECT_EQ(button->CurrentState(), c.state);
        EXPECT_EQ(button->rankLabel->text(), c.rankText);
        // The badge is shown and hidden by moving it, not by switching it off, so its position is
        // what tells.
        const Engine::Vector3 rankAt = button->rankTransform->localPosition();
        EXPECT_EQ(rankAt,
                  c.rankShown ? button->rankTransformShownPosition : button->rankTransformHiddenPosition);
        auto& notifications = *button->notifications;
        // An empty label in the table means that the whole label is off, so there is no text to
        // compare.
        EXPECT_EQ(notifications.buttonLabelPivot->gameObject()->activeSelf(), *c.label != '\0');
        if (*c.label != '\0') EXPECT_EQ(notifications.buttonLabelText->text(), c.label);
        EXPECT_EQ(notifications.notificationPivot->gameObject()->activeSelf(), c.attention);
        if (c.attention) EXPECT_EQ(notifications.notificationText->text(), "!");
        EXPECT_EQ(notifications.rewardNotificationPivot->gameObject()->activeSelf(), c.reward);
        EXPECT_FLOAT_EQ(button->progressBar->CurrentFill(), c.ring);
        buttonController.ButtonDestroyed();
        Engine::Object::DestroyImmediate(button->gameObject());
    }
}

TEST_F(LevelClimbTemplatesTest, ARankOfNoneHidesTheBadgeAndAnEndedClimbSaysSo) {
    InTournament(3, 2);
    // A rank of 0 (the board before any was read) while in a tournament.
    p.leaderboard->ResetLeaderboard();
    // With no board there is no rank, and the badge falls back to "#" and its hidden place. The
    // record still names a tournament, so the state stays InProgress.
    p.leaderboard->SetLeaderboard(nullptr);
    LCC::LevelClimbFeatureButton* button = CreateButton();
    Seconds(1.0);
    EXPECT_EQ(button->CurrentState(), State::InProgress);
    EXPECT_EQ(button->rankLabel->text(), "#");
    EXPECT_EQ(button->rankTransform->localPosition(), button->rankTransformHiddenPosition);

    // Out of the tournament with the activation's time run out: "Ended" on the next frame.
    p.state->d.CurrentTournamentId = "";
    // The event tells the controller to look at the record again, so the id must be cleared before
    // it is raised.
    events.InvokeEnded();
    // Set after the event, so it is the update of the next frame that has to notice the time has
    // run out and write "Ended" over the join label.
    featureActivation->secondsLeft = 0;
    Seconds(0.05);
    EXPECT_EQ(button->CurrentState(), State::CanJoin);
    EXPECT_EQ(button->notifications->buttonLabelText->text(), "Ended");
    buttonController.ButtonDestroyed();
    Engine::Object::DestroyImmediate(button->gameObject());
}

TEST_F(LevelClimbTemplatesTest, TwoPointsFlyInAndTheRingFollowsAndAnInterruptedShowStillCountsAsSeen) {
    InTournament(2, 3);
    LCC::LevelClimbFeatureButton* button = CreateButton();
    Seconds(0.5);
    EXPECT_FALSE(buttonController.HasAnimationsToPlay()) << "what there was at creation is seen";
    // Progress goes from 2 to 4 of 10, which leaves two points to animate and a ring that has to
    // move from 0.2 to 0.4.
    p.progression->IncrementProgression(2, 10);
    ASSERT_TRUE(buttonController.HasAnimationsToPlay());
    EXPECT_EQ(animationState->PointsToAnimate(), 2);
    {
        Fibers::Fiber play(buttonController.PlayAnimations());
        Seconds(0.1);
        EXPECT_FALSE(play.IsTerminated());
        EXPECT_FLOAT_EQ(button->progressBar->CurrentFill(), 0.2f) << "the tokens fly first";
        // Long enough for both tokens to fly and the ring to fill; the fiber must have ended by
        // itself by then.
        Seconds(6.0);
        EXPECT_TRUE(play.IsTerminated());
    }
    EXPECT_FLOAT_EQ(button->progressBar->CurrentFill(), 0.4f);
    EXPECT_EQ(button->CurrentState(), State::InProgress);
    EXPECT_EQ(animationState->PointsToAnimate(), 0);

    p.progression->IncrementProgression(1, 10);
    {
        Fibers::Fiber play(buttonController.PlayAnimations());
        Seconds(0.1);
        ASSERT_FALSE(play.IsTerminated());
        // Ends the animation as if the player had left the screen in the middle of it. The point
        // must count as seen all the same, or it would be played again at the next chance.
        play.Terminate();
    }
    EXPECT_FALSE(buttonController.HasAnimationsToPlay()) << "cut off half way, still seen";
    buttonController.ButtonDestroyed();
    Engine::Object::DestroyImmediate(button->gameObject());

    // A new instance snaps to what there is, without animating what came before it.
    p.progression->IncrementProgression(1, 10);
    button = CreateButton();
    EXPECT_FLOAT_EQ(button->progressBar->CurrentFill(), 0.6f);
    EXPECT_FALSE(buttonController.HasAnimationsToPlay());
    buttonController.ButtonDestroyed();
    Engine::Object::DestroyImmediate(button->gameObject());
}

// A join from the intro's own join button, behind the operation view, over the package's join
// controller and the scripted server.
TEST_F(LevelClimbTemplatesTest, JoiningFromTheIntro) {
    // Each case sets what may stop a join: the profile, the connection or the server's answer. The
    // number of server calls tells where it stopped, with 0 for a missing profile or connection
    // and 1 for a refusal by the server itself.
    struct Case {
        const char* what;
        bool profile, online;
        std::shared_ptr<Ran> answer;
        bool joins;
        const char* details;
        std::size_t serverCalls;
    };
    // The two cases that never reach the server still script a good answer, so their failure can
    // only come from the check in front of it. The details of a refusal are the error's name and
    // the server's info, joined by a colon.
    const Case cases[] = {
        {"joins", true, true, Reply({{"me", 0, 10, 5}, {"x", 1, 10, 3}}, "b9"), true, "", 1},
        {"no profile", false, true, Reply({{"me", 0, 10, 5}}), false, "No profile", 0},
        {"offline", true, false, Reply({{"me", 0, 10, 5}}), false, "Not online", 0},
        {"refused", true, true, Reply({}, "", TC::TournamentRequestError::TournamentNotFound, "gone"), false,
         "TournamentNotFound: gone", 1},
    };
    // One UI serves all cases, so each has to leave it without an open operation view, or the next
    // would find the old one.
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    TO::TournamentOperationsSystemComposer operations(ui.viewPresenter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Package for each case keeps a tournament joined earlier, and the calls counted for
        // it, out of the next one.
        Package fresh;
        auto profiles = std::make_shared<Profiles>();
        profiles->result = c.profile;
        fresh.connection->connected = c.online;
        fresh.requests->answers["join"] = {c.answer};
        auto joinEvents = std::make_shared<LC::LevelClimbTournamentEvents>();
        int joinedHeard = 0;
        Engine::Subscription joined = joinEvents->JoinedTournament().Subscribe([&] { ++joinedHeard; });
        auto join =
            std::make_shared<LCC::LevelClimbJoinOperation>(fresh.controllers, fresh.tournament, profiles);
        LCC::LevelClimbJoinButtonLifecycleHandler handler(operations.operationViewController, join,
                                                          joinEvents);

        PF::IProgressionFeatureIntroView* intro = model->CreateLevelClimbIntroView();
        // The intro is created but never shown by the presenter, so the search includes inactive
        // children.
        auto* joinButton = intro->ViewGameObject()->GetComponentInChildren<LCC::LevelClimbJoinButton>(true);
        ASSERT_NE(joinButton, nullptr);
        handler.InitializeComponent(joinButton);
        int succeeded = 0;
        Engine::Subscription success = joinButton->OnSuccess().Subscribe([&] { ++succeeded; });
        // Two taps during one join start one join.
        joinButton->button->onClick().Invoke();
        joinButton->button->onClick().Invoke();
        // One frame is enough to open the view, and the profile read still has frames to go.
        Seconds(1.0 / 60);
        auto* busy = FindShown<TO::TournamentOperationView>();
        ASSERT_NE(busy, nullptr) << "the busy view";
        EXPECT_EQ(busy->title->text(), "Joining Tournament");
        Seconds(1.0);
        if (c.joins) {
            EXPECT_FALSE(handler.IsJoining());
            EXPECT_EQ(FindShown<TO::TournamentOperationView>(), nullptr) << "closes by itself";
        } else {
            auto* failed = FindShown<TO::TournamentOperationView>();
            ASSERT_NE(failed, nullptr) << "the error stays until it is closed";
            EXPECT_TRUE(failed->errorPivot->activeSelf());
            EXPECT_TRUE(failed->closeButtonPivot->activeSelf());
            EXPECT_EQ(failed->errorMessage->text(), "Failed to join tournament");
            EXPECT_EQ(failed->errorDetails->text(), c.details);
            // The join counts as running until the error has been closed, not just until the
            // request has failed.
            EXPECT_TRUE(handler.IsJoining());
            failed->closeButton->onClick().Invoke();
            Seconds(1.0);
            EXPECT_FALSE(handler.IsJoining());
            EXPECT_EQ(FindShown<TO::TournamentOperationView>(), nullptr);
        }
        // The joined event and the button's success are both raised once for a join that worked,
        // in spite of the two taps, and not at all for a failure.
        EXPECT_EQ(fresh.tournament->IsInTournament(), c.joins);
        EXPECT_EQ(joinedHeard, c.joins ? 1 : 0);
        EXPECT_EQ(succeeded, c.joins ? 1 : 0);
        EXPECT_EQ(fresh.requests->calls.size(), c.serverCalls);
        // The handler lets go of the button before the intro is destroyed along with it.
        handler.TeardownComponent(joinButton);
        Engine::Object::DestroyImmediate(intro->ViewGameObject());
    }
}

// ---- The progression view's sequence, claim, loss, the completed view and deactivation.

struct Giver final : KorvaneModules::RewardGiver::IRewardGiver {
    // Writes a line into the test's log instead of granting anything. The line holds the amount of
    // the first reward only, or 0 when there is none.
    explicit Giver(std::vector<std::string>& log) : log(log) {}
    Fibers::Routine Give(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                         KorvaneModules::Items::ItemContext) override {
        log.push_back("Give " + std::to_string(data->Rewards().empty() ? 0 : data->Rewards().front().Amount));
        // Takes a frame, so the reward flow has to wait for the giver before it may go on to end
        // the tournament.
        co_yield nullptr;
    }
    Fibers::Routine GiveFloatAway(std::vector<KorvaneModules::GameItems::GameItemAmount>,
                                  KorvaneModules::Items::ItemContext, Engine::Transform*) override {
        co_return;
    }
    std::vector<std::string>& log;
};

// Rewards for the first three places: 300 coins for rank 1 and, after halving, 150 for ranks 2 and
// 3. Ranks 4 and 5 get no entry, which is what the lost climb relies on.
LC::RewardSet FirstThreePaid() {
    LC::RewardSet set;
    set.Set = "Climb";
    std::int32_t amount = 300;
    for (auto [low, high] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}}) {
        LC::LevelClimbRankReward reward;
        reward.MinimumRank = low;
        reward.MaximumRank = high;
        reward.Rewards->Items = std::vector<LC::LevelClimbReward>{{std::string("Inventory|Coin"), amount}};
        amount /= 2;
        set.RankRewards.push_back(reward);
    }
    return set;
}

class LevelClimbProgressionSequenceTest : public LevelClimbTemplatesTest {
protected:
    LevelClimbProgressionSequenceTest() {
        // Two tiers, so that a winner of tier 0 has a tier to climb to.
        p.data->tiers = {MakeTier(0, 10, {FirstThreePaid()}), MakeTier(1, 10, {FirstThreePaid()})};
        // The event goes into the same log as the giver's lines, so one comparison checks that the
        // reward was given before the tournament ended.
        endedHeard = events->EndedTournament().Subscribe([this] { log.push_back("EndedTournament"); });
    }

    // The player's lane among five, the others below; the player's progress is `progress`.
    void Board(std::int32_t progress, std::int32_t rank) {
        p.state->d.CurrentTournamentId = "climb-7bucket-1";
        p.state->d.Progression = progress;
        std::vector<Row> rows;
        for (std::int32_t i = 1, other = 0; i <= 5; ++i)
            rows.push_back(
                i == rank ? Row{"me", progress, 10, 5}
                          : Row{"other-" + std::to_string(i), std::max(0, progress - 1 - other++), 10, 5});
        p.requests->answers["status"] = {Reply(rows)};
        p.leaderboard->ForceRemoveTimeTracker();
        auto status = p.Refresh();
        ASSERT_TRUE(status && !status->HasError());
        // This fills the previous stand only while there is none. Calling Board twice on a new
        // fixture therefore gives the climb a start and an end: the first board is kept as the
        // previous one and the second is the current.
        viewState->UpdatePreviousIfNull(*p.leaderboard, p.tournament->GetTournamentId());
    }
    // The player's lane comes first.
    Engine::Ref<LCC::LevelClimbProgressionLane> PlayersLane(LCC::LevelClimbProgressionView& view) {
        const auto lanes = view.GetLanes();
        return lanes.empty() ? Engine::Ref<LCC::LevelClimbProgressionLane>() : lanes.front();
    }

    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::vector<std::string> log;
    // Hides the base fixture's `events`, which the side button's controller listens to. The reward
    // flow and the view controller of this fixture share this object instead.
    std::shared_ptr<LC::LevelClimbTournamentEvents> events =
        std::make_shared<LC::LevelClimbTournamentEvents>();
    Engine::Subscription endedHeard;
    std::shared_ptr<LCC::LevelClimbProgressionViewState> viewState =
        std::make_shared<LCC::LevelClimbProgressionViewState>();
    std::shared_ptr<LC::LevelClimbUnclaimedRewards> unclaimed =
        std::make_shared<LC::LevelClimbUnclaimedRewards>(p.rewards, aggregate);
    std::shared_ptr<LCC::LevelClimbJoinQuery> joinQuery =
        std::make_shared<LCC::LevelClimbJoinQuery>(featureActivation, p.tournament);
    std::shared_ptr<LCC::LevelClimbCompletedViewController> completed =
        std::make_shared<LCC::LevelClimbCompletedViewController>(ShippedBundle(), ui.viewPresenter);
    // Built last, from the parts declared above. It shares its view state, unclaimed rewards and
    // join query with the gatherers, and its reward flow writes to the log, so a test can follow a
    // showing from outside.
    LCC::LevelClimbProgressionViewController controller{
        LCC::LevelClimbProgressionViewController::Collaborators{
            .viewPresenter = ui.viewPresenter,
            .assetModel = ShippedBundle(),
            .viewState = viewState,
            .tournament = aggregate,
            .rewardFlow = std::make_shared<LCC::LevelClimbRewardFlow>(p.rewards, std::make_shared<Giver>(log),
                                                                      p.tournament, p.cloud, events),
            .rewards = p.rewards,
            .completedViewController = completed,
            .events = events,
            .userImagesUpdater = nullptr,
            .activation = featureActivation,
            .joinQuery = joinQuery,
            .sideButtonsRefresher = {},
            .unclaimedRewards = unclaimed,
            .rewardIconFactory = nullptr,
            .viewDataGatherer = std::make_shared<LCC::LevelClimbProgressionViewDataGatherer>(
                aggregate, viewState, p.rewards, unclaimed),
            .completedViewDataGatherer =
                std::make_shared<LCC::LevelClimbCompletedViewDataGatherer>(aggregate, p.rewards, joinQuery)}};
};

TEST_F(LevelClimbProgressionSequenceTest, TheClimbWaitsAQuarterSecondRunsAndTheViewWaitsForClose) {
    Board(0, 3);
    Board(4, 2);
    // The fiber lasts as long as the whole showing, so its end tells that the view, and any
    // completed view after it, has been closed.
    Fibers::Fiber show(controller.ShowAndWait());
    Seconds(1.0 / 60);
    LCC::LevelClimbProgressionView* view = controller.OpenView();
    ASSERT_NE(view, nullptr);
    auto lane = PlayersLane(*view);
    ASSERT_TRUE(lane);
    const float start = lane->GetVehiclePosition();
    // The view's own entry takes its time; the climb begins a quarter second after it.
    Seconds(0.2);
    // Shortly after opening the lane must not have moved yet; four more seconds are enough for the
    // run to stage 4.
    EXPECT_FLOAT_EQ(lane->GetVehiclePosition(), start);
    Seconds(4.0);
    EXPECT_FLOAT_EQ(lane->GetVehiclePosition(), view->Stages()->GetPosition(4));
    EXPECT_TRUE(controller.IsWaitingForClose());
    EXPECT_FALSE(show.IsTerminated());
    EXPECT_FALSE(lane->claimButton->gameObject()->activeInHierarchy()) << "nothing to claim half way";

    view->closeButton->onClick().Invoke();
    Seconds(1.0);
    // The tournament is still running, so closing only ends the showing: no completed view follows
    // and the feature stays active.
    EXPECT_TRUE(show.IsTerminated());
    EXPECT_EQ(controller.OpenView(), nullptr);
    EXPECT_EQ(FindShown<LCC::LevelClimbCompletedView>(), nullptr) << "still in the tournament";
    EXPECT_EQ(featureActivation->deactivations, 0);
    // The next showing starts where this one ended.
    EXPECT_EQ(viewState->Previous(), viewState->Current());
}

// The top reached: the lane's claim pays once, the completed view follows, and the feature ends
// when nothing is left to claim and under a second remains.
TEST_F(LevelClimbProgressionSequenceTest, AClaimAtTheTopThenTheCompletedView) {
    struct Case {
        const char* what;
        std::int32_t secondsLeft;
        bool ended;
        bool newRace;
        int deactivations;
    };
    // The two cases differ in the time left after the claim. With 600 seconds a new race can be
    // offered; with none the feature is deactivated once the completed view is closed.
    const Case cases[] = {{"time left: a new race", 600, false, true, 0},
                          {"the feature's end: race over and deactivated", 0, true, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use one fixture, so what the first one leaves behind is cleared. The last
        // claimed id matters most: both cases play "climb-7bucket-1", and with the old claim in
        // place there would be nothing unclaimed.
        log.clear();
        featureActivation->active = true;
        featureActivation->ended = false;
        featureActivation->secondsLeft = c.secondsLeft;
        featureActivation->deactivations = 0;
        p.state->d.LastClaimedTournamentID.reset();
        Board(9, 1);
        Board(10, 1);
        // The position counts from zero, so 0 is the first place. The lost climb below passes 4
        // for rank 5.
        p.tournament->MarkTournamentAsShouldEnd(0);
        // The feature ends only after the board was read and the tournament marked, so the reward
        // is already waiting when time runs out.
        featureActivation->ended = c.ended;
        ASSERT_TRUE(unclaimed->HasUnclaimed());

        Fibers::Fiber show(controller.ShowAndWait());
        // Covers the view's entry, the quarter second of waiting and the run; the claim button is
        // expected only after them.
        Seconds(5.0);
        LCC::LevelClimbProgressionView* view = controller.OpenView();
        ASSERT_NE(view, nullptr);
        auto lane = PlayersLane(*view);
        ASSERT_TRUE(lane);
        ASSERT_TRUE(lane->claimButton->gameObject()->activeInHierarchy());
        lane->claimButton->onClick().Invoke();
        Seconds(2.0);
        // The grant comes first and the end of the tournament second. In the other order a reward
        // could be lost with the tournament it belongs to.
        EXPECT_EQ(log, (std::vector<std::string>{"Give 300", "EndedTournament"}));
        EXPECT_EQ(p.state->d.LastClaimedTournamentID, std::optional<std::string>("climb-7bucket-1"));
        EXPECT_FALSE(p.tournament->IsInTournament());
        EXPECT_EQ(p.state->d.Tier, 1) << "the winner climbs a tier";

        auto* done = FindShown<LCC::LevelClimbCompletedView>();
        ASSERT_NE(done, nullptr);
        EXPECT_TRUE(completed->IsViewOpen());
        ASSERT_FALSE(done->newRacePivots.empty());
        EXPECT_EQ(done->newRacePivots[0]->activeSelf(), c.newRace);
        EXPECT_EQ(done->raceOverPivots[0]->activeSelf(), !c.newRace);
        // The banner names the place; the line under it what the place's chest paid.
        ASSERT_TRUE(done->rewardLabel);
        EXPECT_TRUE(done->rewardLabel->gameObject()->activeSelf());
        // 300 is the amount for rank 1 from FirstThreePaid, still known here although the player
        // has already left the tournament.
        EXPECT_EQ(done->rewardLabel->text(), "Your chest: 300 Coins");
        EXPECT_FALSE(show.IsTerminated());
        done->closeButton->onClick().Invoke();
        Seconds(1.0);
        EXPECT_TRUE(show.IsTerminated());
        EXPECT_FALSE(completed->IsViewOpen());
        // The feature is deactivated once at most, and not at all while time is left.
        EXPECT_EQ(featureActivation->deactivations, c.deactivations);
        // Back to tier 0, so the next case also has to climb to reach tier 1.
        p.state->d.Tier = 0;
    }
}

TEST_F(LevelClimbProgressionSequenceTest, ALostClimbEndsAtCloseWithoutAGrant) {
    Board(2, 5);
    Board(3, 5);
    // Fifth place lies outside the three paid ranks, so the end state is Lost and the lane offers
    // no claim.
    p.tournament->MarkTournamentAsShouldEnd(4);
    ASSERT_EQ(p.tournament->GetEndState(), LC::LevelClimbEndState::Lost);
    Fibers::Fiber show(controller.ShowAndWait());
    Seconds(5.0);
    ASSERT_NE(controller.OpenView(), nullptr);
    EXPECT_FALSE(PlayersLane(*controller.OpenView())->claimButton->gameObject()->activeInHierarchy());
    // With nothing to claim, closing the view is what ends the tournament, where the winner's
    // claim did it above.
    controller.OpenView()->closeButton->onClick().Invoke();
    Seconds(1.0);
    EXPECT_EQ(log, std::vector<std::string>{"EndedTournament"}) << "nothing given";
    EXPECT_FALSE(p.tournament->IsInTournament());
    // The server is told once even though no reward was given.
    EXPECT_EQ(std::count(p.requests->calls.begin(), p.requests->calls.end(), "present"), 1);
    auto* done = FindShown<LCC::LevelClimbCompletedView>();
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->rewardLabel->gameObject()->activeSelf()) << "a place that pays nothing names no chest";
    done->closeButton->onClick().Invoke();
    Seconds(1.0);
    EXPECT_TRUE(show.IsTerminated());
}

} // namespace
} // namespace LevelClimbTemplatesTest
