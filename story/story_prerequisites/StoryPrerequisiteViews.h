/*
 * Declares the two story views, the controllers that show and close them, and the factories that
 * make both. For the progress view, an instantiator produces the view and a controller factory
 * then joins it to a progress source, which a gatherer polls on each refresh. For the connection
 * view, the factory's controller creates its own view when it is shown. Factories and controllers
 * share one presenter by shared pointer, and callers work against the interfaces, while the
 * composer holds the finished factories as public fields.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "ui/simple_views/DefaultViewController.h"
#include "ui/simple_views/SimpleViews.h"

#include <functional>
#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
// A forward declaration is enough, because the presenter is only held and passed by shared pointer
// here.
class IViewPresenter;
}

namespace Client::StoryPrerequisites {

struct StoryDownloadProgressViewData {
    float Progress = 0;
};

// The source of the download figure. It is polled through the gatherer on each refresh, so
// GetProgress should be cheap and must not block.
class IStoryDownloadProgress {
public:
    virtual ~IStoryDownloadProgress() = default;
    virtual float GetProgress() = 0;
};

class IStoryDownloadProgressView : public virtual SimpleViews::ISimpleView<StoryDownloadProgressViewData> {};

// Drawn above every other view while the boot downloads the chapter; its content shows only once
// the wait has lasted two seconds of real time, so a short download shows nothing.
class StoryDownloadProgressView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                        public IStoryDownloadProgressView,
                                        public KorvaneModules::CanvasViewPresentation::ISortedCanvasView {
public:
    // Read by Reveal, which waits this many seconds after Awake before switching the content on.
    static constexpr float ContentRevealDelaySeconds = 2.0f;

    StoryDownloadProgressView() = default;
    // Written by hand because the fiber is held by a unique_ptr, which would delete the default
    // copy. The fiber and the signal are left out of the list, so a copy gets fresh ones from
    // their member initializers and runs its own reveal.
    StoryDownloadProgressView(const StoryDownloadProgressView& other)
        : KorvaneModules::CanvasViewPresentation::CanvasView(other), content(other.content) {}

    // The part that is hidden and revealed, not the view's own root. Both places that toggle it
    // accept an empty reference.
    Engine::Ref<Engine::GameObject> content;

    // The signal is a member, so the returned reference is valid only as long as the view.
    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }
    // The view draws no figure, so the data is dropped; the cast marks the parameter as
    // deliberately unused.
    void Refresh(StoryDownloadProgressViewData data) override { (void)data; }
    KorvaneModules::CanvasViewPresentation::CanvasViewSortOrder SortOrder() const override {
        return KorvaneModules::CanvasViewPresentation::CanvasViewSortOrder::Top;
    }

protected:
    void Awake() override;
    // The fiber is in the Manual bucket, so this step is what moves the reveal forward: while
    // Update does not run, the content stays hidden.
    void Update() override { revealFiber_->Step(); }
    // Ends a wait that is still pending, so the reveal cannot resume on a destroyed view.
    void OnDestroy() override { revealFiber_->Terminate(); }

private:
    Fibers::Routine Reveal();

    // Created with the object, so Awake, Update and OnDestroy can use it without a null test.
    std::unique_ptr<Fibers::Fiber> revealFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    Engine::Signal<> closeViewTriggered_;
};

// Turns the progress source into the data record that the view takes. It keeps the source alive
// and stores no figure, so each Get reads the current one.
class StoryDownloadProgressViewDataGatherer final
    : public SimpleViews::IViewDataGatherer<StoryDownloadProgressViewData> {
public:
    explicit StoryDownloadProgressViewDataGatherer(std::shared_ptr<IStoryDownloadProgress> progress)
        : progress_(std::move(progress)) {}
    // Without a source the progress reads as 0, so a controller can be built before or without a
    // download.
    StoryDownloadProgressViewData Get() override { return {progress_ ? progress_->GetProgress() : 0.0f}; }

private:
    std::shared_ptr<IStoryDownloadProgress> progress_;
};

// Shows the progress view and refreshes it every frame until it is closed.
class StoryDownloadProgressViewController final : public SimpleViews::ISimpleViewController {
public:
    StoryDownloadProgressViewController(
        std::shared_ptr<IStoryDownloadProgressView> view,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter,
        std::shared_ptr<StoryDownloadProgressViewDataGatherer> gatherer);
    Fibers::Routine ShowView() override;
    void CloseView() override;
    // Asks the fiber itself instead of keeping a flag, so the answer is also right after the exit
    // hook has stopped the loop.
    bool Refreshing() const { return !refreshFiber_->IsTerminated(); }

private:
    Fibers::Routine RefreshLoop();

    // The same view that inner_ shows and closes; it is held here so the loop can refresh it
    // directly. It is used without a null test, so the controller needs a real view.
    std::shared_ptr<IStoryDownloadProgressView> view_;
    std::shared_ptr<StoryDownloadProgressViewDataGatherer> gatherer_;
    // Does the actual showing and closing; this class adds the refresh loop around it.
    SimpleViews::DefaultViewController<StoryDownloadProgressViewData> inner_;
    // Shared rather than unique, so the exit hook can hold a weak pointer and outlive the
    // controller. It runs in the Update bucket, so nothing in this class steps it.
    std::shared_ptr<Fibers::Fiber> refreshFiber_ =
        std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
};

// Adds no members, but as a type of its own it lets the view be found on an instantiated template.
class IInternetRequiredView : public virtual KorvaneModules::ViewFramework::IView {};

// Has no behaviour: the message, the card and the backdrop come from the template.
class InternetRequiredView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                   public IInternetRequiredView {};

// Both calls return routines, so a fiber has to run them to the end for the view to appear or go.
class IInternetRequiredViewController {
public:
    virtual ~IInternetRequiredViewController() = default;
    virtual Fibers::Routine ShowView() = 0;
    virtual Fibers::Routine Close() = 0;
};

// Makes the two views from their built-in templates.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<IInternetRequiredView> CreateInternetRequiredView() = 0;
    // A routine cannot return a value to its waiter, so the view arrives in the shared result,
    // which may hold null once the routine is done.
    virtual Fibers::Routine CreateInternetRequiredViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IInternetRequiredView>>> result) = 0;
    virtual std::shared_ptr<IStoryDownloadProgressView> CreateStoryDownloadProgressView() = 0;
    virtual Fibers::Routine CreateStoryDownloadProgressViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IStoryDownloadProgressView>>> result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    std::shared_ptr<IInternetRequiredView> CreateInternetRequiredView() override;
    Fibers::Routine CreateInternetRequiredViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IInternetRequiredView>>> result) override;
    std::shared_ptr<IStoryDownloadProgressView> CreateStoryDownloadProgressView() override;
    Fibers::Routine CreateStoryDownloadProgressViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IStoryDownloadProgressView>>> result)
        override;
};

// Creates the progress view from its template.
class IStoryDownloadProgressViewInstantiator {
public:
    virtual ~IStoryDownloadProgressViewInstantiator() = default;
    virtual Fibers::Routine Instantiate(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IStoryDownloadProgressView>>> result) = 0;
};

// Exposes just the progress half of the asset model, so its users need not know about the other
// view.
class StoryDownloadProgressViewInstantiator final : public IStoryDownloadProgressViewInstantiator {
public:
    explicit StoryDownloadProgressViewInstantiator(std::shared_ptr<IAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    Fibers::Routine
    Instantiate(std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IStoryDownloadProgressView>>> result)
        override {
        // Passes the model's routine straight on, without a wrapper that would cost another step.
        return assetModel_->CreateStoryDownloadProgressViewAsync(std::move(result));
    }

private:
    std::shared_ptr<IAssetModel> assetModel_;
};

class IStoryDownloadProgressViewControllerFactory {
public:
    virtual ~IStoryDownloadProgressViewControllerFactory() = default;
    virtual std::shared_ptr<SimpleViews::ISimpleViewController>
    Create(std::shared_ptr<IStoryDownloadProgressView> view,
           std::shared_ptr<IStoryDownloadProgress> progress) = 0;
};

class StoryDownloadProgressViewControllerFactory final : public IStoryDownloadProgressViewControllerFactory {
public:
    explicit StoryDownloadProgressViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter)
        : presenter_(std::move(presenter)) {}
    std::shared_ptr<SimpleViews::ISimpleViewController>
    Create(std::shared_ptr<IStoryDownloadProgressView> view,
           std::shared_ptr<IStoryDownloadProgress> progress) override {
        // Each call builds a new controller and gatherer. The presenter is copied, because the
        // factory keeps it for later calls.
        return std::make_shared<StoryDownloadProgressViewController>(
            std::move(view), presenter_,
            std::make_shared<StoryDownloadProgressViewDataGatherer>(std::move(progress)));
    }

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
};

// Creates its view during ShowView, not in the constructor, so an unused controller costs no view.
class InternetRequiredViewController final : public IInternetRequiredViewController {
public:
    InternetRequiredViewController(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter)
        : assetModel_(std::move(assetModel)), presenter_(std::move(presenter)) {}
    Fibers::Routine ShowView() override;
    Fibers::Routine Close() override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
    // Null until ShowView has received a view, which makes an earlier Close do nothing. Showing
    // again replaces it with a new view.
    std::shared_ptr<IInternetRequiredView> view_;
};

class IInternetRequiredViewControllerFactory {
public:
    virtual ~IInternetRequiredViewControllerFactory() = default;
    virtual std::shared_ptr<IInternetRequiredViewController> Create() = 0;
};

class InternetRequiredViewControllerFactory final : public IInternetRequiredViewControllerFactory {
public:
    InternetRequiredViewControllerFactory(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter)
        : assetModel_(std::move(assetModel)), presenter_(std::move(presenter)) {}
    // The controllers share the model and the presenter, but each has its own view.
    std::shared_ptr<IInternetRequiredViewController> Create() override {
        return std::make_shared<InternetRequiredViewController>(assetModel_, presenter_);
    }

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
};

// The container hands this composer the story's destroy-on-hide presenter: each view shows once.
class StoryPrerequisitesClientSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit StoryPrerequisitesClientSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter);

    // The three fields are filled by the constructor and registered by name, so they must stay
    // public and keep their names in step with the registration.
    std::shared_ptr<IInternetRequiredViewControllerFactory> internetRequiredViewControllerFactory;
    std::shared_ptr<IStoryDownloadProgressViewInstantiator> storyDownloadProgressViewInstantiator;
    std::shared_ptr<IStoryDownloadProgressViewControllerFactory> storyDownloadProgressViewControllerFactory;
};

void RegisterStoryPrerequisitesClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::StoryPrerequisites
