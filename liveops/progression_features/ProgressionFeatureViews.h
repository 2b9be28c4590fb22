/*
 * Shows a feature's intro and info screens and reports what the player did with them. A view holds
 * little more than flags: its controls change them, and its Run routine, which goes on frame by
 * frame, ends once the view is closed. Two controllers run the views as flows and announce through
 * signals that a view was shown or the intro's button clicked, and the tracker turns those signals
 * into stored flags. The placement holds both controllers, while an info button reaches an info
 * controller through a lifecycle handler that keeps them by feature id. Controllers sit in shared
 * pointers, so holders of the same one also share its signals and state.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/placements/Placements.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "core/flows/IFlow.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <map>
#include <memory>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::FeatureManager {
class IFeatureActivation;
}

namespace FeaturesCommon::ProgressionFeature {

// Declarations are enough for these because the header uses them only by reference or inside
// std::shared_ptr, which can be moved and destroyed without the full type. Switching a member to
// std::unique_ptr, or calling a method on one inline, would need the defining header.
class IProgressionFeatureActivator;
class IProgressionFeatureAssets;
class IProgressionFeatureButtonEvents;
class IProgressionFeatureClient;
class IProgressionFeatureConfigGetter;
class IProgressionFeaturesModel;
class ProgressionFeatureCloudDataDistributionChecker;

// "introViewResult": whether the player pressed the intro's button.
class IntroViewResultEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "introViewResult";
    static constexpr const char* Description =
        "Triggering from the intro view result of a progression feature ";

    IntroViewResultEvent(std::string featureInstanceId, std::string featureType, bool playClicked)
        : FeatureInstanceId(std::move(featureInstanceId)), FeatureType(std::move(featureType)),
          PlayClicked(playClicked) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Filled once by the constructor and handed out through Parameters(). A field added here has
    // to be added to both, or the event goes out without it.
    KorvaneAnalytics::RequiredParam<std::string> FeatureInstanceId;
    KorvaneAnalytics::RequiredParam<std::string> FeatureType;
    KorvaneAnalytics::RequiredParam<bool> PlayClicked;
};

// IView is a virtual base, so a class that reaches it by several virtual paths still holds a
// single IView. The press and the closing are separate facts: closing a view says nothing about
// whether its button was used, which is why IntroButtonClicked() exists beside Run().
class IProgressionFeatureIntroView : public virtual KorvaneModules::ViewFramework::IView {
public:
    // Continues every frame until the view is closed.
    virtual Fibers::Routine Run() = 0;
    virtual void Close() = 0;
    virtual bool IntroButtonClicked() const = 0;
};

// Declares no Close(), unlike the intro's interface: code holding only this type can run the view
// and wait for it, and the concrete class supplies the way to end it.
class IProgressionFeatureInfoView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Fibers::Routine Run() = 0;
};

// The base of the features' intro views; its controls close it and record the button press.
class ProgressionFeatureIntroView : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                    public IProgressionFeatureIntroView {
public:
    ProgressionFeatureIntroView() = default;
    // Copies the canvas part only. The two flags take their default values, so a view copied from
    // one that was already closed or clicked starts open and unclicked.
    ProgressionFeatureIntroView(const ProgressionFeatureIntroView& other) : CanvasView(other) {}

    Fibers::Routine Run() override;
    // Bound to the close control.
    void Close() override { isRunning_ = false; }
    bool IntroButtonClicked() const override { return introButtonClicked_; }
    // Bound to the intro's button; the view stays open.
    void SetIntroButtonClicked() { introButtonClicked_ = true; }

private:
    // Closing only clears this flag. It does not touch introButtonClicked_, so the press can still
    // be read after the view has closed.
    bool isRunning_ = true;
    bool introButtonClicked_ = false;
};

class ProgressionFeatureInfoView : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                   public IProgressionFeatureInfoView {
public:
    ProgressionFeatureInfoView() = default;
    // As with the intro view, isRunning_ is deliberately left out of the copy: a copy of a closed
    // view starts open.
    ProgressionFeatureInfoView(const ProgressionFeatureInfoView& other) : CanvasView(other) {}

    Fibers::Routine Run() override;
    void Close() { isRunning_ = false; }

private:
    bool isRunning_ = true;
};

// The intro most features' art carries: its play control records the press and closes the intro,
// its close control only closes. Each feature derives its own type, registered under its own name.
class ProgressionFeatureIntroViewWithControls : public ProgressionFeatureIntroView {
public:
    ProgressionFeatureIntroViewWithControls() = default;
    // The control references are copied but the subscriptions are not, so the copy starts with
    // both empty instead of listening through the ones the source view holds.
    ProgressionFeatureIntroViewWithControls(const ProgressionFeatureIntroViewWithControls& other)
        : ProgressionFeatureIntroView(other), playButton(other.playButton), closeButton(other.closeButton) {}

    Engine::Ref<Engine::UI::Button> playButton;
    Engine::Ref<Engine::UI::Button> closeButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Kept as members because they have to outlast the method that subscribes and be reachable
    // when the component is destroyed.
    Engine::Subscription play_, close_;
};

// The info view most features' art carries: closed by its close control.
class ProgressionFeatureInfoViewWithClose : public ProgressionFeatureInfoView {
public:
    ProgressionFeatureInfoViewWithClose() = default;
    // Same rule as for the intro with controls: the reference to the close control goes along, the
    // subscription and the running flag do not.
    ProgressionFeatureInfoViewWithClose(const ProgressionFeatureInfoViewWithClose& other)
        : ProgressionFeatureInfoView(other), closeButton(other.closeButton) {}

    Engine::Ref<Engine::UI::Button> closeButton;

protected:
    void Awake() override;
    // Gives up the subscription when the component is destroyed, without waiting for the C++
    // object itself to go, which may happen at another time.
    void OnDestroy() override { close_.Reset(); }

private:
    Engine::Subscription close_;
};

// The common base of the features' full-screen main views.
class ProgressionFeatureFullScreenMainView : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    ProgressionFeatureFullScreenMainView() = default;
    // A derived view that writes its own copy constructor must name this base in its initialiser
    // list. Otherwise C++ builds the base with its default constructor and the canvas part of the
    // source is lost.
    ProgressionFeatureFullScreenMainView(const ProgressionFeatureFullScreenMainView& other)
        : CanvasView(other) {}
};

class IProgressionFeatureAnalytics {
public:
    virtual ~IProgressionFeatureAnalytics() = default;
    virtual void LogIntroViewResult(bool playButtonClicked) = 0;
};

class ProgressionFeatureAnalytics final : public IProgressionFeatureAnalytics {
public:
    ProgressionFeatureAnalytics(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation,
        KorvaneModules::FeatureManager::FeatureHandler featureTypeHandler,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : activation_(std::move(activation)), featureTypeHandler_(std::move(featureTypeHandler)),
          analytics_(std::move(analytics)) {}
    void LogIntroViewResult(bool playButtonClicked) override;

private:
    // The class stores the activation and no instance id. The activation is also where
    // ProgressionFeatureActivator gets its instance id, so an id copied here at construction could
    // belong to an earlier instance.
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureActivation> activation_;
    KorvaneModules::FeatureManager::FeatureHandler featureTypeHandler_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
};

// Adds two signals to the flow so that others can follow the intro without knowing the view. They
// are separate because an intro can be shown and closed with no press at all.
class IProgressionFeatureIntroViewController : public KorvaneModules::PuzzleGames::GameCore::IFlow {
public:
    virtual Engine::Signal<>& ViewShown() = 0;
    virtual Engine::Signal<>& IntroButtonClicked() = 0;
};

class ProgressionFeatureIntroViewController final : public IProgressionFeatureIntroViewController {
public:
    ProgressionFeatureIntroViewController(
        std::shared_ptr<IProgressionFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IProgressionFeatureAnalytics> analytics,
        std::shared_ptr<IProgressionFeatureButtonEvents> buttonEvents, std::string featureId)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          analytics_(std::move(analytics)), buttonEvents_(std::move(buttonEvents)),
          featureId_(std::move(featureId)) {}

    Engine::Signal<>& ViewShown() override { return viewShown_; }
    Engine::Signal<>& IntroButtonClicked() override { return introButtonClicked_; }
    Fibers::Routine Run() override;
    void OnExit() override {}

private:
    std::shared_ptr<IProgressionFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IProgressionFeatureAnalytics> analytics_;
    std::shared_ptr<IProgressionFeatureButtonEvents> buttonEvents_;
    std::string featureId_;
    // Both signals belong to the controller and are given out by reference, so such a reference
    // must not be used after the controller is gone.
    Engine::Signal<> viewShown_;
    Engine::Signal<> introButtonClicked_;
};

class IProgressionFeatureInfoViewController : public KorvaneModules::PuzzleGames::GameCore::IFlow {
public:
    virtual Engine::Signal<>& ViewShown() = 0;
    // A plain switch held by the controller: ShouldShow() returns the stored value, and setting it
    // neither opens nor closes a view.
    virtual bool ShouldShow() const = 0;
    virtual void SetShouldShow(bool value) = 0;
};

class ProgressionFeatureInfoViewController final : public IProgressionFeatureInfoViewController {
public:
    ProgressionFeatureInfoViewController(
        std::shared_ptr<IProgressionFeatureAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::string featureId)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          featureId_(std::move(featureId)) {}

    Engine::Signal<>& ViewShown() override { return viewShown_; }
    bool ShouldShow() const override { return shouldShow_; }
    void SetShouldShow(bool value) override { shouldShow_ = value; }
    Fibers::Routine Run() override;
    void OnExit() override {}

private:
    std::shared_ptr<IProgressionFeatureAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::string featureId_;
    // True from the start, so a controller nobody has configured reports that its view should
    // show.
    bool shouldShow_ = true;
    Engine::Signal<> viewShown_;
};

// Records in the player's flags which of the feature's views were seen, and whether the intro's
// button was pressed since the intro last showed.
class ProgressionFeatureViewsTracker {
public:
    // The controllers come in by reference and are not stored; what remains of them here is the
    // three subscriptions. The model is shared and kept, since flags are written long after
    // construction.
    ProgressionFeatureViewsTracker(IProgressionFeatureInfoViewController& infoController,
                                   IProgressionFeatureIntroViewController& introController,
                                   std::string featureId, std::shared_ptr<IProgressionFeaturesModel> model);

private:
    std::string featureId_;
    std::shared_ptr<IProgressionFeaturesModel> model_;
    // Declared after model_, so C++ destroys the three subscriptions before this object lets go of
    // the model. Keep that order when adding members.
    Engine::Subscription introShown_;
    Engine::Subscription introClicked_;
    Engine::Subscription infoShown_;
};

// An info button in any of the game's views: opens the info view of its feature.
class ProgressionFeatureInfoButton final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    ProgressionFeatureInfoButton() = default;
    // The id is copied but the signal is new, so whoever subscribed to the source button does not
    // hear the copy. Each copy needs its own subscription.
    ProgressionFeatureInfoButton(const ProgressionFeatureInfoButton& other)
        : ComponentLifecycleBroadcaster(other), featureId(other.featureId) {}

    std::string featureId;
    Engine::Signal<const std::string&>& Pressed() { return pressed_; }
    // Bound to the button's press.
    void InvokePressed() { pressed_.Raise(featureId); }

private:
    // Subscribers receive a reference to the button's own featureId. One that needs the id after
    // the call, for example in a routine running over later frames, must copy it, as the button
    // may be gone by then.
    Engine::Signal<const std::string&> pressed_;
};

// Runs at most one info view at a time, for whichever info button was pressed.
class ProgressionFeatureInfoButtonLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<ProgressionFeatureInfoButton> {
public:
    ProgressionFeatureInfoButtonLifecycleHandler()
        : ComponentLifecycleHandler(InitializationTiming::Creation) {}
    // Ends the fiber in the destructor body, while the controllers and subscriptions still exist;
    // members are destroyed only afterwards.
    ~ProgressionFeatureInfoButtonLifecycleHandler() override { fiber_.Terminate(); }

    // A later controller for one id replaces the earlier.
    void RegisterViewController(std::shared_ptr<IProgressionFeatureInfoViewController> controller,
                                const std::string& featureId);
    void InitializeComponent(ProgressionFeatureInfoButton* button) override;
    void TeardownComponent(ProgressionFeatureInfoButton* button) override;

private:
    void OnPressed(const std::string& featureId);

    // Shared ownership keeps a registered controller alive for as long as the handler holds it,
    // even if the feature's other objects have let it go.
    std::map<std::string, std::shared_ptr<IProgressionFeatureInfoViewController>> controllers_;
    // Keyed by the button's address, giving one subscription per button. An entry must go when its
    // button does, because a later button could be created at the same address.
    std::map<const ProgressionFeatureInfoButton*, Engine::Subscription> buttons_;
    // One fiber serves all buttons, which is what limits the handler to a single info view.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

// The feature's runnable at its placements: the views its configuration opens there, then the
// feature's own placement routine.
class ProgressionFeaturePlacement final : public KorvaneModules::Placements::IPlacementRunnableCanBreak {
public:
    ProgressionFeaturePlacement(
        std::string featureId, std::shared_ptr<IProgressionFeatureActivator> activator,
        std::shared_ptr<IProgressionFeatureIntroViewController> introController,
        std::shared_ptr<IProgressionFeatureInfoViewController> infoController,
        std::shared_ptr<IProgressionFeatureClient> client,
        std::shared_ptr<IProgressionFeatureConfigGetter> configGetter,
        std::shared_ptr<IProgressionFeaturesModel> model, std::shared_ptr<IProgressionFeatureAssets> assets,
        std::shared_ptr<ProgressionFeatureCloudDataDistributionChecker> dataDistribution)
        : featureId_(std::move(featureId)), activator_(std::move(activator)),
          introController_(std::move(introController)), infoController_(std::move(infoController)),
          client_(std::move(client)), configGetter_(std::move(configGetter)), model_(std::move(model)),
          assets_(std::move(assets)), dataDistribution_(std::move(dataDistribution)) {}

    std::string ID() const override { return featureId_; }
    bool WillRun() override;
    // The result object is shared and passed by value because the routine can outlast the call
    // that started it; a reference to the caller's pointer could dangle when it resumes.
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;

private:
    std::string featureId_;
    std::shared_ptr<IProgressionFeatureActivator> activator_;
    std::shared_ptr<IProgressionFeatureIntroViewController> introController_;
    std::shared_ptr<IProgressionFeatureInfoViewController> infoController_;
    std::shared_ptr<IProgressionFeatureClient> client_;
    std::shared_ptr<IProgressionFeatureConfigGetter> configGetter_;
    std::shared_ptr<IProgressionFeaturesModel> model_;
    std::shared_ptr<IProgressionFeatureAssets> assets_;
    // Reports false until this run's first feature list arrives and true from then on, so an
    // answer of false can change between two visits to a placement.
    std::shared_ptr<ProgressionFeatureCloudDataDistributionChecker> dataDistribution_;
};

} // namespace FeaturesCommon::ProgressionFeature
