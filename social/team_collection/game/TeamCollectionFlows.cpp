/*
 * Runs the event from joining to payout. A player enters by the feature button, the main placement
 * or the auto-join handler, and TeamCollectionRequirements checks activity, connection, team and
 * leaderboard before the main view opens. Points of won levels are submitted at once or kept as
 * unsubmitted. After the end timestamp the end flow shows the final view, pays rewards, updates
 * the tier and deactivates the feature. Leaving the team is recorded through the persistence, and
 * a full check that finds it runs the leave flow. Routines deliver values through shared boxes,
 * which are read after the yield.
 */
#include "social/team_collection/game/TeamCollectionFlows.h"

#include "base/logging/Log.h"
#include "core/localization/L.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelPlayingContext.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "platform/engine/core/Object.h"
#include "platform/system/DateTime.h"
#include "social/team_views/OpenTeamViewFlow.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/teams/TeamEvents.h"

#include <algorithm>
#include <strings.h>

namespace FM = KorvaneModules::FeatureManager;
namespace KTC = KorvaneModules::TeamCollection;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace Client::TeamCollectionClient {

using KorvaneModules::KorvaneLogging::Log;

namespace {

// Accepts a null view and one whose object is already gone, since a view can be destroyed from
// outside while a flow waits on it.
void DestroyView(const std::shared_ptr<KorvaneModules::ViewFramework::IView>& view) {
    Engine::GameObject* object = view ? view->ViewGameObject() : nullptr;
    if (object != nullptr && Engine::IsAlive(object)) Engine::Object::Destroy(object);
}

// Without a clock of its own the event reads the device's, as the rest of the game does; the game
// gives it the feature framework's server time.
std::int64_t DeviceNow() {
    return System::DateTime::UtcNow().ToUnixTimeSeconds();
}

} // namespace

// ---- points ------------------------------------------------------------------------------------

std::int32_t TeamCollectionPointsResolver::GetPointsForDifficulty(const std::string& difficulty) const {
    // A missing config, a missing list or an unlisted difficulty is worth 0 points. Letter case
    // does not matter and the first match wins: with entries Hard=3 and HARD=5, a request for hard
    // gives 3.
    auto config = config_ ? config_->Get() : nullptr;
    if (!config || !config->LevelDifficultyPoints) return 0;
    for (const auto& entry : *config->LevelDifficultyPoints)
        if (entry.Difficulty && strcasecmp(entry.Difficulty->c_str(), difficulty.c_str()) == 0)
            return entry.Points;
    return 0;
}

// ---- joining and leaving -----------------------------------------------------------------------

Fibers::Routine TeamCollectionInitializer::InitializeTeam() {
    auto command = commands_ ? commands_->CreateTeamInitializeCommand() : nullptr;
    if (!command) co_return;
    co_yield command->Run(std::make_shared<Fibers::EnumeratorResult<bool>>());
}

Fibers::Routine TeamCollectionInitializer::InitializeTournament() {
    // Join first, tier second: the stored tier is the starting point from which
    // TeamCollectionEndFlow later computes the next one.
    co_yield joiner_->JoinTournament(std::make_shared<Fibers::EnumeratorResult<bool>>());
    co_yield SetCurrentTier();
}

Fibers::Routine TeamCollectionInitializer::SetCurrentTier() {
    auto tier = std::make_shared<Fibers::EnumeratorResult<std::int32_t>>();
    co_yield tier_->GetTeamTier(tier);
    persistence_->SetCurrentTier(tier->value);
}

void TeamCollectionLeaveTeamHandler::Initialize(std::shared_ptr<PF::IProgressionFeatureActivator> activator) {
    // Held weakly, so the handlers lock it again each time and treat an expired activator as an
    // inactive event.
    activator_ = activator;
    left_ = teamEvents_->PlayerLeftTeam().Subscribe([this] { MarkLeft(); });
    changed_ = teamEvents_->TeamChangedSinceLastSync().Subscribe([this] { CheckTournamentTeam(); });
    if (activator)
        activated_ = activator->FeatureActivated().Subscribe(
            [this](const FM::ActivatedFeatureInstanceData*) { persistence_->SetPlayerLeftTeam(false); });
    // Leaving ends the event for the player (MarkLeft): the leave question says so while it would.
    if (viewsHelper_)
        viewsHelper_->AddLeaveWarning([this]() -> std::string {
            // An empty string means no warning. The conditions are those under which MarkLeft
            // acts, except that a player already marked as left is not warned again.
            auto active = activator_.lock();
            if (!active || !active->IsActive() || !tournament_->HasAlreadyJoinedTournament() ||
                persistence_->PlayerLeftTeam())
                return {};
            return L::Get(LeaveWarning);
        });
}

// Acts only while the event is active and a tournament is joined, so leaving a team before joining
// does not raise the flag.
void TeamCollectionLeaveTeamHandler::MarkLeft() {
    auto activator = activator_.lock();
    if (activator && activator->IsActive() && tournament_->HasAlreadyJoinedTournament())
        persistence_->SetPlayerLeftTeam(true);
}

void TeamCollectionLeaveTeamHandler::CheckTournamentTeam() {
    auto activator = activator_.lock();
    if (!activator || !activator->IsActive() || !tournament_->HasAlreadyJoinedTournament()) return;
    auto team = account_ ? account_->MyTeam() : nullptr;
    // No team gives an empty id, which counts as having left. After joining with team A, being in
    // A changes nothing, while being in B or in no team marks the player as left.
    const std::string current = team ? team->Id() : std::string();
    if (current.empty() || current != tournament_->GetJoinedTeamId()) MarkLeft();
}

Fibers::Routine TeamCollectionLeaveTeamHandler::RunLeftTeamFlow() {
    // Deactivation precedes the refresh, so the containers are refreshed with the event already
    // inactive.
    if (auto activator = activator_.lock()) activator->Deactivate();
    if (auto refresher = refresher_.lock()) refresher->RefreshActiveContainers();
    if (viewsHelper_) co_yield viewsHelper_->ShowNotInTeamView();
}

bool TeamCollectionRequirements::TournamentFinished() const {
    // The comparison is strict: with an end of 1000, the event still runs at 1000 and is finished
    // at 1001.
    const std::int64_t now = c_.now ? c_.now() : DeviceNow();
    return c_.persistence->FeatureEndTimestamp() < now;
}

bool TeamCollectionRequirements::Online() const {
    // A connection object decides alone when there is one. Without it the internet helper is
    // asked, and with neither the player counts as online.
    return c_.connection ? c_.connection->IsConnected()
                         : (!c_.internetHelper || c_.internetHelper->HasInternet());
}

Fibers::Routine TeamCollectionRequirements::EnsureAllRequirementsAreMet(Box<bool> result) {
    // Preset to false, so the early returns below report failure without touching it.
    result->value = false;
    auto spinner = c_.viewControllers ? c_.viewControllers->CreateSpinnerViewController() : nullptr;
    // Shared by the copies of the close lambda, so the explicit calls and the exit hook together
    // close the spinner at most once.
    auto open = std::make_shared<bool>(spinner != nullptr);
    const auto close = [spinner, open] {
        if (!*open) return;
        *open = false;
        spinner->CloseView();
    };
    if (spinner) spinner->ShowView(L::Get("Loading"));
    // However the routine ends, also when its fiber is stopped, the spinner goes.
    co_yield Fibers::Fiber::OnExit{close};
    if (!IsFeatureActive()) {
        close();
        co_return;
    }
    if (!Online()) {
        // Closed before the dialog opens, so the spinner does not compete with something the
        // player has to answer.
        close();
        if (c_.internetHelper)
            co_yield c_.internetHelper->ShowNoInternetDialog(
                L::Get("No internet connection"),
                L::Get("Please check your internet connection and try again."), L::Get("OK"));
        co_return;
    }
    if (HasLeftTeam()) {
        close();
        co_yield c_.leaveTeamHandler->RunLeftTeamFlow();
        co_return;
    }
    // Initialization has to come before the membership test below, or a member whose team data is
    // not loaded yet could be turned away.
    if (c_.teamsAvailability && !c_.teamsAvailability->IsInitialized())
        co_yield c_.initializer->InitializeTeam();
    if (!IsTeamMember()) {
        close();
        co_return;
    }
    if (!TournamentJoined()) co_yield c_.initializer->InitializeTournament();
    // The update hands back no verdict; the leaderboard state tested next decides between success
    // and a counted failure.
    co_yield c_.leaderboard->UpdateLocalLeaderboard();
    if (IsLeaderboardInitialized()) {
        close();
        failedSyncs_ = 0;
        result->value = true;
        co_return;
    }
    close();
    // Counts failures in a row, since a success above sets it back to 0. With a limit of 3, say,
    // the first two failures just report false and the third goes on to payout and leaving.
    ++failedSyncs_;
    if (failedSyncs_ < FailedSyncLimit) co_return;
    const std::int32_t failures = failedSyncs_;
    Log::Error(TeamCollectionLogCategory::Instance(), [failures] {
        return "The team's leaderboard failed to load " + std::to_string(failures) +
               " times in a row: the pending rewards are paid and the event is left";
    });
    // Paid before RunLeftTeamFlow, because that deactivates the event.
    if (c_.pendingRewards) co_yield c_.pendingRewards->GivePendingRewards();
    co_yield c_.leaveTeamHandler->RunLeftTeamFlow();
}

Fibers::Routine TeamCollectionRequirements::EnsureAllRequirementsAreMetSilent() {
    // Joins without a spinner, dialog, leave flow or leaderboard update. It reports nothing, so
    // Join looks at TournamentJoined afterwards.
    if (IsFeatureActive() && Online() && !HasLeftTeam() && IsTeamMember() && !TournamentJoined())
        co_yield c_.initializer->InitializeTournament();
}

void TeamCollectionAutoJoinHandler::Initialize(std::shared_ptr<PF::IProgressionFeatureActivator> activator) {
    // The join is told before the team cache holds the new team (the team screens synchronize it
    // afterwards): an attempt that finds no team waits for the cache's next change.
    joined_ = teamEvents_->PlayerJoinedTeam().Subscribe([this] { joinPending_ = !TryJoin(); });
    if (account_)
        teamChanged_ = account_->TeamChanged().Subscribe([this] {
            if (!joinPending_) return;
            // Cleared before the attempt, so one join event gets one retry. Cache changes without
            // a pending join are ignored.
            joinPending_ = false;
            TryJoin();
        });
    initialized_ = teamEvents_->TeamsInitialized().Subscribe([this] { TryJoin(); });
    if (activator)
        activated_ = activator->FeatureActivated().Subscribe(
            [this](const FM::ActivatedFeatureInstanceData*) { TryJoin(); });
}

// True means that the join fiber was started, not that the tournament was joined. The IsRunning
// test keeps events that come close together, such as initialization and activation, from starting
// a second join.
bool TeamCollectionAutoJoinHandler::TryJoin() {
    if (IsRunning() || !requirements_->IsFeatureActive() || requirements_->TournamentJoined() ||
        requirements_->HasLeftTeam())
        return false;
    auto team = account_ && account_->IsTeamMember() ? account_->MyTeam() : nullptr;
    if (!team || team->Id().empty()) return false;
    auto config = config_ ? config_->Get() : nullptr;
    // Without a config the minimum is 0. With a minimum of 5, a team of 4 is refused and a team of
    // 5 goes on.
    const std::int32_t minimum = config ? config->MinTeamSize : 0;
    if (team->MemberCount() < minimum) return false;
    fiber_.Start(Join());
    return true;
}

Fibers::Routine TeamCollectionAutoJoinHandler::Join() {
    co_yield requirements_->EnsureAllRequirementsAreMetSilent();
    // Tested again because the silent check can end without a join; the intro is marked as seen
    // only after a real one.
    if (requirements_->TournamentJoined() && model_)
        model_->SetIntroViewHasBeenSeen(TeamCollectionNames::FeatureId, true);
}

// ---- flows -------------------------------------------------------------------------------------

Fibers::Routine TeamCollectionMainViewController::Run(bool final) {
    auto data = data_->GetData();
    if (!data || !assets_) co_return;
    data->HasEnded = final;
    std::shared_ptr<ITeamCollectionMainView> view = assets_->CreateMainView();
    if (!view) co_return;
    auto showing = std::make_shared<bool>(false);
    // Shared with the claim-finished handler, which replaces the data in place while the view is
    // open.
    auto current = std::make_shared<TeamCollectionMainViewData>(std::move(*data));
    // The handler that uses this is subscribed to the view's own event; a strong reference there
    // would make the view keep itself alive.
    std::weak_ptr<ITeamCollectionMainView> weakView = view;
    Engine::Subscription dismissed = view->Dismiss().Subscribe([showing] { *showing = false; });
    Engine::Subscription claim =
        view->OnClaimRequested().Subscribe([this](std::int32_t id) { claimer_->ClaimRewards(id); });
    Engine::Subscription finished = view->OnClaimAnimationFinished().Subscribe([this, current, weakView] {
        auto again = data_->GetData();
        if (!again) return;
        *current = std::move(*again);
        if (auto v = weakView.lock()) v->UpdateComponents(current->MilestoneData);
    });
    Engine::Subscription progress = view->OnProgressMade().Subscribe(
        [this](std::int32_t value, const TeamCollectionMilestoneComponentData& milestones) {
            if (progressSetter_) progressSetter_->SetLastSeenProgress(value, milestones);
        });
    // A view destroyed under the controller ends the wait as a dismissal would.
    co_yield Fibers::Fiber::OnExit{[showing] { *showing = false; }};
    // Filled before Show, so the view does not appear without its content, and after the
    // subscriptions, so an event raised while filling is heard.
    view->InitializeVisuals(*current);
    co_yield presenter_->Show(view);
    *showing = true;
    // Checks once per resume. The loop ends on a dismissal or when the view's object has been
    // destroyed; a view that reports no object goes on waiting for the dismissal.
    while (*showing) {
        Engine::GameObject* object = view->ViewGameObject();
        if (object != nullptr && !Engine::IsAlive(object)) break;
        co_yield nullptr;
    }
    co_yield presenter_->Hide(view);
    DestroyView(view);
}

Fibers::Routine TeamCollectionEndFlow::Run() {
    // A player whose team is no longer the tournament's gets no final view or payout from this
    // flow; ReadyToDeactivate releases the event in that case.
    if (!c_.teamChecker->IsCurrentTeamSameAsTournamentTeam()) co_return;
    auto met = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield c_.requirements->EnsureAllRequirementsAreMet(met);
    if (!met->value) co_return;
    co_yield c_.mainView->Run(true);
    // Set once the final view has closed. ReadyToDeactivate needs this flag together with the
    // claimed rank reward.
    c_.persistence->SetFinalRankPresented(true);
    if (auto board = c_.leaderboardData->GetComponentData()) {
        // Both stay -1 in the log call when no entry is the player's own.
        std::int32_t points = -1, rank = -1;
        for (const auto& entry : board->LeaderboardEntries)
            if (entry.IsOwnProfile) {
                points = entry.Points;
                rank = entry.Rank;
                break;
            }
        if (c_.logEnd) c_.logEnd(points, rank);
    }
    co_yield c_.pendingRewards->GivePendingRewards();
    if (auto milestones = c_.milestoneData->GetComponentData()) {
        const auto& entries = milestones->MilestoneDataEntries;
        // With 5 milestones of which 3 have CanClaim, NextTier gets the current tier, 3 and 5.
        // Without milestone data the tier is not updated.
        const auto reached = static_cast<std::int32_t>(std::count_if(
            entries.begin(), entries.end(), [](const TeamCollectionMilestoneData& e) { return e.CanClaim; }));
        const std::int32_t next =
            NextTier(c_.persistence->CurrentTier(), reached, static_cast<std::int32_t>(entries.size()));
        co_yield c_.tier->UpdateTeamTier(next);
    }
    // Comes after the payout and the tier update, so both run while this flow has not yet ended
    // the event.
    if (auto activator = activator_.lock()) activator->Deactivate();
    if (auto refresher = c_.refresher.lock()) refresher->RefreshActiveContainers();
}

Fibers::Routine TeamCollectionPlacementFlow::Run() {
    if (requirements_->TournamentFinished()) co_yield endFlow_->Run();
}

Fibers::Routine TeamCollectionMainFlow::Run() {
    // The end is tested before the joined state, so a finished event goes to the end flow, which
    // makes its own team check.
    if (requirements_->TournamentFinished()) {
        co_yield endFlow_->Run();
        co_return;
    }
    if (!requirements_->TournamentJoined()) co_return;
    auto met = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield requirements_->EnsureAllRequirementsAreMet(met);
    if (met->value) co_yield mainView_->Run();
}

Fibers::Routine TeamCollectionIntroFlow::Run(Box<bool> breakFlow) {
    // Without assets there is no view and clicked stays false, so HandleIntroButtonResult just
    // logs and returns.
    PF::IProgressionFeatureIntroView* view =
        assets_ && assets_->AreAssetsAvailable() ? assets_->CreateIntroView() : nullptr;
    bool clicked = false;
    if (view != nullptr) {
        auto* component = dynamic_cast<Engine::Component*>(view);
        // The aliasing constructor shares ownership with the component while pointing at its IView
        // part, so the presenter gets a shared_ptr without a second, independent owner of the
        // object.
        std::shared_ptr<KorvaneModules::ViewFramework::IView> shared =
            component
                ? std::shared_ptr<KorvaneModules::ViewFramework::IView>(component->shared_from_this(), view)
                : nullptr;
        if (shared) co_yield presenter_->Show(shared);
        co_yield view->Run();
        // Read before the view is hidden and destroyed, after which the raw pointer must not be
        // used.
        clicked = view->IntroButtonClicked();
        if (shared) {
            co_yield presenter_->Hide(shared);
            DestroyView(shared);
        }
    }
    co_yield HandleIntroButtonResult(clicked, breakFlow);
}

Fibers::Routine TeamCollectionIntroFlow::HandleIntroButtonResult(bool introButtonClicked,
                                                                 Box<bool> breakFlow) {
    const bool member = account_ && account_->IsTeamMember();
    Log::Debug(TeamCollectionLogCategory::Instance(), [member, introButtonClicked] {
        return std::string("[TCIntro] Handle: isTeamMember=") + (member ? "True" : "False") +
               " introButtonClicked=" + (introButtonClicked ? "True" : "False");
    });
    // breakFlow stays untouched here and when the requirements fail, so the caller's value stands.
    if (!introButtonClicked) co_return;
    if (member) {
        auto met = std::make_shared<Fibers::EnumeratorResult<bool>>();
        co_yield requirements_->EnsureAllRequirementsAreMet(met);
        if (!met->value) co_return;
        // Set before the main view runs, so the caller's box already holds it while the view is
        // open.
        if (breakFlow) breakFlow->value = true;
        co_yield mainView_->Run();
        co_return;
    }
    Log::Debug(TeamCollectionLogCategory::Instance(),
               [] { return std::string("[TCIntro] Handle: calling teamsTabSelector.SelectTeamsTab()"); });
    // A player without a team is sent to the teams tab; the join itself is left to
    // TeamCollectionAutoJoinHandler once there is a team.
    if (auto tabSelector = tabSelector_.lock()) tabSelector->SelectTeamsTab();
    if (breakFlow) breakFlow->value = true;
}

Fibers::Routine TeamCollectionProgressionFeatureClient::FeatureButtonFlow() {
    if (c_.tournament->HasAlreadyJoinedTournament()) {
        co_yield c_.mainFlow->Run();
        co_return;
    }
    // The box is a throwaway: nothing here reads whether the intro wants to break the flow.
    co_yield c_.introFlow->Run(std::make_shared<Fibers::EnumeratorResult<bool>>());
}

Fibers::Routine TeamCollectionProgressionFeatureClient::FeatureMainPlacementFlow(Box<bool> breakFlow) {
    if (c_.tournament->HasAlreadyJoinedTournament()) {
        co_yield c_.placementFlow->Run();
        co_return;
    }
    const bool clicked = c_.model && c_.model->HasIntroButtonBeenClicked(TeamCollectionNames::FeatureId);
    co_yield c_.introFlow->HandleIntroButtonResult(clicked, breakFlow);
    // Reset after the handling, so one click is acted on once. A true clicked implies that the
    // model is not null.
    if (clicked) c_.model->SetIntroButtonHasBeenClicked(TeamCollectionNames::FeatureId, false);
}

void TeamCollectionProgressionFeatureClient::OnLevelLost(
    const KorvaneModules::LevelAbstractions::LevelPlayingContext&) {
    // Clears the amount set by an earlier win, so it is not taken for points of the lost level.
    c_.points->SetPoints(0);
}

void TeamCollectionProgressionFeatureClient::OnLevelWon(
    const KorvaneModules::LevelAbstractions::LevelPlayingContext& context) {
    const auto& r = *c_.requirements;
    if (!r.IsFeatureActive() || !r.IsTeamMember() || !r.TournamentJoined() || r.HasLeftTeam()) return;
    const std::int32_t points = c_.pointsResolver->GetPointsForDifficulty(context.Difficulty());
    if (!r.IsLeaderboardInitialized()) {
        // Kept for the next submission: a win before the first refresh is never lost.
        c_.tournament->SetUnsubmittedPoints(c_.tournament->UnsubmittedPoints() + points);
        // Takes this level's points alone, while the unsubmitted total adds up: with 10 waiting, a
        // win of 5 stores 15 there and 5 here.
        c_.points->SetPoints(points);
        // A win during a running refresh starts no second one; its points are already in the
        // unsubmitted total.
        if (leaderboardFiber_.IsTerminated())
            leaderboardFiber_.Start(c_.leaderboard->UpdateLocalLeaderboard());
        return;
    }
    KTC::TeamCollectionScore score;
    score.Points = points;
    // A refused submission (another one still running) waits as unsubmitted points.
    if (!c_.scoreStorage->TrySubmitScore(score) && points > 0)
        c_.tournament->SetUnsubmittedPoints(c_.tournament->UnsubmittedPoints() + points);
    c_.points->SetPoints(points);
}

bool TeamCollectionProgressionFeatureClient::ReadyToDeactivate() {
    // Without a joined tournament, or in another team than the joined one, there is no final to
    // wait for. Otherwise both the presented rank and the claimed reward are required.
    if (!c_.tournament->HasAlreadyJoinedTournament() || !c_.teamChecker->IsCurrentTeamSameAsTournamentTeam())
        return true;
    return c_.persistence->FinalRankPresented() && c_.persistence->RankRewardClaimed();
}

} // namespace Client::TeamCollectionClient
