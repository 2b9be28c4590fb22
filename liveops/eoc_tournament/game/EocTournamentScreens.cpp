/*
 * Runs the tournament's screens as fibers: a routine creates its view, shows it, waits frame by
 * frame for a flag set by a click, then hides and destroys it. The main flow reads the tournament
 * model to choose between the end, main and entrance screens; the side button and the main-screen
 * buttons start it, and the placement runnable goes straight to the end flow. The engine may
 * destroy a view while its routine is suspended, so views are held in Engine::Ref and tested again
 * after a wait. The buttons keep no tournament state of their own beyond the last progress
 * animated, and redraw from the model when events arrive.
 */
#include "liveops/eoc_tournament/game/EocTournamentScreens.h"

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/localization/L.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/level_climb/game/LevelClimbClientContracts.h"
#include "liveops/tournaments/common/TournamentFeatureActivation.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/system/Format.h"
#include "services/profile/ProfileData.h"
#include "services/user_images/UserImages.h"

namespace Eoc = KorvaneModules::EocTournament;
namespace GI = KorvaneModules::GameItems;
namespace TT = KorvaneModules::TieredTournament;

namespace Client::EocTournament {

using KorvaneModules::CanvasViewPresentation::CanvasView;

namespace {

// Accepts null and a view whose game object is already destroyed, since either can be the case
// once a hide has finished.
void DestroyView(Engine::Component* view) {
    if (view != nullptr && Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
}

template <class T> std::shared_ptr<KorvaneModules::ViewFramework::IView> Shared(T* view) {
    return CanvasView::Shared(view);
}

} // namespace

// ---- leaderboard -------------------------------------------------------------------------------------

Fibers::Routine EocTournamentLeaderboardController::ShowLeaderboard(
    Engine::Ref<EocTournamentLeaderboard> leaderboardComponent, LeaderboardBox shown) {
    // The component can disappear before this routine starts and again while the board loads, so
    // the reference is tested both times.
    if (!leaderboardComponent) co_return;
    leaderboardComponent->ShowLoading();
    // The result box is shared, so it stays valid for the request and for this routine across the
    // suspension.
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TT::ITournamentLeaderboard>>>();
    co_yield tournamentCloud_->GetLeaderboard(result);
    if (!leaderboardComponent) co_return;
    // Hands the board to a caller that passed a box, null included, before the error path returns.
    // The end screen uses it to find the player's place.
    if (shown) shown->value = result->value;
    if (!result->value) {
        leaderboardComponent->ShowErrorMessage();
        co_return;
    }
    std::vector<Engine::GameObject*> rows;
    IStickyListEntry* playerEntry = nullptr;
    // Counts the rows made and not the entries read: if the second of three entries is null, the
    // rows get index 1 and 2, while their ranks still come from the entries.
    std::int32_t position = 1;
    // The board's own order and ranks: the screen never sorts.
    for (const auto& entry : result->value->Entries()) {
        if (!entry) continue;
        EocTournamentLeaderboardEntry* row = featureAssets_->CreateEocTournamentLeaderboardEntry();
        if (row == nullptr) continue;
        const auto& user = entry->LeaderboardUser;
        if (userImagesUpdater_ && user)
            if (auto* widget = row->UserImageWidget()) {
                const auto avatar = user->GetAvatar();
                KorvaneModules::UserImages::UserImageUpdateParameters parameters;
                // A user without an avatar still gets an update, with the default parameters.
                if (avatar) {
                    parameters.ImageType = avatar->Type;
                    parameters.ImageId = avatar->Id;
                    parameters.ImageFrameId = avatar->GetDefaultFeatures().Frame;
                }
                userImagesUpdater_->UpdateUserImageWidget(parameters, widget);
            }
        EocTournamentLeaderboardEntryData data;
        data.Name = user ? user->Name() : std::string();
        data.Index = position++;
        data.Rank = entry->Rank;
        data.Score = entry->Score;
        data.IsPlayer = entry->IsLocalUser();
        // Looked up by rank and not by position, so two entries that share a rank ask for the same
        // reward.
        data.Reward = rewardModel_->GetRankReward(entry->Rank);
        row->UpdateVisuals(data);
        rows.push_back(row->gameObject());
        // Stays null when no entry belongs to the local user, and the list is then shown without a
        // player row.
        if (data.IsPlayer) playerEntry = row;
    }
    co_yield leaderboardComponent->ShowEntries(std::move(rows), playerEntry);
}

// ---- main and info screens ---------------------------------------------------------------------------

Fibers::Routine EocTournamentInfoViewDisplayer::Run(bool markAsSeen) {
    EocTournamentInfoView* view = assets_->CreateInfoView();
    if (view == nullptr) co_return;
    Engine::Ref<EocTournamentInfoView> ref(view);
    // The flag is shared because the click handler keeps its own copy and so does not depend on
    // this routine's locals. Subscribing before the view is shown means that a close request made
    // while it opens also counts.
    auto open = std::make_shared<bool>(true);
    Engine::Subscription close = view->CloseRequested().Subscribe([open] { *open = false; });
    co_yield viewPresenter_->Show(Shared(view));
    while (*open && ref)
        co_yield nullptr;
    close.Reset();
    // Comes before the test of the reference, so the view counts as seen even if it was destroyed
    // while open.
    if (markAsSeen && infoViewModel_) infoViewModel_->MarkInfoViewAsSeen();
    if (!ref) co_return;
    co_yield viewPresenter_->Hide(Shared(ref.get()));
    DestroyView(ref.get());
}

// The click handlers write to members of this controller, so it must live until the routine ends.
// The main flow keeps it in a local variable for that long.
Fibers::Routine EocTournamentMainViewController::Run() {
    EocTournamentMainView* view = assets_->CreateMainView();
    if (view == nullptr) co_return;
    Engine::Ref<EocTournamentMainView> ref(view);
    co_yield viewPresenter_->Show(Shared(view));
    Engine::Subscription close = view->CloseClicked().Subscribe([this] { closeClicked_ = true; });
    Engine::Subscription info = view->InfoClicked().Subscribe([this] { infoClicked_ = true; });
    // Clicks made while the board loads are remembered and read afterwards.
    co_yield leaderboardController_->ShowLeaderboard(view->leaderboard);
    while (ref) {
        // Close is tested before info: if both were clicked while the board loaded, the screen
        // closes and the info view does not open.
        if (closeClicked_) {
            close.Reset();
            info.Reset();
            co_yield viewPresenter_->Hide(Shared(ref.get()));
            DestroyView(ref.get());
            co_return;
        }
        if (infoClicked_) {
            // Cleared before the info view opens and not after, so a click that arrives in the
            // meantime is kept for the next pass.
            infoClicked_ = false;
            // False leaves the seen mark alone; it is set when the main flow shows the info view
            // by itself.
            co_yield infoViewDisplayer_->Run(false);
            co_yield nullptr;
            continue;
        }
        co_yield nullptr;
    }
}

// ---- join, entrance and end --------------------------------------------------------------------------

Fibers::Routine EocTournamentJoinFlow::Run(BoolResult result) {
    // Set first, so that each early return below reports a failed join. Only the last line turns
    // it to true.
    result->value = false;
    if (!services_.connectionStatus || !services_.connectionStatus->IsConnected()) co_return;
    // The profile step is optional: without a creator the join goes ahead, but with one, a player
    // who ends up without a profile cannot join.
    if (services_.profileCreator) {
        auto hasProfile = std::make_shared<Fibers::EnumeratorResult<bool>>();
        co_yield services_.profileCreator->TryCreateProfile(hasProfile);
        if (!hasProfile->value) co_return;
    }
    auto join = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TT::ITournamentStateRequest>>>();
    co_yield services_.tournamentCloud->JoinTournament(join);
    // A missing request and one with an error both stop here, before the bots or the late entry
    // are set up.
    if (!join->value || join->value->HasError()) co_return;
    if (services_.botsDataInitializer) services_.botsDataInitializer->Initialize();
    // A board that fails to come does not undo the join.
    auto board = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TT::ITournamentLeaderboard>>>();
    co_yield services_.tournamentCloud->GetLeaderboard(board);
    // Late entry is initialised only once the join has gone through, and before success is
    // reported to the caller.
    services_.rewardModel->InitializeLateEntry();
    result->value = true;
}

Fibers::Routine EocTournamentEntranceViewController::Run() {
    EocTournamentEntranceView* view = assets_->CreateEntranceView();
    if (view == nullptr) co_return;
    // Kept in a member because Join runs in a fiber of its own and refreshes the same view.
    view_ = Engine::Ref<EocTournamentEntranceView>(view);
    // False is the state without an error; Join passes true after a failed attempt.
    view->Refresh({false});
    Engine::Subscription enter = view->EnterClicked().Subscribe([this] { OnEnter(); });
    Engine::Subscription close = view->CloseClicked().Subscribe([this] { shouldClose_ = true; });
    co_yield viewPresenter_->Show(Shared(view));
    // A successful join ends this wait through the same flag as the close button.
    while (!shouldClose_ && view_)
        co_yield nullptr;
    enter.Reset();
    close.Reset();
    if (!view_) co_return;
    co_yield viewPresenter_->Hide(Shared(view_.get()));
    DestroyView(view_.get());
}

void EocTournamentEntranceViewController::OnEnter() {
    // Clicks are ignored while a join is still running, so a second request cannot overlap the
    // first.
    if (fiber_.IsTerminated()) fiber_.Start(Join());
}

Fibers::Routine EocTournamentEntranceViewController::Join() {
    auto joined = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield joinFlow_->Run(joined);
    if (joined->value) shouldClose_ = true;
    // After a failure the screen stays open with its error state, and the player can press the
    // button again. The view may have been destroyed during the join, hence the test.
    if (view_) view_->Refresh({!joined->value});
}

Fibers::Routine EocTournamentEndViewController::Run() {
    if (!services_.assets->AreAssetsAvailable()) co_return;
    EocTournamentEndView* view = services_.assets->CreateEndView();
    if (view == nullptr) co_return;
    Engine::Ref<EocTournamentEndView> ref(view);
    co_yield services_.viewPresenter->Show(Shared(view));
    Engine::Subscription close = view->OnCloseClicked().Subscribe([this] { closeClicked_ = true; });
    // Ending the tournament comes before loading the board, so the board shown here is the one
    // fetched after the end request.
    auto hasError = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield EndTournament(hasError);
    bool showError = hasError->value;
    auto finalBoard = std::make_shared<Fibers::EnumeratorResult<SharedLeaderboard>>();
    // The board is fetched only if ending gave no error and there is a connection. Otherwise the
    // box stays empty and the screen shows its error state.
    if (!showError) {
        showError = !services_.connectionStatus || !services_.connectionStatus->IsConnected();
        if (!showError && ref)
            co_yield services_.leaderboardController->ShowLeaderboard(ref->leaderboard, finalBoard);
    }
    if (ref) UpdateView(*ref, showError, finalBoard->value);
    while (!closeClicked_ && ref)
        co_yield nullptr;
    close.Reset();
    if (!ref) co_return;
    co_yield services_.viewPresenter->Hide(Shared(ref.get()));
    DestroyView(ref.get());
}

Fibers::Routine EocTournamentEndViewController::EndTournament(BoolResult hasError) {
    hasError->value = false;
    // The final rank was presented earlier, so no new request is sent and the false set above
    // stands as success.
    if (services_.tournamentModel->FinalRankPresented()) co_return;
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TT::ITournamentStateRequest>>>();
    co_yield services_.tournamentCloud->EndTournament(result);
    hasError->value = result->value && result->value->HasError();
}

void EocTournamentEndViewController::UpdateView(EocTournamentEndView& view, bool showError,
                                                const SharedLeaderboard& finalBoard) {
    EndViewData data;
    const std::int32_t rank = services_.tournamentModel->Rank();
    // Taken from the model's rank before the shown rank is adjusted: a player with rank 0 at index
    // 11 of the final board sees place 12, while the reward is still that of rank 0.
    data.EndReward = services_.rewardModel->GetRankReward(rank);
    data.Rank = rank;
    // The league ranks no one without points (rank 0), yet such a player finished somewhere: the
    // result names their place on the final board, while the reward stays what rank 0 earns.
    if (rank < 1 && finalBoard && finalBoard->GetUserIndex() >= 0) data.Rank = finalBoard->GetUserIndex() + 1;
    // A reward already claimed, a reward without items or an error each turns claiming off.
    data.CanClaim =
        !services_.rewardModel->RankRewardClaimed() && !data.EndReward.Items.empty() && !showError;
    data.Error = showError;
    view.Refresh(data);
}

// ---- end, reward and main flows ----------------------------------------------------------------------

Fibers::Routine EocTournamentRewardFlow::Run() {
    // Pays only after the final rank has been presented, and a second run after the claim does
    // nothing.
    if (rewardModel_->RankRewardClaimed() || !tournamentModel_->FinalRankPresented()) co_return;
    GI::GameItemsPackage reward = rewardModel_->GetRankReward(tournamentModel_->Rank());
    // Marked (and saved) before anything is given: an interrupted presentation never pays twice.
    rewardModel_->SetRankRewardClaimed(true);
    // A rank that earns nothing has nothing to present: an empty reward card would say otherwise.
    if (!rewardGiver_ || reward.Items.empty()) co_return;
    KorvaneModules::Items::ItemContext context;
    context.SourceCategory = RewardSourceCategory;
    co_yield rewardGiver_->Give(std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(
                                    reward.Items, RewardsTitle, true, true),
                                context);
}

Fibers::Routine EocTournamentEndFlow::Run() {
    // A player who never joined gets no end screen and no reward, and the tournament is not
    // deactivated from here.
    if (!tournamentModel_->JoinedTournament()) co_return;
    // The rank may have been presented in an earlier run that stopped before the reward. The
    // screen is then skipped and the reward flow runs at once.
    if (!tournamentModel_->FinalRankPresented()) {
        // Each showing has its own controller, alive for as long as its screen.
        auto controller = endViewControllerFactory_->Create();
        co_yield controller->Run();
    }
    co_yield rewardFlow_->Run();
    // Also reached by a rank that earns nothing, because the reward flow marks the claim before it
    // looks at the items. Without the mark the tournament is left active, and the end flow can run
    // again.
    if (rewardModel_->RankRewardClaimed() && deactivator_) deactivator_->Deactivate();
}

Fibers::Routine EocTournamentMainFlow::Run() {
    // Finished is tested before joined, because a player who joined can still count as joined
    // after the finish and must then reach the end flow.
    if (tournamentModel_->TournamentFinished()) {
        co_yield endFlow_->Run();
        co_return;
    }
    if (tournamentModel_->JoinedTournament()) {
        if (infoViewModel_ && infoViewModel_->ShouldShowInfoView()) co_yield infoViewDisplayer_->Run(true);
        auto mainView = mainViewControllerFactory_->Create();
        co_yield mainView->Run();
        co_return;
    }
    // For a player who has not joined. A successful join closes the entrance and ends this flow,
    // so the main view opens the next time the flow is run.
    auto entrance = entranceViewControllerFactory_->Create();
    co_yield entrance->Run();
}

bool EocTournamentPlacementRunnable::ShouldRun() {
    return tournamentModel_->TournamentFinished() && activeQuery_->IsActive();
}

Fibers::Routine EocTournamentPlacementRunnable::Run(BoolResult breakFlow) {
    // Tested again because the state may have changed since the caller asked. An early return
    // leaves the caller's flag as it was.
    if (!ShouldRun()) co_return;
    co_yield endFlow_->Run();
    if (breakFlow) breakFlow->value = true;
}

// ---- main-screen buttons -----------------------------------------------------------------------------

EocTournamentMainViewButtonData EocTournamentMainViewButtonsDataGatherer::GetMainViewButtonsData() {
    const bool active = activeQuery_->IsActive();
    EocTournamentMainViewButtonData data;
    // Progress counts from zero and the button names the next level: progress 4 is shown as 5, the
    // same number as in the hook title.
    data.Progress = levelProgress_->GetCurrentProgress() + 1;
    // This and the play flag differ only in the joined test, so at most one of them is true. Both
    // are false when the tournament is inactive or finished.
    data.CanJoin = active && !tournamentModel_->JoinedTournament() && !tournamentModel_->TournamentFinished();
    data.CanPlayEOC =
        active && tournamentModel_->JoinedTournament() && !tournamentModel_->TournamentFinished();
    return data;
}

// Covers a controller destroyed without a teardown. The handler placed in the progression's slot
// stays there and holds a plain pointer to this object, so the shared flag must be off before the
// object is gone.
EocTournamentMainViewButtonsController::~EocTournamentMainViewButtonsController() {
    fiber_.Terminate();
    if (listening_) *listening_ = false;
}

// Can be called again: the new parent is used for buttons not yet created and visibility is
// refreshed, but nothing is subscribed twice.
void EocTournamentMainViewButtonsController::Initialize(Engine::Transform* parent) {
    parent_ = Engine::Ref<Engine::Transform>(parent);
    if (!initialized_) {
        initialized_ = true;
        // Each round gets a flag of its own. A handler left in the slot by an earlier round still
        // holds its old flag, now false, and only passes the call on.
        listening_ = std::make_shared<bool>(true);
        if (auto levels = services_.mainLevelsProgression) {
            std::function<void()>& slot = levels->ProgressionChanged();
            // The slot holds a single function, so the one already there is captured and called
            // first. Plain assignment would cut off whoever had set it.
            slot = [before = slot, listening = listening_, this] {
                if (before) before();
                if (*listening) RefreshVisibility();
            };
        }
        const auto visibility = [this] { RefreshVisibility(); };
        if (services_.activationEvents) {
            subscriptions_.push_back(services_.activationEvents->Activated().Subscribe(visibility));
            subscriptions_.push_back(services_.activationEvents->Deactivated().Subscribe(visibility));
        }
        if (services_.eocModeProvider)
            subscriptions_.push_back(services_.eocModeProvider->EocModeChanged().Subscribe(visibility));
        // Standings and progress change what the buttons say and not whether they are shown, so
        // these two events redraw without testing visibility.
        if (services_.leaderboardEvents)
            subscriptions_.push_back(
                services_.leaderboardEvents->LeaderboardUpdated().Subscribe([this] { RefreshButtons(); }));
        if (services_.levelProgress)
            subscriptions_.push_back(
                services_.levelProgress->Progressed().Subscribe([this](std::int32_t) { RefreshButtons(); }));
    }
    RefreshVisibility();
}

void EocTournamentMainViewButtonsController::Teardown() {
    // Turned off before the pointer is dropped, because the chained handler has its own copy and
    // would otherwise still read true.
    if (listening_) *listening_ = false;
    listening_.reset();
    subscriptions_.clear();
    initialized_ = false;
    if (viewButtons_) {
        enter_.Reset();
        play_.Reset();
        Engine::Object::Destroy(viewButtons_->gameObject());
    }
    viewButtons_ = nullptr;
}

bool EocTournamentMainViewButtonsController::ShouldShow() {
    // Whether the tournament is active is not tested here; with an inactive one the buttons can be
    // visible, and the data gatherer turns both actions off.
    return services_.mainLevelsProgression &&
           services_.mainLevelsProgression->CompletedAllAvailableLevels() &&
           services_.assets->AreAssetsAvailable() && !services_.eocModeProvider->IsDefaultEocMode() &&
           !services_.tournamentModel->TournamentFinished();
}

// Buttons are created the first time they are needed and afterwards only switched on and off, so
// hiding them keeps the object and its click handlers. Creation does its own redraw, which is why
// that path returns early.
void EocTournamentMainViewButtonsController::RefreshVisibility() {
    if (!initialized_) return;
    const bool show = ShouldShow();
    if (show && !viewButtons_) {
        CreateButtons();
        return;
    }
    if (!viewButtons_) return;
    viewButtons_->gameObject()->SetActive(show);
    if (show) RefreshButtons();
}

void EocTournamentMainViewButtonsController::CreateButtons() {
    if (viewButtons_) return;
    EocTournamentMainViewButtons* buttons = services_.assets->CreateMainViewButtons();
    if (buttons == nullptr) return;
    if (parent_) {
        buttons->gameObject()->transform()->SetParent(parent_.get(), false);
        // A template's objects start on the default layer; the screen's camera draws only its own.
        SetLayerRecursively(*buttons->gameObject(), parent_->gameObject()->layer());
    }
    // Stored before the redraw at the end, which does nothing while this reference is empty.
    viewButtons_ = Engine::Ref<EocTournamentMainViewButtons>(buttons);
    enter_ = buttons->EnterButtonClicked().Subscribe([this] { OnEnter(); });
    play_ = buttons->PlayButtonClicked().Subscribe([this] { OnPlay(); });
    RefreshButtons();
}

void EocTournamentMainViewButtonsController::RefreshButtons() {
    if (viewButtons_) viewButtons_->Refresh(services_.dataGatherer->GetMainViewButtonsData());
}

void EocTournamentMainViewButtonsController::OnPlay() {
    // The fiber belongs to the enter button's flow, so no level can be started while that flow is
    // still open.
    if (!fiber_.IsTerminated()) return;
    if (services_.interactionAnalytics) services_.interactionAnalytics->LogInteraction();
    if (services_.tournamentModel->TournamentFinished()) RefreshButtons();
    if (services_.levelSessionStarter) services_.levelSessionStarter->TryStartLevelSession();
}

void EocTournamentMainViewButtonsController::OnEnter() {
    if (fiber_.IsTerminated()) fiber_.Start(Enter());
}

Fibers::Routine EocTournamentMainViewButtonsController::Enter() {
    co_yield services_.mainFlow->Run();
    // The player may have joined during the flow, which changes the offer from joining to playing.
    if (services_.tournamentModel->JoinedTournament()) RefreshButtons();
}

void EocTournamentGameMainViewButtonsInstantiatorLifecycleHandler::InitializeComponent(
    EocTournamentMainViewButtonsInstantiator* instantiator) {
    controller_ = controllerFactory_->Create();
    // Without an instantiator the parent is null, and the buttons are then created unparented and
    // keep their own layer.
    controller_->Initialize(instantiator != nullptr ? instantiator->gameObject()->transform() : nullptr);
}

void EocTournamentGameMainViewButtonsInstantiatorLifecycleHandler::TeardownComponent(
    EocTournamentMainViewButtonsInstantiator*) {
    // Teardown has to come before the release, because it destroys the buttons' game object and
    // the destructor does not.
    if (controller_) controller_->Teardown();
    controller_.reset();
}

// ---- side button -------------------------------------------------------------------------------------

bool EocTournamentSideButtonShowConditions::AreFulfilled() {
    // The main-screen buttons disappear when the tournament finishes, while this one still accepts
    // a finished tournament and so leaves a way into the end flow.
    return assets_->AreAssetsAvailable() && mainLevelsProgression_ &&
           mainLevelsProgression_->CompletedAllAvailableLevels() && !eocModeProvider_->IsDefaultEocMode() &&
           activeQuery_->IsActive() &&
           (tournamentModel_->JoinedTournament() || tournamentModel_->TournamentFinished());
}

EocTournamentSideButtonData EocTournamentSideButtonDataGatherer::Get() {
    // An inactive tournament gives 0, so a rank left in the model is not shown.
    return {activeQuery_->IsActive() ? tournamentModel_->Rank() : 0};
}

EocTournamentSideButtonController::EocTournamentSideButtonController(
    std::shared_ptr<EocTournamentMainFlow> mainFlow,
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher,
    std::shared_ptr<IEocTournamentSideButtonDataGatherer> dataGatherer,
    std::shared_ptr<Eoc::IEocLeaderboardEvents> leaderboardEvents,
    std::shared_ptr<Eoc::IEocTournamentLevelProgress> levelProgress,
    std::function<Fibers::Routine()> refreshStandings)
    : mainFlow_(std::move(mainFlow)), refresher_(refresher), dataGatherer_(std::move(dataGatherer)),
      leaderboardEvents_(std::move(leaderboardEvents)), levelProgress_(std::move(levelProgress)),
      refreshStandings_(std::move(refreshStandings)) {
    // Joining can fulfil the show conditions, hence the refresh of the containers. The refresher
    // is locked at each use, so this controller does not keep it alive and does nothing once it is
    // gone.
    if (leaderboardEvents_)
        joined_ = leaderboardEvents_->Joined().Subscribe([this] {
            if (auto r = refresher_.lock()) r->RefreshActiveContainers();
        });
    // Progress only sets a flag here; the animation itself waits until PlayAnimations is run.
    if (levelProgress_)
        progressed_ =
            levelProgress_->Progressed().Subscribe([this](std::int32_t) { waitingToAnimate_ = true; });
}

void EocTournamentSideButtonController::ButtonCreated(EocTournamentSideButton* button) {
    if (button == nullptr) return;
    button_ = Engine::Ref<EocTournamentSideButton>(button);
    pressed_ = button->ButtonPressed().Subscribe([this] { OnPressed(); });
    if (leaderboardEvents_)
        leaderboardUpdated_ = leaderboardEvents_->LeaderboardUpdated().Subscribe([this] { RefreshButton(); });
    // The base for the next animation: with 3 stored here and a later progress of 5,
    // PlayAnimations animates 2.
    lastKnownProgress_ = levelProgress_ ? levelProgress_->GetCurrentProgress() : 0;
    button->Refresh(dataGatherer_->Get());
    // The stored rank is the one of the player's last look: the competitors score on meanwhile, so
    // a new button asks for the standings, and their update names the place they give now.
    if (refreshStandings_ && standingsFiber_.IsTerminated()) standingsFiber_.Start(refreshStandings_());
}

void EocTournamentSideButtonController::ButtonDestroyed() {
    // The flow opened by this button is stopped with it, so it cannot resume and refresh a button
    // that is being removed.
    fiber_.Terminate();
    if (!button_) {
        button_ = nullptr;
        return;
    }
    leaderboardUpdated_.Reset();
    button_->Teardown();
    pressed_.Reset();
    button_ = nullptr;
}

void EocTournamentSideButtonController::RefreshButton() {
    if (button_) button_->Refresh(dataGatherer_->Get());
}

void EocTournamentSideButtonController::OnPressed() {
    // A press while the flow is still open is ignored.
    if (fiber_.IsTerminated()) fiber_.Start(OpenMainFlow());
}

Fibers::Routine EocTournamentSideButtonController::OpenMainFlow() {
    co_yield mainFlow_->Run();
    // The flow may have changed the rank or ended the tournament, so the button is redrawn first
    // and the containers are refreshed after it.
    RefreshButton();
    if (auto r = refresher_.lock()) r->RefreshActiveContainers();
}

Fibers::Routine EocTournamentSideButtonController::PlayAnimations() {
    // Cleared before the animation starts, so progress made while it plays sets the flag again and
    // is not lost.
    waitingToAnimate_ = false;
    if (!button_) co_return;
    const std::int32_t current = levelProgress_ ? levelProgress_->GetCurrentProgress() : 0;
    const std::int32_t delta = current - lastKnownProgress_;
    // Stored before the difference is tested, so a drop also moves the base: going from 5 to 0
    // animates nothing, and a later 2 animates 2.
    lastKnownProgress_ = current;
    if (delta <= 0) co_return;
    co_yield button_->AnimateProgress(delta);
    RefreshButton();
}

KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance*
EocTournamentSideButtonFactory::CreateInstance() {
    EocTournamentSideButton* button = assets_->CreateSideButton();
    if (button == nullptr) return nullptr;
    // The controller gets the button before it is registered as an animator, so a run of its
    // animations finds both the button and a starting progress.
    buttonController_->ButtonCreated(button);
    if (animatorRegistry_) animatorRegistry_->Register(buttonController_);
    return button;
}

void EocTournamentSideButtonFactory::DestroyInstance(
    KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* instance) {
    // Undoes creation in a fixed order: the controller leaves the animators first, then lets go of
    // the button, and the object is destroyed last because the controller still calls into the
    // button.
    if (animatorRegistry_) animatorRegistry_->Unregister(buttonController_);
    buttonController_->ButtonDestroyed();
    if (instance != nullptr && Engine::IsAlive(instance->gameObject()))
        Engine::Object::Destroy(instance->gameObject());
}

// ---- hooks -------------------------------------------------------------------------------------------

bool EocTournamentHookConditions::CanProvide() {
    return !eocModeProvider_->IsDefaultEocMode() && assets_->AreAssetsAvailable() &&
           tournamentModel_->JoinedTournament();
}

std::string EocTournamentHookConditions::Title() {
    // The localised text is fetched first and the level number is put into it afterwards.
    return System::Format(::L::Get(LevelTitleText), levelProgress_->GetCurrentProgress() + 1);
}

std::shared_ptr<Engine::Sprite> EocTournamentHookConditions::MapEndSprite() {
    return assets_->GetMapEndSprite();
}

bool EocTournamentConsequence::IsRelevant() {
    // Holds only from joining until the finish.
    return tournament_->JoinedTournament() && !tournament_->TournamentFinished();
}

Engine::GameObject* EocTournamentConsequence::GetConsequenceWidget() {
    return assets_->CreateEocTournamentConsequence();
}

// ---- next level --------------------------------------------------------------------------------------

std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelProxy> NextLevelProxyGetter::Get() {
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> database =
        mainLevelsDatabaseGetter_ ? mainLevelsDatabaseGetter_->Get() : nullptr;
    // The getter is optional and may itself return null. Both cases log the same error and give a
    // null proxy, which callers must expect.
    if (!database) {
        Engine::Debug::LogError("Failed to get main levels database");
        return nullptr;
    }
    return database->GetProxy(mainLevelsProgression_->CurrentLevelIndex());
}

} // namespace Client::EocTournament
