#pragma once

#include "foundation/view_framework/IViewPresenter.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::CameraStacking {
class ICameraLayer;
class ICameraStack;
} // namespace KorvaneModules::CameraStacking

namespace KorvaneModules::CanvasViewPresentation {

class CanvasViewLayerFactory;

class ICameraLayerFinder {
public:
    virtual ~ICameraLayerFinder() = default;
    virtual std::shared_ptr<CameraStacking::ICameraLayer>
    FindLayer(const ViewFramework::IView* view) const = 0;
};

// Gives each shown view a camera layer of its own on the screen's camera stack.
class CanvasViewPresenter final : public IViewPresenter, public ITopViewGetter, public ICameraLayerFinder {
public:
    CanvasViewPresenter(std::shared_ptr<CameraStacking::ICameraStack> cameraStack,
                        std::shared_ptr<CanvasViewLayerFactory> layerFactory);

    Engine::Signal<ViewFramework::IView*>& ViewShown() override { return viewShown_; }
    Engine::Signal<ViewFramework::IView*>& ViewHidden() override { return viewHidden_; }
    void ShowInstantly(std::shared_ptr<ViewFramework::IView> view) override;
    void HideInstantly(std::shared_ptr<ViewFramework::IView> view) override;
    Fibers::Routine Show(std::shared_ptr<ViewFramework::IView> view) override;
    Fibers::Routine Hide(std::shared_ptr<ViewFramework::IView> view) override;

    std::shared_ptr<ViewFramework::IView> Get() const override;
    std::shared_ptr<CameraStacking::ICameraLayer> FindLayer(const ViewFramework::IView* view) const override;

private:
    struct Shown {
        std::shared_ptr<ViewFramework::IView> view;
        std::shared_ptr<CameraStacking::ICameraLayer> layer;
    };

    Engine::Signal<ViewFramework::IView*> viewShown_;
    Engine::Signal<ViewFramework::IView*> viewHidden_;
    std::shared_ptr<CameraStacking::ICameraStack> cameraStack_;
    std::shared_ptr<CanvasViewLayerFactory> layerFactory_;
    // The two maps always hold the same pairs.
    std::unordered_map<const ViewFramework::IView*, Shown> layerByView_;
    std::unordered_map<const CameraStacking::ICameraLayer*, std::shared_ptr<ViewFramework::IView>>
        layerByCamera_;
};

// Asks its getters from the last registered to the first.
class CompositeTopViewGetter final : public ITopViewGetter, public ICompositeTopViewGetter {
public:
    std::shared_ptr<ViewFramework::IView> Get() const override;
    void Register(std::shared_ptr<ITopViewGetter> getter) override { getters_.push_back(std::move(getter)); }
    void Unregister(const std::shared_ptr<ITopViewGetter>& getter) override;

private:
    std::vector<std::shared_ptr<ITopViewGetter>> getters_;
};

} // namespace KorvaneModules::CanvasViewPresentation
