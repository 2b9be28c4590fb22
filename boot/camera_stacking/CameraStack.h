#pragma once

#include "boot/camera_stacking/ICameraStack.h"

#include <memory>
#include <vector>

namespace KorvaneModules::CameraStacking {

// Makes the first enabled camera the render pipeline's base camera and every other enabled
// camera, in order, one of its overlays.
class RenderPipelineBaseAndOverlayCameraAssigner {
public:
    explicit RenderPipelineBaseAndOverlayCameraAssigner(ICameraStack& stack);

private:
    void OnChanged(const ICameraStack& stack);

    Engine::Subscription changed_;
};

// Every camera that draws the screen, in layers sorted by sort order. After each change the layers
// below the top-most hiding layer are switched off and the enabled cameras get depths 0, 1, ...;
// only the first clears the screen.
class CameraStack final : public ICameraStack {
public:
    CameraStack();
    CameraStack(const CameraStack&) = delete;
    CameraStack& operator=(const CameraStack&) = delete;

    Engine::Signal<const CameraStackChangeDetails&>& Changed() override { return changed_; }
    const std::vector<Engine::Camera*>& OrderedAndEnabledCameras() const override {
        return orderedEnabledCameras_;
    }
    const std::vector<std::shared_ptr<ICameraLayer>>& Layers() const override { return layers_; }
    std::shared_ptr<ICameraLayer> Top() const override { return layers_.empty() ? nullptr : layers_.back(); }
    void Add(std::shared_ptr<ICameraLayer> layer) override;
    void Remove(const std::shared_ptr<ICameraLayer>& layer) override;

private:
    void UpdateStack(CameraStackChangeDetails::Reason reason, const std::shared_ptr<ICameraLayer>& layer);

    Engine::Signal<const CameraStackChangeDetails&> changed_;
    std::vector<std::shared_ptr<ICameraLayer>> layers_;
    std::vector<Engine::Camera*> orderedEnabledCameras_;
    std::vector<Engine::Camera*> layerCameras_; // scratch, reused by every update
    // Declared last: it subscribes to `changed_` first, in the constructor.
    RenderPipelineBaseAndOverlayCameraAssigner assigner_;
};

} // namespace KorvaneModules::CameraStacking
