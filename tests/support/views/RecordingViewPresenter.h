/*
 * Stands in for a real presenter in tests by keeping a plain list of views. The coroutine forms go
 * through the instant ones and never wait, so a test can read the list to see what is on screen.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/Signal.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace TestSupport {

// Shows and hides at once and keeps the views on screen, in the order shown.
class RecordingViewPresenter final : public KorvaneModules::CanvasViewPresentation::IViewPresenter {
public:
    using IView = KorvaneModules::ViewFramework::IView;

    Engine::Signal<IView*>& ViewShown() override { return shown_; }
    Engine::Signal<IView*>& ViewHidden() override { return hidden_; }
    void ShowInstantly(std::shared_ptr<IView> view) override { showing.push_back(view); }
    // Erases every equal entry: a view shown twice is gone after one hide, and hiding an absent
    // view changes nothing.
    void HideInstantly(std::shared_ptr<IView> view) override { std::erase(showing, view); }
    Fibers::Routine Show(std::shared_ptr<IView> view) override {
        ShowInstantly(view);
        co_return;
    }
    Fibers::Routine Hide(std::shared_ptr<IView> view) override {
        HideInstantly(view);
        co_return;
    }

    // Shares ownership, so a listed view stays alive until it is hidden.
    std::vector<std::shared_ptr<IView>> showing;

private:
    Engine::Signal<IView*> shown_, hidden_;
};

} // namespace TestSupport
