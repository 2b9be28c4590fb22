/*
 * Passes show and hide requests to the view presenter, either by yielding its routines or by
 * calling its instant variants.
 */
#include "ui/simple_views/SimpleViewPresentations.h"

#include "foundation/view_framework/IViewPresenter.h"

namespace Client::SimpleViews {

using KorvaneModules::ViewFramework::IView;

Fibers::Routine AnimatedSimpleViewPresentation::Show(std::shared_ptr<IView> view) {
    co_yield viewPresenter_->Show(std::move(view));
}

Fibers::Routine AnimatedSimpleViewPresentation::Hide(std::shared_ptr<IView> view) {
    co_yield viewPresenter_->Hide(std::move(view));
}

Fibers::Routine InstantSimpleViewPresentation::Show(std::shared_ptr<IView> view) {
    viewPresenter_->ShowInstantly(std::move(view));
    // Without a co_return this body would have no coroutine keyword and could not produce a
    // Routine.
    co_return;
}

Fibers::Routine InstantSimpleViewPresentation::Hide(std::shared_ptr<IView> view) {
    viewPresenter_->HideInstantly(std::move(view));
    co_return;
}

} // namespace Client::SimpleViews
