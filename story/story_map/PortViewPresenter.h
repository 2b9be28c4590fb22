/*
 * Wraps a view presenter so that showing and both signals pass straight through, while the two
 * hides add the destruction of the view's object. The composer builds the wrapper around the
 * presenter it is given and offers it under the base interface, so users of the field need not
 * know of the difference.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/view_framework/IViewPresenter.h"

#include <memory>

namespace Client::Story {

// The story's views are made for one showing: hiding one also destroys its scene object.
class DestroyOnHideViewPresenter final : public KorvaneModules::CanvasViewPresentation::IViewPresenter {
public:
    // inner must not be null: the calls go to it without a check.
    explicit DestroyOnHideViewPresenter(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> inner)
        : inner_(std::move(inner)) {}

    // This is the wrapped presenter's own signal, so listeners also hear of views shown through
    // that presenter directly.
    Engine::Signal<KorvaneModules::ViewFramework::IView*>& ViewShown() override {
        return inner_->ViewShown();
    }
    Engine::Signal<KorvaneModules::ViewFramework::IView*>& ViewHidden() override {
        return inner_->ViewHidden();
    }
    void ShowInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override {
        inner_->ShowInstantly(std::move(view));
    }
    void HideInstantly(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;
    Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override {
        return inner_->Show(std::move(view));
    }
    // Unlike Show, this needs a routine of its own, as work remains after the inner one ends.
    Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> inner_;
};

class PortViewPresenterSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit PortViewPresenterSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : portViewPresenter(std::make_shared<DestroyOnHideViewPresenter>(std::move(viewPresenter))) {}

    // Holds the wrapper, not the presenter passed to the constructor.
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> portViewPresenter;
};

void RegisterPortViewPresenterTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Story
