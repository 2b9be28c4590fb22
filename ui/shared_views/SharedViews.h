/*
 * Declares the dialog and spinner views, the controllers that put them on screen, and a composer
 * that holds the controllers for the game. A cancel click leaves SpinnerView through its
 * CancelClicked signal, and CancelableSpinnerViewController keeps it as a flag for the caller to
 * poll. The two wrappers stand before controllers made by a shared factory and point at null
 * objects while nothing is shown, so a caller can hold one wrapper across many showings.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::SharedViewControllers {

using KorvaneModules::SharedViewControllers::BasicDialogResult;
using KorvaneModules::SharedViewControllers::IBasicDialogViewController;
using KorvaneModules::SharedViewControllers::ISharedViewControllersFactory;
using KorvaneModules::SharedViewControllers::ISpinnerView;
using KorvaneModules::SharedViewControllers::ISpinnerViewController;

// A spinner whose player may give up on what it waits for.
class ICancelableSpinnerView : public virtual ISpinnerView {
public:
    // Handed out by mutable reference so that listeners can subscribe; whoever subscribes has to
    // keep the returned Subscription.
    virtual Engine::Signal<>& CancelClicked() = 0;
    virtual void EnableCancelOption() = 0;
};

// Inherits virtually, so a class that reaches ISpinnerViewController by a second path still has a
// single base of that type.
class ICancelableSpinnerViewController : public virtual ISpinnerViewController {
public:
    virtual bool WasCanceled() const = 0;
};

// Title, message and up to two buttons; a button without text is hidden and a lone button is
// centred.
class BasicDialogView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                              public KorvaneModules::SharedViewControllers::Views::IBasicDialogView {
public:
    BasicDialogView() = default;

    // Template settings.
    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<Engine::UI::Text> messageLabel;
    Engine::Ref<Engine::GameObject> firstButtonPivot;
    Engine::Ref<Engine::UI::Button> firstButton;
    Engine::Ref<Engine::UI::Text> firstButtonLabel;
    Engine::Ref<Engine::GameObject> secondButtonPivot;
    Engine::Ref<Engine::UI::Button> secondButton;
    Engine::Ref<Engine::UI::Text> secondButtonLabel;

    // The reference is to the member itself, so it must not be kept beyond the life of the view.
    const std::function<void(BasicDialogResult)>& OnResultChanged() const override {
        return onResultChanged_;
    }
    void SetOnResultChanged(std::function<void(BasicDialogResult)> handler) override;
    // Either option may be std::nullopt, which is how a dialog with one button or none is asked
    // for.
    void Setup(const std::string& header, const std::string& message,
               const std::optional<std::string>& firstButtonOption,
               const std::optional<std::string>& secondButtonOption) override;

protected:
    // Drops the click subscriptions when the view is destroyed in the engine, which can be earlier
    // than its destructor if a shared_ptr still holds the object.
    void OnDestroy() override { clickListeners_.clear(); }

private:
    // Starts as a handler that does nothing, because calling an empty std::function throws
    // std::bad_function_call; a click before SetOnResultChanged is simply ignored.
    std::function<void(BasicDialogResult)> onResultChanged_ = [](BasicDialogResult) {};
    std::vector<Engine::Subscription> clickListeners_;
};

// The busy indicator; its cancel button shows up a while after the cancel option is enabled.
class SpinnerView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                          public ICancelableSpinnerView {
public:
    SpinnerView() = default;

    // Template settings.
    Engine::Ref<Engine::GameObject> spinner;
    Engine::Ref<Engine::UI::Text> loadingLabel;
    Engine::Ref<Engine::GameObject> cancelButtonPivot;
    // Bound to OnCancelButtonClicked when the view awakes.
    Engine::Ref<Engine::UI::Button> cancelButton;
    // Being a template setting, the delay may differ from this default in a template.
    float cancelButtonDisplayDelay = 2.0f;

    Engine::Signal<>& CancelClicked() override { return cancelClicked_; }
    void StartSpinner() override;
    void UpdateMessage(const std::string& message) override;
    void EnableCancelOption() override;
    // Raises on each call with no check for an earlier one, so two clicks reach the listeners
    // twice and they must cope with repeats.
    void OnCancelButtonClicked() { cancelClicked_.Raise(); }

    const Fibers::Fiber& CancelButtonDelayFiber() const { return cancelButtonDelayFiber_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A member coroutine works through this view's pointer, so it must not be resumed once the
    // view is gone.
    Fibers::Routine ShowCancelButtonAfterDelay();

    // Members are destroyed in reverse order: the click subscription goes first, then the fiber,
    // and last this signal, which the click handler raises.
    Engine::Signal<> cancelClicked_;
    Fibers::Fiber cancelButtonDelayFiber_{Fibers::FiberBucket::Manual};
    Engine::Subscription cancelButtonClick_;
};

// A spinner the player can cancel: the caller polls WasCanceled and closes it.
class CancelableSpinnerViewController final : public ICancelableSpinnerViewController {
public:
    // Stores its two collaborators and nothing more; view_ stays null until a view is made.
    CancelableSpinnerViewController(
        std::shared_ptr<KorvaneModules::SharedViewControllers::IAssetModel> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)) {}

    void ShowView(const std::string& message) override;
    void UpdateMessage(const std::string& message) override;
    void CloseView() override;
    // A plain read that neither waits nor clears the flag, so it can be polled every frame and
    // answers false before the first ShowView.
    bool WasCanceled() const override { return wasCanceled_; }
    bool HasView() const;

private:
    std::shared_ptr<KorvaneModules::SharedViewControllers::IAssetModel> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // Held by the cancelable interface rather than as ISpinnerView, since the controller needs
    // CancelClicked and EnableCancelOption besides the spinner calls.
    std::shared_ptr<ICancelableSpinnerView> view_;
    bool wasCanceled_ = false;
    // Declared after view_ and so destroyed before it: the subscription ends while the controller
    // still keeps the owner of the signal alive.
    Engine::Subscription cancelClicked_;
};

// Forwards to the shared dialog controller between a ShowView and the end of its wait, and to a
// null object otherwise.
class BasicDialogViewControllerWrapper final : public IBasicDialogViewController {
public:
    class NullBasicDialogViewController final : public IBasicDialogViewController {
    public:
        void ShowView(const std::string&, const std::string&, const std::optional<std::string>&,
                      const std::optional<std::string>&) override {}
        void ShowView(const std::string&, const std::string&, const std::string&) override {}
        void ShowView(const std::string&, const std::string&) override {}
        // Unlike the ShowView overloads this cannot have an empty body, because the caller must
        // get a Routine back.
        Fibers::Routine
        WaitForResultAndClose(std::shared_ptr<Fibers::EnumeratorResult<BasicDialogResult>> result) override;
    };
    static const std::shared_ptr<IBasicDialogViewController>& NullObject();

    // Keeps the factory without calling it, so making a wrapper does not yet create a shared
    // controller.
    explicit BasicDialogViewControllerWrapper(std::shared_ptr<ISharedViewControllersFactory> factory)
        : sharedViewControllersFactory_(std::move(factory)) {}

    // All three overloads are overridden, since overriding a few would hide the others from
    // callers that use the wrapper by its own type.
    void ShowView(const std::string& header, const std::string& message,
                  const std::optional<std::string>& firstButtonOption,
                  const std::optional<std::string>& secondButtonOption) override;
    void ShowView(const std::string& header, const std::string& message, const std::string& button0) override;
    void ShowView(const std::string& header, const std::string& message) override;
    // The result is taken by value, so the coroutine frame keeps its own share of it for as long
    // as the wait lasts.
    Fibers::Routine
    WaitForResultAndClose(std::shared_ptr<Fibers::EnumeratorResult<BasicDialogResult>> result) override;

    // Refers to the member, so what it shows changes when the wrapper switches controllers; copy
    // the pointer to hold on to one of them.
    const std::shared_ptr<IBasicDialogViewController>& Instance() const { return instance_; }

private:
    std::shared_ptr<ISharedViewControllersFactory> sharedViewControllersFactory_;
    // Never null at the start, so a call that comes before the first ShowView can go through it
    // without a check.
    std::shared_ptr<IBasicDialogViewController> instance_ = NullObject();
};

// Forwards to the shared spinner controller between a ShowView and its CloseView.
class SpinnerViewControllerWrapper final : public ISpinnerViewController {
public:
    // Lets UpdateMessage and CloseView come without a spinner on screen: the calls arrive here and
    // do nothing.
    class NullSpinnerViewController final : public ISpinnerViewController {
    public:
        void ShowView(const std::string&) override {}
        void UpdateMessage(const std::string&) override {}
        void CloseView() override {}
    };
    static const std::shared_ptr<ISpinnerViewController>& NullObject();

    explicit SpinnerViewControllerWrapper(std::shared_ptr<ISharedViewControllersFactory> factory)
        : sharedViewControllersFactory_(std::move(factory)) {}

    void ShowView(const std::string& message) override;
    void UpdateMessage(const std::string& message) override;
    void CloseView() override;

    const std::shared_ptr<ISpinnerViewController>& Instance() const { return instance_; }

private:
    std::shared_ptr<ISharedViewControllersFactory> sharedViewControllersFactory_;
    // Begins at the null object for the same reason as in the dialog wrapper.
    std::shared_ptr<ISpinnerViewController> instance_ = NullObject();
};

// Holds the controllers as public shared pointers, so a user may copy one and keep it longer than
// the composer. The factory is what both wrappers are built from, while the presenter is needed by
// the cancelable spinner controller.
class SharedViewsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SharedViewsSystemComposer(
        std::shared_ptr<ISharedViewControllersFactory> sharedViewControllersFactory,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter);

    std::shared_ptr<IBasicDialogViewController> basicDialogViewController;
    std::shared_ptr<ISpinnerViewController> spinnerViewController;
    std::shared_ptr<ICancelableSpinnerViewController> cancelableSpinnerViewController;
};

// The placeholder dialog and spinner templates, unless templates of their paths exist already.
void RegisterSharedViewTemplates();
void RegisterSharedViewsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::SharedViewControllers
