// The event's views from the shipped placeholder templates: the main view with three chests in
// their three states (drawn offscreen and compared with a fixture), the leaderboard's order, the
// chests' claims, the side button's badges and the controller's token animation.
#include "social/team_collection/game/TeamCollectionViews.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/rewards/view/RewardView.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_end_flow/LevelEndConsequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/TeamBanners.h"
#include "tests/social/team_collection/TeamCollectionFixture.h"
#include "tests/support/ScreenshotCompare.h"

#include <algorithm>
#include <cstdlib>

namespace PF = FeaturesCommon::ProgressionFeature;

namespace TeamCollectionViewsTest {

namespace GI = KorvaneModules::GameItems;

using namespace TeamCollectionTesting;

// The constructor sets the screen to this size and the screenshot comparisons expect it, so a
// change here also needs new fixture images.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// Builds one leaderboard row. Rewards and LeftTheEvent keep their defaults, and a test that needs
// them sets them on the row afterwards.
TeamCollectionLeaderboardEntryComponentData Entry(std::string id, std::int32_t rank, std::int32_t points,
                                                  bool own = false) {
    TeamCollectionLeaderboardEntryComponentData e;
    e.ProfileId = std::move(id);
    e.Rank = rank;
    e.Points = points;
    e.IsOwnProfile = own;
    return e;
}

// Reduces the rows to their ids, so a failed comparison prints the two orders and says nothing of
// the other fields.
std::vector<std::string> Order(const std::vector<TeamCollectionLeaderboardEntryComponentData>& entries) {
    std::vector<std::string> ids;
    for (const auto& e : entries)
        ids.push_back(e.ProfileId);
    return ids;
}

// An own row with 0 points moves up to stand directly after the last row that has points. In the
// second case "me" goes from index 3 to index 1, and C and D keep their order behind it. The other
// cases must stay as they are: the own row is already in place, has points of its own, or doesn't
// exist.
TEST(TeamCollectionLeaderboardOrder, TheOwnRowWithoutPointsLeadsTheNonContributors) {
    struct Case {
        std::vector<TeamCollectionLeaderboardEntryComponentData> in;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {{Entry("A", 1, 120), Entry("B", 2, 40), Entry("me", 3, 0, true), Entry("C", 4, 0), Entry("D", 5, 0)},
         {"A", "B", "me", "C", "D"}},
        {{Entry("A", 1, 120), Entry("C", 2, 0), Entry("D", 3, 0), Entry("me", 4, 0, true)},
         {"A", "me", "C", "D"}},
        {{Entry("A", 1, 120), Entry("me", 2, 30, true), Entry("C", 3, 0)}, {"A", "me", "C"}},
        {{Entry("A", 1, 120), Entry("B", 2, 40)}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        // The rows are reordered in place and the cases are const, so the call gets a copy.
        auto entries = c.in;
        MoveOwnRowAmongNonContributors(entries);
        EXPECT_EQ(Order(entries), c.out);
    }
}

TEST(TeamCollectionUpdateTarget, TheBarStopsAtTheFirstReachedUnclaimedMilestone) {
    const std::vector<TeamCollectionMilestone> tier{Milestone(100, {}), Milestone(300, {}),
                                                    Milestone(600, {})};
    TeamCollectionFeatureInstanceCustomData instance;
    struct Case {
        std::vector<std::int32_t> claimed;
        std::int32_t end, chest;
    };
    // With a total of 350, chests 100 and 300 are reached. Nothing claimed stops the bar at 100,
    // and once 100 is claimed it stops at 300. With both claimed, the chest at 600 is still out of
    // reach, so the bar runs to the total of 350 and the chest id is -1, meaning no chest to open.
    const Case cases[] = {{{}, 100, 100}, {{100}, 300, 300}, {{100, 300}, 350, -1}};
    for (const Case& c : cases) {
        instance.MilestonesClaimed = c.claimed;
        // After the milestones and the saved instance come the team's total and the player's own
        // points, here 350 and 10. The last argument repeats the total in all calls of these
        // tests.
        const auto target = FindUpdateTarget(BuildMilestoneData(tier, instance, 350, 10, 350));
        EXPECT_EQ(target.EndProgress, c.end);
        EXPECT_EQ(target.ChestId, c.chest);
    }
}

// Coins get a widget from the shared template; the board's boosters have none.
class CoinWidgets final : public Client::Rewards::IRewardWidgetFactory {
public:
    // A null result means that the item has no widget, which the tooltip must cope with by leaving
    // the item out. For a coin, a new object is made from the shared template and its widget
    // returned; it is given no parent here.
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GameItemId& id,
                                                             std::int32_t amount) override {
        if (id.ItemName() != "Coin") return nullptr;
        Engine::GameObject* root =
            Engine::Object::Instantiate(std::string(Client::Rewards::RewardWidgetTemplatePath));
        auto* widget = root->GetComponent<Client::Rewards::RewardWidget>();
        // The label is the bare amount as text, which is what the tests read back to tell which
        // rewards are shown. No sprite is passed.
        widget->Refresh({amount, nullptr, std::to_string(amount), ""});
        return widget;
    }
};

// Reads the amounts from the direct children of the tooltip's layout group, in child order. A
// child without a RewardWidget is passed over, so an empty result alone doesn't prove the group
// empty. After a refill the tests step a frame before they call this.
std::vector<std::string> WidgetAmounts(const TeamCollectionMilestoneRewardTooltip& tooltip) {
    std::vector<std::string> amounts;
    Engine::Transform* group = tooltip.layoutGroup.get();
    for (int i = 0; i < group->childCount(); ++i)
        if (auto* widget = group->GetChild(i)->gameObject()->GetComponent<Client::Rewards::RewardWidget>())
            amounts.push_back(widget->amountLabel->text());
    return amounts;
}

// Gives a test a running engine without a window, the view presenter, the registered templates and
// the tooltip controller. Nothing moves by itself: animations and fibers advance when a test calls
// Step. Views made through Make are destroyed with the fixture.
class TeamCollectionViewsTest : public ::testing::Test {
protected:
    TeamCollectionViewsTest() {
        // The last argument 0 keeps a driver already set in the environment, so a developer can
        // still choose another one. It is set before the player is made, so that a video start
        // after this line sees it.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        player = std::make_unique<Engine::Player>();
        // Ties the fibers to the player just made, so that its steps run them. The destructor
        // undoes this with Detach before the player goes.
        Fibers::FiberCtrl::AttachTo(*player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        ui = std::make_unique<ScreenManagement::ClientUISystemComposer>(nullptr);
        // Both registrations come before the first Instantiate, because views and widgets are
        // looked up by template path.
        RegisterTeamCollectionTemplates();
        Client::Rewards::RegisterRewardWidgetTemplates();
        // As the event's composition hands the widget factory to every tooltip made while it runs.
        tooltips = std::make_unique<TeamCollectionMilestoneRewardTooltipLifecycleController>(
            std::make_shared<CoinWidgets>());
    }
    // Tears down in the reverse direction of use: first the objects, then the presenter, then the
    // fibers, and the player last, since the other parts run on it. The frame in between lets the
    // destruction take effect while the presenter and the fibers still exist. IsAlive passes over
    // the objects that are already gone, such as one a test destroyed itself.
    ~TeamCollectionViewsTest() override {
        for (auto* object : created)
            if (Engine::IsAlive(object)) Engine::Object::Destroy(object);
        Step(1);
        ui.reset();
        Fibers::FiberCtrl::Detach();
        player.reset();
    }
    // Instantiates a template and returns its first T, searched for in inactive children too. The
    // root is what gets remembered, since T may sit on a child and the whole object must be
    // destroyed later. The result is null if the template or the component is missing.
    template <class T> T* Make(const char* path) {
        Engine::GameObject* root = Engine::Object::Instantiate(std::string(path));
        created.push_back(root);
        return root ? root->GetComponentInChildren<T>(true) : nullptr;
    }
    // One frame is 1/30 of a second, so the frame counts in the tests are times: 15 frames are
    // half a second and 40 are about 1.3 seconds.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            player->Step(1.0 / 30);
    }

    // Milestones 100, 300, 600 with a team total of 350: 100 claimed before, 300 reached and seen.
    static TeamCollectionMainViewData Data() {
        TeamCollectionFeatureInstanceCustomData instance;
        instance.MilestonesClaimed = std::vector<std::int32_t>{100};
        // Each pair is a milestone and the points already seen on the way to it, counted from the
        // milestone before. The one at 300 is full with 200, which is 300 less 100. The one at 600
        // stands at 0 although a total of 350 puts 50 points there, so those 50 are still unseen.
        instance.LastSeenMilestoneProgress =
            std::vector<TeamCollectionMilestoneProgressData>{{100, 100}, {300, 200}, {600, 0}};
        TeamCollectionMainViewData data;
        data.MilestoneData =
            BuildMilestoneData({Milestone(100, {Coin(100)}), Milestone(300, {Booster(1), Coin(50)}),
                                Milestone(600, {Coin(300)})},
                               instance, 350, 40, 350);
        // The values are the name, the team's total, the last milestone and the banner id. The
        // total agrees with the rows below: 280 + 40 + 30 + 0 = 350.
        data.TeamOverviewData = {"Otters", 350, 600, "banner_3"};
        data.LeaderboardData.LeaderboardEntries = {Entry("ann", 1, 280), Entry("me", 2, 40, true),
                                                   Entry("bob", 3, 30), Entry("cy", 4, 0)};
        // Just the first row carries a reward, so the other rows show how a row looks without one.
        data.LeaderboardData.LeaderboardEntries[0].Rewards = Package({Coin(200)});
        return data;
    }

    std::unique_ptr<Engine::Player> player;
    std::unique_ptr<ScreenManagement::ClientUISystemComposer> ui;
    std::unique_ptr<TeamCollectionMilestoneRewardTooltipLifecycleController> tooltips;
    std::vector<Engine::GameObject*> created;
};

TEST_F(TeamCollectionViewsTest, TheMainViewShowsItsChestsInTheirStatesAndTheLeaderboard) {
    auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
    ASSERT_NE(view, nullptr);
    std::vector<std::int32_t> progress;
    // Subscribed before InitializeVisuals, because the progress is reported while the view plays
    // its update in the steps that follow.
    auto made = view->OnProgressMade().Subscribe(
        [&](std::int32_t p, const TeamCollectionMilestoneComponentData&) { progress.push_back(p); });
    ui->viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
    view->InitializeVisuals(Data());
    Step(40);
    EXPECT_FALSE(view->IsUpdating());
    // One report with 300 and none for the whole 350: the update stops at the reached chest that
    // is still unclaimed.
    EXPECT_EQ(progress, (std::vector<std::int32_t>{300}));

    const auto& chests = view->milestonesComponent->chests;
    ASSERT_EQ(chests.size(), 3u);
    EXPECT_EQ(chests[0]->State(), "End") << "claimed before the view opened";
    EXPECT_EQ(chests[1]->State(), "Reached");
    EXPECT_EQ(chests[2]->State(), "locked");
    // The fill goes by chests and not by points. The second of three evenly spaced chests is at
    // 2/3, while 300 of 600 points would be 0.5.
    EXPECT_NEAR(view->milestonesComponent->progressBar->Fill(), 2.0f / 3, 1e-4f)
        << "the bar waits at the chest to open";
    EXPECT_EQ(view->overviewComponent->progressText->text(), "300/600") << "the label waits with the bar";
    EXPECT_EQ(view->milestonesComponent->progressBar->progressLabel->text(),
              view->overviewComponent->progressText->text());
    const auto& rows = view->leaderboardComponent->Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1]->pointsText->text(), "40");
    // The line parts rows with points from rows without, and it shows here because "cy" has 0.
    EXPECT_TRUE(view->leaderboardComponent->contributorLine->activeSelf());
    // With an own row in the list, all four rows are counted at the own row's height.
    EXPECT_FLOAT_EQ(view->leaderboardComponent->ListHeight(), 4 * view->leaderboardComponent->ownRowHeight);
    // Compared before a chest is opened, since the fixture image shows the second chest as
    // reached.
    TestSupport::ExpectScreenMatches("social/screenshots", "team_collection_main_view.png", kWidth, kHeight);

    // Opening the reached chest asks for the claim and shows it opened now.
    std::vector<std::int32_t> claims;
    // A claim carries the milestone's points as the chest's id, so the second chest asks for 300.
    auto claim = view->OnClaimRequested().Subscribe([&](std::int32_t id) { claims.push_back(id); });
    chests[1]->OpenChest();
    Step(2);
    EXPECT_EQ(claims, (std::vector<std::int32_t>{300}));
    EXPECT_EQ(chests[1]->State(), "open");
    // Neither call may add a claim: the first chest was claimed earlier and the third is not
    // reached. The count therefore stays at the single claim made above.
    chests[0]->OpenChest();
    chests[2]->OpenChest();
    Step(2);
    EXPECT_EQ(claims.size(), 1u) << "a collected or a locked chest claims nothing";
}

// The board every member sees promises no reward to a mate who left after entering (back in the
// team or not): the row keeps its points and says the mate left. The final standings say the
// event has ended.
TEST_F(TeamCollectionViewsTest, ALeaversRowPromisesNoRewardAndTheFinalBoardSaysTheEventEnded) {
    auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
    ASSERT_NE(view, nullptr);
    ui->viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
    TeamCollectionMainViewData data = Data();
    // The row of "bob" gets a reward as well as the mark that he left, so the text checked below
    // proves that the mark wins over the reward. Without the reward, an empty reward text could
    // hide a mistake.
    data.LeaderboardData.LeaderboardEntries[2].Rewards = Package({Coin(100)});
    data.LeaderboardData.LeaderboardEntries[2].LeftTheEvent = true;
    data.HasEnded = true;
    view->InitializeVisuals(data);
    Step(40);
    const auto& rows = view->leaderboardComponent->Rows();
    ASSERT_EQ(rows.size(), 4u);
    // The expected text comes from the same formatter as the game's other item amounts, so a
    // change of that format doesn't break this test.
    EXPECT_EQ(rows[0]->rewardText->text(), Client::InventoryItems::ItemAmountText(Coin(200)))
        << "a member who stayed";
    EXPECT_EQ(rows[2]->pointsText->text(), "30");
    EXPECT_EQ(rows[2]->rewardText->text(), TeamCollectionLeaderboardEntryComponent::LeftTheEventText);
    ASSERT_TRUE(view->titleLabel);
    EXPECT_EQ(view->titleLabel->text(), TeamCollectionMainView::EndedTitle);
}

TEST_F(TeamCollectionViewsTest, AMemberWithoutPointsSeesNoOpenButtonAndIsToldWhy) {
    auto data = Data();
    // Overrides what BuildMilestoneData derived from the player's 40 points. The team's total is
    // unchanged, so the chest at 300 is still reached by the team and is locked for this player
    // alone.
    for (auto& e : data.MilestoneData.MilestoneDataEntries)
        e.HasContributed = false;
    auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
    view->InitializeVisuals(data);
    Step(40);
    auto& chest = *view->milestonesComponent->chests[1];
    EXPECT_EQ(chest.State(), "locked");
    EXPECT_FALSE(chest.openButton->activeSelf());
    int claims = 0;
    auto claim = view->OnClaimRequested().Subscribe([&](std::int32_t) { ++claims; });
    // Without its open button the chest itself is what the player taps.
    ASSERT_NE(chest.chestControl.get(), nullptr);
    // The tap goes through the chest's own control, as a player's would. It must produce the hint
    // text and no claim.
    chest.chestControl->onClick().Invoke();
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(chest.floatAwayText->text(), "Collect points to open the chests!");
}

// As played: the team's rows 65, 45 and 25, the player's own 0, the first chest at 100 reached.
TEST_F(TeamCollectionViewsTest, AMemberWithoutPointsSeesTheTeamsPointsTheRowsAddUpTo) {
    TeamCollectionFeatureInstanceCustomData instance;
    TeamCollectionMainViewData data;
    // The own points are 0 and the total is 65 + 45 + 25 = 135, which passes the chest at 100. For
    // a contributor the label would wait at 100; here nothing can be opened, so it shows the full
    // 135.
    data.MilestoneData = BuildMilestoneData(
        {Milestone(100, {Coin(100)}), Milestone(300, {Coin(50)}), Milestone(500, {Coin(300)})}, instance, 135,
        0, 135);
    data.TeamOverviewData = {"Otters", 135, 500, "banner_3"};
    data.LeaderboardData.LeaderboardEntries = {Entry("ines", 1, 65), Entry("tobin", 2, 45),
                                               Entry("marla", 3, 25), Entry("me", 4, 0, true)};
    auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
    ui->viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
    view->InitializeVisuals(data);
    Step(40);
    EXPECT_EQ(view->overviewComponent->progressText->text(), "135/500")
        << "no chest the player could open holds the points back";
    EXPECT_EQ(view->milestonesComponent->progressBar->progressLabel->text(), "135/500");
    EXPECT_EQ(view->milestonesComponent->chests[0]->State(), "locked");

    // The own row says whose it is in words; nothing else is drawn on it.
    const auto* own = view->leaderboardComponent->PlayerEntry();
    ASSERT_NE(own, nullptr);
    std::vector<std::string> texts;
    // Inactive children are searched too, so a hidden but filled text would also appear in the
    // list. Empty texts are dropped, which leaves the rank, the name and the points.
    for (const auto* text : own->gameObject()->GetComponentsInChildren<Engine::UI::Text>(true))
        if (!text->text().empty()) texts.push_back(text->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"4", "me (you)", "0"}));
}

// As played: the mates' rows add up to 7355, far past the last chest at 500, and no chest opened
// yet. The chests' label waits at the first chest; the team's own total stands beside it, and an
// opened chest's rewards rise out of it for long enough to read.
TEST_F(TeamCollectionViewsTest, TheOverviewShowsTheTeamsTotalAndAnOpenedChestShowsWhatItPaid) {
    // Both objects are made before the view, so that its chests can get the claim animation. The
    // handler's flow uses the factory of the composer, and by their order of declaration the
    // handler is destroyed first.
    Client::RewardGiver::RewardsGiverClientSystemComposer rewards(ui->viewPresenter,
                                                                  std::make_shared<CoinWidgets>());
    TeamCollectionRewardClaimerLifecycleHandler chests(
        std::make_shared<TeamCollectionRewardClaimAnimationFlow>(rewards.rewardFlowFactory));
    TeamCollectionFeatureInstanceCustomData instance;
    TeamCollectionMainViewData data;
    // The player's 20 points complete the total: 3425 + 2445 + 1465 + 20 = 7355. All three chests
    // are reached and none is claimed, so the first one, at 100, holds the label back.
    data.MilestoneData = BuildMilestoneData(
        {Milestone(100, {Coin(100)}), Milestone(250, {Coin(150)}), Milestone(500, {Coin(300)})}, instance,
        7355, 20, 7355);
    data.TeamOverviewData = {"Harbour Otters", 7355, 500, "banner_3"};
    data.LeaderboardData.LeaderboardEntries = {Entry("ines", 1, 3425), Entry("tobin", 2, 2445),
                                               Entry("marla", 3, 1465), Entry("me", 4, 20, true)};
    auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
    ui->viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
    view->InitializeVisuals(data);
    Step(40);
    auto& overview = *view->overviewComponent;
    EXPECT_EQ(overview.progressText->text(), "100/500") << "the label waits at the first chest";
    ASSERT_NE(overview.teamPointsText.get(), nullptr);
    EXPECT_EQ(overview.teamPointsText->text(), "Team points: 7355");

    auto& first = *view->milestonesComponent->chests[0];
    ASSERT_EQ(first.State(), "Reached");
    // The claim is received and ignored: this test is about what the chest draws, not about
    // granting the reward.
    auto claim = view->OnClaimRequested().Subscribe([](std::int32_t) {});
    first.OpenChest();
    // Half a second and a second on, what the chest paid is still drawn above it.
    for (int wait : {15, 15}) {
        Step(wait);
        std::vector<std::string> shown;
        for (const auto* widget :
             first.rewardPivot->gameObject()->GetComponentsInChildren<Client::Rewards::RewardWidget>())
            shown.push_back(widget->amountLabel->text());
        EXPECT_EQ(shown, (std::vector<std::string>{"100"})) << "after " << wait << " more frames";
    }
    // The picture is taken 30 frames after the chest opened, the sum of the two waits. Changing
    // them moves the rising reward and needs a new fixture image.
    TestSupport::ExpectScreenMatches("social/screenshots", "team_collection_chest_opened.png", kWidth,
                                     kHeight);
}

// Every item gets a widget, boosters too, as the game's own factory gives them.
class EveryItemWidgets final : public Client::Rewards::IRewardWidgetFactory {
public:
    // Ignores the id. CoinWidgets would return null for the booster, and then there would be no
    // second widget to check for overlap.
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GameItemId&,
                                                             std::int32_t amount) override {
        Engine::GameObject* root =
            Engine::Object::Instantiate(std::string(Client::Rewards::RewardWidgetTemplatePath));
        auto* widget = root->GetComponent<Client::Rewards::RewardWidget>();
        widget->Refresh({amount, nullptr, std::to_string(amount), ""});
        return widget;
    }
};

TEST_F(TeamCollectionViewsTest, AChestPayingTwoRewardsShowsThemApartAndOverItsTag) {
    Client::RewardGiver::RewardsGiverClientSystemComposer rewards(ui->viewPresenter,
                                                                  std::make_shared<EveryItemWidgets>());
    TeamCollectionRewardClaimerLifecycleHandler chests(
        std::make_shared<TeamCollectionRewardClaimAnimationFlow>(rewards.rewardFlowFactory));
    TeamCollectionFeatureInstanceCustomData instance;
    TeamCollectionMainViewData data;
    // The first chest pays a coin amount and a booster, which makes two widgets rise from the same
    // pivot.
    data.MilestoneData = BuildMilestoneData(
        {Milestone(100, {Coin(150), Booster(1)}), Milestone(500, {Coin(300)})}, instance, 7355, 20, 7355);
    data.TeamOverviewData = {"Harbour Otters", 7355, 500, "banner_3"};
    auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
    ui->viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
    view->InitializeVisuals(data);
    Step(40);
    auto& chest = *view->milestonesComponent->chests[0];
    ASSERT_EQ(chest.State(), "Reached");
    auto claim = view->OnClaimRequested().Subscribe([](std::int32_t) {});
    chest.OpenChest();
    // Both rise at once from half a second on; at their start, halfway and near their end.
    for (int wait : {15, 12, 15}) {
        // The waits add up, so the widgets are checked 15, 27 and 42 frames after the opening,
        // about 0.5, 0.9 and 1.4 seconds.
        Step(wait);
        const auto widgets =
            chest.rewardPivot->gameObject()->GetComponentsInChildren<Client::Rewards::RewardWidget>();
        ASSERT_EQ(widgets.size(), 2u) << "after " << wait << " more frames";
        const auto a = Engine::UI::RectTransform::Of(widgets[0]->gameObject())->GetWorldCorners();
        const auto b = Engine::UI::RectTransform::Of(widgets[1]->gameObject())->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their smaller and larger coordinates bound
        // an upright rectangle even if it is mirrored. The axis is passed as a pointer to member,
        // which lets the same two lambdas serve x and y.
        auto low = [](const auto& c, float Engine::Vector3::*axis) {
            return std::min(c[0].*axis, c[2].*axis);
        };
        auto high = [](const auto& c, float Engine::Vector3::*axis) {
            return std::max(c[0].*axis, c[2].*axis);
        };
        // Two upright rectangles are apart if they are separate on at least one axis. Touching
        // edges count as apart: x ranges 0..10 and 10..20 pass, 0..10 and 9..19 pass only if the y
        // ranges are separate.
        const bool apart = high(a, &Engine::Vector3::x) <= low(b, &Engine::Vector3::x) ||
                           high(b, &Engine::Vector3::x) <= low(a, &Engine::Vector3::x) ||
                           high(a, &Engine::Vector3::y) <= low(b, &Engine::Vector3::y) ||
                           high(b, &Engine::Vector3::y) <= low(a, &Engine::Vector3::y);
        EXPECT_TRUE(apart) << "the two rewards overlap: x " << a[0].x << ".." << a[2].x << " and " << b[0].x
                           << ".." << b[2].x;
        // Nothing of the chest is drawn after an amount: its "OK" tag was drawn over it.
        const auto order = Engine::UI::CollectGraphicsInDrawOrder();
        // Gives an object's place in the draw order, where a later place is drawn on top. An
        // object that isn't drawn gives -1, which can't be greater than lastOfChest, so a missing
        // label fails the check too.
        auto position = [&](const Engine::GameObject* object) {
            for (std::size_t i = 0; i < order.size(); ++i)
                if (order[i].graphic->gameObject() == object) return static_cast<int>(i);
            return -1;
        };
        int lastOfChest = -1;
        for (std::size_t i = 0; i < order.size(); ++i) {
            Engine::Transform* t = order[i].graphic->transform();
            const bool inChest = t->IsChildOf(chest.transform());
            // The pivot lies inside the chest, so its content has to be excluded. Otherwise the
            // amounts themselves would count as parts of the chest and could never come after the
            // last one.
            const bool inPivot = t->IsChildOf(chest.rewardPivot.get());
            if (inChest && !inPivot) lastOfChest = static_cast<int>(i);
        }
        for (const auto* widget : widgets)
            EXPECT_GT(position(widget->amountLabel->gameObject()), lastOfChest)
                << widget->amountLabel->text() << " is drawn under a part of the chest";
    }
}

// Follows one tooltip through its first filling, a refill and two ways of being empty. The frame
// stepped after each change comes before the children are read.
TEST_F(TeamCollectionViewsTest, AChestsTooltipShowsAWidgetPerRewardItemTheFactoryCanShow) {
    auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
    view->InitializeVisuals(Data());
    Step(1);
    const auto& chests = view->milestonesComponent->chests;
    EXPECT_FALSE(chests[0]->milestoneRewardTooltip->gameObject()->activeSelf())
        << "a collected chest hides its tooltip";
    auto& tooltip = *chests[1]->milestoneRewardTooltip;
    EXPECT_TRUE(tooltip.gameObject()->activeSelf());
    EXPECT_EQ(WidgetAmounts(tooltip), (std::vector<std::string>{"50"})) << "the booster has no widget";
    EXPECT_FALSE(tooltip.headerText->gameObject()->activeSelf()) << "no header text, no header";
    EXPECT_EQ(WidgetAmounts(*chests[2]->milestoneRewardTooltip), (std::vector<std::string>{"300"}));

    // The header is switched on by the next UpdateVisuals, so the text has to be set before the
    // refill below.
    tooltip.tooltipText = "Rewards";
    tooltip.UpdateVisuals(Package({Coin(7), Coin(8)})->GameItemsPackage);
    Step(1);
    EXPECT_EQ(WidgetAmounts(tooltip), (std::vector<std::string>{"7", "8"})) << "a refill keeps only its own";
    EXPECT_TRUE(tooltip.headerText->gameObject()->activeSelf());
    EXPECT_EQ(tooltip.headerText->text(), "Rewards");
    // A package without items and a null package must both clear the widgets left by the refill.
    // The second pass therefore also shows that clearing an already empty tooltip works.
    for (const auto& empty : {Package({})->GameItemsPackage, std::shared_ptr<GI::GameItemsPackage>()}) {
        tooltip.UpdateVisuals(empty);
        Step(1);
        EXPECT_TRUE(WidgetAmounts(tooltip).empty());
        // Stricter than the check above it, which passes over children that aren't widgets.
        EXPECT_EQ(tooltip.layoutGroup->childCount(), 0);
    }
}

TEST_F(TeamCollectionViewsTest, ALongListsScrollStripHangsFromTheListsTopInsideTheBoard) {
    auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
    ui->viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
    auto& board = *view->leaderboardComponent;
    TeamCollectionLeaderboardComponentData data;
    // Twenty rows make the list longer than its window; the points fall from 390 to 200, and the
    // own row is the fifth.
    for (std::int32_t rank = 1; rank <= 20; ++rank)
        data.LeaderboardEntries.push_back(
            Entry("m" + std::to_string(rank), rank, 400 - rank * 10, rank == 5));
    board.InitializeVisuals(data);
    Step(1);
    const auto strip = Engine::UI::RectTransform::Of(board.scrollImage.get())->GetWorldCorners();
    const auto window = board.scrollRect->viewport()->GetWorldCorners();
    // Corner 1 is an upper corner and corner 0 a lower one, with y growing upwards. The strip
    // starts level with the window and ends below it.
    EXPECT_NEAR(strip[1].y, window[1].y, 0.5f) << "its top is the list's, not above the board";
    EXPECT_LT(strip[0].y, window[0].y) << "it runs on below the window, which clips it as a row";
    // The strip is as tall as all the rows together, so it can move with them and still cover the
    // list.
    EXPECT_FLOAT_EQ(Engine::UI::RectTransform::Of(board.scrollImage.get())->rect().height,
                    board.ListHeight());
}

TEST_F(TeamCollectionViewsTest, ALeaderboardWithoutAnOwnRowTakesTheMemberRowHeight) {
    auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
    TeamCollectionLeaderboardComponentData data;
    data.LeaderboardEntries = {Entry("ann", 1, 10), Entry("bob", 2, 5)};
    // Filled twice on purpose: if the first rows were kept, there would be four and not two.
    view->leaderboardComponent->InitializeVisuals(data);
    view->leaderboardComponent->InitializeVisuals(data);
    EXPECT_EQ(view->leaderboardComponent->Rows().size(), 2u) << "a rebuild leaves only its own rows";
    EXPECT_EQ(view->leaderboardComponent->PlayerEntry(), nullptr);
    // Without an own row the height comes from memberRowHeight, while a list that has one is
    // measured by ownRowHeight.
    EXPECT_FLOAT_EQ(view->leaderboardComponent->ListHeight(),
                    2 * view->leaderboardComponent->memberRowHeight);
    // Both rows have points, so there is no border between contributors and others to mark.
    EXPECT_FALSE(view->leaderboardComponent->contributorLine->activeSelf());
}

// Twenty members: about ten rows fit the list, so a row near either end is out of view at the other.
TEST_F(TeamCollectionViewsTest, TheOwnRowPinsToTheEdgeItIsScrolledOutBy) {
    auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
    ASSERT_NE(view, nullptr);
    ui->viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
    auto& board = *view->leaderboardComponent;
    ASSERT_TRUE(board.scrollRect);
    // Builds twenty rows with the own row at the given rank. Ranks start at 1, so an ownRank of 0
    // matches none and gives a list without an own row. All points are above 0, the lowest being
    // 200.
    const auto members = [](std::int32_t ownRank) {
        TeamCollectionLeaderboardComponentData data;
        for (std::int32_t rank = 1; rank <= 20; ++rank)
            data.LeaderboardEntries.push_back(rank == ownRank
                                                  ? Entry("me", rank, 400 - rank * 10, true)
                                                  : Entry("m" + std::to_string(rank), rank, 400 - rank * 10));
        return data;
    };
    // Sums up the two sticky rows in one word. "both" is not expected by any case, so showing the
    // two at once fails with a readable message.
    const auto shown = [&] {
        if (board.IsBottomStickyShown() && board.IsTopStickyShown()) return std::string("both");
        if (board.IsBottomStickyShown()) return std::string("bottom");
        if (board.IsTopStickyShown()) return std::string("top");
        return std::string("none");
    };
    const struct {
        std::int32_t ownRank;
        const char* atTop;    // right after the rebuild, which scrolls to the top
        const char* atBottom; // scrolled to the list's end
    } cases[] = {
        {18, "bottom", "none"}, // below the window until the list is scrolled down
        {1, "none", "top"},     // leaves by the top edge
        {10, "none", "none"},   // the middle row is in view at both ends
    };
    for (const auto& c : cases) {
        // The second call is the rebuild: it has to replace the sticky copy made by the first,
        // which the child count below checks.
        board.InitializeVisuals(members(c.ownRank));
        board.InitializeVisuals(members(c.ownRank));
        Step(1);
        // The viewport must have a real window: a zero one put every row "out of view".
        ASSERT_GT(board.scrollRect->viewport()->rect().height, 400) << "own rank " << c.ownRank;
        EXPECT_FLOAT_EQ(board.scrollRect->verticalNormalizedPosition(), 1);
        EXPECT_EQ(shown(), c.atTop) << "own rank " << c.ownRank;
        // Position 1 is the top of the list and 0 its end. No frame is stepped before the check,
        // so the sticky rows must follow the scroll position at once.
        board.scrollRect->SetVerticalNormalizedPosition(0);
        EXPECT_EQ(shown(), c.atBottom) << "own rank " << c.ownRank;
        board.scrollRect->SetVerticalNormalizedPosition(1);
        EXPECT_EQ(shown(), c.atTop) << "own rank " << c.ownRank << ", back at the top";
        ASSERT_EQ(board.bottomStickyContainer->childCount(), 1) << "a rebuild replaces the copy";
        // The copy exists in the bottom container in all three cases, even where the bottom row
        // isn't shown. It is a full row with the own name and rank, not a bare marker.
        const auto* copy = board.bottomStickyContainer->GetChild(0)
                               ->gameObject()
                               ->GetComponent<TeamCollectionLeaderboardEntryComponent>();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->profileNameText->text(), "me (you)");
        EXPECT_EQ(copy->rankText->text(), std::to_string(c.ownRank));
    }

    // A list that fits its window never pins, wherever it is scrolled to.
    board.InitializeVisuals(Data().LeaderboardData);
    Step(1);
    for (float position : {1.0f, 0.5f, 0.0f}) {
        board.scrollRect->SetVerticalNormalizedPosition(position);
        EXPECT_EQ(shown(), "none") << "at " << position;
    }

    // Without an own row nothing is pinned.
    auto noOwn = members(0);
    board.InitializeVisuals(noOwn);
    Step(1);
    board.scrollRect->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(shown(), "none");
    // Stronger than the check for "none", which also holds for an own row that happens to be in
    // view.
    EXPECT_FALSE(board.IsPinning());

    // The picture: the own row of rank 18 pinned over the bottom edge of the list.
    view->InitializeVisuals([&] {
        auto data = Data();
        data.LeaderboardData = members(18);
        return data;
    }());
    Step(40);
    EXPECT_EQ(shown(), "bottom");
    TestSupport::ExpectScreenMatches("social/screenshots", "team_collection_leaderboard_pinned.png", kWidth,
                                     kHeight);
}

class Banners final : public KorvaneModules::Teams::ITeamBanners {
public:
    // Returns a copy of the list, so banners added to the member later appear from the next call
    // on.
    std::vector<std::shared_ptr<KorvaneModules::Teams::IBanner>> Entries() override { return entries; }
    std::vector<std::shared_ptr<KorvaneModules::Teams::IBanner>> entries;
};

TEST_F(TeamCollectionViewsTest, TheOverviewShowsTheTeamsBannerIconOrItsIdWhenThereIsNone) {
    auto banners = std::make_shared<Banners>();
    auto banner = std::make_shared<KorvaneModules::Teams::TeamBanner>();
    banner->id = "banner_3";
    // A small sprite made in memory spares the test an image file. What matters is its identity,
    // as the check compares pointers and not pixels.
    banner->icon = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4),
                                          Engine::Vector2(0.5f, 0.5f));
    banners->entries.push_back(banner);
    // As the team views' composition hands the banners to every view made while it runs.
    KorvaneModules::Teams::TeamBannersLifecycleHandler handler(banners);
    // The list holds "banner_3" alone. For "banner_9" no icon is found, and the id itself becomes
    // the label.
    const struct {
        const char* bannerId;
        bool icon;
        const char* label;
    } cases[] = {{"banner_3", true, ""}, {"banner_9", false, "banner_9"}};
    for (const auto& c : cases) {
        // A new view per case, so an icon set in the first can't remain for the second.
        auto* view = Make<TeamCollectionMainView>("TeamCollection/TeamCollectionMainView");
        auto data = Data();
        data.TeamOverviewData.TeamBannerId = c.bannerId;
        view->InitializeVisuals(data);
        auto& overview = *view->overviewComponent;
        // Compares whether the sprite is the banner's icon with whether it should be, so one line
        // covers both the match and the required mismatch.
        EXPECT_EQ(overview.bannerImage->sprite() == banner->icon, c.icon) << c.bannerId;
        EXPECT_EQ(overview.bannerText->text(), c.label) << c.bannerId;
    }
}

TEST_F(TeamCollectionViewsTest, TheSideButtonShowsItsBadgesByJoinAndUnclaimedCount) {
    auto* button = Make<TeamCollectionFeatureButton>("TeamCollection/TeamCollectionFeatureButton");
    ASSERT_NE(button, nullptr);
    auto* notes = button->notifications.get();
    struct Case {
        bool joined;
        std::int32_t unclaimed;
        bool reward, attention;
        std::string label;
    };
    // The count matters only for a joined player: 2 gives the reward badge with the number and
    // "OPEN", 0 gives nothing. A player who hasn't joined gets "!" and "Start", and the 3 isn't
    // shown.
    const Case cases[] = {
        {true, 2, true, false, "OPEN"}, {true, 0, false, false, ""}, {false, 3, false, true, "Start"}};
    for (const Case& c : cases) {
        button->Refresh({c.joined, c.unclaimed});
        Step(10);
        EXPECT_EQ(notes->rewardNotificationPivot->gameObject()->activeSelf(), c.reward)
            << c.joined << c.unclaimed;
        EXPECT_EQ(notes->notificationPivot->gameObject()->activeSelf(), c.attention);
        EXPECT_EQ(notes->buttonLabelPivot->gameObject()->activeSelf(), !c.label.empty());
        if (!c.label.empty()) EXPECT_EQ(notes->buttonLabelText->text(), c.label);
        // The literal "2" fits because the one case with a reward has two unclaimed chests. Both
        // badges are read from the same text, so each check is made just where its badge is
        // expected.
        if (c.reward) EXPECT_EQ(notes->notificationText->text(), "2");
        if (c.attention) EXPECT_EQ(notes->notificationText->text(), "!");
    }
    // Before teams open the button only says when: no "Start", no badge, also at a later refresh.
    button->SetPreviewState(true, 20);
    // This refresh would bring the "!" and "Start" of the third case above. The preview state has
    // to outlast it and keep both hidden.
    button->Refresh({false, 0});
    Step(10);
    EXPECT_TRUE(button->previewStateRoot->activeSelf());
    EXPECT_EQ(button->previewUnlockText->text(), "Teams open at\nlevel 20");
    EXPECT_FALSE(notes->notificationPivot->gameObject()->activeSelf());
    EXPECT_FALSE(notes->buttonLabelPivot->gameObject()->activeSelf());
    // Leaving the preview is followed by a refresh with the same values, after which the
    // invitation must be back.
    button->SetPreviewState(false, 20);
    button->Refresh({false, 0});
    EXPECT_EQ(notes->buttonLabelText->text(), "Start") << "once open, the button invites again";
}

// The event's assets over the shipped template, and view data of the fixture's own.
class TemplateAssets final : public ITeamCollectionFeatureAssets {
public:
    bool AreAssetsAvailable() override { return true; }
    PF::IProgressionFeatureIntroView* CreateIntroView() override { return nullptr; }
    PF::IProgressionFeatureInfoView* CreateInfoView() override { return nullptr; }
    PF::ProgressionFeatureButton* CreateFeatureButton() override { return nullptr; }
    std::shared_ptr<ITeamCollectionMainView> CreateMainView() override {
        Engine::GameObject* root =
            Engine::Object::Instantiate(std::string("TeamCollection/TeamCollectionMainView"));
        // Keeps a plain pointer to the view beside the shared one it returns, so that the test can
        // dismiss or destroy the view the controller asked for.
        view = root->GetComponent<TeamCollectionMainView>();
        return KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view);
    }
    Engine::GameObject* CreateConsequenceToken() override { return nullptr; }
    Engine::GameObject* CreateTeamCollectionGameItem() override { return nullptr; }
    // The latest view made, null until then. It isn't cleared when a view ends, so the test sets
    // it to null before a run in which it must tell a new view from the old.
    TeamCollectionMainView* view = nullptr;
};

class FixedData final : public ITeamCollectionMainViewDataRetriever {
public:
    // Empty until a test sets the data, which stands for having nothing to show.
    std::optional<TeamCollectionMainViewData> GetData() const override { return data; }
    std::optional<TeamCollectionMainViewData> data;
};

// The failed-level question names what is at stake; with the event's token second it must not end on
// a dangling "and".
TEST_F(TeamCollectionViewsTest, TheTokenSaysWhatAFailedLevelLosesAloneAndAfterALife) {
    Engine::GameObject* token =
        Engine::Object::Instantiate(std::string("TeamCollection/TeamCollectionConsequenceToken"));
    ASSERT_NE(token, nullptr);
    created.push_back(token);
    const auto* message = token->GetComponent<Client::Consequences::ConsequenceLossMessage>();
    ASSERT_NE(message, nullptr);
    // The values are a key, the token's transform, then the message alone, the message as first of
    // two with a place for the other, and the message as second. The texts come from the shipped
    // token, so this test also covers the template.
    const Client::LevelEndFlow::LevelEndConsequence points{
        "TeamCollection", token->transform(), message->FirstAndOnlyMessage(), message->FirstOfTwoMessages(),
        message->SecondMessage()};
    const Client::LevelEndFlow::LevelEndConsequence life{"Lives", nullptr, "You will lose a life!",
                                                         "You will lose a life and {0}", "a life!"};
    using Client::LevelEndFlow::ConsequencesPopulator;
    EXPECT_EQ(ConsequencesPopulator::CombinedMessage({points}), "You will lose your team points!");
    // The first consequence gives the sentence and the second fills its {0}: "You will lose a life
    // and {0}" with "your team points!". In the reverse order the life gives "a life!" to the
    // sentence of the points.
    EXPECT_EQ(ConsequencesPopulator::CombinedMessage({life, points}),
              "You will lose a life and your team points!");
    EXPECT_EQ(ConsequencesPopulator::CombinedMessage({points, life}),
              "You will lose your team points and a life!");
}

TEST_F(TeamCollectionViewsTest, TheControllersWaitEndsWhenTheViewIsDismissedOrDestroyed) {
    auto assets = std::make_shared<TemplateAssets>();
    auto data = std::make_shared<FixedData>();
    // No data is set yet, so the first run has to end by itself and must not ask the assets for a
    // view.
    TeamCollectionMainViewController controller(ui->viewPresenter, assets, data, nullptr, nullptr);
    Fibers::Fiber fiber;
    fiber.Start(controller.Run());
    Step(3);
    EXPECT_TRUE(fiber.IsTerminated()) << "without data no view is made";
    EXPECT_EQ(assets->view, nullptr);

    data->data = Data();
    // The same fiber is started again once its earlier run has ended, which is why each part
    // checks IsTerminated before the next begins.
    fiber.Start(controller.Run());
    Step(5);
    ASSERT_NE(assets->view, nullptr);
    EXPECT_FALSE(fiber.IsTerminated());
    assets->view->InvokeDismiss();
    // A second's worth of frames leaves time for the dismissal to play out before the wait is
    // checked.
    Step(30);
    EXPECT_TRUE(fiber.IsTerminated()) << "a dismissal ends the wait";

    assets->view = nullptr;
    fiber.Start(controller.Run());
    Step(5);
    ASSERT_NE(assets->view, nullptr);
    // Destroys the object directly, with no call to InvokeDismiss, so the controller has to notice
    // by itself that its view is gone.
    Engine::Object::Destroy(assets->view->gameObject());
    Step(30);
    EXPECT_TRUE(fiber.IsTerminated()) << "a destroyed view ends the wait as a dismissal would";
}

TEST_F(TeamCollectionViewsTest, TheIntroTellsAPlayerWithoutATeamToJoinOne) {
    auto* texts = Make<TeamCollectionIntroViewInfoHandler>("TeamCollection/TeamCollectionIntroView");
    ASSERT_NE(texts, nullptr);
    // The template's own text is read first, so the test checks that a player with a team keeps it
    // without fixing its wording.
    const std::string description = texts->descriptionText->text();
    texts->Initialize(true);
    EXPECT_EQ(texts->descriptionText->text(), description);
    texts->Initialize(false);
    EXPECT_EQ(texts->buttonText->text(), "Join");
    EXPECT_EQ(texts->descriptionText->text(), "Join a team to participate in the feature!");
}

// The shipped intro and info wire their buttons: play is remembered and ends the intro, close ends
// either view without a press.
TEST_F(TeamCollectionViewsTest, TheIntroAndInfoEndOnTheirButtonsAndOnlyPlayCountsAsAPress) {
    // Whether the view's run waits for the player and ends once the button is clicked.
    auto endsOnClick = [this](auto* view, const Engine::Ref<Engine::UI::Button>& button) {
        Fibers::Fiber fiber;
        fiber.Start(view->Run());
        Step(2);
        if (fiber.IsTerminated() || !button) return false;
        Engine::UI::PointerEventData event;
        button->OnPointerClick(event);
        Step(2);
        return fiber.IsTerminated();
    };
    // Two intro views are needed, since a press is remembered by the view and would spoil the
    // check for the close button.
    auto* played = Make<TeamCollectionIntroView>("TeamCollection/TeamCollectionIntroView");
    auto* closed = Make<TeamCollectionIntroView>("TeamCollection/TeamCollectionIntroView");
    auto* info = Make<TeamCollectionInfoView>("TeamCollection/TeamCollectionInfoView");
    ASSERT_TRUE(played && closed && info);
    EXPECT_TRUE(endsOnClick(played, played->playButton));
    EXPECT_TRUE(played->IntroButtonClicked());
    EXPECT_TRUE(endsOnClick(closed, closed->closeButton));
    EXPECT_FALSE(closed->IntroButtonClicked());
    EXPECT_TRUE(endsOnClick(info, info->closeButton));
}

} // namespace TeamCollectionViewsTest
