/*
 * Sets out the boot splash and the chain that brings it up. The composer takes a view presenter
 * and exposes a factory; the factory is built from a presenter and an asset source, and is handed
 * the loading trackers with each creation call. A controller receives all three, holds the view
 * through IBootView and offers show, wait and hide as fiber routines. The asset source supplies
 * the view either directly or through a routine, and the view takes its trackers through
 * Initialize.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/phases/LoadingProgress.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "platform/engine/core/Ref.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::KorvaneUI {
class ProgressBar;
}

namespace KorvaneModules::BootFramework {

// The inheritance is virtual so that a class reaching IView along another virtual path holds one
// IView subobject, not two.
class IBootView : public virtual ViewFramework::IView {
public:
    virtual void Initialize(std::shared_ptr<ILoadingProgressTrackers> progressTrackers) = 0;
    virtual bool IsAnimationComplete() const = 0;
};

} // namespace KorvaneModules::BootFramework

namespace BootFlow {

inline constexpr const char* BootViewTemplatePath = "BootView/BootView";

// The splash with the loading bar; the bar follows the trackers every rendered frame.
class BootView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                       public KorvaneModules::BootFramework::IBootView {
public:
    BootView() = default;
    // A copy shares the trackers object with its source, because copying a shared_ptr shares
    // ownership and does not clone the object.
    BootView(const BootView&) = default;

    // Template settings.
    Engine::Ref<KorvaneModules::KorvaneUI::ProgressBar> loadingProgressBar;
    // The placeholder template puts the bar component on this same object and leaves it inactive,
    // so the bar stays hidden until the object is activated.
    Engine::Ref<Engine::GameObject> loadingPivot;

    void Initialize(
        std::shared_ptr<KorvaneModules::BootFramework::ILoadingProgressTrackers> progressTrackers) override;
    bool IsAnimationComplete() const override;

protected:
    void Update() override;

private:
    // Shared ownership keeps the trackers alive for as long as the view refers to them; a
    // default-constructed view has none.
    std::shared_ptr<KorvaneModules::BootFramework::ILoadingProgressTrackers> progressTrackers_;
};

class IBootFlowAssets {
public:
    virtual ~IBootFlowAssets() = default;
    virtual std::shared_ptr<KorvaneModules::BootFramework::IBootView> CreateBootView() = 0;
    // The return value is the routine itself, so the view is delivered through `result`; shared
    // ownership lets that holder outlive the caller's scope while the routine is suspended.
    virtual Fibers::Routine CreateBootViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<KorvaneModules::BootFramework::IBootView>>>
            result) = 0;
};

// Makes the boot view from the template "BootView/BootView".
class BootFlowAssets final : public IBootFlowAssets {
public:
    std::shared_ptr<KorvaneModules::BootFramework::IBootView> CreateBootView() override;
    Fibers::Routine CreateBootViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<KorvaneModules::BootFramework::IBootView>>>
            result) override;
};

class BootViewController final : public KorvaneModules::BootFramework::IBootViewController {
public:
    BootViewController(
        std::shared_ptr<KorvaneModules::BootFramework::ILoadingProgressTrackers> loadingProgressTrackers,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IBootFlowAssets> bootFlowAssets);

    Fibers::Routine ShowBootView() override;
    Fibers::Routine WaitForAnimations() override;
    Fibers::Routine HideBootView() override;
    // The reference is to the member itself: it follows later changes of the view and ends with
    // the controller, so a caller that needs the view for longer copies the pointer.
    const std::shared_ptr<KorvaneModules::BootFramework::IBootView>& View() const { return bootView_; }

private:
    std::shared_ptr<KorvaneModules::BootFramework::ILoadingProgressTrackers> loadingProgressTrackers_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IBootFlowAssets> bootFlowAssets_;
    std::shared_ptr<KorvaneModules::BootFramework::IBootView> bootView_;
};

class BootViewControllerFactory final : public KorvaneModules::BootFramework::IBootViewControllerFactory {
public:
    BootViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IBootFlowAssets> bootFlowAssets)
        : viewPresenter_(std::move(viewPresenter)), bootFlowAssets_(std::move(bootFlowAssets)) {}

    std::shared_ptr<KorvaneModules::BootFramework::IBootViewController> CreateBootViewController(
        std::shared_ptr<KorvaneModules::BootFramework::ILoadingProgressTrackers> progressTrackers) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IBootFlowAssets> bootFlowAssets_;
};

class BootViewSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit BootViewSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter);

    // Inside this class the plain name BootViewControllerFactory finds this member, so code there
    // must write BootFlow::BootViewControllerFactory to mean the class.
    std::shared_ptr<KorvaneModules::BootFramework::IBootViewControllerFactory> BootViewControllerFactory;
};

// The placeholder template: a coloured background, the game's name and a filled bar. Registered
// by the composer unless a template of that path exists already.
void RegisterBootViewTemplate();
void RegisterBootViewTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BootFlow
