/*
 * Drives a view through one showing in a single routine, from filling it with data to destroying
 * its game object. The routine idles while isViewShowing_ is true; the view's own signal and
 * outside callers both lower that flag through CloseView. How the view appears and disappears is
 * left to the presentation object.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Signal.h"
#include "ui/simple_views/SimpleViewPresentations.h"
#include "ui/simple_views/SimpleViews.h"

#include <memory>

namespace Client::SimpleViews {

// Runs one showing of one view: refresh, show, wait for a close, hide, destroy. A controller
// serves a single showing; owners make a new view and controller each time.
template <class T> class DefaultViewController final : public ISimpleViewController {
public:
    // Convenience form that wraps the presenter in the animated presentation and delegates to the
    // constructor below.
    DefaultViewController(
        std::shared_ptr<ISimpleView<T>> view,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IViewDataGatherer<T>> viewDataGatherer)
        : DefaultViewController(std::move(view),
                                std::make_shared<AnimatedSimpleViewPresentation>(std::move(viewPresenter)),
                                std::move(viewDataGatherer)) {}
    DefaultViewController(std::shared_ptr<ISimpleView<T>> view,
                          std::shared_ptr<ISimpleViewPresentation> viewPresentation,
                          std::shared_ptr<IViewDataGatherer<T>> viewDataGatherer)
        : view_(std::move(view)), viewPresentation_(std::move(viewPresentation)),
          viewDataGatherer_(std::move(viewDataGatherer)) {}

    Fibers::Routine ShowView() override {
        // Set before the show begins, so a close during the show animation is kept and the wait
        // loop below is skipped.
        isViewShowing_ = true;
        view_->Refresh(viewDataGatherer_->Get());
        SetEventHandlers();
        // The unsubscription also happens when the caller's fiber is terminated.
        co_yield Fibers::Fiber::OnExit{[this] { RemoveEventHandlers(); }};
        co_yield viewPresentation_->Show(view_);
        while (isViewShowing_)
            co_yield nullptr;
        // Unsubscribes before hiding. The exit handler calls this again later and returns at once,
        // as isEventHandlerSet_ is then false.
        RemoveEventHandlers();
        co_yield viewPresentation_->Hide(view_);
        // The object may be gone by the time the hide ends, so it is checked before being
        // destroyed.
        if (Engine::GameObject* viewObject = view_->ViewGameObject(); Engine::IsAlive(viewObject))
            Engine::Object::Destroy(viewObject);
    }

    // Just lowers the flag, which ShowView notices when it next resumes. A call made before
    // ShowView starts is lost, because ShowView sets the flag again.
    void CloseView() override { isViewShowing_ = false; }

    bool IsViewShowing() const { return isViewShowing_; }
    bool IsEventHandlerSet() const { return isEventHandlerSet_; }

private:
    void SetEventHandlers() {
        if (isEventHandlerSet_) return;
        closeTriggered_ = view_->CloseViewTriggered().Subscribe([this] { CloseView(); });
        isEventHandlerSet_ = true;
    }
    void RemoveEventHandlers() {
        if (!isEventHandlerSet_) return;
        closeTriggered_.Reset();
        isEventHandlerSet_ = false;
    }

    std::shared_ptr<ISimpleView<T>> view_;
    std::shared_ptr<ISimpleViewPresentation> viewPresentation_;
    std::shared_ptr<IViewDataGatherer<T>> viewDataGatherer_;
    bool isViewShowing_ = false;
    bool isEventHandlerSet_ = false;
    Engine::Subscription closeTriggered_;
};

} // namespace Client::SimpleViews
