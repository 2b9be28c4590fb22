#pragma once

#include "ui/simple_views/SimpleViews.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Client::SimpleViews {

// The presenter's own show and hide, with the view's reveal animation when it has one.
class AnimatedSimpleViewPresentation final : public ISimpleViewPresentation {
public:
    explicit AnimatedSimpleViewPresentation(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : viewPresenter_(std::move(viewPresenter)) {}

    Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;
    Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
};

// Shows and hides within the routine's first step: no frame passes.
class InstantSimpleViewPresentation final : public ISimpleViewPresentation {
public:
    explicit InstantSimpleViewPresentation(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter)
        : viewPresenter_(std::move(viewPresenter)) {}

    Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;
    Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
};

} // namespace Client::SimpleViews
