/*
 * Declares the client side of a team event: who may take part, how a team is joined or left, and
 * which flow answers the side button or the placement. TeamCollectionProgressionFeatureClient is
 * the entry point and holds the placement, main and intro flows; these consult
 * ITeamCollectionRequirements, and the board is shown through TeamCollectionMainViewController.
 * Two handlers stand beside that path and subscribe to team events. Ownership runs downwards in
 * shared pointers, while references back up to the activator, refresher and tab selector are weak.
 * Objects are constructed first and given the activator through Initialize afterwards, because the
 * activator itself reaches them.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "core/flows/IFlow.h"
#include "foundation/view_framework/IView.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "social/team_collection/TeamCollectionMilestones.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::SharedViewControllers {
class ISharedViewControllersFactory;
class IInternetHelper;
} // namespace KorvaneModules::SharedViewControllers
namespace KorvaneModules::Teams {
class ITeamEvents;
class ITeamInitializeCommandFactory;
class ITeamsViewsHelper;
class ITeamsTabSelector;
} // namespace KorvaneModules::Teams
namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsRefresher;
}
namespace KorvaneModules::Configuration {
template <class T> class IConfigGetter;
}

// How the event reaches the player: joining, leaving, level results and the flows behind its
// side button and placement.
namespace Client::TeamCollectionClient {

// A result slot for routines, which have no return value of their own. Caller and routine each
// hold a reference, so the slot outlives a suspension on either side; read the value after the
// routine has finished.
template <class T> using Box = std::shared_ptr<Fibers::EnumeratorResult<T>>;

// ---- the views the flows show ------------------------------------------------------------------

class ITeamCollectionMainView : public virtual KorvaneModules::ViewFramework::IView {
public:
    // Signals are handed out by reference, so subscribers attach to the view's own signal and the
    // view has to outlive their use of it.
    virtual Engine::Signal<>& Dismiss() = 0;
    virtual Engine::Signal<>& OnClaimAnimationFinished() = 0;
    virtual Engine::Signal<std::int32_t>& OnClaimRequested() = 0;
    virtual Engine::Signal<std::int32_t, const TeamCollectionMilestoneComponentData&>& OnProgressMade() = 0;
    virtual void InitializeVisuals(const TeamCollectionMainViewData& data) = 0;
    // Takes the milestone data alone, where InitializeVisuals takes the data of the whole view, so
    // the chests and bar can be refreshed without supplying the rest again.
    virtual void UpdateComponents(const TeamCollectionMilestoneComponentData& data) = 0;
};

// The event's views from its themed bundle. Creating one while the bundle is missing throws.
class ITeamCollectionFeatureAssets : public FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets {
public:
    // The view comes back under shared ownership, unlike the two objects below, which are plain
    // engine pointers. The token can be null when its template yields no component, so check it
    // before use.
    virtual std::shared_ptr<ITeamCollectionMainView> CreateMainView() = 0;
    virtual Engine::GameObject* CreateConsequenceToken() = 0;
    virtual Engine::GameObject* CreateTeamCollectionGameItem() = 0;
};

// ---- points ------------------------------------------------------------------------------------

class TeamCollectionPointsResolver {
public:
    // Keeps the getter and not a configuration value, so a lookup can ask for the configuration at
    // the time of the call instead of relying on what was current at construction.
    explicit TeamCollectionPointsResolver(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<TeamCollectionClientConfig>> config)
        : config_(std::move(config)) {}
    // The first entry of that difficulty, ignoring case; 0 for none.
    std::int32_t GetPointsForDifficulty(const std::string& difficulty) const;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<TeamCollectionClientConfig>> config_;
};

// ---- joining and leaving -----------------------------------------------------------------------

class TeamCollectionInitializer {
public:
    TeamCollectionInitializer(
        std::shared_ptr<KorvaneModules::Teams::ITeamInitializeCommandFactory> commands,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentJoiner> joiner,
        std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTier> tier)
        : commands_(std::move(commands)), joiner_(std::move(joiner)), persistence_(std::move(persistence)),
          tier_(std::move(tier)) {}
    // None of these three steps takes a result box, so their signatures report no outcome. A
    // caller that depends on a step has to look at the resulting state, for example whether the
    // tournament counts as joined.
    Fibers::Routine InitializeTeam();
    Fibers::Routine InitializeTournament();
    Fibers::Routine SetCurrentTier();

private:
    std::shared_ptr<KorvaneModules::Teams::ITeamInitializeCommandFactory> commands_;
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentJoiner> joiner_;
    std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence_;
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTier> tier_;
};

// Reacts to the player leaving or changing team while the event runs. Whether the player has left
// is kept in the persistence object and not in a flag here, so this handler and
// TeamCollectionRequirements agree as long as both are given the same persistence.
class TeamCollectionLeaveTeamHandler {
public:
    static constexpr const char* LeaveWarning =
        "The team event ends for you: your points stay with the team, but its rewards are lost.";

    // The refresher arrives as a shared pointer but is stored weakly, so this handler does not
    // keep it alive. Someone else must own it, and each use has to lock it and cope with null.
    TeamCollectionLeaveTeamHandler(
        std::shared_ptr<KorvaneModules::Teams::ITeamEvents> teamEvents,
        std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentPersistence> tournament,
        std::shared_ptr<KorvaneModules::Teams::ITeamsViewsHelper> viewsHelper,
        std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence)
        : teamEvents_(std::move(teamEvents)), account_(std::move(account)), refresher_(std::move(refresher)),
          tournament_(std::move(tournament)), viewsHelper_(std::move(viewsHelper)),
          persistence_(std::move(persistence)) {}
    // The activator cannot be a constructor argument: it holds the client, which reaches this
    // handler, so the handler must exist first. It is stored weakly, so the caller keeps the
    // ownership.
    void
    Initialize(std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator);
    bool HasLeftTeam() const { return persistence_->PlayerLeftTeam(); }
    Fibers::Routine RunLeftTeamFlow();

private:
    void MarkLeft();
    void CheckTournamentTeam();

    std::shared_ptr<KorvaneModules::Teams::ITeamEvents> teamEvents_;
    std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account_;
    // Weak: the refresher reaches the side-button registry, which holds this feature's button
    // factory, its client and so this handler.
    std::weak_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher_;
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentPersistence> tournament_;
    std::shared_ptr<KorvaneModules::Teams::ITeamsViewsHelper> viewsHelper_;
    std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence_;
    // Weak: the activator holds the feature's client, which reaches this handler.
    std::weak_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator_;
    // Declared last, so C++ destroys the subscriptions before the collaborators above them. Keep
    // new collaborators above this line, so that a callback's dependencies outlive its
    // subscription.
    Engine::Subscription left_, changed_, activated_;
};

class ITeamCollectionTeamsAvailability {
public:
    virtual ~ITeamCollectionTeamsAvailability() = default;
    virtual bool IsInitialized() const = 0;
};

// Availability with a constant answer: a check made through this class passes at once and waits
// for nothing. Code that needs a real wait has to be given another implementation of the
// interface.
class TeamCollectionTeamsAvailability final : public ITeamCollectionTeamsAvailability {
public:
    bool IsInitialized() const override { return true; }
};

// The const queries answer immediately from current state. The two Ensure routines may take
// several frames: the first reports through its box whether the requirements hold, while the
// silent one has no box, so its caller must ask the queries afterwards.
class ITeamCollectionRequirements {
public:
    virtual ~ITeamCollectionRequirements() = default;
    virtual bool IsFeatureActive() const = 0;
    virtual bool IsTeamMember() const = 0;
    virtual bool HasLeftTeam() const = 0;
    virtual bool IsLeaderboardInitialized() const = 0;
    virtual bool TournamentJoined() const = 0;
    virtual bool TournamentFinished() const = 0;
    virtual Fibers::Routine EnsureAllRequirementsAreMet(Box<bool> result) = 0;
    virtual Fibers::Routine EnsureAllRequirementsAreMetSilent() = 0;
};

class TeamCollectionRequirements final : public ITeamCollectionRequirements {
public:
    static constexpr std::int32_t FailedSyncLimit = 3;

    // A struct with named fields keeps a dozen similar pointers from being swapped by position.
    // Fields left out are null: account may be null, but querier, persistence, leaderboard and
    // tournament are dereferenced unchecked by the inline queries below and must be set.
    struct Collaborators {
        std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionFeatureQuerier> querier;
        std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence;
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connection;
        std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper;
        std::shared_ptr<ITeamCollectionTeamsAvailability> teamsAvailability;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard;
        std::shared_ptr<TeamCollectionLeaveTeamHandler> leaveTeamHandler;
        std::shared_ptr<TeamCollectionInitializer> initializer;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentPersistence> tournament;
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> viewControllers;
        std::shared_ptr<ITeamCollectionPendingRewardClaimer> pendingRewards;
        // The device's clock in Unix seconds; the system clock when empty.
        std::function<std::int64_t()> now;
    };

    explicit TeamCollectionRequirements(Collaborators c) : c_(std::move(c)) {}
    bool IsFeatureActive() const override { return c_.querier->HasActiveFeature(); }
    // Without an account the player counts as not being in a team, so callers need no null check
    // of their own.
    bool IsTeamMember() const override { return c_.account && c_.account->IsTeamMember(); }
    bool HasLeftTeam() const override { return c_.persistence->PlayerLeftTeam(); }
    // Initialized means that a local leaderboard object exists. It says nothing about how recent
    // that leaderboard is or whether it has entries.
    bool IsLeaderboardInitialized() const override { return c_.leaderboard->GetLeaderboard() != nullptr; }
    bool TournamentJoined() const override { return c_.tournament->HasAlreadyJoinedTournament(); }
    bool TournamentFinished() const override;
    Fibers::Routine EnsureAllRequirementsAreMet(Box<bool> result) override;
    Fibers::Routine EnsureAllRequirementsAreMetSilent() override;
    std::int32_t FailedSyncs() const { return failedSyncs_; }

private:
    bool Online() const;
    Collaborators c_;
    // Counted in memory, not persisted: a new requirements object starts again from 0, whatever
    // happened before. FailedSyncs exposes the count for reading.
    std::int32_t failedSyncs_ = 0;
};

// Joins the event on the player's behalf when team or activation events make that possible. The
// attempt itself is the Join routine running on fiber_, so it can span frames while callers poll
// IsRunning.
class TeamCollectionAutoJoinHandler {
public:
    TeamCollectionAutoJoinHandler(
        std::shared_ptr<KorvaneModules::Teams::ITeamEvents> teamEvents,
        std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account,
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<TeamCollectionClientConfig>> config,
        std::shared_ptr<ITeamCollectionRequirements> requirements,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> model)
        : teamEvents_(std::move(teamEvents)), account_(std::move(account)), config_(std::move(config)),
          requirements_(std::move(requirements)), model_(std::move(model)) {}
    void
    Initialize(std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator);
    // Whether a join attempt started.
    bool TryJoin();
    // Derived from the fiber itself and not from a separate flag, so the answer cannot stay true
    // after a join has ended early.
    bool IsRunning() const { return !fiber_.IsTerminated(); }

private:
    Fibers::Routine Join();
    std::shared_ptr<KorvaneModules::Teams::ITeamEvents> teamEvents_;
    std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account_;
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<TeamCollectionClientConfig>> config_;
    std::shared_ptr<ITeamCollectionRequirements> requirements_;
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> model_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    bool joinPending_ = false;
    // Member order matters here. Destruction runs in reverse: the subscriptions go first, then the
    // fiber that runs Join, and last the collaborators Join uses. Moving the fiber above them
    // would let it outlive what it works with.
    Engine::Subscription joined_, teamChanged_, initialized_, activated_;
};

// ---- flows -------------------------------------------------------------------------------------

class TeamCollectionMainViewController {
public:
    // The members are collaborators alone; no view and no progress of a run is stored in the
    // object. What one run needs therefore belongs in its routine, and nothing has to be reset
    // before the next.
    TeamCollectionMainViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
        std::shared_ptr<ITeamCollectionFeatureAssets> assets,
        std::shared_ptr<ITeamCollectionMainViewDataRetriever> data,
        std::shared_ptr<ITeamCollectionProgressSetter> progressSetter,
        std::shared_ptr<ITeamCollectionMilestoneClaimer> claimer)
        : presenter_(std::move(presenter)), assets_(std::move(assets)), data_(std::move(data)),
          progressSetter_(std::move(progressSetter)), claimer_(std::move(claimer)) {}
    // `final`: the event is over and the board shows its final standings.
    Fibers::Routine Run(bool final = false);

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<ITeamCollectionFeatureAssets> assets_;
    std::shared_ptr<ITeamCollectionMainViewDataRetriever> data_;
    std::shared_ptr<ITeamCollectionProgressSetter> progressSetter_;
    std::shared_ptr<ITeamCollectionMilestoneClaimer> claimer_;
};

// end points, own rank
using TournamentEndLog = std::function<void(std::int32_t, std::int32_t)>;

// Closes the event for the player once the tournament is over. It is reached from both the
// placement flow and the main flow, so its steps must make sense from either entry.
class TeamCollectionEndFlow {
public:
    struct Collaborators {
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentTeamChecker> teamChecker;
        std::shared_ptr<ITeamCollectionPendingRewardClaimer> pendingRewards;
        std::shared_ptr<TeamCollectionMainViewController> mainView;
        std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence;
        std::shared_ptr<ITeamCollectionRequirements> requirements;
        // Optional by type: an empty std::function throws std::bad_function_call when called, so
        // test it before use or always supply one.
        TournamentEndLog logEnd;
        std::shared_ptr<ITeamCollectionLeaderboardDataRetriever> leaderboardData;
        std::shared_ptr<ITeamCollectionMilestoneDataRetriever> milestoneData;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTier> tier;
        // Weak, as the leave handler's.
        std::weak_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher;
    };
    explicit TeamCollectionEndFlow(Collaborators c) : c_(std::move(c)) {}
    // Until this has been called, and again once the activator is gone, activator_ locks to null.
    // Like the handlers, the end flow does not keep the activator alive.
    void
    Initialize(std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator) {
        activator_ = activator;
    }
    Fibers::Routine Run();

private:
    Collaborators c_;
    std::weak_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator> activator_;
};

// A thin adapter that lets the end flow run as an IFlow at the placement. It holds no state of its
// own, so OnExit has nothing to undo.
class TeamCollectionPlacementFlow final : public KorvaneModules::PuzzleGames::GameCore::IFlow {
public:
    TeamCollectionPlacementFlow(std::shared_ptr<ITeamCollectionRequirements> requirements,
                                std::shared_ptr<TeamCollectionEndFlow> endFlow)
        : requirements_(std::move(requirements)), endFlow_(std::move(endFlow)) {}
    // Lets a caller ask beforehand whether Run has anything to do. The answer is computed anew at
    // each call, so it can change between asking and running.
    bool WillRun() const { return requirements_->TournamentFinished(); }
    Fibers::Routine Run() override;
    void OnExit() override {}

private:
    std::shared_ptr<ITeamCollectionRequirements> requirements_;
    std::shared_ptr<TeamCollectionEndFlow> endFlow_;
};

// The flow behind the side button. It holds the end flow as well as the main view, because a press
// can come while the event is running or after its tournament has finished.
class TeamCollectionMainFlow final : public KorvaneModules::PuzzleGames::GameCore::IFlow {
public:
    TeamCollectionMainFlow(std::shared_ptr<TeamCollectionEndFlow> endFlow,
                           std::shared_ptr<TeamCollectionMainViewController> mainView,
                           std::shared_ptr<ITeamCollectionRequirements> requirements)
        : endFlow_(std::move(endFlow)), mainView_(std::move(mainView)),
          requirements_(std::move(requirements)) {}
    Fibers::Routine Run() override;
    void OnExit() override {}

private:
    std::shared_ptr<TeamCollectionEndFlow> endFlow_;
    std::shared_ptr<TeamCollectionMainViewController> mainView_;
    std::shared_ptr<ITeamCollectionRequirements> requirements_;
};

// Not an IFlow, since Run needs a result box and IFlow's Run takes no argument. The box tells the
// caller whether to stop the surrounding flow.
class TeamCollectionIntroFlow {
public:
    TeamCollectionIntroFlow(std::shared_ptr<ITeamCollectionRequirements> requirements,
                            std::shared_ptr<TeamCollectionMainViewController> mainView,
                            std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account,
                            std::shared_ptr<ITeamCollectionFeatureAssets> assets,
                            std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
                            std::shared_ptr<KorvaneModules::Teams::ITeamsTabSelector> tabSelector)
        : requirements_(std::move(requirements)), mainView_(std::move(mainView)),
          account_(std::move(account)), assets_(std::move(assets)), presenter_(std::move(presenter)),
          tabSelector_(std::move(tabSelector)) {}
    Fibers::Routine Run(Box<bool> breakFlow);
    // Takes the player's choice as a plain bool, apart from showing the view, so the consequences
    // of a press can be run without a view on screen.
    Fibers::Routine HandleIntroButtonResult(bool introButtonClicked, Box<bool> breakFlow);

private:
    std::shared_ptr<ITeamCollectionRequirements> requirements_;
    std::shared_ptr<TeamCollectionMainViewController> mainView_;
    std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account_;
    std::shared_ptr<ITeamCollectionFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    // Weak: the tab selector reaches the home screen and its side buttons, which hold this
    // feature's button factory, its client and so this flow.
    std::weak_ptr<KorvaneModules::Teams::ITeamsTabSelector> tabSelector_;
};

// Adapts the event to the progression feature system. The hooks that return constants are
// deliberate policy answers; those with work to do are defined out of line and use the
// collaborators.
class TeamCollectionProgressionFeatureClient final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureClient {
public:
    struct Collaborators {
        std::shared_ptr<TeamCollectionPointsResolver> pointsResolver;
        std::shared_ptr<TeamCollectionPlacementFlow> placementFlow;
        std::shared_ptr<TeamCollectionMainFlow> mainFlow;
        std::shared_ptr<TeamCollectionIntroFlow> introFlow;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentPersistence> tournament;
        std::shared_ptr<ITeamCollectionTournamentPersistenceClient> persistence;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> leaderboard;
        std::shared_ptr<ITeamCollectionRequirements> requirements;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionScoreStorage> scoreStorage;
        std::shared_ptr<ITeamCollectionPointsRetriever> points;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentTeamChecker> teamChecker;
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> model;
    };
    explicit TeamCollectionProgressionFeatureClient(Collaborators c) : c_(std::move(c)) {}

    void OnFeatureActivated() override {}
    bool ShouldDeactivateFeatureEarly() override { return false; }
    // The button is shown regardless of team membership, so a player without a team, or one who
    // has left, can still press it. FeatureButtonFlow has to cope with those cases.
    bool ShouldShowFeatureButton() override { return true; }
    bool ShouldFeatureButtonShowIntroView() override { return false; }
    Fibers::Routine FeatureButtonFlow() override;
    Fibers::Routine FeatureMainPlacementFlow(Box<bool> breakFlow) override;
    void OnLevelLost(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override;
    void OnLevelWon(const KorvaneModules::LevelAbstractions::LevelPlayingContext& context) override;
    // The session's final result changes nothing for this event; wins and losses arrive through
    // the two hooks above.
    void OnLevelSessionFinalResult(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>&) override {}
    bool ReadyToDeactivate() override;
    bool CanActivate() override { return true; }
    bool ShouldPlacementRunOnlyIfFeatureDataDistributed() override { return true; }
    // Not part of the feature interface, so it is reachable through the concrete type alone. It
    // forwards to the placement flow, which asks whether the tournament has finished.
    bool WillRunMainPlacementFlow() const { return c_.placementFlow->WillRun(); }
    bool IsRefreshingLeaderboard() const { return !leaderboardFiber_.IsTerminated(); }

private:
    Collaborators c_;
    // Runs the leaderboard refresh alongside play. Declared after c_, so it is destroyed first and
    // cannot outlive the collaborators its routine may be using.
    Fibers::Fiber leaderboardFiber_{Fibers::FiberBucket::Update};
};

} // namespace Client::TeamCollectionClient
