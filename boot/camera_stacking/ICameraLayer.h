#pragma once

#include <vector>

namespace Engine {
class Camera;
}

namespace KorvaneModules::CameraStacking {

// One layer of the screen's cameras: its cameras in drawing order and the class of its place.
class ICameraLayer {
public:
    static constexpr int TOPMOST_SORT_ORDER = 2147483647;
    static constexpr int DEFAULT_SORT_ORDER = 0;

    virtual ~ICameraLayer() = default;
    // Appends the layer's cameras, in drawing order; appending keeps a stack update free of
    // allocations once its buffer has grown.
    virtual void Cameras(std::vector<Engine::Camera*>& cameras) const = 0;
    virtual int SortOrder() const = 0;
    virtual void SetCameraEnabled(bool enabled) = 0;
};

// A layer that can switch off every layer below it.
class IFullScreenCameraLayer {
public:
    virtual ~IFullScreenCameraLayer() = default;
    virtual bool HideLayersBelow() const = 0;
};

} // namespace KorvaneModules::CameraStacking
