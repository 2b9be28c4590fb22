/*
 * Puts views on the camera stack and takes them off again, each through a layer made by the
 * factory, and finds the view behind the stack's top layer. ShowInstantly and HideInstantly do the
 * bookkeeping; Show and Hide add the reveal animation when the view's object has one. Both
 * directions work out which dialog is uncovered before touching the stack, and raise their signal
 * last, when maps and stack agree.
 */
#include "boot/canvas_view_presentation/CanvasViewPresenter.h"

#include "boot/camera_stacking/ICameraLayer.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "boot/canvas_view_presentation/CanvasViewLayer.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/GameObject.h"

#include <algorithm>

namespace KorvaneModules::CanvasViewPresentation {

namespace {

IViewRevealAnimator* FindRevealAnimator(const ViewFramework::IView& view) {
    Engine::GameObject* viewObject = view.ViewGameObject();
    return Engine::IsAlive(viewObject) ? viewObject->GetComponent<IViewRevealAnimator>() : nullptr;
}

} // namespace

CanvasViewPresenter::CanvasViewPresenter(std::shared_ptr<CameraStacking::ICameraStack> cameraStack,
                                         std::shared_ptr<CanvasViewLayerFactory> layerFactory)
    : cameraStack_(std::move(cameraStack)), layerFactory_(std::move(layerFactory)) {}

void CanvasViewPresenter::ShowInstantly(std::shared_ptr<ViewFramework::IView> view) {
    if (view == nullptr || layerByView_.contains(view.get())) return;
    std::shared_ptr<CanvasViewLayer> layer = layerFactory_->CreateCameraLayerFromView(view);
    layerByView_.emplace(view.get(), Shown{view, layer, ++showings_});
    layerByCamera_.emplace(layer.get(), view);
    // The guard's callback holds the layer weakly, so it does not keep a removed layer alive; once
    // the layer is gone it reports not drawn.
    if (OpeningTapGuard* guard = layer->TapGuard())
        guard->SetDrawn([shown = std::weak_ptr<CanvasViewLayer>(layer)] {
            const auto self = shown.lock();
            return self != nullptr && !self->Covered();
        });
    CoverAllDialogsButTheTop();
    cameraStack_->Add(layer);
    viewShown_.Raise(view.get());
}

// The layer leaves layerByCamera_ first, so Get no longer returns this view while the stack
// handles the removal. layerByView_ still has it when the covers are worked out, which is why the
// view is passed as leaving. Null or a view that is not shown is ignored, with no signal.
void CanvasViewPresenter::HideInstantly(std::shared_ptr<ViewFramework::IView> view) {
    std::shared_ptr<CameraStacking::ICameraLayer> layer = FindLayer(view.get());
    if (layer == nullptr) return;
    layerByCamera_.erase(layer.get());
    CoverAllDialogsButTheTop(view.get());
    cameraStack_->Remove(layer);
    layerByView_.erase(view.get());
    viewHidden_.Raise(view.get());
}

Fibers::Routine CanvasViewPresenter::Show(std::shared_ptr<ViewFramework::IView> view) {
    ShowInstantly(view);
    if (view == nullptr) co_return;
    IViewRevealAnimator* animator = FindRevealAnimator(*view);
    if (animator == nullptr) co_return;
    SetOpening(*view, true);
    co_yield animator->AnimateIn();
    SetOpening(*view, false);
}

// Looks the view up afresh, because it may have been hidden while its animation played; then there
// is no guard left to release.
void CanvasViewPresenter::SetOpening(const ViewFramework::IView& view, bool opening) {
    auto it = layerByView_.find(&view);
    if (it == layerByView_.end()) return;
    if (OpeningTapGuard* guard = it->second.layer->TapGuard()) guard->SetOpening(opening);
}

Fibers::Routine CanvasViewPresenter::Hide(std::shared_ptr<ViewFramework::IView> view) {
    if (view != nullptr) {
        if (IViewRevealAnimator* animator = FindRevealAnimator(*view)) co_yield animator->AnimateOut();
    }
    HideInstantly(view);
}

// Dialogs compare by sort order, then by showing number: of (5, 1), (5, 2) and (3, 3) the second
// wins and the other two are covered. A leaving dialog cannot win, so it ends up covered itself.
void CanvasViewPresenter::CoverAllDialogsButTheTop(const ViewFramework::IView* leaving) {
    const Shown* top = nullptr;
    for (const auto& [view, shown] : layerByView_) {
        if (!shown.layer->IsDialog() || view == leaving) continue;
        if (top == nullptr || std::pair(shown.layer->SortOrder(), shown.showing) >
                                  std::pair(top->layer->SortOrder(), top->showing))
            top = &shown;
    }
    for (const auto& [view, shown] : layerByView_)
        if (shown.layer->IsDialog()) shown.layer->SetCovered(&shown != top);
}

// Null when the stack is empty or its top layer is not one of this presenter's.
std::shared_ptr<ViewFramework::IView> CanvasViewPresenter::Get() const {
    std::shared_ptr<CameraStacking::ICameraLayer> top = cameraStack_->Top();
    if (top == nullptr) return nullptr;
    auto it = layerByCamera_.find(top.get());
    return it != layerByCamera_.end() ? it->second : nullptr;
}

std::shared_ptr<CameraStacking::ICameraLayer>
CanvasViewPresenter::FindLayer(const ViewFramework::IView* view) const {
    auto it = layerByView_.find(view);
    return it != layerByView_.end() ? it->second.layer : nullptr;
}

// A getter with no view passes the question on to the one registered before it.
std::shared_ptr<ViewFramework::IView> CompositeTopViewGetter::Get() const {
    for (auto it = getters_.rbegin(); it != getters_.rend(); ++it)
        if (auto view = (*it)->Get()) return view;
    return nullptr;
}

// Removes one registration only: a getter registered twice stays in once, and an unknown one
// changes nothing.
void CompositeTopViewGetter::Unregister(const std::shared_ptr<ITopViewGetter>& getter) {
    if (auto it = std::find(getters_.begin(), getters_.end(), getter); it != getters_.end())
        getters_.erase(it);
}

} // namespace KorvaneModules::CanvasViewPresentation
