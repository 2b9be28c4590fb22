/*
 * Shows loading progress while the game boots and controls the life of the view that does so. The
 * composer registers the view's template and makes a factory, whose controllers create, show,
 * await and hide the view. The view reads the progress trackers every frame and passes the value
 * to its bar. The controller's routines are meant to run in order: show, wait for the animations,
 * then hide.
 */
#include "ui/boot_view/BootView.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/canvas_view_presentation/CanvasViewPresenter.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/system/Exceptions.h"
#include "ui/progress_bars/ProgressBar.h"

#include <algorithm>

namespace BootFlow {

using namespace KorvaneModules;
using BootFramework::IBootView;

void BootView::Initialize(std::shared_ptr<BootFramework::ILoadingProgressTrackers> progressTrackers) {
    if (KorvaneUI::ProgressBar* bar = loadingProgressBar.get()) {
        // The progress made before the view came up shows at once; smoothing covers what follows.
        const bool smoothing = bar->smoothingEnabled;
        // With smoothing off, SetProgress makes the bar jump; the old setting is put back
        // afterwards, so a bar set up without smoothing stays so.
        bar->smoothingEnabled = false;
        bar->SetProgress(progressTrackers->CalculateProgressPercent());
        bar->smoothingEnabled = smoothing;
    }
    if (Engine::GameObject* pivot = loadingPivot.get()) pivot->SetActive(true);
    // Moved last, because the progress is read through this pointer above. From here on Update
    // drives the bar.
    progressTrackers_ = std::move(progressTrackers);
}

bool BootView::IsAnimationComplete() const {
    const KorvaneUI::ProgressBar* bar = loadingProgressBar.get();
    // A view without a bar has nothing to animate, so it must not hold up the boot.
    if (bar == nullptr) return true;
    // Progress made since the view's last frame counts too: a boot that finishes loading and
    // asks at once must not take the bar's stale target for the end.
    if (progressTrackers_ != nullptr &&
        bar->TargetProgress() < std::clamp(progressTrackers_->CalculateProgressPercent(), 0.0f, 1.0f))
        return false;
    // The target is now up to date, so what is left is the bar's smoothing: with a target of 1.0
    // and 0.9 shown, the wait goes on.
    return bar->IsAtTarget();
}

// The trackers are null until Initialize, and a frame before that leaves the bar untouched.
void BootView::Update() {
    if (progressTrackers_ == nullptr) return;
    if (KorvaneUI::ProgressBar* bar = loadingProgressBar.get())
        bar->SetProgress(progressTrackers_->CalculateProgressPercent());
}

namespace {

// A null instance and a missing component end in the same exception. The returned pointer refers
// to the interface but shares the component's ownership count, so the implementing class must also
// be an Engine::Component.
std::shared_ptr<IBootView> FindBootView(Engine::GameObject* instance) {
    auto* view = instance != nullptr ? instance->GetComponent<IBootView>() : nullptr;
    if (view == nullptr)
        throw System::InvalidOperationException(
            std::string("No component implementing IBootView on the root of ") + BootViewTemplatePath);
    // The component shares its object's ownership: the presenter and controller hold it so.
    return std::shared_ptr<IBootView>(dynamic_cast<Engine::Component*>(view)->shared_from_this(), view);
}

} // namespace

std::shared_ptr<IBootView> BootFlowAssets::CreateBootView() {
    return FindBootView(Engine::Object::Instantiate(BootViewTemplatePath));
}

// The view is handed back through result, which is filled only when the routine ends. A template
// without an IBootView gives null here, where CreateBootView throws.
Fibers::Routine BootFlowAssets::CreateBootViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IBootView>>> result) {
    // Templates are built in code: the load is ready on the next frame.
    co_yield nullptr;
    Engine::GameObject* instance = Engine::Object::Instantiate(BootViewTemplatePath);
    auto* view = instance->GetComponent<IBootView>();
    result->value =
        view != nullptr
            ? std::shared_ptr<IBootView>(dynamic_cast<Engine::Component*>(view)->shared_from_this(), view)
            : nullptr;
}

BootViewController::BootViewController(
    std::shared_ptr<BootFramework::ILoadingProgressTrackers> loadingProgressTrackers,
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<IBootFlowAssets> bootFlowAssets)
    : loadingProgressTrackers_(std::move(loadingProgressTrackers)), viewPresenter_(std::move(viewPresenter)),
      bootFlowAssets_(std::move(bootFlowAssets)) {}

Fibers::Routine BootViewController::ShowBootView() {
    bootView_ = bootFlowAssets_->CreateBootView();
    // Initialised before it is shown, so the first visible frame already has the current progress.
    bootView_->Initialize(loadingProgressTrackers_);
    viewPresenter_->ShowInstantly(bootView_);
    co_return;
}

// Checks once per frame and ends at once if no view was created or it is already hidden.
Fibers::Routine BootViewController::WaitForAnimations() {
    while (bootView_ != nullptr && !bootView_->IsAnimationComplete())
        co_yield nullptr;
}

Fibers::Routine BootViewController::HideBootView() {
    if (bootView_ == nullptr) co_return;
    // Waits for the hide to finish; destroying the object earlier would cut its closing short.
    co_yield viewPresenter_->Hide(bootView_);
    Engine::Object::Destroy(bootView_->ViewGameObject());
    // Clearing the pointer makes a second HideBootView, or a later WaitForAnimations, end without
    // effect.
    bootView_ = nullptr;
}

// Each call makes a separate controller with its own view; the presenter and the assets are
// shared.
std::shared_ptr<BootFramework::IBootViewController> BootViewControllerFactory::CreateBootViewController(
    std::shared_ptr<BootFramework::ILoadingProgressTrackers> progressTrackers) {
    return std::make_shared<BootViewController>(std::move(progressTrackers), viewPresenter_, bootFlowAssets_);
}

BootViewSystemComposer::BootViewSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter) {
    // The template must be registered before a controller instantiates it by path.
    RegisterBootViewTemplate();
    // The type is written with its namespace because the member of the same name hides it here.
    BootViewControllerFactory = std::make_shared<BootFlow::BootViewControllerFactory>(
        std::move(viewPresenter), std::make_shared<BootFlowAssets>());
}

// The factory interface is registered under the package's assembly and the composer under the
// game's, so look each one up in its own.
void RegisterBootViewTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.bootflow");
    package.Interface<BootFramework::IBootViewControllerFactory>(
        "KorvaneModules.BootFramework.IBootViewControllerFactory");
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Class<BootViewSystemComposer>("BootFlow.BootViewSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>>(
            {.Parameters = {"viewPresenter"}})
        .Field("BootViewControllerFactory", &BootViewSystemComposer::BootViewControllerFactory);
}

} // namespace BootFlow
