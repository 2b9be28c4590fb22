/*
 * Describes the props of the decoration map: which assets make up their stages, how these are
 * loaded, and the pivots where they appear. The database lists assets per region, and the asset
 * loader resolves a prop id and stage against it. MapProps holds the pivots and addresses them by
 * id, and each pivot owns at most one live prop together with one use of its template. Objects of
 * the engine are held through Refs, which can become empty, while services are shared pointers.
 * MapProps must be given its data before it refreshes its pivots.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/Bounds.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/load_events/MapLoadEvents.h"
#include "story/decoration_map/regions/MapRegionAssets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Map {

// A forward declaration is enough to declare functions taking it by value; defining or calling
// them needs the full type.
class MapPropSelectionDTO;

struct MapPropStage {
    // Lies outside the valid stage indexes, which start at 0, so it cannot be mistaken for an
    // entry of the stage list.
    static constexpr int Default = -1;
};

// Plays a prop's enter and exit animations.
class MapPropAnimatorBase : public Engine::ScriptBehaviour {
public:
    virtual Fibers::Routine PlayEnterAnimationAsync() = 0;
    virtual Fibers::Routine PlayExitAnimationAsync() = 0;
};

// The root of every stage template.
class MapProp : public Engine::ScriptBehaviour {
public:
    // May be unset. The animation calls of MapProps test for null and then end at once.
    Engine::Ref<MapPropAnimatorBase> animator;
    MapPropAnimatorBase* Animator() const { return animator.get(); }
};

struct MapPropAsset {
    std::string id;
    // The stage extension is appended directly, with no separator added: "props/bench" and "_1"
    // make "props/bench_1". A separator has to be part of the data.
    std::string rootPath;
    std::string defaultTemplatePathExtension;
    std::vector<std::string> stagesPathExtension;
};

struct MapPropAssetsPerRegion {
    std::string regionId;
    std::string folderPathExtension;
    std::vector<MapPropAsset> mapPropAssets;
};

struct MapPropDatabase {
    std::vector<MapPropAssetsPerRegion> mapPropAssetsPerRegions;
};

class IMapPropAssetLoader {
public:
    virtual ~IMapPropAssetLoader() = default;
    // Takes the id by value because the routine goes on after the caller's string may be gone. A
    // result value that stays null means that no template was loaded and there is nothing to
    // release.
    virtual Fibers::Routine Load(std::string id, int stageIndex,
                                 std::shared_ptr<Fibers::EnumeratorResult<MapProp*>> result) = 0;
    // To be called once for each load that delivered a template, with the id and stage of that
    // load.
    virtual void Release(const std::string& id, int stageIndex) = 0;
};

class MapPropAssetLoader final : public IMapPropAssetLoader {
public:
    using DatabaseGetter = std::function<std::shared_ptr<const MapPropDatabase>()>;
    MapPropAssetLoader(DatabaseGetter databaseGetter,
                       std::shared_ptr<IMapRegionAssetLoader> regionAssetLoader)
        : databaseGetter_(std::move(databaseGetter)), regionAssetLoader_(std::move(regionAssetLoader)) {}

    // The first region entry naming the prop wins; empty when there is nothing to load.
    MapRegionAssetIdentifier GetIdentifier(const std::string& id, int stageIndex) const;
    static std::string GetStagePath(int stageIndex, const MapPropAsset& asset);
    Fibers::Routine Load(std::string id, int stageIndex,
                         std::shared_ptr<Fibers::EnumeratorResult<MapProp*>> result) override;
    void Release(const std::string& id, int stageIndex) override;

private:
    DatabaseGetter databaseGetter_;
    std::shared_ptr<IMapRegionAssetLoader> regionAssetLoader_;
};

// The story's record of which stage each prop shows: -1 for a prop it has not changed.
class IMapPropStageGetter {
public:
    virtual ~IMapPropStageGetter() = default;
    virtual int Get(const std::string& propId) = 0;
};

// A prop's spot: shows the prop's current stage exactly while the camera sees its area.
class MapPropPivot : public MapStreamedPivot {
public:
    struct Data {
        Engine::Ref<Engine::Component> view;
        std::shared_ptr<IMapPropAssetLoader> propAssetLoader;
        std::shared_ptr<IMapPropStageGetter> stageGetter;
        std::shared_ptr<IMapLoadEvents> loadEvents;
        Engine::Ref<MapCamera> mapCamera;
    };

    MapPropPivot() = default;
    // Copies only the authored fields. A cloned pivot starts without data, prop or loaded stage,
    // so it has to be initialized itself and does not release the original's template.
    MapPropPivot(const MapPropPivot& other)
        : MapStreamedPivot(other), id(other.id), zoom(other.zoom),
          zoomPivotOverride(other.zoomPivotOverride) {}

    // Must not change while a stage is loaded: DestroyCurrentStage releases the template under the
    // id found here at that time.
    std::string id;
    float zoom = 1.0f;
    Engine::Ref<Engine::GameObject> zoomPivotOverride;

    const std::string& Id() const { return id; }
    float Zoom() const { return zoom; }
    Engine::GameObject* ZoomPivotOverride() const { return zoomPivotOverride.get(); }
    // Empty while no stage is held, so comparing it with a stage number is then false, even for
    // Default.
    std::optional<int> LoadedStageIndex() const { return loadedStageIndex_; }
    MapProp* Prop() const { return prop_.get(); }
    bool Destroyed() const { return destroyed_; }

    Fibers::Routine Initialize(Data data);
    // Keeps data_ and the loading flag, so the pivot can load again without another Initialize.
    void Unload() override { DestroyCurrentStage(); }
    Fibers::Routine LoadAsync() override;
    // Loads `stageIndex`. A request that arrives while another load of this pivot runs waits for
    // it and then loads its own stage, so a stage change never leaves the older look showing.
    Fibers::Routine LoadAsync(int stageIndex, std::shared_ptr<Fibers::EnumeratorResult<MapProp*>> result);
    void DestroyCurrentStage();

protected:
    // Follows the live object: it also turns false when the prop was destroyed from elsewhere.
    bool HasContent() const override { return static_cast<bool>(prop_); }
    void OnDestroy() override;

private:
    // The one place that takes templates. It returns without doing anything while another load
    // runs, which is why the public overload waits first.
    Fibers::Routine LoadOnce(int stageIndex, std::shared_ptr<Fibers::EnumeratorResult<MapProp*>> result);

    // Empty until Initialize, and its presence is the sign that the pivot is initialized.
    std::optional<Data> data_;
    Engine::Ref<MapProp> prop_;
    std::optional<int> loadedStageIndex_;
    bool destroyed_ = false;
    bool isLoading_ = false;
};

// Every prop pivot of the loaded map.
class MapProps : public Engine::ScriptBehaviour {
public:
    struct Data {
        std::shared_ptr<IMapPropAssetLoader> propAssetLoader;
        std::shared_ptr<IMapPropStageGetter> stageGetter;
        std::shared_ptr<IMapLoadEvents> loadEvents;
        Engine::Ref<Engine::Component> view;
        Engine::Ref<MapCamera> mapCamera;
    };

    // Pivots get a copy of these values at their first initialization. Calling this again later
    // does not reach pivots that already have theirs.
    void Initialize(Data data) { data_ = std::move(data); }
    Fibers::Routine RefreshPivots();
    Fibers::Routine InitializePivots();
    Fibers::Routine SetPropStage(std::string id, int stageIndex);
    Fibers::Routine RefreshLoadedProps();
    Fibers::Routine RefreshPivot(Engine::Ref<MapPropPivot> pivot);
    Fibers::Routine PlayEnterAnimationAsync(std::string id);
    Fibers::Routine PlayExitAnimationAsync(std::string id);
    MapPropPivot* GetPropPivot(const std::string& id) const;
    // The list is as old as the last RefreshPivots, and entries may refer to pivots that are gone,
    // so test each Ref before use.
    const std::vector<Engine::Ref<MapPropPivot>>& Pivots() const { return pivots_; }

    // Glides and zooms the view's camera to frame the prop; nothing when the map has no such prop.
    Fibers::Routine CameraToProp(MapPropSelectionDTO dto, std::function<void()> onDone);
    static Engine::Vector2 GetCameraPositionForProp(const MapPropPivot& pivot,
                                                    const MapPropSelectionDTO& dto);
    static float GetZoomForProp(const MapPropPivot& pivot, const MapPropSelectionDTO& dto);
    static bool HasDTOCameraOverride(const MapPropSelectionDTO& dto);
    static bool HasPivotPosOverride(const MapPropPivot& pivot);

private:
    Data data_;
    std::vector<Engine::Ref<MapPropPivot>> pivots_;
};

} // namespace KorvaneModules::Map
