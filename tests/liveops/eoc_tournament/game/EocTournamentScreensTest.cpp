// The league's screens and flows over the shipped templates, stepped frame by frame.

#include "boot/camera_stacking/CameraStack.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/liveops/eoc_tournament/game/EocTournamentScreensTestSupport.h"
#include "ui/tooltips/SimpleTooltip.h"

#include <gtest/gtest.h>

namespace EocScreensTests {

namespace GI = KorvaneModules::GameItems;
namespace TC = KorvaneModules::TournamentCommon;
namespace TT = KorvaneModules::TieredTournament;

namespace EocTournamentScreensTest {
namespace {

// ---- leaderboard rows --------------------------------------------------------------------------------

struct RowCase {
    const char* what;
    // The index is the row's place on the board and the rank is the league's; tied rows have
    // different places but share one rank.
    std::int32_t index, rank, score;
    bool rewarded;
    // -1: no badge and no number.
    int badge;
    // -1: no reward picture.
    int picture;
};

TEST(EocLeaderboardRow, BadgesFollowThePlaceAndRewardsTheRank) {
    League league;
    // The badge and its number go by the place, the picture by the rank. The tied second row has
    // index 2 and rank 1, so it wears badge 1 with picture 0. A score of 0 takes away the badge
    // but not the prize. Places 4 and 57 share slot 3, and 101 has neither; the exact limit
    // between 57 and 101 is not pinned here.
    const RowCase cases[] = {
        {"first place", 1, 1, 9, true, 0, 0},
        {"tied second row shares rank 1's reward", 2, 1, 9, true, 1, 0},
        {"third row", 3, 3, 4, true, 2, 2},
        {"a score of 0 shows no number even first", 1, 1, 0, true, -1, 0},
        {"past the podium: the plain badge, its number and prize", 4, 4, 2, true, 3, 3},
        {"a place far down the board", 57, 57, 1, true, 3, 3},
        {"past the numbered places", 101, 101, 2, true, -1, -1},
        {"a rank that earns nothing", 2, 2, 5, false, 1, -1},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* row = league.assets->CreateEocTournamentLeaderboardEntry();
        ASSERT_NE(row, nullptr);
        EocTournamentLeaderboardEntryData data{
            "Mira", c.index, c.rank, c.score, false, c.rewarded ? Coins(50) : GI::GameItemsPackage{}};
        row->UpdateVisuals(data);
        // The three podium badges and pictures, then the one every later place shares.
        ASSERT_GE(row->rankBadges.size(), 4u);
        // Both lists are indexed up to 3 below, so a template with fewer entries has to stop the
        // test here.
        ASSERT_GE(row->rewardVisuals.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Shown(row->rankBadges[k]), k == c.badge) << "badge " << k;
            EXPECT_EQ(Shown(row->rewardVisuals[k]), k == c.picture) << "picture " << k;
        }
        EXPECT_EQ(Shown(row->rankLabel), c.badge >= 0);
        // The number is the place and not the rank: the tied second row reads 2 although its rank
        // is 1.
        if (c.badge >= 0) EXPECT_EQ(row->rankLabel->text(), std::to_string(c.index));
        EXPECT_EQ(row->scoreLabelDefault->text(), std::to_string(c.score));
        EXPECT_EQ(row->nameLabelDefault->text(), "Mira");
        // An empty package leaves the tooltip without widgets instead of reading a first item.
        EXPECT_EQ(row->tooltip->layoutGroup->childCount(), 0);
        // Every case makes its own row, so this one is removed at once and not left for the next
        // case.
        Engine::Object::DestroyImmediate(row->gameObject());
    }
}

// A prize badge is a button: tapped, it opens its rank's rewards; a rank that pays nothing opens
// nothing, and the places past the podium, sharing one badge, open once a tap.
TEST(EocLeaderboardRow, APrizeBadgeTappedSaysWhatItPays) {
    League league;
    const auto cameras = std::make_shared<KorvaneModules::CameraStacking::CameraStack>();
    struct Case {
        const char* what;
        std::int32_t rank;
        bool rewarded;
        int opened;
    };
    for (const Case& c : {Case{"first place", 1, true, 1}, Case{"fifth place", 5, true, 1},
                          Case{"a rank that pays nothing", 2, false, 0}}) {
        SCOPED_TRACE(c.what);
        auto* row = league.assets->CreateEocTournamentLeaderboardEntry();
        ASSERT_NE(row, nullptr);
        row->UpdateVisuals(
            {"Mira", c.rank, c.rank, 3, false, c.rewarded ? Coins(50) : GI::GameItemsPackage{}});
        auto* widget = row->tooltip->tooltipWidget.get();
        // The widget gets its camera stack by hand, because no screen is presented around this row
        // that could do it.
        widget->Initialize(cameras);
        int opened = 0;
        // Counts requests to show the tooltip, not a tooltip on screen, so no frames have to run.
        auto asked =
            widget->ShowInvoked().Subscribe([&](Client::Tooltips::SimpleTooltipWidget*) { ++opened; });
        // Taps the first prize picture that is shown. For a rank that pays nothing none is shown,
        // so the loop ends without a tap and the count stays 0.
        for (const auto& visual : row->rewardVisuals) {
            if (!Shown(visual)) continue;
            auto* badge = visual->GetComponent<Engine::UI::Button>();
            ASSERT_NE(badge, nullptr) << "a prize badge that takes no tap";
            badge->onClick().Invoke();
            break;
        }
        EXPECT_EQ(opened, c.opened);
        // The handler holds a reference to the counter and listens to a widget on this row, so it
        // is let go before the row is destroyed.
        asked.Reset();
        Engine::Object::DestroyImmediate(row->gameObject());
    }
}

TEST(EocLeaderboardRow, ThePlayersRowWearsThePlayerLook) {
    League league;
    auto* row = league.assets->CreateEocTournamentLeaderboardEntry();
    // The fifth value marks the row as the player's. The score must then appear in the player's
    // own label, which is separate from the default one.
    row->UpdateVisuals({"Me", 5, 5, 3, true, {}});
    EXPECT_TRUE(Shown(row->backgroundPlayer));
    EXPECT_FALSE(Shown(row->backgroundDefault));
    EXPECT_TRUE(Shown(row->scorePivotPlayer));
    EXPECT_FALSE(Shown(row->scorePivotDefault));
    EXPECT_EQ(row->scoreLabelPlayer->text(), "3");
}

// The controller walks the board in its own order and marks the player's row.
TEST(EocLeaderboardController, RowsComeInTheBoardsOrderAndAFailureShowsTheError) {
    League league;
    // Only rank 1 pays. The player stands second but is tied at rank 1, so a reward on that row
    // shows that it was looked up by rank and not by place.
    league.rewards->byRank[1] = Coins(100);
    league.cloud->board = Board({{"Ada", 1, 5, false}, {"Me", 1, 5, true}, {"Bo", 3, 2, false}});
    auto* view = league.assets->CreateMainView();
    Engine::Ref<EocTournamentLeaderboard> board(view->leaderboard.get());
    league.Start(league.leaderboard->ShowLeaderboard(board));
    // The rows are not all there when Start returns; the flow needs a few frames to receive the
    // board and fill the list.
    league.Frames(3);
    Engine::Transform* content = board->scrollRect->content()->gameObject()->transform();
    ASSERT_EQ(content->childCount(), 3);
    // Children count from 0, so this is the second row: Index 2 and Rank 1 because of the tie with
    // Ada.
    auto* second = content->GetChild(1)->gameObject()->GetComponent<EocTournamentLeaderboardEntry>();
    ASSERT_TRUE(second->Data());
    EXPECT_EQ(second->Data()->Index, 2);
    EXPECT_EQ(second->Data()->Rank, 1);
    EXPECT_TRUE(second->Data()->IsPlayer);
    EXPECT_EQ(second->Data()->Reward.Items.size(), 1U);
    EXPECT_FALSE(Shown(board->errorLabel));
    EXPECT_FALSE(Shown(board->loadingPivot));

    league.cloud->fail = true;
    // The failure gets a fresh view, so no row or label from the board that loaded can stand in
    // for the expected state.
    auto* failing = league.assets->CreateMainView();
    Engine::Ref<EocTournamentLeaderboard> failed(failing->leaderboard.get());
    // The first board already made rows through the same assets, so the count starts again from 0.
    league.assets->entriesMade = 0;
    league.Start(league.leaderboard->ShowLeaderboard(failed));
    EXPECT_TRUE(Shown(failed->errorLabel));
    EXPECT_EQ(league.assets->entriesMade, 0);
}

// ---- sticky row --------------------------------------------------------------------------------------

std::shared_ptr<TC::ITournamentLeaderboard> LongBoard(int rows, int playerAt) {
    // Rank and place are the same here, and the scores fall by one per row, so row 15 has 185
    // points. Rows count from 1, so a playerAt of 0 marks nobody. Stay below 200 rows to keep the
    // scores above 0, since a score of 0 changes how a row looks.
    std::vector<std::tuple<std::string, std::int32_t, std::int32_t, bool>> entries;
    for (int i = 1; i <= rows; ++i)
        entries.emplace_back("Player " + std::to_string(i), i, 200 - i, i == playerAt);
    return Board(entries);
}

TEST(EocStickyList, ThePlayersRowSticksToTheEdgeItLeavesBy) {
    League league;
    league.cloud->board = LongBoard(30, 15);
    auto* view = league.assets->CreateMainView();
    league.presenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
    Engine::Ref<EocTournamentLeaderboard> board(view->leaderboard.get());
    league.Start(league.leaderboard->ShowLeaderboard(board));
    league.Frames(3);
    // The copy is made while the board is being filled, before any scrolling; scrolling only
    // decides whether it is shown.
    ASSERT_EQ(board->bottomStickyContainer->childCount(), 1);
    auto* copy = board->bottomStickyContainer->GetChild(0)
                     ->gameObject()
                     ->GetComponent<EocTournamentLeaderboardEntry>();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->Data());
    EXPECT_EQ(copy->Data()->Name, "Player 15") << "the copy shows the player's row, not a blank one";

    // Position 1 is the top of the list and 0 the bottom. The sticky state is worked out by an
    // explicit call after each move, so no frame has to pass.
    auto* scroll = board->scrollRect.get();
    scroll->SetVerticalNormalizedPosition(1); // the top: the player's row is below the view
    board->EvaluateSticky();
    EXPECT_TRUE(board->IsBottomStickyShown());
    EXPECT_FALSE(board->IsTopStickyShown());
    scroll->SetVerticalNormalizedPosition(0.5f); // the row in view
    board->EvaluateSticky();
    EXPECT_FALSE(board->IsBottomStickyShown());
    scroll->SetVerticalNormalizedPosition(0); // the bottom: the row is above, and only the top sticks
    board->EvaluateSticky();
    EXPECT_FALSE(board->IsBottomStickyShown());
    EXPECT_FALSE(board->IsTopStickyShown());

    // Sticking to the top is switched on only now, which is why the row could leave by that edge
    // above without a copy showing. The values are then set up again, first without a player's row
    // and then with it.
    board->stickToTop = true;
    board->InitializeStickyValues(nullptr);
    EXPECT_FALSE(board->IsBottomStickyShown());
    // Child 14 is the fifteenth row, the one LongBoard marked as the player's.
    auto* player = scroll->content()
                       ->gameObject()
                       ->transform()
                       ->GetChild(14)
                       ->gameObject()
                       ->GetComponent<EocTournamentLeaderboardEntry>();
    board->InitializeStickyValues(player);
    scroll->SetVerticalNormalizedPosition(0);
    board->EvaluateSticky();
    EXPECT_TRUE(board->IsTopStickyShown());
    EXPECT_FALSE(board->IsBottomStickyShown());
    EXPECT_EQ(board->topStickyContainer->childCount(), 1) << "a second setup replaces the copies";

    // A side the list sticks to gets its copy sized like the row, also while its container is hidden.
    board->InitializeStickyValues(nullptr);
    board->InitializeStickyValues(player);
    ASSERT_FALSE(board->IsTopStickyShown());
    auto* topCopy = Engine::UI::RectTransform::Of(board->topStickyContainer->GetChild(0)->gameObject());
    // The copy is first squeezed to 1 by 1, so a matching size below can only come from
    // UpdateStickyElementSize.
    topCopy->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, 1);
    topCopy->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, 1);
    board->UpdateStickyElementSize(player);
    const Engine::Rect row = Engine::UI::RectTransform::Of(player->gameObject())->rect();
    EXPECT_FLOAT_EQ(topCopy->rect().width, row.width);
    EXPECT_FLOAT_EQ(topCopy->rect().height, row.height);
}

TEST(EocStickyList, ABoardWithoutThePlayerNeverSticks) {
    League league;
    // No row is number 0, so all thirty belong to other players.
    league.cloud->board = LongBoard(30, 0);
    auto* view = league.assets->CreateMainView();
    Engine::Ref<EocTournamentLeaderboard> board(view->leaderboard.get());
    league.Start(league.leaderboard->ShowLeaderboard(board));
    league.Frames(3);
    // The same three positions as in the test before: top, middle and bottom.
    for (float position : {1.0f, 0.5f, 0.0f}) {
        board->scrollRect->SetVerticalNormalizedPosition(position);
        board->EvaluateSticky();
        EXPECT_FALSE(board->IsBottomStickyShown());
        EXPECT_FALSE(board->IsTopStickyShown());
    }
}

// ---- join and entrance -------------------------------------------------------------------------------

TEST(EocJoinFlow, OfflineOrWithoutAProfileItFailsBeforeAnyRequest) {
    League league;
    auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
    league.connection->connected = false;
    league.Start(league.joinFlow->Run(joined));
    EXPECT_FALSE(joined->value);
    EXPECT_EQ(league.cloud->joins, 0);
    // The connection is checked first: offline, not even the profile is asked for.
    EXPECT_EQ(league.profiles->asked, 0);

    league.connection->connected = true;
    league.profiles->hasProfile = false;
    league.Start(league.joinFlow->Run(joined));
    EXPECT_FALSE(joined->value);
    // The join request needs a profile, so without one nothing is sent although the connection is
    // back.
    EXPECT_EQ(league.cloud->joins, 0);
}

TEST(EocJoinFlow, AJoinFetchesTheBoardDecidesLateEntryAndAFailedBoardKeepsIt) {
    League league;
    auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // The cloud double has no board set here, so the join succeeds and the board request that
    // follows brings nothing.
    league.Start(league.joinFlow->Run(joined));
    EXPECT_TRUE(joined->value) << "no board came, and the join still stands";
    EXPECT_EQ(league.cloud->boards, 1);
    // Late entry is decided once per successful join, whether or not a board came.
    EXPECT_EQ(league.rewards->lateEntryDecisions, 1);

    // The same result object is used again and still holds true, so the false below shows that a
    // failed join writes its result too.
    league.cloud->fail = true;
    league.Start(league.joinFlow->Run(joined));
    EXPECT_FALSE(joined->value);
    // Still 1 from the first run: a join that failed must not decide late entry.
    EXPECT_EQ(league.rewards->lateEntryDecisions, 1);
}

TEST(EocEntrance, EnterTwiceJoinsOnceAndAFailureShowsTheErrorToClose) {
    League league;
    // The request takes 5 frames, which leaves time for a second Enter while the first is still
    // under way, and then it fails.
    league.cloud->frames = 5;
    league.cloud->fail = true;
    auto entrance = league.entrances->Create();
    league.Start(entrance->Run());
    auto* view = league.Top<EocTournamentEntranceView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view->enterButton));
    EXPECT_FALSE(Shown(view->closeButton));
    Click(view->enterButton);
    EXPECT_TRUE(Shown(view->loadingLabel));
    // Raised on the view's event and not through the button, so the hidden or disabled state of a
    // button cannot be what stops it. The flow itself has to ignore it.
    view->EnterClicked().Raise();
    // Ten frames are more than the 5 the request takes, so its failure has arrived.
    league.Frames(10);
    EXPECT_EQ(league.cloud->joins, 1);
    EXPECT_TRUE(Shown(view->errorLabel));
    EXPECT_TRUE(Shown(view->closeButton));
    EXPECT_FALSE(Shown(view->enterButton));
    EXPECT_FALSE(Shown(view->loadingLabel));
    EXPECT_TRUE(league.Running()) << "a failed join waits for the player to close";
    Click(view->closeButton);
    league.Frames(2);
    EXPECT_FALSE(league.Running());
    // Closing also has to take the view off the presenter, not just end the flow.
    EXPECT_TRUE(league.presenter->showing.empty());
}

TEST(EocEntrance, ASuccessfulJoinClosesTheScreen) {
    League league;
    auto entrance = league.entrances->Create();
    league.Start(entrance->Run());
    // A request without a set delay is done within the few frames that follow, and nobody has to
    // press close.
    Click(league.Top<EocTournamentEntranceView>()->enterButton);
    league.Frames(4);
    EXPECT_TRUE(league.model->joined);
    EXPECT_FALSE(league.Running());
}

// ---- main and info screens ---------------------------------------------------------------------------

TEST(EocMainScreen, CloseWhileTheBoardLoadsWinsOverInfoOnceItHasLoaded) {
    League league;
    // Joined skips the entrance, and a seen count of 1 means no info screen is due, so the flow
    // goes straight to the main screen.
    league.model->joined = true;
    league.info->seen = 1;
    league.cloud->frames = 6;
    league.cloud->board = LongBoard(3, 2);
    league.Start(league.mainFlow->Run());
    auto* view = league.Top<EocTournamentMainView>();
    ASSERT_NE(view, nullptr);
    // Both clicks fall while the board loads, info first. Neither acts at once: they are looked at
    // when loading is over, and then close is preferred although it came second.
    Click(view->infoButton);
    Click(view->closeButton);
    // Two frames of the 6 the board takes.
    league.Frames(2);
    EXPECT_TRUE(league.Running()) << "the board is still loading";
    league.Frames(10);
    EXPECT_FALSE(league.Running());
    EXPECT_EQ(league.Top<EocTournamentInfoView>(), nullptr);
    EXPECT_EQ(league.info->seen, 1) << "no info screen was shown";
}

TEST(EocMainScreen, InfoClickedTwiceShowsOneInfoScreenThatDoesNotCount) {
    League league;
    league.model->joined = true;
    league.info->seen = 1;
    league.cloud->board = LongBoard(3, 2);
    league.Start(league.mainFlow->Run());
    // Here the board has loaded before the clicks, unlike in the test above.
    league.Frames(3);
    auto* view = league.Top<EocTournamentMainView>();
    // No frame passes between the two clicks, so the second arrives before the info screen could
    // cover the button.
    Click(view->infoButton);
    Click(view->infoButton);
    league.Frames(2);
    auto* info = league.Top<EocTournamentInfoView>();
    ASSERT_NE(info, nullptr);
    Click(info->closeButton);
    league.Frames(3);
    EXPECT_EQ(league.Top<EocTournamentInfoView>(), nullptr) << "the second click made no second screen";
    // Only the info screen that comes by itself raises the count; one the player asked for leaves
    // it at 1.
    EXPECT_EQ(league.info->seen, 1);
    Click(view->closeButton);
    league.Frames(2);
    // After the info screen closed, the main screen still listens to its close button.
    EXPECT_FALSE(league.Running());
}

TEST(EocMainFlow, ADueInfoScreenComesFirstAndCounts) {
    League league;
    // The seen count is left at 0, which makes the info screen due; the tests above set it to 1 to
    // avoid that.
    league.model->joined = true;
    league.Start(league.mainFlow->Run());
    auto* info = league.Top<EocTournamentInfoView>();
    ASSERT_NE(info, nullptr);
    // The main screen is not made behind the info screen but only after it has been closed.
    EXPECT_EQ(league.Top<EocTournamentMainView>(), nullptr);
    Click(info->closeButton);
    league.Frames(3);
    EXPECT_EQ(league.info->seen, 1);
    EXPECT_NE(league.Top<EocTournamentMainView>(), nullptr);
}

TEST(EocMainFlow, ANewPlayerSeesTheEntranceAndNotTheMainScreenAfterIt) {
    League league;
    // A new League starts as not joined, which sends the flow to the entrance.
    league.Start(league.mainFlow->Run());
    ASSERT_NE(league.Top<EocTournamentEntranceView>(), nullptr);
    Click(league.Top<EocTournamentEntranceView>()->enterButton);
    league.Frames(5);
    EXPECT_TRUE(league.model->joined);
    // The flow is over after the join; the board is seen only when it is run again.
    EXPECT_FALSE(league.Running());
    EXPECT_EQ(league.Top<EocTournamentMainView>(), nullptr);
}

// ---- end, reward and placement -----------------------------------------------------------------------

struct EndCase {
    const char* what;
    // Two ways to fail: no connection at all, or a connection with an end request that fails.
    bool connected, failEnd;
    std::int32_t rank;
    bool rewarded;
    bool claim, error;
    // The index of the one prize picture shown, or -1 for none.
    int picture;
    // How many board requests the cloud double has received.
    int boards;
};

TEST(EocEndScreen, TheFinalLookByRankRewardAndConnection) {
    // Rank 2 shows picture 1, that is rank less one, while rank 7 falls to the shared slot 3. In
    // the two failing rows the prize picture stays but the claim button goes: the player sees what
    // waits without being able to take it. The board is fetched only after the end request went
    // through, so both count 0 boards.
    const EndCase cases[] = {
        {"rank 2 with a waiting reward", true, false, 2, true, true, false, 1, 1},
        {"a rank that earns nothing", true, false, 4, false, false, false, -1, 1},
        {"a rewarded rank past the podium shows the plain prize", true, false, 7, true, true, false, 3, 1},
        {"offline: error and no board even with a reward waiting", false, false, 2, true, false, true, 1, 0},
        {"a failed end request", true, true, 2, true, false, true, 1, 0},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        League league;
        league.model->joined = league.model->finished = true;
        league.model->rank = c.rank;
        // Only the player's own rank gets a reward; all other ranks stay empty.
        if (c.rewarded) league.rewards->byRank[c.rank] = Coins(80);
        league.connection->connected = c.connected;
        league.cloud->fail = c.failEnd;
        auto endView = league.endViews->Create();
        league.Start(endView->Run());
        league.Frames(3);
        auto* view = league.Top<EocTournamentEndView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->rankLabel->text(), "#" + std::to_string(c.rank));
        EXPECT_EQ(Shown(view->claimButton), c.claim);
        // Continue and exit stand in for claim, so there is a way out of the screen in each case
        // and never both kinds at once.
        EXPECT_EQ(Shown(view->continueButton), !c.claim);
        EXPECT_EQ(Shown(view->exitButton), !c.claim);
        EXPECT_EQ(Shown(view->errorLabel), c.error);
        ASSERT_GE(view->rewardVisuals.size(), 4u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Shown(view->rewardVisuals[k]), k == c.picture) << "picture " << k;
        EXPECT_EQ(league.cloud->boards, c.boards);
        // Either button has to end the flow, so each case leaves by the one it shows.
        Click(c.claim ? view->claimButton : view->exitButton);
        league.Frames(2);
        EXPECT_FALSE(league.Running());
        EXPECT_TRUE(league.giver->flows.empty()) << "the screen itself grants nothing";
    }
}

// A player who never scored has no rank by the league's rule (0), yet finished somewhere: the screen
// names their place on the final board, and pays what rank 0 pays, not what that place pays.
TEST(EocEndScreen, APlayerWithoutPointsIsNamedByTheirPlaceOnTheFinalBoard) {
    struct UnrankedCase {
        const char* what;
        // When playerOnBoard is false the row is still on the board but is not marked as the
        // player's, so no place can be found.
        bool connected, playerOnBoard;
        const char* label;
    };
    const UnrankedCase cases[] = {
        {"last of the final board", true, true, "#3"},
        {"a board without the player's row names nothing", true, false, ""},
        {"offline: no board, no place to name", false, true, ""},
    };
    for (const UnrankedCase& c : cases) {
        SCOPED_TRACE(c.what);
        League league;
        league.model->joined = league.model->finished = true;
        league.model->rank = 0;
        // Place 3 pays 80 and rank 0 pays nothing. If the screen looked up the reward by the place
        // it names, the claim button would show.
        league.rewards->byRank[3] = Coins(80);
        league.connection->connected = c.connected;
        // The player's entry has rank 0 and score 0 but is third in the list, so the "#3" can only
        // come from its position.
        league.cloud->board =
            Board({{"Ada", 1, 5, false}, {"Bo", 2, 2, false}, {"Me", 0, 0, c.playerOnBoard}},
                  std::make_shared<TT::TieredTournamentRankResolver>());
        auto endView = league.endViews->Create();
        league.Start(endView->Run());
        league.Frames(3);
        auto* view = league.Top<EocTournamentEndView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->rankLabel->text(), c.label);
        EXPECT_FALSE(Shown(view->claimButton));
        for (int k = 0; k < 3; ++k)
            EXPECT_FALSE(Shown(view->rewardVisuals[k])) << "picture " << k;
    }
}

TEST(EocEndFlow, TheRewardIsMarkedClaimedBeforeItIsGivenAndOnlyOnceAcrossARestart) {
    League league;
    league.model->joined = league.model->finished = true;
    league.model->rank = 1;
    league.rewards->byRank[1] = Coins(300);
    league.Start(league.endFlow->Run());
    Click(league.Top<EocTournamentEndView>()->claimButton);
    league.Frames(4);
    EXPECT_FALSE(league.Running());
    // The rewards and the giver write into one log, which fixes their order. With the claim saved
    // first, a game stopped in between cannot pay twice; the other way round it could.
    EXPECT_EQ(*league.rewards->log, (std::vector<std::string>{"claimed", "give"}));
    ASSERT_EQ(league.giver->flows.size(), 1U);
    EXPECT_EQ(league.giver->flows[0]->Title(), "EocTournament Rewards");
    EXPECT_TRUE(league.giver->flows[0]->ShouldDarkenBackground());
    EXPECT_TRUE(league.giver->flows[0]->RequireClick());
    EXPECT_EQ(league.giver->contexts[0].SourceCategory, "EocTournamentReward");
    // The league is deactivated only after the reward has been given.
    EXPECT_EQ(league.deactivator->deactivations, 1);

    // The game killed during the presentation comes back with the claim saved: nothing again.
    league.Start(league.endFlow->Run());
    // The second run finds the claim set: it shows no end screen and gives nothing, but asks for
    // the deactivation again, in case the first did not last.
    league.Frames(2);
    EXPECT_EQ(league.giver->flows.size(), 1U);
    EXPECT_EQ(league.Top<EocTournamentEndView>(), nullptr);
    EXPECT_EQ(league.deactivator->deactivations, 2);
}

TEST(EocEndFlow, AFailedEndGrantsNothingAndComesAgain) {
    League league;
    league.model->joined = league.model->finished = true;
    league.model->rank = 1;
    league.rewards->byRank[1] = Coins(300);
    // The connection is down and the cloud would fail as well, so the league cannot be ended in
    // either way.
    league.connection->connected = false;
    league.cloud->fail = true;
    league.Start(league.endFlow->Run());
    Click(league.Top<EocTournamentEndView>()->exitButton);
    league.Frames(3);
    EXPECT_TRUE(league.giver->flows.empty());
    // Unclaimed and still active is what lets the next run start over; a claim or a deactivation
    // here would cost the player the reward.
    EXPECT_FALSE(league.rewards->claimed);
    EXPECT_EQ(league.deactivator->deactivations, 0);
    // With both repaired the same flow object is run again, so it must keep nothing from the
    // failed run.
    league.cloud->fail = false;
    league.connection->connected = true;
    league.Start(league.endFlow->Run());
    EXPECT_NE(league.Top<EocTournamentEndView>(), nullptr) << "the end screen comes again";
}

// A rank in no band earns nothing: it is claimed, so the league ends, and no empty reward card
// shows in place of a reward.
TEST(EocEndFlow, ARankInNoBandIsClaimedAndNoEmptyRewardIsPresented) {
    League league;
    // With the final rank already presented the flow passes over the end screen and comes straight
    // to the reward.
    league.model->joined = league.model->finished = league.model->finalRankPresented = true;
    // No reward is set for any rank, so rank 7 gets an empty package.
    league.model->rank = 7;
    league.Start(league.endFlow->Run());
    league.Frames(2);
    EXPECT_FALSE(league.Running());
    // The claim is set although nothing was given; without it the league would never count as
    // settled and could not be deactivated.
    EXPECT_TRUE(league.rewards->claimed);
    EXPECT_TRUE(league.giver->flows.empty());
    EXPECT_EQ(league.deactivator->deactivations, 1);
}

TEST(EocEndFlow, MissingAssetsSkipTheScreenAndGrantNothingUnpresented) {
    League league;
    // The screens cannot be made, as when their assets are not on the device.
    league.assets->available = false;
    league.model->joined = league.model->finished = true;
    league.Start(league.endFlow->Run());
    league.Frames(2);
    EXPECT_FALSE(league.Running());
    // The flow stops before the end request, so the cloud is not told of an end the player has not
    // seen.
    EXPECT_EQ(league.cloud->ends, 0);
    EXPECT_TRUE(league.giver->flows.empty());
}

TEST(EocPlacement, OnlyAFinishedActiveLeagueRunsAndBreaksThePlacement) {
    struct Case {
        bool finished, active, breaks;
    };
    // Both conditions are needed, so each of the last two cases takes one of them away.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        League league;
        league.model->joined = true;
        league.model->finished = c.finished;
        // The rank is presented and the reward claimed, so the end flow has nothing left to show
        // and is done without clicks or extra frames.
        league.model->finalRankPresented = true;
        league.rewards->claimed = true;
        league.query->active = c.active;
        EocTournamentPlacementRunnable runnable(league.model, league.query, league.endFlow);
        EXPECT_EQ(runnable.ID(), "EocTournament");
        // True in all three cases: whether there is anything to do is decided in Run and not here.
        EXPECT_TRUE(runnable.WillRun());
        auto breakFlow = std::make_shared<Fibers::EnumeratorResult<bool>>();
        league.Start(runnable.Run(breakFlow));
        // The placement is broken only when the end flow ran; otherwise whatever comes after it
        // may go on.
        EXPECT_EQ(breakFlow->value, c.breaks);
        // The deactivation is the trace the end flow leaves, so 0 shows that it was not started.
        EXPECT_EQ(league.deactivator->deactivations, c.breaks ? 1 : 0);
    }
}

} // namespace
} // namespace EocTournamentScreensTest

} // namespace EocScreensTests
