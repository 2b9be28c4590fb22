#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/Bounds.h"
#include "story/decoration_map/load_events/MapLoadEvents.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SpriteRenderer;
} // namespace Engine

namespace KorvaneModules::Map {

class IMapRegionAssetLoader;
class MapCamera;

// The root of a region template.
class MapRegion : public Engine::ScriptBehaviour {
public:
    struct Data {
        Engine::Ref<Engine::Component> view;
    };
    void Initialize(const Data& data) { (void)data; }
};

// The picture that hides a region while its bundle downloads, and fades out when it arrives.
class MapRegionPivotLoadCover : public Engine::ScriptBehaviour {
public:
    MapRegionPivotLoadCover() = default;
    MapRegionPivotLoadCover(const MapRegionPivotLoadCover& other);

    Engine::Ref<Engine::SpriteRenderer> sprite;
    Engine::AnimationCurve dissolveCurve;
    float dissolveDuration = 0.3f;

    void Dissolve();
    bool Dissolving() const { return !fiber_->IsTerminated(); }

protected:
    void Start() override;
    void Update() override { fiber_->Step(); }
    void OnDestroy() override { fiber_->Terminate(); }

private:
    Fibers::Routine DissolveRoutine();
    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
};

// A region's placeholder on the content: loads the region while the camera sees its box and
// unloads it as soon as the camera no longer does.
class MapRegionPivot : public Engine::ScriptBehaviour {
public:
    struct Data {
        Engine::Ref<Engine::Component> view;
        std::shared_ptr<IMapRegionAssetLoader> mapRegionAssetLoader;
        std::shared_ptr<IMapLoadEvents> mapLoadEvents;
        Engine::Ref<MapCamera> mapCamera;
        std::function<Fibers::Routine()> onLoad;
    };

    MapRegionPivot() = default;
    MapRegionPivot(const MapRegionPivot& other);

    std::string id;
    // The pivot's box, relative to its position.
    Engine::Vector2 boxOffset;
    Engine::Vector2 boxSize;
    Engine::Ref<MapRegionPivotLoadCover> loadCover;
    Engine::Ref<Engine::GameObject> pivot;

    const std::string& Id() const { return id; }
    MapRegionPivotLoadCover* LoadCover() const { return loadCover.get(); }
    Engine::GameObject* Pivot() const { return pivot.get(); }

    void Initialize(Data data);
    Fibers::Routine BeginLoading();
    void Load();
    void Unload();
    Fibers::Routine LoadAsync();
    Fibers::Routine UnloadAsync();

    // Its owner (the view) goes first when only the view is destroyed: it drops the callback.
    void ClearOnLoad() {
        if (data_) data_->onLoad = nullptr;
    }
    bool NotifiesOnLoad() const { return data_ && data_->onLoad; }

    const Engine::Bounds& Box() const { return bounds_; }
    MapRegion* Region() const { return region_.get(); }
    bool IsDownloading() const { return isDownloading_; }
    bool IsLoading() const { return isLoading_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void CameraMoved();
    Fibers::Routine CameraMovedAsync();
    bool InView() const;
    void SetSpinnerMembership(bool member);

    std::optional<Data> data_;
    Engine::Bounds bounds_;
    Engine::Ref<MapRegion> region_;
    std::unique_ptr<Fibers::Fiber> loadFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    std::unique_ptr<Fibers::Fiber> unloadFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    bool isDownloading_ = false;
    bool isLoading_ = false;
    bool isLoadingArmed_ = false;
    Engine::Subscription moving_, movingAsync_;
};

// Gathers the content's region pivots and starts them.
class MapRegions : public Engine::ScriptBehaviour {
public:
    struct Data {
        Engine::Ref<Engine::Component> view;
        std::shared_ptr<IMapRegionAssetLoader> mapRegionAssetLoader;
        std::shared_ptr<IMapLoadEvents> mapLoadEvents;
        Engine::Ref<MapCamera> mapCamera;
        std::function<Fibers::Routine()> onRegionLoad;
    };

    void Initialize(Data data);
    // The pivots one after another: the regions in view arrive one at a time.
    Fibers::Routine BeginLoading();
    MapRegionPivot* Get(const std::string& regionId) const;
    const std::vector<Engine::Ref<MapRegionPivot>>& Pivots() const { return pivots_; }
    void ClearOnRegionLoad();

private:
    std::vector<Engine::Ref<MapRegionPivot>> pivots_;
};

} // namespace KorvaneModules::Map
