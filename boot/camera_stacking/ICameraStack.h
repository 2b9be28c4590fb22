/*
 * Declares the contract of a camera stack: layers are added and removed, and each change is
 * announced with its reason and the layer concerned. Listeners can read the resulting layers and
 * enabled cameras from the stack itself.
 */
#pragma once

#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
}

namespace KorvaneModules::CameraStacking {

class ICameraLayer;

struct CameraStackChangeDetails {
    enum class Reason { Default = 0, AddedLayer = 1, RemovedLayer = 2 };
    Reason reason = Reason::Default;
    // Shared ownership keeps a removed layer alive while listeners handle its removal.
    std::shared_ptr<ICameraLayer> layer;
};

class ICameraStack {
public:
    virtual ~ICameraStack() = default;
    virtual Engine::Signal<const CameraStackChangeDetails&>& Changed() = 0;
    virtual const std::vector<Engine::Camera*>& OrderedAndEnabledCameras() const = 0;
    // Bottom to top.
    virtual const std::vector<std::shared_ptr<ICameraLayer>>& Layers() const = 0;
    // The last entry of Layers(); CameraStack returns null when it holds no layers.
    virtual std::shared_ptr<ICameraLayer> Top() const = 0;
    virtual void Add(std::shared_ptr<ICameraLayer> layer) = 0;
    virtual void Remove(const std::shared_ptr<ICameraLayer>& layer) = 0;
};

} // namespace KorvaneModules::CameraStacking
