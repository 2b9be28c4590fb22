#pragma once

#include "foundation/view_framework/IViewPresenter.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::CameraStacking {
class ICameraLayer;
class ICameraStack;
} // namespace KorvaneModules::CameraStacking

namespace KorvaneModules::CanvasViewPresentation {

class CanvasViewLayer;
class CanvasViewLayerFactory;

class ICameraLayerFinder {
public:
    virtual ~ICameraLayerFinder() = default;
    virtual std::shared_ptr<CameraStacking::ICameraLayer>
    FindLayer(const ViewFramework::IView* view) const = 0;
};

// Gives each shown view a camera layer of its own on the screen's camera stack. Of the dialogs
// shown, only the top one draws and takes taps: a dialog asked for under another waits until the one
// above it closes, and one shown over another keeps the other hidden until it closes.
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
        std::shared_ptr<CanvasViewLayer> layer;
        // When it was shown: of equal sort orders the stack puts the last shown on top.
        std::uint64_t showing = 0;
    };

    // Sets which dialogs are covered before the stack works out what draws; `leaving` is on its way
    // out.
    void CoverAllDialogsButTheTop(const ViewFramework::IView* leaving = nullptr);
    // Its taps wait while its opening plays.
    void SetOpening(const ViewFramework::IView& view, bool opening);

    Engine::Signal<ViewFramework::IView*> viewShown_;
    Engine::Signal<ViewFramework::IView*> viewHidden_;
    std::shared_ptr<CameraStacking::ICameraStack> cameraStack_;
    std::shared_ptr<CanvasViewLayerFactory> layerFactory_;
    // The two maps always hold the same pairs.
    std::unordered_map<const ViewFramework::IView*, Shown> layerByView_;
    std::unordered_map<const CameraStacking::ICameraLayer*, std::shared_ptr<ViewFramework::IView>>
        layerByCamera_;
    std::uint64_t showings_ = 0;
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
