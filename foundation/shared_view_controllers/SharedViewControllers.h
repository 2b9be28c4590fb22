/*
 * Declares the dialog and spinner that features share, with interfaces between each layer so that
 * any of them can be replaced. Features reach the controllers through
 * ISharedViewControllersFactory, or use IInternetHelper for the ready-made connection dialog.
 * Controllers get their views from an IAssetModel and show them through the presenter, and each
 * holds at most one view at a time. A dialog is used in two steps, ShowView and then
 * WaitForResultAndClose, because the wait is also what closes it.
 * SharedViewControllersSystemBuilder puts the whole set together.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
// Declared only by name, since this header merely holds shared pointers to it; a source file that
// calls it needs the full definition.
class IViewPresenter;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}

namespace KorvaneModules::SharedViewControllers {

// Undefined means no answer: it is the waiting state of WaitForResultAndClose and also its result
// when no dialog is open. A view must report one of the other two values for a wait to end.
enum class BasicDialogResult { Undefined = -1, FirstButtonClicked = 0, SecondButtonClicked = 1 };

namespace Views {

// A header, a message and one or two buttons; a button whose text is empty or missing is hidden.
class IBasicDialogView : public virtual ViewFramework::IView {
public:
    // Returned by reference, so a caller that is about to replace the handler must copy it first.
    virtual const std::function<void(BasicDialogResult)>& OnResultChanged() const = 0;
    // Takes a single handler. Whoever wants earlier listeners to go on hearing the answer has to
    // call them from the new one, as WaitForResultAndClose does.
    virtual void SetOnResultChanged(std::function<void(BasicDialogResult)> handler) = 0;
    virtual void Setup(const std::string& header, const std::string& message,
                       const std::optional<std::string>& firstButtonOption,
                       const std::optional<std::string>& secondButtonOption) = 0;
};

} // namespace Views

// A busy indicator with a message.
class ISpinnerView : public virtual ViewFramework::IView {
public:
    virtual void StartSpinner() = 0;
    virtual void UpdateMessage(const std::string& message) = 0;
};

// The source of new views. The controllers ask it for a fresh view each time they open one and
// destroy that view's object on closing, so an implementation should not hand out the same
// instance twice.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<Views::IBasicDialogView> CreateBasicDialogView() = 0;
    virtual std::shared_ptr<ISpinnerView> CreateSpinnerView() = 0;
};

// The game's dialog and spinner templates.
class AssetModel final : public IAssetModel {
public:
    // Paths given to the engine's Instantiate. The root of each template must carry a component
    // that implements the matching view interface.
    static constexpr const char* BasicDialogViewPath = "SharedViewControllers/BasicDialogView";
    static constexpr const char* SpinnerViewPath = "SharedViewControllers/SpinnerView";
    std::shared_ptr<Views::IBasicDialogView> CreateBasicDialogView() override;
    std::shared_ptr<ISpinnerView> CreateSpinnerView() override;
};

class IBasicDialogViewController {
public:
    virtual ~IBasicDialogViewController() = default;
    // Shows the texts exactly as given, without localizing them. Passing no second option leaves a
    // dialog with one button.
    virtual void ShowView(const std::string& header, const std::string& message,
                          const std::optional<std::string>& firstButtonOption,
                          const std::optional<std::string>& secondButtonOption) = 0;
    // One button, its text localized.
    virtual void ShowView(const std::string& header, const std::string& message,
                          const std::string& button0) = 0;
    // One localized "Okay" button.
    virtual void ShowView(const std::string& header, const std::string& message) = 0;
    // Waits for an answer, writes it to the result and then closes the dialog. The result is
    // filled before the hiding starts, so it can hold the answer while the routine is still
    // running. Every dialog shown needs one such wait: nothing else clears the view, and until
    // then further ShowView calls do nothing.
    virtual Fibers::Routine
    WaitForResultAndClose(std::shared_ptr<Fibers::EnumeratorResult<BasicDialogResult>> result) = 0;
};

class ISpinnerViewController {
public:
    virtual ~ISpinnerViewController() = default;
    // Opens a spinner with this message, or does nothing when one is already up.
    virtual void ShowView(const std::string& message) = 0;
    virtual void UpdateMessage(const std::string& message) = 0;
    // Has no effect when no spinner is showing, so it may be called without checking first. Calls
    // are not counted: one CloseView ends the spinner however many ShowView calls came before.
    virtual void CloseView() = 0;
};

// Despite their names, the Create methods need not make a new object: the implementation here
// returns the same controller on every call, so callers share its state.
class ISharedViewControllersFactory {
public:
    virtual ~ISharedViewControllersFactory() = default;
    virtual std::shared_ptr<IBasicDialogViewController> CreateBasicDialogViewController() = 0;
    virtual std::shared_ptr<ISpinnerViewController> CreateSpinnerViewController() = 0;
};

class IInternetHelper {
public:
    virtual ~IInternetHelper() = default;
    virtual bool HasInternet() const = 0;
    // The defaults are passed through L::Get like any other text given here. They belong to this
    // interface only: a call made through the InternetHelper type must supply all three.
    virtual Fibers::Routine ShowNoInternetDialog(
        std::string header = "Connection Error",
        std::string message = "You need to be connected to the internet to participate in this feature.",
        std::string buttonText = "Okay") = 0;
};

// While a dialog is open every further dialog is ignored; it closes once answered.
class BasicDialogViewController final : public IBasicDialogViewController {
public:
    BasicDialogViewController(std::shared_ptr<IAssetModel> assets,
                              std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)) {}

    void ShowView(const std::string& header, const std::string& message,
                  const std::optional<std::string>& firstButtonOption,
                  const std::optional<std::string>& secondButtonOption) override;
    void ShowView(const std::string& header, const std::string& message, const std::string& button0) override;
    void ShowView(const std::string& header, const std::string& message) override;
    Fibers::Routine
    WaitForResultAndClose(std::shared_ptr<Fibers::EnumeratorResult<BasicDialogResult>> result) override;
    // True from ShowView until a waiter has finished hiding the view. Unlike the spinner's
    // HasView, it does not notice a view object destroyed from outside.
    bool HasView() const { return view_ != nullptr; }

private:
    std::shared_ptr<IAssetModel> assets_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // Set while a dialog is open, and the reason a second ShowView is ignored. Waiters also
    // compare it with the view they began with, to avoid closing a later dialog.
    std::shared_ptr<Views::IBasicDialogView> view_;
    // The view a waiter is hiding: the other waiters leave it to that one.
    std::shared_ptr<Views::IBasicDialogView> closing_;
};

// Holds a spinner while its object lives; one destroyed by something else counts as closed.
class SpinnerViewController final : public ISpinnerViewController {
public:
    SpinnerViewController(std::shared_ptr<IAssetModel> assets,
                          std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)) {}

    void ShowView(const std::string& message) override;
    void UpdateMessage(const std::string& message) override;
    void CloseView() override;
    bool HasView() const;

private:
    std::shared_ptr<IAssetModel> assets_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // May still point at a view whose object has been destroyed, so the methods go through HasView
    // before using it; the next ShowView replaces it.
    std::shared_ptr<ISpinnerView> view_;
};

// Every feature shares one dialog controller and one spinner controller.
class SharedViewControllersFactory final : public ISharedViewControllersFactory {
public:
    SharedViewControllersFactory(std::shared_ptr<IAssetModel> assets,
                                 std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)) {}

    // Builds the controller on the first call and returns that one from then on, so a dialog
    // opened by one feature blocks those of the others until it is answered and closed.
    std::shared_ptr<IBasicDialogViewController> CreateBasicDialogViewController() override;
    std::shared_ptr<ISpinnerViewController> CreateSpinnerViewController() override;

private:
    std::shared_ptr<IAssetModel> assets_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // Empty until first asked for, then kept as long as the factory lives.
    std::shared_ptr<BasicDialogViewController> basicDialogController_;
    std::shared_ptr<SpinnerViewController> spinnerViewController_;
};

class InternetHelper final : public IInternetHelper {
public:
    // Must be given the same factory that features use; with another one its dialog would not be
    // held back by theirs.
    InternetHelper(std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
                   std::shared_ptr<ISharedViewControllersFactory> sharedViewControllersFactory)
        : internetConnectionStatus_(std::move(internetConnectionStatus)),
          sharedViewControllersFactory_(std::move(sharedViewControllersFactory)) {}

    bool HasInternet() const override;
    // The texts are taken by value because the routine runs after the call has returned;
    // references to a caller's temporaries would be dangling by then.
    Fibers::Routine ShowNoInternetDialog(std::string header, std::string message,
                                         std::string buttonText) override;

private:
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus_;
    std::shared_ptr<ISharedViewControllersFactory> sharedViewControllersFactory_;
};

// The composition root of this module. Constructing it creates the factory and the helper but no
// views, which are made only when something is first shown.
class SharedViewControllersSystemBuilder final : public SystemComposition::ISystemComposer {
public:
    SharedViewControllersSystemBuilder(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus);
    // Lets tests and other templates stand in for the game's own views.
    SharedViewControllersSystemBuilder(
        std::shared_ptr<IAssetModel> assets,
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus);

    // Must stay declared above internetHelper: members are initialized in declaration order, and
    // the helper is built from this pointer.
    std::shared_ptr<ISharedViewControllersFactory> sharedViewControllersFactory;
    std::shared_ptr<IInternetHelper> internetHelper;
};

// Makes the builder and the two interfaces it provides known to the type registry, under fixed
// names. The names are plain strings, so renaming a type or field in the code does not change
// them.
void RegisterSharedViewControllersTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::SharedViewControllers
