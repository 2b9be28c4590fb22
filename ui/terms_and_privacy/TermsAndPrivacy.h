/*
 * Splits the terms-and-privacy screen into small steps behind interfaces, so that each can be
 * replaced on its own. Control goes from the button controller to the displayer, which asks the
 * instantiator for a view and the factory for a view controller, then waits on that controller.
 * Steps that take time are fiber routines, and a loaded view travels back through a shared
 * ViewResult that is valid once the routine has ended. Ownership runs down the same chain by
 * shared_ptr, starting at the composer.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/user_consent/UserConsentConfig.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <unordered_map>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Client::TermsAndPrivacy {

using KorvaneModules::UserConsent::UserConsentConfig;
using UserConsentConfigGetter = KorvaneModules::Configuration::IConfigGetter<UserConsentConfig>;

// The template is registered and instantiated under this one path, so both sides have to keep
// using the constant.
inline constexpr const char* TermsAndPrivacyViewPath = "TermsAndPrivacy/TermsAndPrivacyView";

// Placed in view templates: a tap opens the terms-and-privacy screen.
class TermsAndPrivacyButton final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    // Has to be spelled out, because declaring the copy constructor below removes the implicit
    // default one.
    TermsAndPrivacyButton() = default;
    // A template's button: the copy listens to its own button, with no listener of its own yet.
    TermsAndPrivacyButton(const TermsAndPrivacyButton& other)
        : ComponentLifecycleBroadcaster(other), button(other.button) {}

    // Template setting.
    Engine::Ref<Engine::UI::Button> button;

    // Raised for each click of the engine button once Awake has run; with no button set it stays
    // silent.
    Engine::Signal<>& Clicked() { return clicked_; }
    // Stops the clicks at their source, while subscriptions to Clicked stay with their holders.
    void TearDown() { buttonClick_.Reset(); }

protected:
    void Awake() override;

private:
    Engine::Signal<> clicked_;
    Engine::Subscription buttonClick_;
};

// What the view controller needs from a screen: three click signals and a way to stop them. The
// virtual base lets a view that reaches IView by several virtual paths hold a single copy of it.
class ITermsAndPrivacyView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& CloseClicked() = 0;
    virtual Engine::Signal<>& TermsOfServiceClicked() = 0;
    virtual Engine::Signal<>& PrivacyPolicyClicked() = 0;
    // Called once the screen has been closed, before its game object is destroyed.
    virtual void TearDown() = 0;
};

// Joins the canvas behaviour of CanvasView with the click signals of the interface. The button
// fields must be filled before Awake, which reads them once.
class TermsAndPrivacyView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                  public ITermsAndPrivacyView {
public:
    TermsAndPrivacyView() = default;

    // Template settings.
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> termsOfServiceButton;
    Engine::Ref<Engine::UI::Button> privacyPolicyButton;

    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    Engine::Signal<>& TermsOfServiceClicked() override { return termsOfServiceClicked_; }
    Engine::Signal<>& PrivacyPolicyClicked() override { return privacyPolicyClicked_; }
    void TearDown() override;

protected:
    void Awake() override;

private:
    Engine::Signal<> closeClicked_;
    Engine::Signal<> termsOfServiceClicked_;
    Engine::Signal<> privacyPolicyClicked_;
    // Slots follow the order used in Awake: 0 for close, 1 for terms of service, 2 for privacy
    // policy.
    Engine::Subscription buttonClicks_[3];
};

using ViewResult = Fibers::EnumeratorResult<std::shared_ptr<ITermsAndPrivacyView>>;

// Hides where views come from, so the instantiator does not depend on templates.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<ITermsAndPrivacyView> CreateTermsAndPrivacyView() = 0;
    // The result is shared because the routine outlives the call that creates it; its value may be
    // read only after the routine has ended.
    virtual Fibers::Routine CreateTermsAndPrivacyViewAsync(std::shared_ptr<ViewResult> result) = 0;
};

// Holds no state, so one instance can serve overlapping loads.
class AssetModel final : public IAssetModel {
public:
    std::shared_ptr<ITermsAndPrivacyView> CreateTermsAndPrivacyView() override;
    Fibers::Routine CreateTermsAndPrivacyViewAsync(std::shared_ptr<ViewResult> result) override;
};

class ITermsAndPrivacyViewController {
public:
    virtual ~ITermsAndPrivacyViewController() = default;
    // Shows the view until its close button is pressed, then tears it down and destroys it.
    virtual Fibers::Routine ShowView() = 0;
};

// Serves one view for one showing. When ShowView ends, the view's object is destroyed, so a new
// showing needs a new view and a new controller.
class TermsAndPrivacyViewController final : public ITermsAndPrivacyViewController {
public:
    TermsAndPrivacyViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ITermsAndPrivacyView> view, std::shared_ptr<UserConsentConfigGetter> configGetter)
        : viewPresenter_(std::move(viewPresenter)), view_(std::move(view)),
          configGetter_(std::move(configGetter)) {}

    // Must be run to its end by a fiber, with the controller kept alive meanwhile: the routine and
    // its click handlers use the members through this.
    Fibers::Routine ShowView() override;

private:
    void HandleClose();
    void HandleTermsOfService();
    void HandlePrivacyPolicy();

    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<ITermsAndPrivacyView> view_;
    std::shared_ptr<UserConsentConfigGetter> configGetter_;
    // Links HandleClose to ShowView: the handler clears it and the waiting routine sees that on
    // its next step.
    bool isViewShowing_ = false;
    // Filled when ShowView starts and reset when its wait ends, so clicks reach the controller
    // only in between.
    Engine::Subscription handlers_[3];
};

// Lets the displayer make a controller for each loaded view without knowing the presenter or the
// configuration.
class ITermsAndPrivacyViewControllerFactory {
public:
    virtual ~ITermsAndPrivacyViewControllerFactory() = default;
    virtual std::shared_ptr<ITermsAndPrivacyViewController>
    Create(std::shared_ptr<ITermsAndPrivacyView> view) = 0;
};

// Keeps the long-lived dependencies and shares them with each controller it creates; only the view
// differs from call to call.
class TermsAndPrivacyViewControllerFactory final : public ITermsAndPrivacyViewControllerFactory {
public:
    TermsAndPrivacyViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<UserConsentConfigGetter> configGetter)
        : viewPresenter_(std::move(viewPresenter)), configGetter_(std::move(configGetter)) {}

    std::shared_ptr<ITermsAndPrivacyViewController>
    Create(std::shared_ptr<ITermsAndPrivacyView> view) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<UserConsentConfigGetter> configGetter_;
};

// The loading step as the displayer sees it, apart from the asset model that does the work.
class ITermsAndPrivacyViewInstantiator {
public:
    virtual ~ITermsAndPrivacyViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(std::shared_ptr<ViewResult> result) = 0;
};

// Forwards to the asset model's async load and copies the view into the caller's result at the
// end.
class TermsAndPrivacyViewInstantiator final : public ITermsAndPrivacyViewInstantiator {
public:
    explicit TermsAndPrivacyViewInstantiator(std::shared_ptr<IAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}

    Fibers::Routine InstantiateView(std::shared_ptr<ViewResult> result) override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
};

class ITermsAndPrivacyViewDisplayer {
public:
    virtual ~ITermsAndPrivacyViewDisplayer() = default;
    // Loads the screen, shows it and ends once it has been closed.
    virtual Fibers::Routine Display() = 0;
};

// Keeps nothing about a showing in its members: the view and its controller live in the Display
// routine's frame and go when that routine ends.
class TermsAndPrivacyViewDisplayer final : public ITermsAndPrivacyViewDisplayer {
public:
    TermsAndPrivacyViewDisplayer(std::shared_ptr<ITermsAndPrivacyViewInstantiator> viewInstantiator,
                                 std::shared_ptr<ITermsAndPrivacyViewControllerFactory> viewControllerFactory)
        : viewInstantiator_(std::move(viewInstantiator)),
          viewControllerFactory_(std::move(viewControllerFactory)) {}

    Fibers::Routine Display() override;

private:
    std::shared_ptr<ITermsAndPrivacyViewInstantiator> viewInstantiator_;
    std::shared_ptr<ITermsAndPrivacyViewControllerFactory> viewControllerFactory_;
};

// Opens one terms-and-privacy screen at a time for every terms-and-privacy button that comes to
// life; clicks while a screen is loading or open do nothing.
class TermsAndPrivacyButtonController final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<TermsAndPrivacyButton> {
public:
    explicit TermsAndPrivacyButtonController(std::shared_ptr<ITermsAndPrivacyViewDisplayer> viewDisplayer);
    // The routine runs on objects owned through viewDisplayer_, so it is stopped before the
    // members are released.
    ~TermsAndPrivacyButtonController() override { fiber_.Terminate(); }

    // Subscribes to the button's signal, and TeardownComponent undoes it. All buttons lead to the
    // same handler, so it does not matter which one was tapped.
    void InitializeComponent(TermsAndPrivacyButton* button) override;
    void TeardownComponent(TermsAndPrivacyButton* button) override;
    void HandleButtonClicked();

    // Read-only access, for observing whether a screen is in progress without being able to start
    // or stop it.
    const Fibers::Fiber& Fiber() const { return fiber_; }

private:
    std::shared_ptr<ITermsAndPrivacyViewDisplayer> viewDisplayer_;
    // A single fiber shared by all buttons is what limits the screens to one at a time.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    // Keyed by address for lookup only; the pointers do not own the buttons.
    std::unordered_map<const TermsAndPrivacyButton*, Engine::Subscription> buttonClicks_;
};

// Has no products: the button controller it makes reacts to buttons through the lifecycle hub
// and lives as long as the composer, which the container keeps for the run.
class TermsAndPrivacyViewSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Builds the full chain at once, but no view is loaded until a button is tapped.
    TermsAndPrivacyViewSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory);

    const std::shared_ptr<TermsAndPrivacyButtonController>& ButtonController() const {
        return buttonController_;
    }

private:
    std::shared_ptr<TermsAndPrivacyButtonController> buttonController_;
};

// The placeholder template, unless a template of its path exists already.
void RegisterTermsAndPrivacyViewTemplate();
// Makes the composer known to the type registry, with the constructor parameters needed to build
// it.
void RegisterTermsAndPrivacyTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TermsAndPrivacy
