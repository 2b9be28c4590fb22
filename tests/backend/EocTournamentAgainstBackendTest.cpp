// The composed game's end-of-content league against the development server over loopback: the
// seeded league activates for a player past the last main level, the tiered join ("tier") opens a
// bucket with the server's own competitors, a won level's point is submitted ("score") and read
// back on the board, and the join and score survive a restart.
#include "boot/constants/BuildSecrets.h"
#include "game/eoc_tournament/EndOfContentLevelSelection.h"
#include "game/eoc_tournament/EocTournamentViewSystem.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/eoc_tournament/game/EocTournamentViews.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_manager/FeatureManager.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "platform/engine/core/Transform.h"
#include "tests/app/composition/ComposedGame.h"
#include "tests/backend/BackendTestSupport.h"
#include "tests/backend/ComposedGameAgainstBackend.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace EocTournamentAgainstBackendTest {

namespace {

namespace FM = KorvaneModules::FeatureManager;
namespace Eoc = KorvaneModules::EocTournament;
namespace TT = KorvaneModules::TieredTournament;
using BackendTests::BackendProcess;

// Runs the whole game in-process against a real server process. The test drives both by hand: it
// steps frames itself, runs cloud calls to their end, and restarts the game while the server stays
// up.
class EocTournamentAgainstBackendTest : public BackendTests::ComposedGameAgainstBackend {
protected:
    EocTournamentAgainstBackendTest() : ComposedGameAgainstBackend("eoc-tournament-against-backend") {}

    // Picks the league's activator out of the registry by name and runs it at once, leaving the
    // others alone. If no name matches, nothing runs, and the HasActiveFeature check in the test
    // is what notices.
    void RunActivator() {
        for (const auto& activator :
             Get<KorvaneModules::FeatureActivation::IFeatureActivatorRegistry>()->Activators())
            if (activator->Name() == "EocTournamentActivator") activator->Run();
    }

    // The league's buttons on the home screen, once made.
    Client::EocTournament::EocTournamentMainViewButtons* MainScreenButtons() {
        // Null while the composer, the controller or the buttons don't exist yet, so callers step
        // a few frames first and assert on the result.
        auto views = Get<Client::EocTournament::EocTournamentViewSystemComposer>();
        auto controller = views ? views->ButtonsHandler()->Controller() : nullptr;
        return controller ? controller->Buttons() : nullptr;
    }

    // Both server processes of the test use this folder, which is how the data seeded by the first
    // reaches the second.
    TestSupport::TempFolder serverFolder{"eoc-tournament-backend-data"};
};

TEST_F(EocTournamentAgainstBackendTest, TheLeagueIsJoinedByTierAndAPointIsSubmittedAndReadBack) {
    {
        // This first run only fills the data folder. It has to exit, with code 0, before the next
        // process opens the same folder with its clock 120 seconds ahead.
        BackendProcess seeding(serverFolder / "data");
        ASSERT_FALSE(seeding.Url().empty()) << "the server did not start";
        ASSERT_EQ(seeding.Stop(), std::optional<int>(0));
    }
    auto server = std::make_unique<BackendProcess>(serverFolder / "data",
                                                   std::vector<std::string>{"--time-shift", "120"});
    ASSERT_FALSE(server->Url().empty()) << "the server did not start";
    PointTheGameAt(server->Url());
    Start();
    // A fatal assertion inside Start() returns only from Start(), so the test body has to ask
    // before going on.
    if (HasFatalFailure()) return;
    // An empty optional means the fetch gave no error. The lists are fetched before the activator
    // runs, so that it has the server's league to start.
    ASSERT_EQ(UpdateFeatureLists(), std::nullopt);
    auto levels = Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>();
    // Past the last main level: the number is clamped, the step after it is not.
    auto progressor = Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor>();
    progressor->SetLevelNumber(levels->NumAvailableLevels());
    progressor->ProgressToNextLevel();
    ASSERT_TRUE(levels->CompletedAllAvailableLevels());
    RunActivator();
    auto activation = Get<Client::EocTournament::IEocTournamentActivation>();
    ASSERT_TRUE(activation && activation->HasActiveFeature()) << "the seeded league did not start";
    for (int i = 0; i < 5; ++i)
        Step();
    // A plain pointer into the running game's home screen: good for the checks up to Stop(), and
    // looked up again after the restart.
    auto* buttons = MainScreenButtons();
    ASSERT_NE(buttons, nullptr) << "the home screen shows no league buttons";
    EXPECT_TRUE(buttons->enterButton->gameObject()->activeSelf());
    EXPECT_FALSE(buttons->playButton->gameObject()->activeSelf());

    levels.reset();
    progressor.reset();
    auto cloud = Get<Eoc::IEocTournamentCloud>();
    auto model = Get<Eoc::IEocTournamentModel>();
    ASSERT_TRUE(cloud && model);
    // RunToEnd drives the call and the answer lands in this holder. A missing value and a value
    // with HasError() are separate failures, so both are checked.
    auto join = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TT::ITournamentStateRequest>>>();
    ASSERT_TRUE(RunToEnd(cloud->JoinTournament(join)));
    ASSERT_TRUE(join->value);
    ASSERT_FALSE(join->value->HasError());
    EXPECT_TRUE(model->JoinedTournament());
    EXPECT_TRUE(buttons->playButton->gameObject()->activeSelf()) << "a join turns Enter into Play";
    EXPECT_FALSE(buttons->enterButton->gameObject()->activeSelf());

    auto submit = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TT::ITournamentStateRequest>>>();
    ASSERT_TRUE(RunToEnd(cloud->SubmitScore(1, submit)));
    ASSERT_TRUE(submit->value);
    EXPECT_FALSE(submit->value->HasError());
    EXPECT_EQ(model->Score(), 1) << "the point is saved with the submit";

    auto board = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TT::ITournamentLeaderboard>>>();
    ASSERT_TRUE(RunToEnd(cloud->GetLeaderboard(board)));
    ASSERT_TRUE(board->value) << "the standings were answered";
    // More than one entry means somebody besides the player is listed.
    EXPECT_GT(board->value->Entries().size(), 1u) << "the server's competitors share the board";
    EXPECT_EQ(board->value->GetUserScore(), 1);
    // Only a lower bound, since the competitors' scores decide the exact place.
    EXPECT_GE(model->Rank(), 1);

    // The test's shared references are dropped before Stop(), so they keep none of the first
    // game's services alive into the second.
    activation.reset();
    cloud.reset();
    model.reset();
    board.reset();
    join.reset();
    submit.reset();
    Stop();
    Start();
    if (HasFatalFailure()) return;
    auto again = Get<Eoc::IEocTournamentModel>();
    ASSERT_NE(again, nullptr);
    // Nothing joins or submits again after the restart, so both values can only come from what was
    // kept.
    EXPECT_TRUE(again->JoinedTournament());
    EXPECT_EQ(again->Score(), 1);
    for (int i = 0; i < 5; ++i)
        Step();
    auto* restarted = MainScreenButtons();
    ASSERT_NE(restarted, nullptr) << "a league active from the boot on shows its buttons";
    EXPECT_TRUE(restarted->playButton->gameObject()->activeSelf());
    // Past the last main level from the boot on, Play starts the list's first level, not the
    // no-more-levels view.
    auto selector = Get<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelSelector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->HasAvailableLevel());
    // The index counts from zero: level 6 is index 5.
    EXPECT_EQ(selector->GetCurrentLevelIndex(), 5) << "the shipped list starts at level 6";
    int started = 0;
    // Subscribed before the start is requested, so the event can't be missed. The handler writes
    // to a local by reference, so the subscription is reset before the test ends.
    auto sessionStarted = Get<KorvaneModules::LevelAbstractions::ILevelSessionEvents>()->AddSessionStarted(
        [&](const auto&) { ++started; });
    auto starter = Get<Client::LevelSessionClient::ILevelSessionStarter>();
    starter->TryStartLevelSession();
    // Waits at most ten frames and leaves at the first session started.
    for (int i = 0; i < 10 && started == 0; ++i)
        Step();
    EXPECT_EQ(started, 1) << "a session of the list's level";
    sessionStarted.Reset();
    selector.reset();
    starter.reset();

    again.reset();
    // The game stops first, so the server is still up while it shuts down.
    Stop();
    EXPECT_EQ(server->Stop(), std::optional<int>(0));
}

} // namespace

} // namespace EocTournamentAgainstBackendTest
