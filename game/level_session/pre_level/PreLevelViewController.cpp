/*
 * Runs the screen shown before a level and reports whether the player goes on or turns back. The
 * availability check compares the current level with a configured threshold, and the gatherer
 * collects what the view displays. Run hands copies of its collaborators to RunView, which starts
 * the view on a fiber of its own and then waits on flags and results that the click handlers fill
 * in. The result is written before the view is torn down, and the routine ends once the view's
 * fiber has terminated.
 */
#include "game/level_session/pre_level/PreLevelViewController.h"

#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_rewards/LevelRewards.h"
#include "game/level_session/LevelSessionViews.h"
#include "game/straight_to_multiple_levels/StraightToMultipleLevels.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "ui/simple_views/DefaultViewController.h"
#include "ui/view_templates/ViewInstantiation.h"

namespace Client::LevelSessionClient {

using namespace KorvaneModules;
using Boosters::BoosterActivationMode;
using Boosters::BoosterSelectionSource;
using Boosters::IBooster;
using LevelSessionRunner::PreAttemptResult;

bool PreLevelViewAvailability::HasPreLevelView() {
    if (straightToLevels_->ShouldGoStraightToLevel()) return false;
    // With no configuration at hand the threshold falls back to the default that
    // PreLevelConfiguration itself declares.
    std::shared_ptr<PreLevelConfiguration> config = configuration_->Get();
    const std::int32_t from = config ? config->ShowPreLevelViewFromProgression
                                     : PreLevelConfiguration{}.ShowPreLevelViewFromProgression;
    // A negative threshold turns the view off at every level. Otherwise the threshold itself
    // counts: with 12, level 11 has no view and level 12 has one.
    if (from < 0) return false;
    return progression_->CurrentLevelNumber() >= from;
}

PreLevelViewData PreLevelViewDataGatherer::Get() {
    PreLevelViewData data{progression_->CurrentLevelNumber(), rewards_->GetAllRewards()};
    data.CountedAtTheEnd = rewards_->DescribeRewardsCountedAtTheEnd();
    std::optional<std::string> title;
    // Title and difficulty keep their defaults when their optional source is absent, and the title
    // also when the registry reports none.
    if (titles_ && titles_->TryGetTitle(title)) data.Title = std::move(title);
    if (playingContext_) data.Difficulty = playingContext_->Get().Difficulty();
    return data;
}

std::shared_ptr<PreLevelView> LevelSessionClientAssets::CreatePreLevelView() {
    return ViewTemplates::InstantiateView<PreLevelView>(PreLevelViewPath);
}

Fibers::Routine LevelSessionClientAssets::CreatePreLevelViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<PreLevelView>>> result) {
    // Templates are built in code: the load is done with the next frame.
    co_yield nullptr;
    // The box is filled only after the yield, so a caller must let this routine finish before
    // reading it.
    result->value = ViewTemplates::InstantiateView<PreLevelView>(PreLevelViewPath);
}

Fibers::Routine PreLevelViewPresentation::Show(std::shared_ptr<ViewFramework::IView> view) {
    co_yield presenter_->Show(std::move(view));
    // Set only after the presenter's routine has ended, because RunView polls it before it starts
    // to take booster taps.
    HasFinishedShowing = true;
}

Fibers::Routine PreLevelViewPresentation::Hide(std::shared_ptr<ViewFramework::IView> view) {
    presenter_->HideInstantly(std::move(view));
    co_return;
}

std::vector<std::shared_ptr<IBooster>>
PreLevelViewController::PreLevelBoosters(const PreLevelBoosterServices& boosters) {
    return boosters.registry->FindAll([](const std::shared_ptr<IBooster>& b) {
        return b->ActivationMode() == BoosterActivationMode::PreLevel;
    });
}

Fibers::Routine PreLevelViewController::Run(LevelSessionRunner::ResultBox<PreAttemptResult> result) {
    // The run waits on the player for as long as it takes; the session that owns this controller
    // may go meanwhile, so the run works on its own copies of the collaborators, not on this.
    return RunView(viewPresenter_, assets_, dataGatherer_, boosters_, rewardWidgetFactory_,
                   std::move(result));
}

Fibers::Routine
PreLevelViewController::RunView(std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                                std::shared_ptr<ILevelSessionClientAssets> assets,
                                std::shared_ptr<IPreLevelViewDataGatherer> dataGatherer,
                                PreLevelBoosterServices boosters,
                                std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
                                LevelSessionRunner::ResultBox<PreAttemptResult> result) {
    // One list serves both the pre-selection and the buttons. The unlimited boosters are selected
    // first, so the selection is in place when the buttons are set up.
    const std::vector<std::shared_ptr<IBooster>> preLevelBoosters = PreLevelBoosters(boosters);
    for (const std::shared_ptr<IBooster>& booster : preLevelBoosters)
        if (booster->HasUnlimited())
            boosters.selector->Select(booster->Id(), BoosterSelectionSource::Unlimited);

    std::shared_ptr<PreLevelView> view = assets->CreatePreLevelView();
    view->Initialize(preLevelBoosters, boosters.buttonControllerFactory,
                     boosters.buttonTemplateProvider ? boosters.buttonTemplateProvider->PreLevelButtonPrefab()
                                                     : nullptr,
                     rewardWidgetFactory);

    bool isPlayClicked = false;
    bool isBackClicked = false;
    // Subscribed before the view starts to show, so a tap during the entrance is remembered and
    // the booster loop below is then never entered. The handlers write to locals of this routine,
    // so the subscriptions must not outlast it.
    Engine::Subscription play = view->PlayClicked().Subscribe([&isPlayClicked] { isPlayClicked = true; });
    Engine::Subscription back = view->BackClicked().Subscribe([&isBackClicked] { isBackClicked = true; });

    auto presentation = std::make_shared<PreLevelViewPresentation>(viewPresenter);
    auto controller = std::make_shared<SimpleViews::DefaultViewController<PreLevelViewData>>(
        view, presentation, dataGatherer);
    auto viewFiber = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
    viewFiber->Start(controller->ShowView());
    // The view runs on a separate fiber, which would carry on by itself if this run were stopped
    // early; the exit handler ends it too.
    co_yield Fibers::Fiber::OnExit{[viewFiber] { viewFiber->Terminate(); }};

    while (!presentation->HasFinishedShowing)
        co_yield nullptr;

    std::shared_ptr<LevelFlow::WaitableResult<std::shared_ptr<IBooster>>> pendingBooster;
    Engine::Subscription boosterClicks =
        view->BoosterButtonClicked().Subscribe([&pendingBooster](const std::shared_ptr<IBooster>& booster) {
            // There is no pending result while a refill runs, so booster taps made then are
            // dropped, not queued.
            if (pendingBooster) pendingBooster->Set(booster);
        });

    while (!isPlayClicked && !isBackClicked) {
        // Each pass waits on a fresh result, so the booster of the previous pass is not handled
        // twice.
        pendingBooster = std::make_shared<LevelFlow::WaitableResult<std::shared_ptr<IBooster>>>();
        while (!isPlayClicked && !isBackClicked && !pendingBooster->HasValue())
            co_yield nullptr;
        // No value here means that Play or Back ended the wait. If a booster tap came in the same
        // frame, it is still handled first and the outer loop stops afterwards.
        if (!pendingBooster->HasValue()) break;
        // The button toggles a booster the player has; only one with nothing of it needs a refill.
        const std::shared_ptr<IBooster> booster = pendingBooster->Value();
        pendingBooster.reset();
        // All three sources must be empty: amount 0 with one free use opens no refill, while
        // amount 0, no free use and no unlimited use does.
        if (booster && booster->GetAmount() == 0 && !booster->HasUnlimited() &&
            booster->GetFreeAmount() == 0) {
            auto purchase = std::make_shared<Fibers::EnumeratorResult<Boosters::BoosterPurchaseResult>>();
            // The loop stands still until the refill flow ends; a Play or Back tap made meanwhile
            // is acted on afterwards.
            co_yield boosters.refillBoosterFlowRunner->Run(booster, purchase);
        }
    }

    play.Reset();
    back.Reset();
    boosterClicks.Reset();
    // Play is tested first, so it wins if both flags were set before the loop noticed.
    if (isPlayClicked) {
        result->value = PreAttemptResult::ContinueToLevel;
    } else {
        boosters.selector->Clear();
        result->value = PreAttemptResult::Abandoned;
    }
    view->TearDown();
    // Waiting for the fiber keeps the caller from moving on while the view is still leaving.
    while (!viewFiber->IsTerminated())
        co_yield nullptr;
}

} // namespace Client::LevelSessionClient
