/*
 * Shows one level's board screen and turns its play into a win or lose outcome. ScreenReady builds
 * the world layer with its camera and starts a fiber on the view controller's Run, which shows the
 * view and plays the real board, or only listens to the view's buttons when board access, level or
 * camera is absent. Booster taps run beside it on two more fibers, one for the booster in use and
 * one that waits to start a kept booster; they share runningBoosterId_, keptBooster_ and
 * boosterEffectPlays_. ScreenLost must stop the Run fiber before TearDown takes the view away.
 */
#include "game/gameboard_core/play/GameboardCoreScreen.h"

#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "economy/booster_services/BoosterServices.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/gameboard_core/core/ILevelCheatRequester.h"
#include "game/gameboard_core/play/BoardBoosterFlows.h"
#include "game/gameboard_core/play/BoardRunner.h"
#include "game/gameboard_core/play/GameboardCoreView.h"
#include "game/gameboard_core/play/LogCategory.h"
#include "game/gameboard_core/play/TutorialBoosters.h"
#include "game/gameboard_core/play/ViewsOverTheBoard.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <utility>

namespace BrisevaleGameboardGameCore {

using namespace BoardEngine;
using Client::LevelEndFlow::ContinueFlowData;
using Client::LevelEndFlow::ContinueResults;
using KorvaneModules::Boosters::IBooster;
using KorvaneModules::KorvaneLogging::Log;

// ---- assets ------------------------------------------------------------------------------------

BrisevaleGameboardGameCoreLayer*
BrisevaleGameboardGameCoreRaviZezuAssets::CreateBrisevaleGameboardGameCoreLayer() const {
    RegisterGameboardLayerTemplate();
    Engine::GameObject* instance = Engine::Object::Instantiate(GameboardGamelayerPath);
    auto* layer = instance != nullptr ? instance->GetComponent<BrisevaleGameboardGameCoreLayer>() : nullptr;
    if (layer == nullptr) {
        Log::Error(LogCategory::Instance(),
                   [] { return std::string("The board's world layer template has no layer"); });
        // An instance without the layer component is destroyed here, because the caller gets only
        // null and could not clean it up.
        if (instance != nullptr) Engine::Object::Destroy(instance);
    }
    return layer;
}

std::shared_ptr<IBrisevaleGameboardGameCoreView>
BrisevaleGameboardGameCoreRaviZezuAssets::CreateBrisevaleGameboardGameCoreView() const {
    RegisterGameboardCoreViewTemplate();
    return Client::ViewTemplates::InstantiateView<IBrisevaleGameboardGameCoreView>(GameboardCoreViewPath);
}

// ---- view controller ---------------------------------------------------------------------------

BrisevaleGameboardGameCoreViewController::BrisevaleGameboardGameCoreViewController(
    ViewControllerCollaborators collaborators, std::shared_ptr<ILevelAsset> levelAsset,
    BoardRenderTarget boardTarget)
    : c_(std::move(collaborators)), levelAsset_(std::move(levelAsset)), boardTarget_(boardTarget) {}

// Defaulted here, where BoardRunner.h is included, since the unique_ptr to the runner needs the
// complete type to delete it.
BrisevaleGameboardGameCoreViewController::~BrisevaleGameboardGameCoreViewController() = default;

Fibers::Routine BrisevaleGameboardGameCoreViewController::Run(std::shared_ptr<ViewOutcomeResult> result) {
    gameView_ = raviZezuAssets_.CreateBrisevaleGameboardGameCoreView();
    // Hidden before the view is shown, so that the end backdrop does not cover the start of the
    // level.
    gameView_->SetEndFlowBackdropVisible(false);
    // A missing level, level data or basic data each leads to a null `basic`, and the view then
    // shows the Normal difficulty.
    std::shared_ptr<LevelData> levelData = levelAsset_ ? levelAsset_->LevelData() : nullptr;
    const LevelBasicData* basic = levelData ? levelData->FindBasicData() : nullptr;
    gameView_->SetDifficulty(basic != nullptr ? basic->Difficulty : LevelDifficulty::Normal);
    c_.viewPresenter->ShowInstantly(gameView_);
    gameView_->Initialize(c_.inGameBoosters, c_.controllerFactory);
    gameView_->Refresh();
    for (const std::string& boosterId : TutorialBoosterLevelReader().ReadTutorialBoosterIds(levelAsset_))
        gameView_->HideBoosterBadges(boosterId);
    // The real board needs all three. If one is absent, the view's win, lose and booster buttons
    // drive the outcome instead.
    if (c_.gameboardAccess && levelAsset_ && boardTarget_.Camera != nullptr)
        co_yield RunRealBoard(result);
    else
        co_yield WaitForResult(result);
}

// Wires the view, the boosters and the runner together, plays the level, and offers a continue
// each time the moves run out. The result is set only after the handlers and both booster fibers
// have been stopped.
Fibers::Routine
BrisevaleGameboardGameCoreViewController::RunRealBoard(std::shared_ptr<ViewOutcomeResult> result) {
    tutorialBoosterHandler_ = std::make_shared<TutorialBoosterHandler>(
        c_.boosterEvents, c_.tutorialForcedBoosterUse, c_.boosterSelector, gameView_);
    boardRunner_ = std::make_unique<BrisevaleGameboardGameCoreBoardRunner>(
        c_.gameboardAccess, c_.levelIntroFlow, tutorialBoosterHandler_, c_.transitionController,
        c_.audioPlayerFactory);
    // Set before RunLevel, because the runner registers the block on the board's input at the
    // moment it makes the board.
    boardRunner_->SetInputBlock(std::make_shared<ViewsOverTheBoard>(*c_.viewPresenter, gameView_.get()));

    // The handlers capture `this` and are held in this list for the length of the level; clearing
    // it below disconnects them together.
    std::vector<Engine::Subscription> subscriptions;
    // The level ends at the attempt's next check, which comes only once a tutorial stops waiting.
    subscriptions.push_back(gameView_->WinLevelClicked().Subscribe([this] {
        // Without a requester the tap does nothing at all, so the tutorial is not cut short
        // either.
        if (!c_.levelCheatRequester) return;
        c_.levelCheatRequester->RequestWin();
        if (Brisevale::Build::IsDevelopmentBuild()) boardRunner_->CutTutorialShort();
    }));
    subscriptions.push_back(gameView_->LoseLevelClicked().Subscribe([this] {
        if (!c_.levelCheatRequester) return;
        c_.levelCheatRequester->RequestLose();
        if (Brisevale::Build::IsDevelopmentBuild()) boardRunner_->CutTutorialShort();
    }));
    subscriptions.push_back(boardRunner_->TutorialOverlayChanged().Subscribe([this](bool above, int order) {
        if (gameView_) gameView_->LiftDeveloperButtons(above, order);
    }));
    subscriptions.push_back(gameView_->BoosterButtonClicked().Subscribe(
        [this](const BoosterPtr& booster) { OnBoosterTapped(booster); }));
    if (c_.inGameBoosterActivationFlow) {
        subscriptions.push_back(c_.inGameBoosterActivationFlow->BoosterAnimationStarted().Subscribe([this] {
            if (!gameView_) return;
            // A tutorial leads one booster at a time; otherwise the next booster may be chosen now.
            if (tutorialBoosterHandler_ && tutorialBoosterHandler_->IsTutorialRunning()) {
                gameView_->SetAllBoostersNonInteractable();
                return;
            }
            // From here until the animation ends, OnBoosterTapped keeps a tapped booster for later
            // instead of starting it.
            boosterEffectPlays_ = true;
            gameView_->SetBoosterNonInteractable(runningBoosterId_);
        }));
        subscriptions.push_back(
            c_.inGameBoosterActivationFlow->BoosterAwaitsPlacement().Subscribe([this](const std::string& id) {
                if (!gameView_) return;
                // A tutorial's own card says what to tap while it leads the booster.
                const bool tutorial = tutorialBoosterHandler_ && tutorialBoosterHandler_->IsTutorialRunning();
                gameView_->ShowBoosterHint(tutorial ? std::string() : BoosterHint(id));
            }));
        // The flag is cleared first in either case. A running tutorial then applies its own rule
        // for which boosters can be tapped; otherwise the view restores its buttons.
        subscriptions.push_back(c_.inGameBoosterActivationFlow->BoosterAnimationEnded().Subscribe([this] {
            boosterEffectPlays_ = false;
            if (tutorialBoosterHandler_ && tutorialBoosterHandler_->IsTutorialRunning())
                tutorialBoosterHandler_->ApplyBoosterInteractability();
            else if (gameView_)
                gameView_->RestoreBoosterInteractability();
        }));
    }

    // The runner writes each end state into this one object, first from RunLevel and then from
    // every continue, so the loop below sees the latest one.
    auto boardState = std::make_shared<BoardStateResult>();
    Engine::GameObject* viewObject = gameView_->ViewGameObject();
    co_yield boardRunner_->RunLevel(
        levelAsset_, boardTarget_.Mount, boardTarget_.Camera, gameView_->BoardBounds(),
        viewObject != nullptr ? viewObject->transform() : nullptr, c_.preLevelBoosterActivationFlow,
        c_.inGameBoosterActivationFlow, boardState);
    // Only running out of moves offers a continue. A declined offer leaves the state at
    // OutOfMoves, which becomes Lose below, while an accepted one plays on and may come round here
    // again.
    while (boardState->value == BoardState::OutOfMoves) {
        auto continueResults = std::make_shared<Fibers::EnumeratorResult<ContinueResults>>();
        co_yield RunContinueFlow(continueResults);
        if (!continueResults->value.ShouldContinue) break;
        // Listeners hear of the continue before the extra moves are played.
        onContinued_();
        co_yield boardRunner_->ContinueWithExtraMoves(continueResults->value.MovesToAdd,
                                                      OutOfMovesContinueReason, boardState);
    }
    subscriptions.clear();
    // The kept booster goes before the running one is stopped: RunKeptBooster waits for exactly
    // that fiber to end and would otherwise start the next booster on a finished level.
    DropKeptBooster();
    inGameBoosterFiber_.Terminate();
    boosterEffectPlays_ = false;
    // Every state other than CompletedGoals counts as a loss, including the `Failed` of a level
    // the board refuses.
    result->Set(boardState->value == BoardState::CompletedGoals
                    ? BrisevaleGameboardGameCoreViewOutcome::Win
                    : BrisevaleGameboardGameCoreViewOutcome::Lose);
}

// "BoosterClearRow" gives "Tap a piece to clear its row (no move used)". An id not listed keeps
// the general "Tap a piece" with the same ending, and an empty id gives an empty text without it.
std::string BrisevaleGameboardGameCoreViewController::BoosterHint(const std::string& boosterId) {
    if (boosterId.empty()) return {};
    // No other screen tells a new player that a booster leaves the moves as they are.
    std::string hint = "Tap a piece";
    if (boosterId == "BoosterShuffle")
        hint = "Tap the board to shuffle";
    else if (boosterId == "BoosterClearRow")
        hint = "Tap a piece to clear its row";
    else if (boosterId == "BoosterClearColumn")
        hint = "Tap a piece to clear its column";
    else if (boosterId == "BoosterLightning")
        hint = "Tap the board to strike";
    return hint + " (no move used)";
}

// Decides what a tap means, in this order: refused by the tutorial, kept while an effect plays,
// cancelling the booster already selected, or starting a new one.
void BrisevaleGameboardGameCoreViewController::OnBoosterTapped(const std::shared_ptr<IBooster>& booster) {
    if (!booster || !c_.inGameBoosterActivationFlow) return;
    if (tutorialBoosterHandler_ && !tutorialBoosterHandler_->CanUseBooster(*booster)) return;
    if (boosterEffectPlays_) return KeepBoosterTap(booster);
    // A second tap on the selected booster cancels it by ending its flow, and nothing new is
    // started.
    if (c_.boosterSelector && c_.boosterSelector->IsSelected(booster->Id())) {
        inGameBoosterFiber_.Terminate();
        return;
    }
    // While a tutorial restricts input, the other selections are left as they are.
    if (!tutorialBoosterHandler_ || !tutorialBoosterHandler_->IsRestrictingInput())
        DeselectOtherBoosters(booster->Id());
    // Written before the flow starts, because the BoosterAnimationStarted handler reads it to know
    // which button to disable.
    runningBoosterId_ = booster->Id();
    inGameBoosterFiber_.Start(c_.inGameBoosterActivationFlow->Run(booster));
}

namespace {

// What the button does itself after the screen heard its tap: it lights a booster the player
// holds and puts it out again, and leaves one the player has none of to the screen.
bool ButtonTogglesItsSelection(const IBooster& booster) {
    // With an amount of 0, no unlimited use and 1 free use this is true; with 0, none and 0 it is
    // false, and the screen must change the selection itself.
    return booster.GetAmount() != 0 || booster.HasUnlimited() || booster.GetFreeAmount() != 0;
}

} // namespace

// Holds at most one booster for after the current effect. With A playing, a tap on B keeps B, a
// tap on C then deselects B and keeps C, and another tap on C empties the slot and stops the
// waiting fiber.
void BrisevaleGameboardGameCoreViewController::KeepBoosterTap(const std::shared_ptr<IBooster>& booster) {
    const std::string& id = booster->Id();
    // The booster whose effect is playing cannot also be kept as the next one.
    if (id == runningBoosterId_) return;
    const bool togglesItself = ButtonTogglesItsSelection(*booster);
    if (keptBooster_ && keptBooster_->Id() == id) {
        // A second tap takes the choice back.
        keptBooster_.reset();
        keptBoosterFiber_.Terminate();
        // A button that toggles itself does so after this handler, so changing its selection here
        // as well would be undone by the button.
        if (c_.boosterSelector && !togglesItself) c_.boosterSelector->Deselect(id);
        if (gameView_) gameView_->RefreshBoosterButtons();
        return;
    }
    // The replaced booster is deselected whatever its amounts, since its own button was not the
    // one tapped and will not put itself out.
    if (keptBooster_ && c_.boosterSelector) c_.boosterSelector->Deselect(keptBooster_->Id());
    keptBooster_ = booster;
    if (c_.boosterSelector && !togglesItself)
        c_.boosterSelector->Select(id, KorvaneModules::Boosters::BoosterSelectionSource::Normal);
    if (gameView_) gameView_->RefreshBoosterButtons();
    // A fiber that is already waiting is left alone: it reads keptBooster_ only when its wait ends
    // and so picks up the replacement.
    if (keptBoosterFiber_.IsTerminated()) keptBoosterFiber_.Start(RunKeptBooster());
}

// Waits frame by frame for the running booster's fiber, not for the effect flag, then starts
// whichever booster is in the slot at that moment.
Fibers::Routine BrisevaleGameboardGameCoreViewController::RunKeptBooster() {
    // The booster under way pays and puts its button out before the next one starts.
    while (!inGameBoosterFiber_.IsTerminated())
        co_yield nullptr;
    // Emptying the slot while taking the booster means that no exit below leaves it behind to be
    // used again.
    std::shared_ptr<IBooster> booster = std::exchange(keptBooster_, nullptr);
    if (!booster) co_return;
    BrisevaleGameboardGameCoreBoardRunner* runner = boardRunner_.get();
    BoardEngine::IGameboardSession* session = runner != nullptr ? runner->Session() : nullptr;
    // The runner, its session or the utility may be absent; each case ends up as a null utility
    // and is treated like a finished level.
    BoardEngine::IBoosterUtility* utility = session != nullptr ? session->BoosterUtility() : nullptr;
    // The effect won the level or took its last move: nothing is left to use the booster on.
    if (utility == nullptr || !utility->CanTakeBooster()) {
        if (c_.boosterSelector) c_.boosterSelector->Deselect(booster->Id());
        if (gameView_) gameView_->RefreshBoosterButtons();
        co_return;
    }
    DeselectOtherBoosters(booster->Id());
    runningBoosterId_ = booster->Id();
    // The wait above saw this fiber terminated, so the new flow does not cut off another booster.
    inGameBoosterFiber_.Start(c_.inGameBoosterActivationFlow->Run(booster));
}

// Stops the waiting fiber before emptying the slot, so the booster cannot be started in between.
// With an empty slot nothing is deselected, which lets both the level's end and TearDown call
// this.
void BrisevaleGameboardGameCoreViewController::DropKeptBooster() {
    keptBoosterFiber_.Terminate();
    if (std::shared_ptr<IBooster> booster = std::exchange(keptBooster_, nullptr);
        booster && c_.boosterSelector)
        c_.boosterSelector->Deselect(booster->Id());
}

void BrisevaleGameboardGameCoreViewController::DeselectOtherBoosters(const std::string& boosterId) {
    if (!c_.boosterSelector) return;
    // A copy of the list, so that deselecting cannot disturb the loop. With A, B and C selected
    // and B to keep, C is deselected first and then A.
    const std::vector<std::string> selected = c_.boosterSelector->GetSelectedBoosters();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        if (*it != boosterId) c_.boosterSelector->Deselect(*it);
    if (gameView_) gameView_->RefreshBoosterButtons();
}

// Shows the backdrop, runs the continue flow and leaves its answer in `results`. The backdrop goes
// away when the player continues and stays up when the player does not.
Fibers::Routine BrisevaleGameboardGameCoreViewController::RunContinueFlow(
    std::shared_ptr<Fibers::EnumeratorResult<ContinueResults>> results) {
    // Shared with the exit handler, which reads it when it runs. It stays false until the flow has
    // answered, so a flow stopped midway still hides the backdrop.
    auto retainBackdropForFailedView = std::make_shared<bool>(false);
    std::shared_ptr<IBrisevaleGameboardGameCoreView> view = gameView_;
    if (view) {
        view->SetEndFlowBackdropVisible(true);
        co_yield Fibers::Fiber::OnExit{[view, retainBackdropForFailedView] {
            if (!*retainBackdropForFailedView) view->SetEndFlowBackdropVisible(false);
        }};
    }
    // Without a runner nobody writes to `results`, and the code below acts on the value they were
    // created with.
    if (c_.continueFlowRunner) {
        ContinueFlowData data;
        data.AskForContinueReason = OutOfMovesContinueReason;
        data.Results = results;
        co_yield c_.continueFlowRunner->Run(data);
    }
    *retainBackdropForFailedView = !results->value.ShouldContinue;
    if (results->value.ShouldContinue && view) view->SetEndFlowBackdropVisible(false);
}

// Plays the level without a board: waits for a tap on win, lose or a booster, handles it, and
// starts over until an outcome is set. A lose tap counts only after the continue offer has been
// declined.
Fibers::Routine
BrisevaleGameboardGameCoreViewController::WaitForResult(std::shared_ptr<ViewOutcomeResult> result) {
    while (!result->HasValue()) {
        // Created afresh each round and shared with the handlers, which fill them in while this
        // routine is suspended.
        auto pendingOutcome = std::make_shared<std::optional<BrisevaleGameboardGameCoreViewOutcome>>();
        auto pendingBooster = std::make_shared<BoosterPtr>();
        {
            // The inner scope disconnects the handlers before a booster or the continue flow runs,
            // so taps made meanwhile are not recorded here.
            std::vector<Engine::Subscription> subscriptions;
            subscriptions.push_back(gameView_->WinLevelClicked().Subscribe(
                [pendingOutcome] { *pendingOutcome = BrisevaleGameboardGameCoreViewOutcome::Win; }));
            subscriptions.push_back(gameView_->LoseLevelClicked().Subscribe(
                [pendingOutcome] { *pendingOutcome = BrisevaleGameboardGameCoreViewOutcome::Lose; }));
            subscriptions.push_back(gameView_->BoosterButtonClicked().Subscribe(
                [pendingBooster](const BoosterPtr& booster) { *pendingBooster = booster; }));
            while (!pendingOutcome->has_value() && !*pendingBooster)
                co_yield nullptr;
        }
        // The booster is looked at first: if an outcome arrived in the same wait, it is dropped
        // and the next round waits for a new tap.
        if (*pendingBooster) {
            if (c_.inGameBoosterActivationFlow) co_yield c_.inGameBoosterActivationFlow->Run(*pendingBooster);
            continue;
        }
        if (**pendingOutcome == BrisevaleGameboardGameCoreViewOutcome::Win) {
            result->Set(BrisevaleGameboardGameCoreViewOutcome::Win);
            co_return;
        }
        auto continueResults = std::make_shared<Fibers::EnumeratorResult<ContinueResults>>();
        co_yield RunContinueFlow(continueResults);
        // A continue sets no outcome, so the loop goes back to waiting for the buttons.
        if (continueResults->value.ShouldContinue) {
            onContinued_();
            continue;
        }
        result->Set(BrisevaleGameboardGameCoreViewOutcome::Lose);
    }
}

void BrisevaleGameboardGameCoreViewController::SetEndFlowBackdropVisible(bool visible) {
    if (gameView_) gameView_->SetEndFlowBackdropVisible(visible);
}

// Undoes what Run set up, after the screen has stopped that fiber. Boosters go first, then the
// board, then the view, because stopping the boosters and the runner still involves the view and
// the board.
void BrisevaleGameboardGameCoreViewController::TearDown() {
    DropKeptBooster();
    inGameBoosterFiber_.Terminate();
    boosterEffectPlays_ = false;
    // The selector comes from outside this controller, so a selection left here would outlast the
    // level.
    if (c_.boosterSelector) {
        for (const auto& booster : c_.inGameBoosters)
            if (booster) c_.boosterSelector->Deselect(booster->Id());
    }
    // The board runner takes the screen's booster handler off its board.
    if (boardRunner_) boardRunner_->Destroy();
    // The presenter still needs the view to hide it, so its object is destroyed afterwards. The
    // reset at the end makes a second call skip this block and later backdrop requests do nothing.
    if (gameView_) {
        gameView_->TearDown();
        c_.viewPresenter->HideInstantly(gameView_);
        if (Engine::GameObject* object = gameView_->ViewGameObject()) Engine::Object::Destroy(object);
        gameView_.reset();
    }
}

std::shared_ptr<IBrisevaleGameboardGameCoreViewController>
BrisevaleGameboardGameCoreViewControllerFactory::Create(std::shared_ptr<ILevelAsset> levelAsset,
                                                        BoardRenderTarget boardTarget) {
    // The collaborators are copied into the controller, so the factory keeps its own set for the
    // next level.
    return std::make_shared<BrisevaleGameboardGameCoreViewController>(c_, std::move(levelAsset), boardTarget);
}

// ---- screen ------------------------------------------------------------------------------------

BrisevaleGameboardGameCoreScreen::BrisevaleGameboardGameCoreScreen(
    std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack,
    std::shared_ptr<IBrisevaleGameboardGameCoreViewControllerFactory> gameViewControllerFactory,
    std::shared_ptr<ILevelAsset> levelAsset)
    : cameraStack_(std::move(cameraStack)), gameViewControllerFactory_(std::move(gameViewControllerFactory)),
      levelAsset_(std::move(levelAsset)) {}

// Stops Run before the members it works with are released.
BrisevaleGameboardGameCoreScreen::~BrisevaleGameboardGameCoreScreen() {
    fiber_.Terminate();
}

Fibers::Routine BrisevaleGameboardGameCoreScreen::ScreenAcquired() {
    co_yield nullptr;
}

// Without a world layer no camera is stacked and the controller gets a default board target; the
// view is still created and run.
void BrisevaleGameboardGameCoreScreen::ScreenReady() {
    BoardRenderTarget boardTarget;
    if (BrisevaleGameboardGameCoreLayer* layer = raviZezuAssets_.CreateBrisevaleGameboardGameCoreLayer()) {
        gameCameraLayer_ = std::make_shared<BrisevaleGameboardGameCoreCameraLayer>(*layer);
        cameraStack_->Add(gameCameraLayer_);
        boardTarget = BoardRenderTarget(layer->BoardMount(), layer->BoardCamera());
    }
    gameViewController_ = gameViewControllerFactory_->Create(levelAsset_, boardTarget);
    // Bound before the fiber starts, because the controller calls it without checking that it is
    // set.
    gameViewController_->OnContinued() = [this] { OnContinued.Raise(); };
    fiber_.Start(gameViewController_->Run(result));
}

// The fiber ends first so that Run is not resumed on a view that TearDown has already reset.
void BrisevaleGameboardGameCoreScreen::ScreenLost() {
    fiber_.Terminate();
    if (gameViewController_) gameViewController_->TearDown();
    // The layer leaves the camera stack before its root is destroyed, so the stack does not hold a
    // layer whose objects are gone.
    if (gameCameraLayer_) {
        cameraStack_->Remove(gameCameraLayer_);
        gameCameraLayer_->DestroyRoot();
    }
}

void BrisevaleGameboardGameCoreScreen::SetEndFlowBackdropVisible(bool visible) {
    // Has no effect until ScreenReady has created the controller.
    if (gameViewController_) gameViewController_->SetEndFlowBackdropVisible(visible);
}

} // namespace BrisevaleGameboardGameCore
