/*
 * Carries a rewarded-ad placement from an empty screen to paid-out rewards, and wires up the
 * objects that do it. SetupView starts one fiber that either pays a pending persisted sequence or
 * readies an ad and creates the widget. A click on that widget starts a second fiber, which waits
 * for the first, plays the ad, collects the unlocked rewards and raises them to subscribers.
 * Displays and clicks go out through a separate event object, which the analytics reporter listens
 * to once its boot task has run. CleanUp ends both fibers, and only then is another view accepted.
 */
#include "economy/ads/rewarded/RewardedVideoAdsViews.h"

#include "boot/content/ISystemContentLoader.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/ads/RewardedVideoAds.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

#include <algorithm>

namespace KorvaneModules::RewardedVideoAdsViews {

// Compares whole strings, case included, so an empty list supports no context. The template
// database asks this of the loaded template before any instance exists, so the answer can rest
// only on template settings.
bool BaseRewardedVideoAdsWidget::SupportsContext(const std::string& context) const {
    return std::find(supportedAdContext.begin(), supportedAdContext.end(), context) !=
           supportedAdContext.end();
}

Fibers::Routine BaseRewardedVideoAdsWidget::WaitForWidgetToBeDisplayed() {
    while (!isDisplayed_)
        co_yield nullptr;
}

// Events raised before this runs are not reported, as nothing is subscribed yet.
void RewardedVideoAdsViewAnalyticsReporter::Initialize() {
    if (!events_) return;
    displayed_ = events_->OnWidgetDisplayed().Subscribe(
        [this](const std::string& context, std::shared_ptr<RewardedVideoAds::IAdRewards> rewards) {
            // Without analytics nothing is logged; without a reward getter the display is still
            // logged, with an empty reward list.
            if (!analytics_) return;
            analytics_->LogVideoPlacementDisplayed(
                Ads::RewardedVideoParameters(Ads::AdGroupContext{context},
                                             rewardGetter_ ? rewardGetter_->GetRewards(rewards.get())
                                                           : std::vector<Ads::RewardedVideoReward>(),
                                             ""));
        });
    clicked_ = events_->OnWidgetClicked().Subscribe([this](const std::string& context) {
        if (analytics_) analytics_->LogRewardedVideoButtonClicked(context);
    });
}

IRewardedVideoAdsWidget* SequenceRewardedVideoAdsViewController::CurrentWidget() {
    return currentWidget_.get();
}

void SequenceRewardedVideoAdsViewController::SetupView(std::shared_ptr<IRewardedVideoAdsView> view) {
    // A second view is ignored until CleanUp has reset view_, even when the first setup ended
    // without a widget.
    if (view_ || !view) return;
    view_ = view;
    initializeAdsFiber_.Start(TryEnsureAd(std::move(view)));
}

// Runs as the setup fiber. It ends without a widget when the sequence has no next reward, when
// preparing yields no ad, or when no template supports the context; no ad can then be started,
// since only a widget click starts one.
Fibers::Routine
SequenceRewardedVideoAdsViewController::TryEnsureAd(std::shared_ptr<IRewardedVideoAdsView> view) {
    const std::string context = view->SupportsAdsWidgetContext();
    adsController_ = services_.controllerFactory->Create(context);
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsController> controller = adsController_;
    const std::optional<std::string> playingContext =
        services_.sessionReader ? services_.sessionReader->LevelPlayingContext() : std::nullopt;
    // Pending rewards come before any new ad. This branch does not subscribe to the widget's
    // clicks, so that widget only shows what was granted.
    if (services_.persistedRewards &&
        services_.persistedRewards->IsThereAnyPendingRewardForContext(playingContext)) {
        co_yield ShowFinalSequenceRewardsFromPersistedSequence(view);
        co_return;
    }
    std::shared_ptr<IRewardedVideoAdsSequence> sequence = controller->GetAdsSequence();
    std::shared_ptr<RewardedVideoAds::IAdRewards> next = sequence ? sequence->GetRewardsForNextAd() : nullptr;
    if (!next) co_return;
    // Prepares only when no ad is ready and none is on its way. Preparation can end without an ad,
    // so HasAdToShow is asked again after the wait.
    if (!controller->HasAdToShow() && !controller->IsPreparingAd()) controller->PrepareAdForContext();
    while (controller->IsPreparingAd())
        co_yield nullptr;
    if (!controller->HasAdToShow()) co_return;
    auto created = std::make_shared<Fibers::EnumeratorResult<BaseRewardedVideoAdsWidget*>>();
    std::shared_ptr<RewardedVideoAdsWidgetDatabase> database =
        services_.widgetDatabaseGetter ? services_.widgetDatabaseGetter->Get() : nullptr;
    if (database) co_yield database->TryCreateInstance<BaseRewardedVideoAdsWidget>(context, created);
    BaseRewardedVideoAdsWidget* widget = created->value;
    if (widget == nullptr) co_return;
    currentWidget_ = Engine::Ref<BaseRewardedVideoAdsWidget>(widget);
    view->PositionAdsWidget(*widget);
    // The screen's amounts win: if it pays 50 coins and the ad is configured for 20, the widget
    // promises 50. A present but empty set is also used as it is; only nullopt falls back.
    widget->DisplayPossibleRewards(view->PaidRewards().value_or(next->PossibleRewards()));
    widgetClicked_ = widget->Clicked().Subscribe(
        [this](IRewardedVideoAdsWidget& clicked, std::shared_ptr<const RewardSelectionData> selection) {
            OnWidgetClick(clicked, std::move(selection));
        });
    // The display is reported only after the widget's Start has run, not when the instance is
    // created.
    co_yield widget->WaitForWidgetToBeDisplayed();
    if (services_.widgetEvents)
        services_.widgetEvents->ReportWidgetDisplayed(controller->GetAdsContext(), next);
    // Read again through the reference, since the widget may have gone while the fiber was
    // suspended.
    BaseRewardedVideoAdsWidget* shown = currentWidget_.get();
    if (shown != nullptr && services_.tutorialHandler)
        co_yield services_.tutorialHandler->TryShowTutorialForWidget(shown->Widget(), shown->TutorialPivot(),
                                                                     context);
}

// Pays a sequence earned earlier, without an ad. If no widget can be created it returns before
// raising anything, so the stored rewards stay as they were. Nothing here consumes them;
// MarkRewardsConsumed does. The caller has already checked that persistedRewards is set.
Fibers::Routine SequenceRewardedVideoAdsViewController::ShowFinalSequenceRewardsFromPersistedSequence(
    std::shared_ptr<IRewardedVideoAdsView> view) {
    std::shared_ptr<IRewardedVideoAdsSequence> sequence =
        services_.persistedRewards->PreviewPendingRewardSequence();
    auto created = std::make_shared<Fibers::EnumeratorResult<BaseRewardedVideoAdsWidget*>>();
    std::shared_ptr<RewardedVideoAdsWidgetDatabase> database =
        services_.widgetDatabaseGetter ? services_.widgetDatabaseGetter->Get() : nullptr;
    if (database)
        co_yield database->TryCreateInstance<BaseRewardedVideoAdsWidget>(view->SupportsAdsWidgetContext(),
                                                                         created);
    BaseRewardedVideoAdsWidget* widget = created->value;
    if (widget == nullptr) co_return;
    currentWidget_ = Engine::Ref<BaseRewardedVideoAdsWidget>(widget);
    view->PositionAdsWidget(*widget);
    co_yield nullptr;
    rewardsReceived_->Raise(RewardedVideoAds::CollectUnlockedRewards(*sequence));
    if (BaseRewardedVideoAdsWidget* shown = currentWidget_.get()) shown->DisplayGrantedRewards(*sequence);
}

void SequenceRewardedVideoAdsViewController::OnWidgetClick(
    IRewardedVideoAdsWidget& widget, std::shared_ptr<const RewardSelectionData> selection) {
    // Clicks during a running ad or without a connection are dropped, neither queued nor reported,
    // so each reported click is one that starts the ad fiber. A null connectivity service counts
    // as connected.
    if (!adsFiber_.IsTerminated()) return;
    if (services_.connectivity && !services_.connectivity->IsConnected()) return;
    if (services_.widgetEvents && adsController_)
        services_.widgetEvents->ReportWidgetClicked(adsController_->GetAdsContext());
    auto* base = dynamic_cast<BaseRewardedVideoAdsWidget*>(&widget);
    adsFiber_.Start(RunAd(Engine::Ref<BaseRewardedVideoAdsWidget>(base), std::move(selection)));
}

// The widget reference and the selection are taken by value, so they live in the coroutine frame
// until the ad is over.
Fibers::Routine
SequenceRewardedVideoAdsViewController::RunAd(Engine::Ref<BaseRewardedVideoAdsWidget> widget,
                                              std::shared_ptr<const RewardSelectionData> selection) {
    // A click can arrive while the setup fiber is still showing the tutorial; the ad waits until
    // that has finished.
    while (!initializeAdsFiber_.IsTerminated())
        co_yield nullptr;
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsController> controller = adsController_;
    // A click does not start a preparation. With no ad ready or on its way the fiber ends, and the
    // click subscription stays for another try.
    if (!controller || (!controller->HasAdToShow() && !controller->IsPreparingAd())) co_return;
    while (controller->IsPreparingAd())
        co_yield nullptr;
    if (!controller->HasAdToShow()) co_return;
    auto result = std::make_shared<Fibers::EnumeratorResult<RewardedVideoAds::ShowAdResult>>();
    co_yield controller->ShowRewardedAd(result, std::move(selection));
    // Only a completed ad leads to rewards. After any other outcome the widget stays subscribed
    // and can be clicked again.
    if (result->value.Completed) {
        co_yield HandleCompletedAdForSequence(widget);
    } else if (BaseRewardedVideoAdsWidget* shown = widget.get()) {
        shown->DisplayFailedAd();
    }
}

// Follows a fixed order: stop clicks, run the sequence view, collect, raise, persist, display.
// Collecting comes after the sequence view has finished, so whatever was unlocked there is
// included.
Fibers::Routine SequenceRewardedVideoAdsViewController::HandleCompletedAdForSequence(
    Engine::Ref<BaseRewardedVideoAdsWidget> widget) {
    // The widget takes no more clicks from here on; the next subscription is made by a new
    // SetupView.
    widgetClicked_.Reset();
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsController> controller = adsController_;
    std::shared_ptr<IRewardedVideoAdsSequence> sequence = controller->GetAdsSequence();
    // With a length of 1 the ad just played was the whole sequence. With 3, the sequence view
    // takes over and this fiber waits for it to end.
    if (sequence->SequenceLength() > 1 && services_.sequenceViewControllerFactory) {
        // Kept here: the run steps the sequence view controller it belongs to.
        std::shared_ptr<IRewardedVideoAdsSequenceViewController> sequenceView =
            services_.sequenceViewControllerFactory->Create();
        co_yield sequenceView->Run(controller);
    }
    const GameItemAmounts collected = RewardedVideoAds::CollectUnlockedRewards(*sequence);
    rewardsReceived_->Raise(collected);
    std::shared_ptr<IRewardedVideoAdsView> view = view_;
    // Persisting needs the screen's context, so nothing is stored once view_ has been reset. For
    // contexts that persist, the rewards are stored as well as raised, and the owner reports their
    // use through MarkRewardsConsumed.
    if (view && services_.persistedRewardsByContext && services_.persistedRewards &&
        services_.persistedRewardsByContext->ShouldPersistForContext(view->SupportsAdsWidgetContext())) {
        const std::optional<std::string> playingContext =
            services_.sessionReader ? services_.sessionReader->LevelPlayingContext() : std::nullopt;
        services_.persistedRewards->MarkRewardAsPending(RewardedVideoAds::CollectUnlockedRewards(*sequence),
                                                        playingContext.value_or(""));
    }
    if (BaseRewardedVideoAdsWidget* shown = widget.get()) shown->DisplayGrantedRewards(*sequence);
}

// Covers the ad fiber only: the ad, the sequence view and the granting. A setup in progress is not
// waited for.
Fibers::Routine SequenceRewardedVideoAdsViewController::WaitForAnyRunningAds() {
    while (!adsFiber_.IsTerminated())
        co_yield nullptr;
}

// Also runs from the destructor, so it has to work when the owner has already called it. Whatever
// follows a fiber's current yield does not run. Stored rewards and adsController_ are left alone.
void SequenceRewardedVideoAdsViewController::CleanUp() {
    rewardsReceived_ = std::make_unique<Engine::Signal<const GameItemAmounts&>>();
    widgetClicked_.Reset();
    view_.reset();
    currentWidget_ = Engine::Ref<BaseRewardedVideoAdsWidget>();
    adsFiber_.Terminate();
    initializeAdsFiber_.Terminate();
}

void SequenceRewardedVideoAdsViewController::MarkRewardsConsumed() {
    if (services_.persistedRewards) services_.persistedRewards->ConsumePersistedSequence();
}

// Creates each shared object before those that take it. Arguments are copied while still needed
// and moved at their last use, so a new use must go before the move; adsAnalyticsFacade, for
// example, is copied for the sequence views and later moved into the reporter.
RewardedVideoAdsViewsSystemComposer::RewardedVideoAdsViewsSystemComposer(
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsControllerFactory> rewardedVideoAdsControllerFactory,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectivity,
    std::shared_ptr<Ads::IAdsAnalyticsFacade> adsAnalyticsFacade,
    std::shared_ptr<SystemContentLoader::ISystemContentLoader> systemContentLoader,
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsTutorialPersistence>
        rewardedVideoAdsTutorialPersistence,
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsSessionReader> rewardedVideoAdsSessionReader,
    std::shared_ptr<Ads::IGameProgressionProvider> gameProgressionProvider,
    std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory> sharedViewControllersFactory,
    std::shared_ptr<RewardedVideoAds::IPersistedRewardsByContext> persistedRewardsByContext,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents) {
    // Without a content loader no task is registered, and the database getters keep returning
    // null.
    auto addBootTask = [&](const char* id, Fibers::Routine routine) {
        if (systemContentLoader) systemContentLoader->RegisterInitializer(id, std::move(routine), 1);
    };
    auto sequenceViewDatabase =
        std::make_shared<RewardedVideoAdsSequenceViewDatabaseGetter>(RewardedAdsSequenceViewDatabasePath);
    addBootTask("RewardedAdsSequenceViewDatabase", sequenceViewDatabase->Load());
    auto rewardGetter = std::make_shared<RewardedVideoRewardGetter>();
    auto sequenceViews = std::make_shared<RewardedVideoAdsSequenceViewControllerFactory>(
        std::move(viewPresenter), sequenceViewDatabase, adsAnalyticsFacade,
        std::move(sharedViewControllersFactory), rewardGetter);
    auto widgetEvents = std::make_shared<RewardedVideoVideoAdsWidgetDisplayedEvents>();
    auto storage =
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<RewardedVideoAds::PersistedAdReward>>(
            std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(
                RewardedVideoAds::PersistedRewardedAdRewards::StorageDomain,
                RewardedVideoAds::PersistedRewardedAdRewards::StorageKey));
    auto persistedRewards = std::make_shared<RewardedVideoAds::PersistedRewardedAdRewards>(
        std::move(storage), std::move(gameProgressionProvider), applicationLifeCycleEvents.get());
    auto widgetDatabase =
        std::make_shared<RewardedVideoAdsWidgetDatabaseGetter>(RewardedAdsWidgetDatabasePath);
    addBootTask("RewardedAdsWidgetDatabase", widgetDatabase->Load());
    auto tutorialDatabase = std::make_shared<RewardedVideoAds::RewardedVideoAdsTutorialDatabaseGetter>(
        RewardedVideoAds::RewardedAdsTutorialDatabasePath);
    addBootTask("RewardedAdsTutorialDatabase", tutorialDatabase->Load());
    auto tutorialHandler = std::make_shared<RewardedVideoAds::RewardedVideoAdsTutorialHandler>(
        std::move(rewardedVideoAdsTutorialPersistence), std::move(tutorialDatabase));
    // Values are matched to the struct's members by position, so both orders must agree.
    rewardedVideoAdsViewControllerFactory =
        std::make_shared<RewardedVideoAdsViewControllerFactory>(RewardedVideoAdsViewControllerServices{
            std::move(widgetDatabase), std::move(rewardedVideoAdsControllerFactory), std::move(sequenceViews),
            std::move(connectivity), widgetEvents, tutorialHandler, std::move(persistedRewards),
            std::move(rewardedVideoAdsSessionReader), std::move(persistedRewardsByContext)});
    analyticsReporter_ = std::make_shared<RewardedVideoAdsViewAnalyticsReporter>(
        widgetEvents, std::move(adsAnalyticsFacade), std::move(rewardGetter));
    std::shared_ptr<RewardedVideoAdsViewAnalyticsReporter> reporter = analyticsReporter_;
    // The reporter is passed as a parameter because a coroutine copies its parameters into its
    // frame. A capture would live in the lambda object, a temporary that is gone once this
    // statement ends, while the task may run later.
    addBootTask("Ads Analytics",
                [](std::shared_ptr<RewardedVideoAdsViewAnalyticsReporter> initialized) -> Fibers::Routine {
                    initialized->Initialize();
                    co_return;
                }(reporter));
    rewardedVideoAdsWidgetDisplayedEvents = std::move(widgetEvents);
    rewardedVideoAdsTutorialHandler = std::move(tutorialHandler);
}

} // namespace KorvaneModules::RewardedVideoAdsViews
