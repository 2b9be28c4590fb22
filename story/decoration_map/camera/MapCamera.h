#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/Bounds.h"
#include "platform/engine/render/Camera.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace KorvaneModules::Map {

class MapCameraDownloadIndicator;
class MapElementPositionGetter;
class MapLimits;

// The spinner that shows while a region in view is still downloading.
class MapCameraDownloadIndicator : public Engine::ScriptBehaviour {
public:
    Engine::Ref<Engine::GameObject> pivot;
    // Region pivots in view whose bundle is downloading (kept by the region pivots).
    std::set<const void*> IntersectingDownloadingRegions;

    void Refresh();

protected:
    void Update() override;
};

// The one orthographic camera the map is seen through; everything that streams with the camera
// listens to its move notifications.
class MapCamera : public Engine::ScriptBehaviour {
public:
    using AsyncHandler = std::function<Fibers::Routine()>;

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<MapCameraDownloadIndicator> downloadIndicator;

    Engine::Camera* Camera() const { return camera.get(); }
    MapCameraDownloadIndicator* DownloadIndicator() const { return downloadIndicator.get(); }

    [[nodiscard]] Engine::Subscription SubscribeMoving(std::function<void()> handler) {
        return moving_.Subscribe(std::move(handler));
    }
    [[nodiscard]] Engine::Subscription SubscribeMovingAsync(AsyncHandler handler) {
        return movingAsync_.Subscribe(
            [handler = std::move(handler)](std::vector<Fibers::Routine>* out) { out->push_back(handler()); });
    }

    void InvokeMoving();
    // Every awaited handler's routine, side by side.
    Fibers::Routine InvokeMovingAsync();
    // Whether the box overlaps the view; touching edges count, and the box must reach z = 0.
    bool Intersects(const Engine::Bounds& bounds) const;

private:
    Engine::Signal<> moving_;
    Engine::Signal<std::vector<Fibers::Routine>*> movingAsync_;
};

// A spot on the map whose content is held exactly while the camera sees its box around the spot:
// what the prop and tile pivots share. The pivot says how its content loads and goes.
class MapStreamedPivot : public Engine::ScriptBehaviour {
public:
    Engine::Vector2 boxOffset;
    Engine::Vector2 boxSize;

    Fibers::Routine CameraMovedAsync();
    // Starts a load on the pivot's own fiber, unless the content is there or a load runs.
    void Load();
    virtual void Unload() = 0;
    virtual Fibers::Routine LoadAsync() = 0;

protected:
    MapStreamedPivot() = default;
    MapStreamedPivot(const MapStreamedPivot& other)
        : Engine::ScriptBehaviour(other), boxOffset(other.boxOffset), boxSize(other.boxSize) {}

    virtual bool HasContent() const = 0;
    // Follows the camera's moves and sets the box around where the pivot stands now.
    void WatchCamera(Engine::Ref<MapCamera> camera);
    bool InView() const;
    void StopWatching();
    void Update() override { loadFiber_->Step(); }

private:
    Engine::Ref<MapCamera> camera_;
    Engine::Bounds bounds_;
    std::unique_ptr<Fibers::Fiber> loadFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    Engine::Subscription moving_, movingAsync_;
};

// The range of camera positions that shows only the map at the current size. Its transform is
// the map's extent: position the centre, local scale the width and height.
class MapLimits : public Engine::ScriptBehaviour {
public:
    struct Data {
        Engine::Ref<MapCamera> mapCamera;
    };

    float cacheTop = 0, cacheBottom = 0, cacheRight = 0, cacheLeft = 0;

    void Initialize(Data data);
    void CalculateLimits();
    // Right, left, top, bottom: a view wider (taller) than the map rests at the left (bottom).
    void SnapToLimits();

private:
    Data data_;
};

class MapCameraZoom : public Engine::ScriptBehaviour {
public:
    struct Data {
        Engine::Ref<MapLimits> mapLimits;
    };

    Engine::Ref<MapCamera> mapCamera;
    float zoomOutLimit = 0; // the largest size, at zoom 0
    float zoomInLimit = 0;  // the smallest size, at zoom 1
    Engine::AnimationCurve curve;
    float duration = 0;

    void Initialize(Data data) { data_ = std::move(data); }
    [[nodiscard]] Engine::Subscription SubscribeZoomed(std::function<void()> handler) {
        return zoomed_.Subscribe(std::move(handler));
    }

    float GetZoom() const;
    float SizeFor(float amount) const;
    void SetZoom(float amount);
    void SetZoomWithoutNotifying(float amount);
    // Changes of less than a tenth of the range, and calls while one runs, end at once.
    Fibers::Routine AnimateZoom(float amount);
    // A step that would leave the range is refused whole.
    bool AdjustZoom(float increment);
    // The same step with the limits recomputed but neither snapped to nor announced as a move:
    // for a pinch, which shifts the camera first and then snaps and announces once.
    bool AdjustZoomUnsnapped(float increment);
    bool Zooming() const { return zooming_; }

private:
    void ApplySize(float size);

    Data data_;
    bool zooming_ = false;
    Engine::Signal<> zoomed_;
};

class MapCameraMovement : public Engine::ScriptBehaviour {
public:
    struct Data {
        Engine::Ref<MapLimits> mapLimits;
        std::shared_ptr<const MapElementPositionGetter> mapElementPositionGetter;
        Engine::Ref<Engine::Transform> mapContentTransform;
    };

    Engine::Ref<MapCamera> mapCamera;
    Engine::AnimationCurve curve;
    float duration = 0;

    void Initialize(Data data) { data_ = std::move(data); }
    Engine::Vector2 GetPosition() const;
    // Places the camera for a staging, framing `mapElement` when it has a baked point; ends once
    // everything that streams with the camera has handled the jump.
    Fibers::Routine Set(Engine::Vector2 position, std::string mapElement,
                        std::shared_ptr<Fibers::EnumeratorResult<Engine::Vector2>> unsnappedPosition);
    Fibers::Routine AnimateMovement(Engine::Vector2 dest);

private:
    Engine::Transform* CameraTransform() const;
    void Snap() const;

    Data data_;
};

} // namespace KorvaneModules::Map
