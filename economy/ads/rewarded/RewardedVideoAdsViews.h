/*
 * Splits a rewarded-ad placement into a screen, a widget and a controller that connects them, each
 * behind an interface. A screen hands itself to a view controller through SetupView; the
 * controller creates a widget from the template database, has the screen position it and listens
 * to its clicks. Rewards come back through the RewardsReceived signal, which setup itself may
 * raise when rewards are pending, so a screen needs to subscribe first. Controllers from one
 * factory have their own fibers, view and widget, but share the services they are made with.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/ads/rewarded/PersistedRewardedAdRewards.h"
#include "economy/ads/rewarded/RewardedVideoAdsControllers.h"
#include "economy/ads/rewarded/RewardedVideoAdsSequenceView.h"
#include "economy/ads/rewarded/RewardedVideoAdsTutorials.h"
#include "economy/ads/rewarded/TemplateDatabase.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Transform.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Ads {
// Forward declarations are enough here because these types appear only inside shared_ptr, which
// accepts an incomplete type. A source file that calls their methods must include their headers.
class IGameProgressionProvider;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace KorvaneModules::SystemContentLoader {
class ISystemContentLoader;
}

// Rewarded ads on screens: the widget a screen shows for its placement, the controller that runs
// its ads and reports what they gave, and the package's composition.
namespace KorvaneModules::RewardedVideoAdsViews {

using RewardedVideoAds::GameItemAmounts;
using RewardedVideoAds::RewardSelectionData;

// The controller calls a widget in a set order: possible rewards once it has been positioned, then
// granted rewards or a failed ad after a click. A widget made for pending rewards goes straight to
// the granted ones.
class IRewardedVideoAdsWidget {
public:
    virtual ~IRewardedVideoAdsWidget() = default;
    // Carries the clicked widget and the player's choice, which is null when the widget offers
    // none.
    virtual Engine::Signal<IRewardedVideoAdsWidget&, std::shared_ptr<const RewardSelectionData>>&
    Clicked() = 0;
    virtual Engine::Transform* Widget() = 0;
    virtual Engine::Transform* TutorialPivot() = 0;
    virtual Engine::Transform* FinalRewardsWidgetPivot() = 0;
    virtual bool SupportsContext(const std::string& context) const = 0;
    virtual Fibers::Routine WaitForWidgetToBeDisplayed() = 0;
    virtual void DisplayPossibleRewards(const GameItemAmounts& rewards) = 0;
    // The controller passes the sequence from a local shared pointer, so an implementation should
    // not keep its address beyond the call.
    virtual void DisplayGrantedRewards(IRewardedVideoAdsSequence& sequence) = 0;
    virtual void DisplayFailedAd() = 0;
};

// A screen that hosts a placement's widget.
class IRewardedVideoAdsView {
public:
    virtual ~IRewardedVideoAdsView() = default;
    // Selects the ads controller and the widget template, and decides whether rewards are
    // persisted. It is asked for more than once per setup, so the answer should stay the same
    // while the view is in use.
    virtual std::string SupportsAdsWidgetContext() const = 0;
    // Called right after the widget is created, before any rewards are filled in.
    virtual void PositionAdsWidget(IRewardedVideoAdsWidget& widget) = 0;
    // What the screen's placement pays for the video, when it pays something else than the ad's
    // configured reward: the widget must promise what is paid. Empty: the configured reward.
    virtual std::optional<GameItemAmounts> PaidRewards() const { return std::nullopt; }
};

// The base of every widget template.
class BaseRewardedVideoAdsWidget : public Engine::ScriptBehaviour, public IRewardedVideoAdsWidget {
public:
    // Template settings.
    std::vector<std::string> supportedAdContext;
    Engine::Ref<Engine::Transform> tutorialPivot;
    Engine::Ref<Engine::Transform> finalRewardsTutorialPivot;

    Engine::Signal<IRewardedVideoAdsWidget&, std::shared_ptr<const RewardSelectionData>>& Clicked() override {
        return clicked_;
    }
    Engine::Transform* Widget() override { return transform(); }
    Engine::Transform* TutorialPivot() override { return tutorialPivot.get(); }
    // Neither pivot falls back to the widget's own transform, so a pivot left unset in the
    // template reaches the caller as null.
    Engine::Transform* FinalRewardsWidgetPivot() override { return finalRewardsTutorialPivot.get(); }
    bool SupportsContext(const std::string& context) const override;
    Fibers::Routine WaitForWidgetToBeDisplayed() override;
    // A failed ad changes nothing by default; a widget that wants to tell the player overrides
    // this.
    void DisplayFailedAd() override {}

    // Bound to the widget's button.
    void RegisterWidgetClicked() { clicked_.Raise(*this, GetRewardSelectionData()); }

protected:
    // A subclass that overrides Start must call this one. Otherwise isDisplayed_ stays false, the
    // setup fiber never gets past its wait, and neither the display report nor the tutorial
    // follows.
    void Start() override { isDisplayed_ = true; }
    // A widget that lets the player choose answers the choice.
    virtual std::shared_ptr<const RewardSelectionData> GetRewardSelectionData() { return nullptr; }

private:
    Engine::Signal<IRewardedVideoAdsWidget&, std::shared_ptr<const RewardSelectionData>> clicked_;
    // Never cleared once set: it tells that the widget has started, not that it is visible now.
    bool isDisplayed_ = false;
};

using RewardedVideoAdsWidgetDatabase = RewardedVideoAds::TemplateDatabase<BaseRewardedVideoAdsWidget>;
using RewardedVideoAdsWidgetDatabaseGetter =
    RewardedVideoAds::TemplateDatabaseGetter<BaseRewardedVideoAdsWidget>;
inline constexpr const char* RewardedAdsWidgetDatabasePath = "RewardedAds/RewardedAdsWidgetDatabase";

// Pivots a screen may keep its widget, tutorial and final rewards under.
class RewardedVideoAdsViewPivots final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::Transform> rewardedAdsWidgetPivot;
    Engine::Ref<Engine::Transform> rewardedAdsTutorialPivot;
    Engine::Ref<Engine::Transform> rewardedAdsFinalRewardsPivot;

    // The accessors return what their references hold, so a pivot the screen has left unset comes
    // back as null.
    Engine::Transform* WidgetPivot() const { return rewardedAdsWidgetPivot.get(); }
    Engine::Transform* TutorialPivot() const { return rewardedAdsTutorialPivot.get(); }
    Engine::Transform* FinalRewardsPivot() const { return rewardedAdsFinalRewardsPivot.get(); }
};

// The listening side of widget reports, kept apart from the invoker so that listeners cannot raise
// reports through it.
class IRewardedVideoAdsWidgetDisplayedEvents {
public:
    virtual ~IRewardedVideoAdsWidgetDisplayedEvents() = default;
    virtual Engine::Signal<const std::string&, std::shared_ptr<RewardedVideoAds::IAdRewards>>&
    OnWidgetDisplayed() = 0;
    virtual Engine::Signal<const std::string&>& OnWidgetClicked() = 0;
};

class IRewardedVideoAdsWidgetDisplayedEventInvoker {
public:
    virtual ~IRewardedVideoAdsWidgetDisplayedEventInvoker() = default;
    // The view controller passes the next ad's configured rewards here, even when the screen's
    // PaidRewards made the widget promise other amounts.
    virtual void ReportWidgetDisplayed(const std::string& context,
                                       std::shared_ptr<RewardedVideoAds::IAdRewards> adRewards) = 0;
    virtual void ReportWidgetClicked(const std::string& context) = 0;
};

// Turns each report straight into a signal and stores nothing, so a late subscriber misses earlier
// reports.
class RewardedVideoVideoAdsWidgetDisplayedEvents final : public IRewardedVideoAdsWidgetDisplayedEvents,
                                                         public IRewardedVideoAdsWidgetDisplayedEventInvoker {
public:
    Engine::Signal<const std::string&, std::shared_ptr<RewardedVideoAds::IAdRewards>>&
    OnWidgetDisplayed() override {
        return displayed_;
    }
    Engine::Signal<const std::string&>& OnWidgetClicked() override { return clicked_; }
    void ReportWidgetDisplayed(const std::string& context,
                               std::shared_ptr<RewardedVideoAds::IAdRewards> adRewards) override {
        displayed_.Raise(context, std::move(adRewards));
    }
    void ReportWidgetClicked(const std::string& context) override { clicked_.Raise(context); }

private:
    Engine::Signal<const std::string&, std::shared_ptr<RewardedVideoAds::IAdRewards>> displayed_;
    Engine::Signal<const std::string&> clicked_;
};

// Widget displays and clicks to ad analytics, once initialized.
class RewardedVideoAdsViewAnalyticsReporter final {
public:
    RewardedVideoAdsViewAnalyticsReporter(std::shared_ptr<IRewardedVideoAdsWidgetDisplayedEvents> events,
                                          std::shared_ptr<Ads::IAdsAnalyticsFacade> analytics,
                                          std::shared_ptr<IRewardedVideoRewardGetter> rewardGetter)
        : events_(std::move(events)), analytics_(std::move(analytics)),
          rewardGetter_(std::move(rewardGetter)) {}
    void Initialize();

private:
    std::shared_ptr<IRewardedVideoAdsWidgetDisplayedEvents> events_;
    std::shared_ptr<Ads::IAdsAnalyticsFacade> analytics_;
    std::shared_ptr<IRewardedVideoRewardGetter> rewardGetter_;
    // The callbacks behind these point back at the reporter, so they must not outlive it.
    Engine::Subscription displayed_, clicked_;
};

// A screen subscribes to RewardsReceived, calls SetupView, and calls CleanUp when it is done. The
// same controller can then be set up again, with new subscriptions.
class IRewardedVideoAdsViewController {
public:
    virtual ~IRewardedVideoAdsViewController() = default;
    virtual Engine::Signal<const GameItemAmounts&>& RewardsReceived() = 0;
    virtual IRewardedVideoAdsWidget* CurrentWidget() = 0;
    virtual void SetupView(std::shared_ptr<IRewardedVideoAdsView> view) = 0;
    // Lets a caller wait for an ad to finish and pay out; CleanUp cuts it off instead.
    virtual Fibers::Routine WaitForAnyRunningAds() = 0;
    virtual void CleanUp() = 0;
    virtual void MarkRewardsConsumed() = 0;
};

// What every view controller is made with.
struct RewardedVideoAdsViewControllerServices {
    // Only controllerFactory is used without a null check. Any other service switches off its own
    // part when null: without widgetEvents nothing is reported, and without sessionReader there is
    // no playing context.
    std::shared_ptr<RewardedVideoAdsWidgetDatabaseGetter> widgetDatabaseGetter;
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsControllerFactory> controllerFactory;
    std::shared_ptr<IRewardedVideoAdsSequenceViewControllerFactory> sequenceViewControllerFactory;
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectivity;
    std::shared_ptr<IRewardedVideoAdsWidgetDisplayedEventInvoker> widgetEvents;
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsTutorialHandler> tutorialHandler;
    std::shared_ptr<RewardedVideoAds::IPersistedRewardedAdRewards> persistedRewards;
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsSessionReader> sessionReader;
    std::shared_ptr<RewardedVideoAds::IPersistedRewardsByContext> persistedRewardsByContext;
};

// Runs one screen's placement: loads an ad, shows the widget when one is ready, plays the ad
// on a click, opens the sequence view for several ads in a row and reports what they gave.
class SequenceRewardedVideoAdsViewController final : public IRewardedVideoAdsViewController {
public:
    explicit SequenceRewardedVideoAdsViewController(RewardedVideoAdsViewControllerServices services)
        : services_(std::move(services)) {}
    // Members are destroyed in reverse order of declaration, so the signal, view and widget
    // reference would go before the fibers. CleanUp ends the fibers first, while everything they
    // use still exists.
    ~SequenceRewardedVideoAdsViewController() override { CleanUp(); }

    // The reference holds only until CleanUp, which destroys this signal and makes a new one;
    // fetch it again afterwards.
    Engine::Signal<const GameItemAmounts&>& RewardsReceived() override { return *rewardsReceived_; }
    IRewardedVideoAdsWidget* CurrentWidget() override;
    void SetupView(std::shared_ptr<IRewardedVideoAdsView> view) override;
    Fibers::Routine WaitForAnyRunningAds() override;
    void CleanUp() override;
    void MarkRewardsConsumed() override;

private:
    // SetupView runs this on initializeAdsFiber_ and OnWidgetClick runs RunAd on adsFiber_. The
    // persisted path and HandleCompletedAdForSequence are nested inside these two and end with
    // them.
    Fibers::Routine TryEnsureAd(std::shared_ptr<IRewardedVideoAdsView> view);
    Fibers::Routine ShowWidget(BaseRewardedVideoAdsWidget* widget);
    Fibers::Routine
    ShowFinalSequenceRewardsFromPersistedSequence(std::shared_ptr<IRewardedVideoAdsView> view);
    void OnWidgetClick(IRewardedVideoAdsWidget& widget, std::shared_ptr<const RewardSelectionData> selection);
    Fibers::Routine RunAd(Engine::Ref<BaseRewardedVideoAdsWidget> widget,
                          std::shared_ptr<const RewardSelectionData> selection);
    Fibers::Routine HandleCompletedAdForSequence(Engine::Ref<BaseRewardedVideoAdsWidget> widget);

    RewardedVideoAdsViewControllerServices services_;
    // Separate from the setup fiber so that a click can be accepted while setup is still running.
    // OnWidgetClick relies on a fiber that was never started counting as terminated.
    Fibers::Fiber adsFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber initializeAdsFiber_{Fibers::FiberBucket::Update};
    // Set from SetupView to CleanUp, which makes it the mark of a controller in use.
    std::shared_ptr<IRewardedVideoAdsView> view_;
    // Created anew by each setup and kept through clean-up.
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsController> adsController_;
    // Replaced on clean-up, which drops every subscriber at once.
    std::unique_ptr<Engine::Signal<const GameItemAmounts&>> rewardsReceived_ =
        std::make_unique<Engine::Signal<const GameItemAmounts&>>();
    // May empty while a fiber is suspended, so test get() again after a yield.
    Engine::Ref<BaseRewardedVideoAdsWidget> currentWidget_;
    Engine::Subscription widgetClicked_;
};

class IRewardedVideoAdsViewControllerFactory {
public:
    virtual ~IRewardedVideoAdsViewControllerFactory() = default;
    virtual std::shared_ptr<IRewardedVideoAdsViewController> Create() = 0;
};

// Each controller gets a copy of the bundle: the services behind the pointers are shared, the ad
// state is not. Screens shown together therefore need a controller each.
class RewardedVideoAdsViewControllerFactory final : public IRewardedVideoAdsViewControllerFactory {
public:
    explicit RewardedVideoAdsViewControllerFactory(RewardedVideoAdsViewControllerServices services)
        : services_(std::move(services)) {}
    std::shared_ptr<IRewardedVideoAdsViewController> Create() override {
        return std::make_shared<SequenceRewardedVideoAdsViewController>(services_);
    }

private:
    RewardedVideoAdsViewControllerServices services_;
};

// All the work is in the constructor. The public members are set when it returns, but the
// databases fill only as the boot tasks run, so a controller set up before that finds no widget
// database.
class RewardedVideoAdsViewsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    RewardedVideoAdsViewsSystemComposer(
        std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsControllerFactory>
            rewardedVideoAdsControllerFactory,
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
        std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    std::shared_ptr<IRewardedVideoAdsViewControllerFactory> rewardedVideoAdsViewControllerFactory;
    std::shared_ptr<IRewardedVideoAdsWidgetDisplayedEvents> rewardedVideoAdsWidgetDisplayedEvents;
    std::shared_ptr<RewardedVideoAds::IRewardedVideoAdsTutorialHandler> rewardedVideoAdsTutorialHandler;

private:
    // Keeps the reporter and its subscriptions alive after the boot task has let go of its own
    // reference.
    std::shared_ptr<RewardedVideoAdsViewAnalyticsReporter> analyticsReporter_;
};

void RegisterRewardedVideoAdsViewsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RewardedVideoAdsViews
