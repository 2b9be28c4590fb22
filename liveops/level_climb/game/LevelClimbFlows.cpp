/*
 * Runs the level climb on the client, from the side button through joining, standings, rewards and
 * shutdown. A press on the button starts a flow that offers the intro to a player who has not
 * joined, makes sure a leaderboard is loaded and opens the progression view. Closing that view
 * pays a claimed rank or ends a lost race, then may show the completed view and deactivate the
 * feature. The flows are coroutines, so state can change at each yield and is read again
 * afterwards. Joined and ended events tie the flows to the button and the milestone logger, which
 * react without being called directly.
 */
#include "liveops/level_climb/game/LevelClimbFlows.h"

#include "core/fibers/FiberHelper.h"
#include "core/localization/L.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/FeatureManagerAnalytics.h"
#include "liveops/feature_side_buttons/FeatureSideButtonAnimations.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/level_climb/LevelClimbModel.h"
#include "liveops/level_climb/game/LevelClimbFeatureHandling.h"
#include "liveops/level_climb/game/LevelClimbGameState.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "services/user_settings/IUserSettings.h"

namespace FM = KorvaneModules::FeatureManager;
namespace LC = KorvaneModules::LevelClimb;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace Client::LevelClimbClient {

namespace CVP = KorvaneModules::CanvasViewPresentation;

namespace {

// The names are fixed English identifiers and end up in the update operation's error details, not
// in its translated message. The return after the switch catches a value outside the listed
// enumerators.
const char* ErrorName(KorvaneModules::TournamentCloud::TournamentRequestError error) {
    using E = KorvaneModules::TournamentCloud::TournamentRequestError;
    switch (error) {
    case E::NoError:
        return "NoError";
    case E::UnknownError:
        return "UnknownError";
    case E::SubmitWindowEnded:
        return "SubmitWindowEnded";
    case E::JoinWindowEnded:
        return "JoinWindowEnded";
    case E::TournamentNotFound:
        return "TournamentNotFound";
    }
    return "UnknownError";
}

// Empty text counts as blank, since all_of is true for an empty range. The parameter is unsigned
// char because std::isspace is undefined for negative values, which bytes of UTF-8 text can be
// where char is signed.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The component is looked up on the asset before anything is cloned, so a wrong or missing asset
// throws without leaving a stray instance in the scene.
template <class T> T* InstantiateFrom(Engine::GameObject* asset, const char* name) {
    if (asset == nullptr || asset->GetComponent<T>() == nullptr)
        throw System::InvalidOperationException(std::string("Null object loaded from asset bundle : ") +
                                                name);
    return Engine::Object::Instantiate(*asset)->GetComponent<T>();
}

// Walks the components with dynamic_cast because T may be an interface that is not itself a
// component type. The first match wins; a null instance or no match gives null.
template <class T> T* FindOn(Engine::GameObject* instance) {
    if (instance == nullptr) return nullptr;
    for (Engine::Component* component : instance->GetComponents<Engine::Component>())
        if (auto* found = dynamic_cast<T*>(component)) return found;
    return nullptr;
}

} // namespace

// ---- Operations.

std::string LevelClimbJoinOperation::Title() {
    return L::Get("Joining Tournament");
}
std::string LevelClimbJoinOperation::SuccessMessage() {
    return L::Get("Joined successfully!");
}
// The message text is the error flag: a failure must set a message that is not blank, as details
// alone do not count.
bool LevelClimbJoinOperation::HadError() {
    return !IsBlank(errorMessage_);
}

// Makes sure of a profile first, then joins, and reports through the two error strings that
// HadError and the operation view read.
Fibers::Routine LevelClimbJoinOperation::Run() {
    // The same operation object is run again on a later attempt, so text from an earlier failure
    // would otherwise make a successful join look failed.
    errorMessage_.clear();
    errorDetails_.clear();
    auto hasProfile = std::make_shared<Fibers::EnumeratorResult<bool>>();
    if (profileCreator_)
        co_yield profileCreator_->TryCreateProfile(hasProfile);
    else
        hasProfile->value = true;
    // Without a profile nothing was joined: a failure, so neither the view nor the game hears a join.
    if (!hasProfile->value) {
        errorMessage_ = L::Get("Failed to join tournament");
        errorDetails_ = L::Get("No profile");
        co_return;
    }
    std::shared_ptr<LC::ILevelClimbJoinController> controller =
        cloudControllerFactory_->CreateJoinController();
    auto didBreakFlow = std::make_shared<Fibers::EnumeratorResult<bool>>();
    auto joinError = std::make_shared<Fibers::EnumeratorResult<std::optional<std::string>>>();
    co_yield controller->JoinIfNeeded(didBreakFlow, joinError);
    // Success is judged by the tournament's state, not by the reported error. An error with the
    // player in a tournament still counts as joined; no error with the player outside one is a
    // failure with empty details.
    if (!tournament_->IsInTournament()) {
        errorMessage_ = L::Get("Failed to join tournament");
        errorDetails_ = joinError->value.value_or(std::string());
    }
}

std::string LevelClimbUpdateOperation::Title() {
    return L::Get("Updating Leaderboard");
}
std::string LevelClimbUpdateOperation::SuccessMessage() {
    return L::Get("Leaderboard Updated!");
}
bool LevelClimbUpdateOperation::HadError() {
    return !IsBlank(errorMessage_);
}

// Asks for fresh standings and turns a failed request into error text. A null request is not
// treated as an error, so HadError stays false for it.
Fibers::Routine LevelClimbUpdateOperation::Run() {
    errorMessage_.clear();
    errorDetails_.clear();
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<LC::ITournamentStateRequest>>>();
    co_yield leaderboardUpdater_->UpdateLeaderboard(result);
    if (result->value && result->value->HasError()) {
        errorMessage_ = L::Get("Failed to update tournament");
        errorDetails_ = ErrorName(result->value->Error());
    }
}

// The subscription is stored under its component because the callback captures the raw pointer;
// TeardownComponent has to drop it before the button goes away.
void LevelClimbJoinButtonLifecycleHandler::InitializeComponent(LevelClimbJoinButton* component) {
    buttonActions_[component] =
        component->JoinRequested().Subscribe([this, component] { JoinTournament(component); });
}

void LevelClimbJoinButtonLifecycleHandler::TeardownComponent(LevelClimbJoinButton* component) {
    ComponentLifecycleHandler::TeardownComponent(component);
    auto found = buttonActions_.find(component);
    // A component that was never initialized, or was already torn down, has no entry and needs no
    // further work.
    if (found == buttonActions_.end()) return;
    found->second.Reset();
    buttonActions_.erase(found);
}

void LevelClimbJoinButtonLifecycleHandler::JoinTournament(LevelClimbJoinButton* component) {
    // One runner serves all the buttons of this handler, so a press during a running join is
    // ignored, whichever button it came from.
    if (!fiberRunner_.IsTerminated()) return;
    fiberRunner_.Start(HandleJoin(Engine::Ref<LevelClimbJoinButton>(component)));
}

Fibers::Routine
LevelClimbJoinButtonLifecycleHandler::HandleJoin(Engine::Ref<LevelClimbJoinButton> component) {
    // The button is held through an Engine::Ref because it may be destroyed while the operation
    // view is open. Its own success callback is then skipped, but the joined event is still raised
    // so other listeners can update.
    co_yield operationViewController_->ShowAndWait(joinOperation_);
    if (joinOperation_->HadError()) co_return;
    if (component) component->InvokeOnSuccess();
    joinEvents_->InvokeJoined();
}

void LevelClimbIntroStagesLifecycleHandler::InitializeComponent(LevelClimbIntroStages* component) {
    // The icon factory goes in before Refresh, which passes the rewards to be drawn. The second
    // argument to Refresh is true when there are at least two tiers.
    component->Initialize(rewardIconFactory_);
    component->Refresh(tier_->GetTier(), tier_->GetTierData().size() > 1,
                       TierRewardsViewData::BuildFirstPlacePerTier(*tier_, *rewards_));
}

// ---- Button.

std::int32_t LevelClimbFeatureButtonAnimationState::PointsToAnimate() {
    if (!tournament_->Tournament()->IsInTournament()) return 0;
    // A negative mark means nothing has been seen yet. The first call then takes the current
    // progress as seen and returns 0, so old points are not played as new ones.
    if (previouslySeenPoints_ < 0) MarkAsSeen();
    // With 4 points seen and progress at 7, there are 3 to animate. The mark does not move here,
    // so repeated calls give the same answer until MarkAsSeen.
    return progression_->GetProgression() - previouslySeenPoints_;
}

void LevelClimbFeatureButtonAnimationState::MarkAsSeen() {
    previouslySeenPoints_ = progression_->GetProgression();
}

// Puts the mark one point behind the progress: at progress 5 it becomes 4, and PointsToAnimate
// returns 1 while the player is in a tournament.
void LevelClimbFeatureButtonAnimationState::SetDebugState() {
    MarkAsSeen();
    --previouslySeenPoints_;
}

LevelClimbProgressionFeatureButtonController::LevelClimbProgressionFeatureButtonController(
    std::shared_ptr<LevelClimbFeatureButtonAnimationState> animationState,
    std::shared_ptr<LC::ILevelClimbRewards> levelClimbRewards,
    std::shared_ptr<LC::ILevelClimbProgression> progression,
    std::shared_ptr<LC::ILevelClimbTournament> tournament, std::shared_ptr<LC::ILevelClimbTier> tier,
    LC::ILevelClimbTournamentEvents& events, std::shared_ptr<LC::ILevelClimbLeaderboard> leaderboard,
    std::shared_ptr<FM::IFeatureActivation> activation)
    : animationState_(std::move(animationState)), rewards_(std::move(levelClimbRewards)),
      progression_(std::move(progression)), tournament_(std::move(tournament)), tier_(std::move(tier)),
      leaderboard_(std::move(leaderboard)), activation_(std::move(activation)) {
    // The events object is used only to subscribe and is not kept. The callbacks capture this, so
    // the subscriptions are stored as members to tie them to the controller.
    joined_ = events.JoinedTournament().Subscribe([this] { OnTournamentStateChanged(); });
    ended_ = events.EndedTournament().Subscribe([this] { OnTournamentStateChanged(); });
}

// Gives null both when no button exists and when the instance is of another type, so callers test
// the result before use.
LevelClimbFeatureButton* LevelClimbProgressionFeatureButtonController::Button() const {
    return dynamic_cast<LevelClimbFeatureButton*>(ButtonInstance());
}

void LevelClimbProgressionFeatureButtonController::OnButtonInstanceCreated() {
    ProgressionFeatureButtonController::OnButtonInstanceCreated();
    if (LevelClimbFeatureButton* button = Button()) {
        // The button gets its activation and tournament before its first state is set, since
        // SnapToCurrentState updates it at once.
        button->Inject(activation_, tournament_);
        SnapToCurrentState();
    }
}

void LevelClimbProgressionFeatureButtonController::OnTournamentStateChanged() {
    if (Button() != nullptr) SnapToCurrentState();
}

// Brings the button up to date without animation. Marking the points as seen matters here:
// otherwise the next PlayAnimations would replay progress the button already shows.
void LevelClimbProgressionFeatureButtonController::SnapToCurrentState() {
    SetState();
    if (LevelClimbFeatureButton* button = Button()) button->SnapTo(GetProgressPercentage());
    animationState_->MarkAsSeen();
}

void LevelClimbProgressionFeatureButtonController::SetState() {
    LevelClimbFeatureButton* button = Button();
    if (button == nullptr) return;
    using State = LevelClimbFeatureButton::State;
    // The claim is tested first because a finished climb is still in its tournament until it is
    // claimed; the other order would show it as in progress.
    const State state = HasUnclaimedRewards()           ? State::CanClaim
                        : tournament_->IsInTournament() ? State::InProgress
                                                        : State::CanJoin;
    button->SetState(state, leaderboard_->LastRank());
}

// Progress is 0 outside a tournament, so no reward is reported there. At 10 of 10 levels the ratio
// is 1.0 and the answer depends on whether the reward was claimed.
bool LevelClimbProgressionFeatureButtonController::HasUnclaimedRewards() {
    if (GetProgressPercentage() < 1.0f) return false;
    return !rewards_->HasClaimedTournamentReward();
}

float LevelClimbProgressionFeatureButtonController::GetProgressPercentage() {
    if (!tournament_->IsInTournament()) return 0.0f;
    const std::int32_t levels = tier_->GetLevelsInCurrentTier();
    // Guards the division against a tier with no levels, which then reads as no progress.
    if (levels <= 0) return 0.0f;
    // The casts keep the fraction: 3 of 12 levels give 0.25, where integer division would give 0.
    // The result is not capped, so 12 of 10 gives 1.2.
    return static_cast<float>(progression_->GetProgression()) / static_cast<float>(levels);
}

bool LevelClimbProgressionFeatureButtonController::HasAnimationsToPlay() {
    return animationState_->PointsToAnimate() > 0;
}

Fibers::Routine LevelClimbProgressionFeatureButtonController::PlayAnimations() {
    // The exit callback keeps its own pointer to the animation state, so it does not need the
    // controller to be alive when it runs.
    auto state = animationState_;
    co_yield Fibers::Fiber::OnExit{[state] { state->MarkAsSeen(); }};
    co_yield ProgressionFeatureButtonController::PlayAnimations();
    // The button is fetched again after each yield because the instance may be gone by then. The
    // points are read while the old mark still stands; marking them as seen earlier would leave
    // nothing to animate.
    if (LevelClimbFeatureButton* button = Button())
        co_yield button->AnimateTokens(animationState_->PointsToAnimate());
    if (LevelClimbFeatureButton* button = Button()) co_yield button->AnimateTo(GetProgressPercentage());
    // Set last, so the button changes to its claimable look after the progress has moved, not
    // before.
    SetState();
}

// ---- Assets.

LevelClimbFeatureButton* LevelClimbAssetModelBase::CreateLevelClimbFeatureButton() {
    return InstantiateFrom<LevelClimbFeatureButton>(GetAsset(FeatureButtonAsset), FeatureButtonAsset);
}

// A missing asset gives null here, whereas the intro view below throws for it.
PF::IProgressionFeatureInfoView* LevelClimbAssetModelBase::CreateLevelClimbInfoView() {
    Engine::GameObject* asset = GetAsset(InfoViewAsset);
    return asset ? FindOn<PF::IProgressionFeatureInfoView>(Engine::Object::Instantiate(*asset)) : nullptr;
}

PF::IProgressionFeatureIntroView* LevelClimbAssetModelBase::CreateLevelClimbIntroView() {
    Engine::GameObject* asset = GetAsset(IntroViewAsset);
    if (asset == nullptr)
        throw System::InvalidOperationException(std::string("Null object loaded from asset bundle : ") +
                                                IntroViewAsset);
    Engine::GameObject* instance = Engine::Object::Instantiate(*asset);
    auto* view = FindOn<PF::IProgressionFeatureIntroView>(instance);
    // The asset loaded but carries no intro view, so the clone made to search it is destroyed and
    // the caller gets null.
    if (view == nullptr) Engine::Object::Destroy(instance);
    return view;
}

LevelClimbProgressionView* LevelClimbAssetModelBase::CreateLevelClimbProgressView() {
    return InstantiateFrom<LevelClimbProgressionView>(GetAsset(ProgressViewAsset), ProgressViewAsset);
}

LevelClimbCompletedView* LevelClimbAssetModelBase::CreateLevelClimbCompletedView() {
    return InstantiateFrom<LevelClimbCompletedView>(GetAsset(CompletedViewAsset), CompletedViewAsset);
}

Engine::GameObject* LevelClimbAssetModel::GetAsset(const std::string& subPathWithExtension) {
    return KorvaneModules::AssetModels::AssetLoader::GetAsset<Engine::GameObject>(
        *bundle_, subPathWithExtension, callback_);
}

// May be asked repeatedly, so the warning is limited to once for each assets object. The answer
// itself is not remembered, and a bundle that arrives later is noticed.
bool LevelClimbProgressionFeatureAssets::AreAssetsAvailable() {
    const bool available = featureAssets_->AreAssetsAvailable();
    if (!available && !missingLogged_) {
        missingLogged_ = true;
        Engine::Debug::LogWarning(
            "LevelClimb: the feature's view bundle is not available; its button stays hidden");
    }
    return available;
}

// A null result means the asset model is not loaded or its prefab has no intro view; the two
// creators below likewise return null without a model.
PF::IProgressionFeatureIntroView* LevelClimbProgressionFeatureAssets::CreateIntroView() {
    auto model = featureAssets_->GetAssetModel();
    return model ? model->CreateLevelClimbIntroView() : nullptr;
}

PF::IProgressionFeatureInfoView* LevelClimbProgressionFeatureAssets::CreateInfoView() {
    auto model = featureAssets_->GetAssetModel();
    return model ? model->CreateLevelClimbInfoView() : nullptr;
}

PF::ProgressionFeatureButton* LevelClimbProgressionFeatureAssets::CreateFeatureButton() {
    auto model = featureAssets_->GetAssetModel();
    return model ? model->CreateLevelClimbFeatureButton() : nullptr;
}

// ---- Rewards and views.

Fibers::Routine PresentResult(std::shared_ptr<LC::ILevelClimbTournamentCloud> cloud) {
    auto result =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<LC::ITournamentPresentRequest>>>();
    // The result is there because the call needs a place to write it. It is not examined, so
    // callers carry on to end the tournament whatever the request returned.
    co_yield cloud->Present(result);
}

// Pays a finished race and closes it. Presenting comes first, while the tournament is still
// current.
Fibers::Routine LevelClimbRewardFlow::GiveRewardsForRank(std::int32_t rank) {
    co_yield PresentResult(tournamentCloud_);
    // The items are collected before the claim and the end below, so nothing those calls change
    // can alter what is paid.
    std::vector<KorvaneModules::GameItems::GameItemAmount> items =
        LC::ToGameItems(rewards_->GetRankRewards(rank));
    // From here to the reward screen there is no yield, so no other fiber runs between the claim
    // and the end of the tournament.
    events_->InvokeEnding();
    rewards_->ClaimTournamentReward();
    tournament_->TournamentEnded();
    KorvaneModules::Items::ItemContext context;
    context.AnalyticsTag = RewardsAnalyticsTag;
    co_yield rewardGiver_->Give(std::make_shared<const KorvaneModules::RewardGiver::RewardFlowData>(
                                    std::move(items), L::Get(RewardsTitle), true, false),
                                std::move(context));
    // Raised after the giving has finished, so the side button and the milestone logger react once
    // the player has been through the rewards.
    events_->InvokeEnded();
}

// The state is taken by value because the coroutine goes on using it after a yield, when a
// caller's object might be gone.
Fibers::Routine LevelClimbCompletedViewController::ShowAndWait(LevelClimbCompletedViewState viewState) {
    if (!assetModel_->AreAssetsAvailable()) co_return;
    auto model = assetModel_->GetAssetModel();
    if (!model) co_return;
    viewOpen_ = true;
    // Registered before the view is created, so the flag is cleared on exit as well as at the
    // normal end of the routine.
    co_yield Fibers::Fiber::OnExit{[this] { viewOpen_ = false; }};
    std::shared_ptr<LevelClimbCompletedView> view =
        CVP::CanvasView::Shared(model->CreateLevelClimbCompletedView());
    // The flag is shared with the close callback, which therefore captures neither the controller
    // nor a local of this coroutine.
    auto mayClose = std::make_shared<bool>(false);
    Engine::Subscription close = view->OnClose().Subscribe([mayClose] { *mayClose = true; });
    view->SetPlayerPosition(viewState.PlayerPosition, viewState.NumberOfWinners);
    view->SetReward(viewState.RewardText);
    view->SetCanStartNew(viewState.CanStartNewRace);
    co_yield viewPresenter_->Show(view);
    while (!*mayClose)
        co_yield nullptr;
    close.Reset();
    co_yield viewPresenter_->Hide(view);
    // The view may already have been destroyed while it was hiding, so it is checked before being
    // destroyed here.
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
    viewOpen_ = false;
}

// Ends a race that is over and lost, with the same ending calls as GiveRewardsForRank but no
// items. A pending rank means the reward flow will do the ending, and running both would end the
// tournament twice.
Fibers::Routine LevelClimbProgressionViewController::HandleLostTournament() {
    if (pendingRewardsRank_ != -1) co_return;
    const std::shared_ptr<LC::ILevelClimbTournament> tournament = c_.tournament->Tournament();
    if (!tournament->ShouldEnd() || tournament->GetEndState() != LC::LevelClimbEndState::Lost) co_return;
    co_yield PresentResult(c_.tournament->TournamentCloud());
    c_.events->InvokeEnding();
    c_.rewards->ClaimTournamentReward();
    tournament->TournamentEnded();
    c_.events->InvokeEnded();
}

Fibers::Routine LevelClimbProgressionViewController::ShowAndWait() {
    // The controller is reused between openings, so the previous choice is cleared first. A rank
    // of -1 stands for no claim and is tested again after the view closes.
    pendingRewardsRank_ = -1;
    waitingForClose_ = true;
    const std::shared_ptr<LC::ILevelClimbLeaderboard> leaderboard = c_.tournament->Leaderboard();
    c_.viewState->UpdateCurrent(*leaderboard);
    // Remembered from the moment of opening: a player who closes the view without claiming must
    // not have the feature deactivated below with the reward still waiting.
    hasRewardToClaim_ = c_.unclaimedRewards->HasUnclaimed();
    auto model = c_.assetModel->GetAssetModel();
    if (!model) co_return;
    std::shared_ptr<LevelClimbProgressionView> view =
        CVP::CanvasView::Shared(model->CreateLevelClimbProgressView());
    openView_ = Engine::Ref<LevelClimbProgressionView>(view.get());
    // openView_ must not go on pointing at this view if the routine ends early; the normal path
    // clears it as well.
    co_yield Fibers::Fiber::OnExit{[this] { openView_ = Engine::Ref<LevelClimbProgressionView>(); }};
    Engine::Subscription closed = view->ClosePressed().Subscribe([this] { waitingForClose_ = false; });
    Engine::Subscription claimed = view->ClaimPressed().Subscribe([this](std::int32_t rank) {
        // A claim also ends the wait, so both buttons leave by the same path and only the stored
        // rank tells them apart.
        waitingForClose_ = false;
        pendingRewardsRank_ = rank;
    });
    view->Initialize(c_.userImagesUpdater, c_.rewardIconFactory);
    view->Refresh(c_.viewDataGatherer->Get());
    co_yield c_.viewPresenter->Show(view);
    co_yield Fibers::FiberHelper::Wait(WaitBeforeAnimation);
    co_yield view->AnimateProgression();
    while (waitingForClose_)
        co_yield nullptr;
    // The standings just shown become the previous ones, so the next opening compares against them
    // and does not repeat this animation.
    c_.viewState->OverwritePreviousWithCurrent();
    // Gathered before either ending path runs, while the tournament shown is still the current
    // one.
    LevelClimbCompletedViewState completedViewState = c_.completedViewDataGatherer->Get();
    co_yield HandleLostTournament();
    closed.Reset();
    claimed.Reset();
    c_.viewPresenter->HideInstantly(view);
    if (Engine::IsAlive(view->gameObject())) Engine::Object::Destroy(view->gameObject());
    openView_ = Engine::Ref<LevelClimbProgressionView>();
    if (pendingRewardsRank_ != -1) {
        // The claim is about to be paid, so it no longer holds back the deactivation at the end.
        hasRewardToClaim_ = false;
        co_yield c_.rewardFlow->GiveRewardsForRank(pendingRewardsRank_);
    }
    // A player who closed the view in mid race is still in the tournament and skips the completed
    // view. Whether a new race can start is asked only now, after the old one has ended.
    if (!c_.tournament->Tournament()->IsInTournament()) {
        completedViewState.CanStartNewRace = c_.joinQuery->CanJoinNewTournament();
        // The chest named is the one just paid: a lost race (whatever its place read) pays none.
        if (pendingRewardsRank_ == -1) completedViewState.RewardText.clear();
        co_yield c_.completedViewController->ShowAndWait(completedViewState);
    }
    // Reached after each closing, not just after a finished race. With no reward waiting, the
    // feature is turned off when it is inactive or has less than one second left, and the side
    // buttons are refreshed to match.
    if (!hasRewardToClaim_ && (!c_.activation->HasActiveFeature() || c_.activation->GetSecondsLeft() < 1)) {
        c_.activation->DeactivateFeature();
        if (auto refresher = c_.sideButtonsRefresher.lock()) refresher->RefreshActiveContainers();
    }
}

// ---- Button flow and client.

Fibers::Routine LevelClimbFeatureButtonFlow::Run() {
    if (!activation_->HasActiveFeature()) co_return;
    // The intro is where a player can join, so membership is tested again after it; someone who
    // closed it without joining goes no further.
    if (!tournament_->IsInTournament())
        if (auto feature = progressionFeature_.lock(); feature && feature->IntroViewController)
            co_yield Fibers::Fiber::FiberRunnableToEnumerator(feature->IntroViewController);
    if (!tournament_->IsInTournament()) co_return;
    // With no standings loaded, the update runs behind its operation view. In local mode loaded
    // standings are refreshed without that view, and otherwise they are used as they are.
    if (!leaderboard_->Leaderboard()) {
        co_yield operationViewController_->ShowAndWait(updateOperation_);
    } else if (mode_->IsLocal()) {
        auto result =
            std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<LC::ITournamentStateRequest>>>();
        co_yield leaderboardUpdater_->UpdateLeaderboard(result);
    }
    // The update can fail and leave nothing to show, so the progression view opens only with a
    // leaderboard present.
    if (!leaderboard_->Leaderboard()) co_return;
    co_yield progressionViewController_->ShowAndWait();
}

Fibers::Routine LevelClimbProgressionFeatureClient::FeatureButtonFlow() {
    // The local copy keeps the flow alive until its coroutine ends, even if the client is released
    // meanwhile.
    auto flow = featureButtonFlow_;
    co_yield flow->Run();
}

Fibers::Routine LevelClimbProgressionFeatureClient::FeatureMainPlacementFlow(
    std::shared_ptr<Fibers::EnumeratorResult<bool>>) {
    // The climb has nothing to show at this placement: the routine ends at once and leaves the
    // caller's result as it was.
    co_return;
}

bool LevelClimbProgressionFeatureClient::ReadyToDeactivate() {
    // A joined climb whose end was not yet shown keeps its record: after a restart its standings
    // are not loaded, so a won reward would not be seen as waiting, and a lost climb's end would go
    // unshown. The button opens the end, which then deactivates the feature itself.
    if (tournament_->IsInTournament()) return false;
    return !unclaimedRewards_->HasUnclaimed();
}

// ---- Analytics.

void LevelClimbInteractionAnalytics::LogInteraction() {
    // The activator is held weakly. Once it is gone, the interaction is still reported, with an
    // empty instance ID.
    auto activator = activator_.lock();
    notifier_->NotifyFeatureInteracted(
        {.FeatureInstanceId = activator ? activator->FeatureInstanceId() : ""});
}

// The milestone is the tier index as the caller counts it, and the completed flag marks the last
// tier.
void LevelClimbInteractionAnalytics::LogMilestoneReached(std::int32_t milestone, bool completed) {
    auto activator = activator_.lock();
    FM::Analytics::FeatureMilestoneReachedData data;
    data.FeatureInstanceId = activator ? activator->FeatureInstanceId() : "";
    data.MilestoneType = "tier";
    data.Milestone = milestone;
    data.Completed = completed;
    data.Iteration = 0;
    notifier_->NotifyFeatureMilestoneReached(data);
}

LevelClimbIntroInteractionLogger::LevelClimbIntroInteractionLogger(
    PF::IProgressionFeatureIntroViewController& introViewController,
    std::shared_ptr<ILevelClimbInteractionAnalytics> analytics)
    : analytics_(std::move(analytics)) {
    // Each showing of the intro is logged, so a player who opens it twice produces two
    // interactions.
    shown_ = introViewController.ViewShown().Subscribe([this] { analytics_->LogInteraction(); });
}

LevelClimbTierMilestoneLogger::LevelClimbTierMilestoneLogger(
    LC::ILevelClimbTournamentEvents& events, std::shared_ptr<LC::ILevelClimbTier> tier,
    std::shared_ptr<ILevelClimbInteractionAnalytics> analytics)
    : tier_(std::move(tier)), analytics_(std::move(analytics)) {
    ended_ = events.EndedTournament().Subscribe([this] {
        const std::int32_t milestone = tier_->GetTier();
        // Only a rise in tier is a milestone; a lost race or a repeat at the same tier logs
        // nothing.
        if (tier_->GetPreviousTier() >= milestone) return;
        // Tiers count from zero, hence the added one: with 3 tiers, moving from 1 to 2 logs
        // milestone 2 as completed, as 2 + 1 equals 3, while moving from 0 to 1 does not.
        analytics_->LogMilestoneReached(
            milestone, milestone + 1 == static_cast<std::int32_t>(tier_->GetTierData().size()));
    });
}

// ---- Developer commands.

void LevelClimbClientCheats::ActivateFeature() {
    activation_->ActivateFeature();
}

Fibers::Routine LevelClimbClientCheats::Update() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<LC::ITournamentStateRequest>>>();
    co_yield leaderboardUpdater_->UpdateLeaderboard(result);
}

void LevelClimbClientCheats::UpdateLeaderboard() {
    // Unlike a repeated press on the join button, a second request is reported, so the developer
    // can tell it was dropped.
    if (!updateFiber_.IsTerminated()) {
        Engine::Debug::LogError("Leaderboard update already in progress");
        return;
    }
    updateFiber_.Start(Update());
}

void LevelClimbClientCheats::PrintLeaderboard() {
    const std::shared_ptr<LC::ITournamentLeaderboard> board = leaderboard_->Leaderboard();
    if (!board) {
        Engine::Debug::LogError("No leaderboard to print");
        return;
    }
    for (const auto& entry : board->Entries())
        if (entry)
            Engine::Debug::Log(System::Format("({0}) {1}: \t {2}", entry->Rank,
                                              entry->LeaderboardUser ? entry->LeaderboardUser->Name() : "",
                                              entry->Score));
}

void LevelClimbClientCheats::PrintTournamentInfo() {
    const std::shared_ptr<LC::ILevelClimbTournament> tournament = tournamentAggregate_->Tournament();
    if (!tournament->IsInTournament()) {
        Engine::Debug::Log("Player not in tournament");
        return;
    }
    const std::shared_ptr<LC::ILevelClimbTier> tier = tournamentAggregate_->Tier();
    const std::shared_ptr<LC::ITournamentLeaderboard> board = leaderboard_->Leaderboard();
    Engine::Debug::Log("Tournament ID: " + tournament->GetTournamentId());
    Engine::Debug::Log(System::Format("Tier: {0}", tier->GetTier()));
    // The score comes from the loaded leaderboard, not from local progress, so it reads 0 until
    // standings have been fetched.
    Engine::Debug::Log(System::Format("Progress: {0} / {1}", board ? board->GetUserScore() : 0,
                                      tier->GetLevelsInCurrentTier()));
    PrintLeaderboard();
}

void LevelClimbClientCheats::AnimateFeatureButton() {
    // Must come before the animations start, as they take their point count from this mark.
    animationState_->SetDebugState();
    if (sideButtonAnimationsInvoker_) animationFiber_.Start(sideButtonAnimationsInvoker_->Run());
}

// These commands hold the cheats weakly, so one that is called after the climb's objects are gone
// does nothing.
void LevelClimbClientCommands::TryActivate() {
    if (auto live = cheats.lock()) live->ActivateFeature();
}
void LevelClimbClientCommands::UpdateLeaderboard() {
    if (auto live = cheats.lock()) live->UpdateLeaderboard();
}
void LevelClimbClientCommands::PrintLeaderboard() {
    if (auto live = cheats.lock()) live->PrintLeaderboard();
}
void LevelClimbClientCommands::AnimateFeatureButton() {
    if (auto live = cheats.lock()) live->AnimateFeatureButton();
}
void LevelClimbClientCommands::PrintTournamentInfo() {
    if (auto live = cheats.lock()) live->PrintTournamentInfo();
}

// ---- Login action and timer.

void LevelClimbLoginAction::Execute() {
    if (!connectionStatus_->IsConnected() || !tournament_->IsInTournament()) return;
    // Offline or outside a tournament the stored ID is left alone. The save follows the change
    // directly and is skipped when there was no instance data to change.
    if (auto data = activation_->GetFeatureInstanceData()) {
        data->CurrentTournamentId = std::string();
        userSettings_->SaveLocalSettings();
    }
}

// Before joining, the time that matters is how long the activation window stays open; after
// joining, it is how long the feature itself runs. The value can therefore jump at the moment of
// joining.
std::int32_t LevelClimbFeatureTimer::GetSecondsLeft() {
    if (tournament_->IsInTournament()) return featureActivation_->GetSecondsLeft();
    return activation_->GetSecondsLeftToFeatureActivationWindowClose();
}

} // namespace Client::LevelClimbClient
