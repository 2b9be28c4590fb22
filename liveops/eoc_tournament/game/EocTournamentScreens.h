/*
 * Declares controllers and flows that get their collaborators through constructors and share them
 * by shared_ptr. Work that has to wait is a Fibers::Routine, and yes-or-no results travel in a
 * shared EnumeratorResult box passed in as a parameter. Factories build a new controller for each
 * screen or button set that keeps state of its own, while stateless helpers are shared. The main
 * flow and the placement runnable both hold the one type of end flow, which in turn holds the
 * reward flow and the deactivator. Controllers that own a fiber must end it before they are
 * destroyed.
 */
#pragma once

// The tournament's screens' controllers and the flows that carry a player through one
// tournament: join, main, end and reward, the placement step, the main-screen buttons, the side
// button and the hooks into the level title, the map end and the level-end consequences.

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/placements/Placements.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/items/items_service/IItems.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/eoc_tournament/game/EocTournamentAssets.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace KorvaneModules::TournamentCommon {
class ITournamentInfoViewModel;
class ITournamentLeaderboard;
} // namespace KorvaneModules::TournamentCommon
namespace KorvaneModules::UserImages {
class IUserImagesUpdater;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelProxy;
class IMainLevelsDatabaseGetter;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::EocTournament {
class IEocLeaderboardEvents;
class IEocTournamentBotsDataInitializer;
class IEocTournamentLevelProgress;
class IEocTournamentModel;
class IEocTournamentRewardModel;
} // namespace KorvaneModules::EocTournament
namespace KorvaneModules::TieredTournament {
class ITieredTournamentCloud;
}
namespace Client::LevelClimbClient {
class IProfileCreator;
}

namespace Client::EocTournament {

// Forward declarations are enough here because a shared_ptr can be held, moved and destroyed while
// its type is incomplete. Code that calls through these pointers, or creates the objects, needs
// the full definition.
class IEocTournamentDeactivator;
class IEocTournamentInteractionAnalytics;

using ViewPresenter = std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>;
using BoolResult = std::shared_ptr<Fibers::EnumeratorResult<bool>>;
using SharedLeaderboard = std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentLeaderboard>;
using LeaderboardBox = std::shared_ptr<Fibers::EnumeratorResult<SharedLeaderboard>>;

// These constants are inline, so every source file that includes the header shares one definition
// of each.
inline constexpr const char* RewardsTitle = "EocTournament Rewards";
inline constexpr const char* RewardSourceCategory = "EocTournamentReward";
// Three hooks return this same text: the placement's ID, the side button factory's Id and the
// consequence's Identifier. Changing it renames all three at once, so whatever is registered or
// ordered under the old id must change with it.
inline constexpr const char* PlacementAndConsequenceId = "EocTournament";
// {0} is the slot for the round number, so round 7 reads "Round 7". The braces have to survive any
// edit of the wording, or the number has nowhere to go.
inline constexpr const char* LevelTitleText = "Round {0}";

// Starts the next level; the game's level-session starter sits above this folder.
class IEocTournamentLevelSessionStarter {
public:
    // The virtual destructor lets an implementation be destroyed correctly through a pointer to
    // this interface. The other interfaces declared below follow the same rule.
    virtual ~IEocTournamentLevelSessionStarter() = default;
    // Returns nothing, so a caller cannot learn from this call whether a session really started.
    virtual void TryStartLevelSession() = 0;
};

// ---- leaderboard -------------------------------------------------------------------------------------

// One controller serves both screens that show the board.
class EocTournamentLeaderboardController final {
public:
    // Takes its shared pointers by value and moves them into the fields, which costs no extra
    // reference count change. The parameters are empty afterwards, so code added to the body must
    // read the fields instead.
    EocTournamentLeaderboardController(
        std::shared_ptr<IEocTournamentAssets> featureAssets,
        std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentCloud> tournamentCloud,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel,
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater)
        : featureAssets_(std::move(featureAssets)), tournamentCloud_(std::move(tournamentCloud)),
          rewardModel_(std::move(rewardModel)), userImagesUpdater_(std::move(userImagesUpdater)) {}
    // `shown`, when given, receives the board the rows were made from (none when it failed to come).
    Fibers::Routine ShowLeaderboard(Engine::Ref<EocTournamentLeaderboard> leaderboardComponent,
                                    LeaderboardBox shown = nullptr);

private:
    std::shared_ptr<IEocTournamentAssets> featureAssets_;
    std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentCloud> tournamentCloud_;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel_;
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater_;
};

// ---- main and info screens ---------------------------------------------------------------------------

// One displayer for every showing; the open flag lives in each run.
class EocTournamentInfoViewDisplayer final {
public:
    // Holds only shared services and no per-showing state, which is what lets one instance be
    // handed to both the main screen and the main flow.
    EocTournamentInfoViewDisplayer(
        std::shared_ptr<IEocTournamentAssets> assets, ViewPresenter viewPresenter,
        std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentInfoViewModel> infoViewModel)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          infoViewModel_(std::move(infoViewModel)) {}
    // The caller decides through markAsSeen whether this showing counts as the player having seen
    // the info screen. Both the main flow and the main screen's controller can call it, so the
    // choice cannot be fixed in here.
    Fibers::Routine Run(bool markAsSeen);

private:
    std::shared_ptr<IEocTournamentAssets> assets_;
    ViewPresenter viewPresenter_;
    std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentInfoViewModel> infoViewModel_;
};

// Shows the main screen with its leaderboard and can open the info screen from it. Its click flags
// are fields, so one object serves one showing at a time; the factory below supplies a new object
// whenever one is needed.
class EocTournamentMainViewController final {
public:
    EocTournamentMainViewController(std::shared_ptr<IEocTournamentAssets> assets, ViewPresenter viewPresenter,
                                    std::shared_ptr<EocTournamentLeaderboardController> leaderboardController,
                                    std::shared_ptr<EocTournamentInfoViewDisplayer> infoViewDisplayer)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          leaderboardController_(std::move(leaderboardController)),
          infoViewDisplayer_(std::move(infoViewDisplayer)) {}
    Fibers::Routine Run();

private:
    std::shared_ptr<IEocTournamentAssets> assets_;
    ViewPresenter viewPresenter_;
    std::shared_ptr<EocTournamentLeaderboardController> leaderboardController_;
    std::shared_ptr<EocTournamentInfoViewDisplayer> infoViewDisplayer_;
    // Both flags start false in a new object. They let a click handler, which cannot wait, leave a
    // note for the routine that runs the screen. An object used for a second showing would start
    // with whatever values the first one left, unless they are cleared.
    bool closeClicked_ = false;
    bool infoClicked_ = false;
};

// Keeps the dependencies of the main screen so that a flow can ask for a controller without
// knowing what it is made of.
class EocTournamentMainViewControllerFactory final {
public:
    EocTournamentMainViewControllerFactory(
        std::shared_ptr<IEocTournamentAssets> assets, ViewPresenter viewPresenter,
        std::shared_ptr<EocTournamentLeaderboardController> leaderboardController,
        std::shared_ptr<EocTournamentInfoViewDisplayer> infoViewDisplayer)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          leaderboardController_(std::move(leaderboardController)),
          infoViewDisplayer_(std::move(infoViewDisplayer)) {}
    // Each call returns a new controller with clear click flags. The services are copied as shared
    // pointers, so all controllers made here work on the same assets, presenter, leaderboard
    // controller and info displayer.
    std::shared_ptr<EocTournamentMainViewController> Create() {
        return std::make_shared<EocTournamentMainViewController>(assets_, viewPresenter_,
                                                                 leaderboardController_, infoViewDisplayer_);
    }

private:
    std::shared_ptr<IEocTournamentAssets> assets_;
    ViewPresenter viewPresenter_;
    std::shared_ptr<EocTournamentLeaderboardController> leaderboardController_;
    std::shared_ptr<EocTournamentInfoViewDisplayer> infoViewDisplayer_;
};

// ---- join, entrance and end --------------------------------------------------------------------------

class IEocTournamentJoinFlow {
public:
    virtual ~IEocTournamentJoinFlow() = default;
    // The outcome goes into the result box rather than a return value, since what comes back from
    // the call is the routine itself. The caller keeps its own reference to the box and should
    // read it only after the routine has finished.
    virtual Fibers::Routine Run(BoolResult result) = 0;
};

// Joining needs a connection check, a profile, the tournament cloud, the bots' data and the reward
// model, which is why this flow sits behind an interface: the entrance screen sees only Run and
// its result box.
class EocTournamentJoinFlow final : public IEocTournamentJoinFlow {
public:
    // Groups the dependencies so that the constructor takes one argument. A field left out when
    // the struct is filled is a null pointer and gives no compile error, so each one has to be
    // set, including any added later.
    struct Services {
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus;
        std::shared_ptr<Client::LevelClimbClient::IProfileCreator> profileCreator;
        std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentCloud> tournamentCloud;
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentBotsDataInitializer> botsDataInitializer;
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel;
    };
    explicit EocTournamentJoinFlow(Services services) : services_(std::move(services)) {}
    Fibers::Routine Run(BoolResult result) override;

private:
    Services services_;
};

// Shows the entrance screen and carries out the join the player starts from it. Run drives the
// screen while fiber_ is there for the join, so the screen can stay up and react while the join is
// still waiting.
class EocTournamentEntranceViewController final {
public:
    EocTournamentEntranceViewController(std::shared_ptr<IEocTournamentAssets> assets,
                                        ViewPresenter viewPresenter,
                                        std::shared_ptr<IEocTournamentJoinFlow> joinFlow)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          joinFlow_(std::move(joinFlow)) {}
    // The destructor body runs before any field is destroyed, so the fiber is stopped while the
    // join flow and the view reference still exist. Without this a join still in progress could
    // resume on a controller that is gone.
    ~EocTournamentEntranceViewController() { fiber_.Terminate(); }
    Fibers::Routine Run();
    // Read straight from the fiber, so there is no separate flag to keep in step when a join ends
    // early or is terminated.
    bool IsJoining() const { return !fiber_.IsTerminated(); }

private:
    // A plain callback that returns at once and so cannot wait for the join. The part that waits
    // is in Join, which is a routine.
    void OnEnter();
    Fibers::Routine Join();

    std::shared_ptr<IEocTournamentAssets> assets_;
    ViewPresenter viewPresenter_;
    std::shared_ptr<IEocTournamentJoinFlow> joinFlow_;
    // Starts false and belongs to the object, not to one call of Run, so a controller is meant for
    // one showing at a time.
    bool shouldClose_ = false;
    // Declared after the services, so even the field's own destruction happens before theirs,
    // because C++ destroys fields in reverse order of declaration.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    // Kept as a field because the view is needed outside Run as well, by the enter callback and
    // the join. It is empty until a view has been assigned.
    Engine::Ref<EocTournamentEntranceView> view_;
};

// Supplies the main flow with entrance controllers, which need a new object each time because a
// controller owns a fiber and a close flag.
class EocTournamentEntranceViewControllerFactory final {
public:
    EocTournamentEntranceViewControllerFactory(std::shared_ptr<IEocTournamentAssets> assets,
                                               ViewPresenter viewPresenter,
                                               std::shared_ptr<IEocTournamentJoinFlow> joinFlow)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          joinFlow_(std::move(joinFlow)) {}
    // All controllers made here share one join flow, so that flow must not keep the state of a
    // single join in its fields. As declared, it holds only its services.
    std::shared_ptr<EocTournamentEntranceViewController> Create() {
        return std::make_shared<EocTournamentEntranceViewController>(assets_, viewPresenter_, joinFlow_);
    }

private:
    std::shared_ptr<IEocTournamentAssets> assets_;
    ViewPresenter viewPresenter_;
    std::shared_ptr<IEocTournamentJoinFlow> joinFlow_;
};

// Shared by the end screen's controller and its factory, so a new dependency is added in one place
// and both constructors stay as they are. Fields that are not filled in stay null, and a change of
// field order affects code that fills the struct by position.
struct EocTournamentEndViewServices {
    std::shared_ptr<IEocTournamentAssets> assets;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel;
    std::shared_ptr<EocTournamentLeaderboardController> leaderboardController;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel;
    std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentCloud> tournamentCloud;
    ViewPresenter viewPresenter;
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus;
};

// Shows the end screen and closes the tournament. The two are separate routines: Run is for the
// screen, and EndTournament reports through its box whether ending failed, so that the screen can
// tell the player about it.
class EocTournamentEndViewController final {
public:
    explicit EocTournamentEndViewController(EocTournamentEndViewServices services)
        : services_(std::move(services)) {}
    Fibers::Routine Run();
    // The box carries an error flag, not a success flag: true means that ending the tournament
    // failed. This is the opposite sense of the join flow's result, so the two must not be handled
    // by the same test.
    Fibers::Routine EndTournament(BoolResult hasError);

private:
    // The view is a reference, so it must exist when this is called. The board is a shared pointer
    // and may be empty, as it is when the leaderboard controller could not get one, so it needs a
    // check before use.
    void UpdateView(EocTournamentEndView& view, bool showError, const SharedLeaderboard& finalBoard);

    EocTournamentEndViewServices services_;
    bool closeClicked_ = false;
};

class EocTournamentEndViewControllerFactory final {
public:
    explicit EocTournamentEndViewControllerFactory(EocTournamentEndViewServices services)
        : services_(std::move(services)) {}
    // Copies the whole services struct for the new controller. Only the pointers are copied, so
    // the factory keeps its own set and can be asked again for another controller.
    std::shared_ptr<EocTournamentEndViewController> Create() {
        return std::make_shared<EocTournamentEndViewController>(services_);
    }

private:
    EocTournamentEndViewServices services_;
};

// ---- end, reward and main flows ----------------------------------------------------------------------

class EocTournamentRewardFlow final {
public:
    EocTournamentRewardFlow(
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver)
        : rewardModel_(std::move(rewardModel)), tournamentModel_(std::move(tournamentModel)),
          rewardGiver_(std::move(rewardGiver)) {}
    // Takes no arguments and has no result box, so what to give has to come from the reward and
    // tournament models. They must hold the tournament's outcome before this starts.
    Fibers::Routine Run();

private:
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel_;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel_;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver_;
};

// Brings together the end screen, the reward flow and the deactivator. It can be reached from two
// sides, the main flow and the placement, so it must not assume that the player opened it from a
// button.
class EocTournamentEndFlow final {
public:
    EocTournamentEndFlow(
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel,
        std::shared_ptr<EocTournamentEndViewControllerFactory> endViewControllerFactory,
        std::shared_ptr<EocTournamentRewardFlow> rewardFlow,
        std::shared_ptr<IEocTournamentDeactivator> deactivator)
        : tournamentModel_(std::move(tournamentModel)), rewardModel_(std::move(rewardModel)),
          endViewControllerFactory_(std::move(endViewControllerFactory)), rewardFlow_(std::move(rewardFlow)),
          deactivator_(std::move(deactivator)) {}
    Fibers::Routine Run();

private:
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel_;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel_;
    std::shared_ptr<EocTournamentEndViewControllerFactory> endViewControllerFactory_;
    std::shared_ptr<EocTournamentRewardFlow> rewardFlow_;
    // Held through an interface that is only forward declared here, so this header does not depend
    // on how the tournament is switched off.
    std::shared_ptr<IEocTournamentDeactivator> deactivator_;
};

// The single way in from the buttons: both the main-screen buttons and the side button hold this
// flow. It has what is needed to send the player to the end flow, the info screen, the main screen
// or the entrance, depending on the tournament's state.
class EocTournamentMainFlow final {
public:
    EocTournamentMainFlow(
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel,
        std::shared_ptr<EocTournamentEndFlow> endFlow,
        std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentInfoViewModel> infoViewModel,
        std::shared_ptr<EocTournamentInfoViewDisplayer> infoViewDisplayer,
        std::shared_ptr<EocTournamentMainViewControllerFactory> mainViewControllerFactory,
        std::shared_ptr<EocTournamentEntranceViewControllerFactory> entranceViewControllerFactory)
        : tournamentModel_(std::move(tournamentModel)), endFlow_(std::move(endFlow)),
          infoViewModel_(std::move(infoViewModel)), infoViewDisplayer_(std::move(infoViewDisplayer)),
          mainViewControllerFactory_(std::move(mainViewControllerFactory)),
          entranceViewControllerFactory_(std::move(entranceViewControllerFactory)) {}
    Fibers::Routine Run();

private:
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel_;
    std::shared_ptr<EocTournamentEndFlow> endFlow_;
    std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentInfoViewModel> infoViewModel_;
    // Same type as the displayer held by the main screen's controller. Here it lets the info
    // screen be shown by the flow itself, without a tap on the main screen.
    std::shared_ptr<EocTournamentInfoViewDisplayer> infoViewDisplayer_;
    std::shared_ptr<EocTournamentMainViewControllerFactory> mainViewControllerFactory_;
    std::shared_ptr<EocTournamentEntranceViewControllerFactory> entranceViewControllerFactory_;
};

// Runs the end flow by itself once the tournament has finished, and then stops the placement.
class EocTournamentPlacementRunnable final : public KorvaneModules::Placements::IPlacementRunnableCanBreak {
public:
    EocTournamentPlacementRunnable(
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery,
        std::shared_ptr<EocTournamentEndFlow> endFlow)
        : tournamentModel_(std::move(tournamentModel)), activeQuery_(std::move(activeQuery)),
          endFlow_(std::move(endFlow)) {}
    std::string ID() const override { return PlacementAndConsequenceId; }
    // Answers yes without looking at the tournament, so a true result here says nothing about
    // whether the end flow is due. That question belongs to ShouldRun.
    bool WillRun() override { return true; }
    // Not marked as an override, unlike its neighbours, so the placement system does not call it
    // through the interface as declared here. Code that wants the answer has to call it on this
    // class.
    bool ShouldRun();
    // Setting breakFlow to true is how this step tells its caller to stop the placement. The box
    // belongs to the caller, which reads it once the routine is done.
    Fibers::Routine Run(BoolResult breakFlow) override;

private:
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel_;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery_;
    std::shared_ptr<EocTournamentEndFlow> endFlow_;
};

// ---- main-screen buttons -----------------------------------------------------------------------------

class IEocTournamentMainViewButtonsDataGatherer {
public:
    virtual ~IEocTournamentMainViewButtonsDataGatherer() = default;
    // Returns a new value on each call, so a caller that keeps it has a snapshot and must ask
    // again after the tournament or the level progress changes.
    virtual EocTournamentMainViewButtonData GetMainViewButtonsData() = 0;
};

class EocTournamentMainViewButtonsDataGatherer final : public IEocTournamentMainViewButtonsDataGatherer {
public:
    EocTournamentMainViewButtonsDataGatherer(
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentLevelProgress> levelProgress,
        std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel)
        : activeQuery_(std::move(activeQuery)), levelProgress_(std::move(levelProgress)),
          tournamentModel_(std::move(tournamentModel)) {}
    EocTournamentMainViewButtonData GetMainViewButtonsData() override;

private:
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery_;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentLevelProgress> levelProgress_;
    // Despite the name, this is the tiered tournament interface and not the IEocTournamentModel
    // that the flows above call tournamentModel_. The same holds for the buttons, the side button
    // and the hook conditions below.
    std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel_;
};

// Gathers what the buttons need: data to show, sources of change events, and the actions behind
// play and enter. Any field left unset is a null pointer, so the code that fills it must set them
// all.
struct EocTournamentMainViewButtonsServices {
    std::shared_ptr<IEocTournamentMainViewButtonsDataGatherer> dataGatherer;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression;
    std::shared_ptr<IEocTournamentLevelSessionStarter> levelSessionStarter;
    std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel;
    std::shared_ptr<EocTournamentMainFlow> mainFlow;
    std::shared_ptr<IEocTournamentActivationEvents> activationEvents;
    std::shared_ptr<KorvaneModules::EocTournament::IEocLeaderboardEvents> leaderboardEvents;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentLevelProgress> levelProgress;
    std::shared_ptr<IEocTournamentAssets> assets;
    std::shared_ptr<IEocModeProvider> eocModeProvider;
    std::shared_ptr<IEocTournamentInteractionAnalytics> interactionAnalytics;
};

// Owns the button pair placed under a given parent. Initialize and Teardown form a pair around its
// working life, and visibility is refreshed between them as levels, activation or the leaderboard
// change.
class EocTournamentMainViewButtonsController final {
public:
    explicit EocTournamentMainViewButtonsController(EocTournamentMainViewButtonsServices services)
        : services_(std::move(services)) {}
    ~EocTournamentMainViewButtonsController();
    // The parent is passed as a raw pointer but kept as an engine reference, and it has to be
    // known before buttons can be created under it.
    void Initialize(Engine::Transform* parent);
    void Teardown();
    void RefreshVisibility();
    // Gives a raw pointer without ownership, and null while there are no buttons. Ask again each
    // time instead of storing it, because the buttons can be created and removed during the
    // controller's life.
    EocTournamentMainViewButtons* Buttons() const { return viewButtons_.get(); }
    // Covers only the main flow started from the enter button. Starting a level goes through the
    // level-session starter and has no fiber here.
    bool IsFlowRunning() const { return !fiber_.IsTerminated(); }

private:
    bool ShouldShow();
    void CreateButtons();
    void RefreshButtons();
    void OnPlay();
    void OnEnter();
    // The waiting half of OnEnter: the callback has to return at once, so the main flow is run by
    // this routine on fiber_.
    Fibers::Routine Enter();

    EocTournamentMainViewButtonsServices services_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    Engine::Ref<EocTournamentMainViewButtons> viewButtons_;
    Engine::Ref<Engine::Transform> parent_;
    // Records whether set-up has happened, so that Teardown and the destructor, which can both run
    // for one object, do not have to undo the same work twice.
    bool initialized_ = false;
    // The main levels' change callback is a single slot: this handler chains the one before it
    // and goes quiet once torn down.
    std::shared_ptr<bool> listening_;
    std::vector<Engine::Subscription> subscriptions_;
    // The two click subscriptions are kept apart from the list above, since they belong to the
    // created buttons while the list can hold those that last as long as the controller.
    Engine::Subscription enter_, play_;
};

class EocTournamentMainViewButtonsControllerFactory final {
public:
    explicit EocTournamentMainViewButtonsControllerFactory(EocTournamentMainViewButtonsServices services)
        : services_(std::move(services)) {}
    std::shared_ptr<EocTournamentMainViewButtonsController> Create() {
        return std::make_shared<EocTournamentMainViewButtonsController>(services_);
    }

private:
    EocTournamentMainViewButtonsServices services_;
};

// Ties a buttons controller to the life of the instantiator component in the scene. It uses the
// Start timing, whereas the tooltip handler further down uses Creation.
class EocTournamentGameMainViewButtonsInstantiatorLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<
          EocTournamentMainViewButtonsInstantiator> {
public:
    explicit EocTournamentGameMainViewButtonsInstantiatorLifecycleHandler(
        std::shared_ptr<EocTournamentMainViewButtonsControllerFactory> controllerFactory)
        : ComponentLifecycleHandler(InitializationTiming::Start),
          controllerFactory_(std::move(controllerFactory)) {}
    void InitializeComponent(EocTournamentMainViewButtonsInstantiator* instantiator) override;
    void TeardownComponent(EocTournamentMainViewButtonsInstantiator* instantiator) override;
    // Returns a reference to the field itself, so the result changes when the field does. Copy the
    // shared_ptr to keep the controller alive past a teardown. It is null until a controller has
    // been made.
    const std::shared_ptr<EocTournamentMainViewButtonsController>& Controller() const { return controller_; }

private:
    std::shared_ptr<EocTournamentMainViewButtonsControllerFactory> controllerFactory_;
    // There is one slot, so the handler keeps track of one controller at a time, whatever number
    // of instantiators exist.
    std::shared_ptr<EocTournamentMainViewButtonsController> controller_;
};

// ---- side button -------------------------------------------------------------------------------------

class IEocTournamentSideButtonShowConditions {
public:
    virtual ~IEocTournamentSideButtonShowConditions() = default;
    virtual bool AreFulfilled() = 0;
};

// Decides whether the side button may be shown, from the active query, the tiered model, the
// assets, the main levels' progress and the mode. It stores no answer, so each question reflects
// the state at that moment.
class EocTournamentSideButtonShowConditions final : public IEocTournamentSideButtonShowConditions {
public:
    EocTournamentSideButtonShowConditions(
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery,
        std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel,
        std::shared_ptr<IEocTournamentAssets> assets,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<IEocModeProvider> eocModeProvider)
        : activeQuery_(std::move(activeQuery)), tournamentModel_(std::move(tournamentModel)),
          assets_(std::move(assets)), mainLevelsProgression_(std::move(mainLevelsProgression)),
          eocModeProvider_(std::move(eocModeProvider)) {}
    bool AreFulfilled() override;

private:
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery_;
    std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel_;
    std::shared_ptr<IEocTournamentAssets> assets_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
    std::shared_ptr<IEocModeProvider> eocModeProvider_;
};

class IEocTournamentSideButtonDataGatherer {
public:
    virtual ~IEocTournamentSideButtonDataGatherer() = default;
    // Returns the button's data by value, so every refresh of the button has to call this again to
    // pick up new state.
    virtual EocTournamentSideButtonData Get() = 0;
};

class EocTournamentSideButtonDataGatherer final : public IEocTournamentSideButtonDataGatherer {
public:
    EocTournamentSideButtonDataGatherer(
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery,
        std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel)
        : activeQuery_(std::move(activeQuery)), tournamentModel_(std::move(tournamentModel)) {}
    EocTournamentSideButtonData Get() override;

private:
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery_;
    std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel_;
};

class IEocTournamentSideButtonController {
public:
    virtual ~IEocTournamentSideButtonController() = default;
    virtual void ButtonCreated(EocTournamentSideButton* button) = 0;
    virtual void ButtonDestroyed() = 0;
};

// One for the whole run; buttons come and go with the side-button containers.
class EocTournamentSideButtonController final
    : public IEocTournamentSideButtonController,
      public KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator {
public:
    // The last argument may be omitted and is then an empty function. Calling an empty
    // std::function throws std::bad_function_call, so it must be tested before use.
    EocTournamentSideButtonController(
        std::shared_ptr<EocTournamentMainFlow> mainFlow,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher,
        std::shared_ptr<IEocTournamentSideButtonDataGatherer> dataGatherer,
        std::shared_ptr<KorvaneModules::EocTournament::IEocLeaderboardEvents> leaderboardEvents,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentLevelProgress> levelProgress,
        std::function<Fibers::Routine()> refreshStandings = {});
    // Both fibers are stopped here, before any field is destroyed, so neither the main flow nor a
    // standings fetch can resume on a controller that no longer exists. A fiber added to this
    // class needs the same line.
    ~EocTournamentSideButtonController() override {
        fiber_.Terminate();
        standingsFiber_.Terminate();
    }

    // The controller outlives its buttons, so each ButtonCreated should be matched by a
    // ButtonDestroyed before the next one. There is a single button_ field, and a second button
    // would take the place of the first.
    void ButtonCreated(EocTournamentSideButton* button) override;
    void ButtonDestroyed() override;
    // Only reads the flag and starts nothing, so it can be asked repeatedly. The animation itself
    // is the job of PlayAnimations.
    bool HasAnimationsToPlay() override { return waitingToAnimate_; }
    Fibers::Routine PlayAnimations() override;
    // Looks at fiber_ alone. A standings fetch on standingsFiber_ does not count as a running
    // flow, which is a reason to keep the two apart.
    bool IsFlowRunning() const { return !fiber_.IsTerminated(); }

private:
    void OnPressed();
    Fibers::Routine OpenMainFlow();
    void RefreshButton();

    std::shared_ptr<EocTournamentMainFlow> mainFlow_;
    // The containers hold this controller through its button factory.
    std::weak_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher_;
    std::shared_ptr<IEocTournamentSideButtonDataGatherer> dataGatherer_;
    std::shared_ptr<KorvaneModules::EocTournament::IEocLeaderboardEvents> leaderboardEvents_;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentLevelProgress> levelProgress_;
    // Fetches the league's standings (their update refreshes the button); empty, the button shows
    // the rank of the player's last look.
    std::function<Fibers::Routine()> refreshStandings_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    // Separate from fiber_, so opening the main flow and fetching the standings can go on at the
    // same time without one replacing the other.
    Fibers::Fiber standingsFiber_{Fibers::FiberBucket::Update};
    Engine::Ref<EocTournamentSideButton> button_;
    bool waitingToAnimate_ = false;
    // The progress value last taken into account, kept so that a new value can be compared with
    // it. For example, going from 2 to 3 is a change worth animating, while 3 to 3 is not.
    std::int32_t lastKnownProgress_ = 0;
    Engine::Subscription joined_, progressed_, pressed_, leaderboardUpdated_;
};

// Links the side-button containers to the one controller: it creates and destroys button
// instances, and it has the registry through which the controller can be known as an animator.
class EocTournamentSideButtonFactory final
    : public KorvaneModules::FeatureSideButtons::IFeatureSideButtonFactory {
public:
    EocTournamentSideButtonFactory(
        std::shared_ptr<IEocTournamentSideButtonShowConditions> showConditions,
        std::shared_ptr<EocTournamentSideButtonController> buttonController,
        std::shared_ptr<IEocTournamentAssets> assets,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animatorRegistry)
        : showConditions_(std::move(showConditions)), buttonController_(std::move(buttonController)),
          assets_(std::move(assets)), animatorRegistry_(std::move(animatorRegistry)) {}
    std::string Id() override { return PlacementAndConsequenceId; }
    // Passes the question on each time and keeps no answer, so a change in the conditions becomes
    // visible only when the containers ask again.
    bool CanBeShown() override { return showConditions_->AreFulfilled(); }
    KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* CreateInstance() override;
    void DestroyInstance(KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* instance) override;

private:
    std::shared_ptr<IEocTournamentSideButtonShowConditions> showConditions_;
    // Held as the concrete class and not as IEocTournamentSideButtonController, because the same
    // object also has to serve as the animator.
    std::shared_ptr<EocTournamentSideButtonController> buttonController_;
    std::shared_ptr<IEocTournamentAssets> assets_;
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
        animatorRegistry_;
};

// ---- hooks -------------------------------------------------------------------------------------------

// The level title and the map end change only while a joined tournament shows.
class EocTournamentHookConditions final {
public:
    EocTournamentHookConditions(
        std::shared_ptr<IEocModeProvider> eocModeProvider, std::shared_ptr<IEocTournamentAssets> assets,
        std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentLevelProgress> levelProgress)
        : eocModeProvider_(std::move(eocModeProvider)), assets_(std::move(assets)),
          tournamentModel_(std::move(tournamentModel)), levelProgress_(std::move(levelProgress)) {}
    // The gate for the two methods below. Callers should ask it first, because a title or sprite
    // makes sense only while it returns true.
    bool CanProvide();
    // "Round {0}" with the round the player plays next.
    std::string Title();
    // The sprite comes back as a shared pointer, so the caller can keep it in use independently of
    // this object.
    std::shared_ptr<Engine::Sprite> MapEndSprite();

private:
    std::shared_ptr<IEocModeProvider> eocModeProvider_;
    std::shared_ptr<IEocTournamentAssets> assets_;
    std::shared_ptr<KorvaneModules::TieredTournament::ITieredTournamentModel> tournamentModel_;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentLevelProgress> levelProgress_;
};

class EocTournamentConsequence final : public KorvaneModules::Consequences::IConsequence {
public:
    EocTournamentConsequence(std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournament,
                             std::shared_ptr<IEocTournamentAssets> assets)
        : tournament_(std::move(tournament)), assets_(std::move(assets)) {}
    std::string Identifier() const override { return PlacementAndConsequenceId; }
    // Asked separately from the widget, so the level-end code can skip a consequence without
    // creating anything for it.
    bool IsRelevant() override;
    // Returns a raw pointer, so the type does not say who owns the widget or that it is never
    // null.
    Engine::GameObject* GetConsequenceWidget() override;

private:
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournament_;
    std::shared_ptr<IEocTournamentAssets> assets_;
};

// ---- reward tooltip and next level -------------------------------------------------------------------

class EocTournamentTooltipLifecycleController final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<EocTournamentTooltip> {
public:
    // Uses the Creation timing so that the tooltip has its widget factory early, before code that
    // fills it with rewards needs one.
    explicit EocTournamentTooltipLifecycleController(
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          rewardWidgetFactory_(std::move(rewardWidgetFactory)) {}
    // One injection is all a tooltip needs. The handler keeps nothing per component, which is why
    // it has no teardown of its own.
    void InitializeComponent(EocTournamentTooltip* component) override {
        component->InjectDependencies(rewardWidgetFactory_);
    }

private:
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
};

class INextLevelProxyGetter {
public:
    virtual ~INextLevelProxyGetter() = default;
    virtual std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelProxy> Get() = 0;
};

// Combines the levels database with the player's main-level progress to find the level to play
// next. It stores no level, so a call made after progress has moved on can give a different proxy.
class NextLevelProxyGetter final : public INextLevelProxyGetter {
public:
    NextLevelProxyGetter(
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>
            mainLevelsDatabaseGetter,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression)
        : mainLevelsDatabaseGetter_(std::move(mainLevelsDatabaseGetter)),
          mainLevelsProgression_(std::move(mainLevelsProgression)) {}
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelProxy> Get() override;

private:
    std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
};

// Builds the getter once, in the constructor, and offers it as a public field for other systems to
// share. Both arguments are moved into the getter, so the system itself keeps no separate hold on
// the database or the progression.
class NextLevelProxySystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    NextLevelProxySystem(
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>
            mainLevelsDatabaseGetter,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression)
        : nextLevelProxyGetter(std::make_shared<NextLevelProxyGetter>(std::move(mainLevelsDatabaseGetter),
                                                                      std::move(mainLevelsProgression))) {}

    std::shared_ptr<INextLevelProxyGetter> nextLevelProxyGetter;
};

} // namespace Client::EocTournament
