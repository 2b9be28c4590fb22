/*
 * Finds the map's prop pivots and keeps the right stage of each prop loaded under its pivot.
 * MapProps collects the pivots and hands them their services; a pivot then loads when its area is
 * in view or when a stage is asked for. Both ways end in LoadOnce, which gets the template from
 * MapPropAssetLoader, swaps the instances and remembers the loaded stage. The asset loader turns a
 * prop id and stage into a region asset. A load that delivered a template holds one use of it,
 * which has to be given back through Release with the same id and stage.
 */
#include "story/decoration_map/props/MapProps.h"

#include "core/fibers/FiberHelper.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "story/decoration_map/camera/MapCamera.h"

namespace KorvaneModules::Map {

// ---- assets -------------------------------------------------------------------------------------
std::string MapPropAssetLoader::GetStagePath(int stageIndex, const MapPropAsset& asset) {
    // Tested before the range check, because Default is -1 and would fail it.
    if (stageIndex == MapPropStage::Default) return asset.defaultTemplatePathExtension;
    const int count = static_cast<int>(asset.stagesPathExtension.size());
    if (stageIndex >= 0 && stageIndex < count)
        return asset.stagesPathExtension[static_cast<std::size_t>(stageIndex)];
    Engine::Debug::LogWarning("MapPropAssetLoader: stage index " + std::to_string(stageIndex) +
                              " out of range for prop '" + asset.id + "' with " + std::to_string(count) +
                              " stage(s); falling back to default.");
    return {};
}

MapRegionAssetIdentifier MapPropAssetLoader::GetIdentifier(const std::string& id, int stageIndex) const {
    // The local shared pointer keeps the database alive during the search. A missing getter and a
    // null database both give an empty identifier.
    const auto database = databaseGetter_ ? databaseGetter_() : nullptr;
    if (!database) return {};
    for (const auto& region : database->mapPropAssetsPerRegions)
        for (const auto& asset : region.mapPropAssets) {
            // The first asset with this id decides: if it has no usable path, the search ends with
            // an empty identifier and does not go on to later regions.
            if (asset.id != id) continue;
            if (stageIndex == MapPropStage::Default && asset.defaultTemplatePathExtension.empty()) return {};
            const auto stagePath = GetStagePath(stageIndex, asset);
            if (stagePath.empty()) return {};
            // The asset name takes only the last part of the root path, while the full path keeps
            // all of it. Root "props/bench" with stage path "_1" gives the name "bench_1" and a
            // path containing "props/bench_1". Without a slash the whole root is used.
            const auto slash = asset.rootPath.rfind('/');
            const auto prefix =
                slash == std::string::npos ? asset.rootPath : asset.rootPath.substr(slash + 1);
            return {region.regionId, prefix + stagePath,
                    std::string(MapRegionConstants::ASSET_ROOT) + region.folderPathExtension +
                        asset.rootPath + stagePath + MapRegionConstants::TEMPLATE_EXTENSION};
        }
    return {};
}

Fibers::Routine MapPropAssetLoader::Load(std::string id, int stageIndex,
                                         std::shared_ptr<Fibers::EnumeratorResult<MapProp*>> result) {
    const auto identifier = GetIdentifier(id, stageIndex);
    // On an empty identifier the result is left untouched, so a caller recognises a failed load by
    // its value still being null.
    if (identifier.RegionId.empty() || !regionAssetLoader_) co_return;
    // The region loader paces and bounds the retries.
    co_yield regionAssetLoader_->LoadAsset<MapProp>(identifier, result);
}

void MapPropAssetLoader::Release(const std::string& id, int stageIndex) {
    // The identifier is worked out again and not remembered from Load, so the database must still
    // map this id and stage to the same asset.
    const auto identifier = GetIdentifier(id, stageIndex);
    if (identifier.RegionId.empty() || !regionAssetLoader_) return;
    regionAssetLoader_->Release(identifier);
}

// ---- pivot --------------------------------------------------------------------------------------
Fibers::Routine MapPropPivot::Initialize(Data data) {
    // Only the first call counts. RefreshPivots initializes the pivots it finds on each run, and
    // those that already have their data keep it and do not load again here.
    if (data_) co_return;
    data_ = std::move(data);
    WatchCamera(data_->mapCamera);
    if (InView()) co_yield LoadAsync();
}

Fibers::Routine MapPropPivot::LoadAsync() {
    // Does nothing when a prop is shown or on its way. The stage is asked for only now, so a pivot
    // coming back into view gets the stage recorded at that moment.
    if (prop_ || isLoading_ || !data_) co_return;
    co_yield LoadOnce(data_->stageGetter->Get(id), nullptr);
}

Fibers::Routine MapPropPivot::LoadAsync(int stageIndex,
                                        std::shared_ptr<Fibers::EnumeratorResult<MapProp*>> result) {
    Engine::Ref<MapPropPivot> self(this);
    // The pivot can be destroyed during the wait, so the Ref is tested on every round before the
    // flag behind it is read.
    while (self && self->isLoading_)
        co_yield nullptr;
    if (!self || self->destroyed_) co_return;
    co_yield self->LoadOnce(stageIndex, std::move(result));
}

Fibers::Routine MapPropPivot::LoadOnce(int stageIndex,
                                       std::shared_ptr<Fibers::EnumeratorResult<MapProp*>> result) {
    if (isLoading_ || !data_) co_return;
    isLoading_ = true;
    Engine::Ref<MapPropPivot> self(this);
    // The early returns below do not reset isLoading_ themselves; they rely on this. A flag left
    // set would block later loads and keep the stage overload waiting.
    co_yield Fibers::FiberOnExit{[self] {
        if (auto* p = self.get()) p->isLoading_ = false;
    }};
    // Copies, because the pivot may be gone when the load ends, and the template must then still
    // be released under the same id.
    const auto data = *data_;
    const std::string propId = id;
    const auto key = MapLoadOperation::PropKey(propId, stageIndex);
    // Receives the template, while the caller's result receives the instance made from it. The two
    // must not be mixed up.
    auto fresh = std::make_shared<Fibers::EnumeratorResult<MapProp*>>();
    co_yield MapLoadEventScope::Around(
        data.loadEvents, std::make_shared<MapLoadOperation>(MapLoadOperationKind::PropAssetLoad, key, false),
        data.propAssetLoader->Load(propId, stageIndex, fresh));
    auto* me = self.get();
    if (!me || me->destroyed_) {
        // Nobody is left to give back the use this load took.
        if (fresh->value) data.propAssetLoader->Release(propId, stageIndex);
        co_return;
    }
    // The old stage goes only after the new load has ended, so it stays visible meanwhile. When
    // the same stage is loaded again, the new use is taken before the old one is given back. If
    // the load brought nothing, the pivot is left empty.
    me->DestroyCurrentStage();
    if (!fresh->value) co_return;
    MapProp* instance = nullptr;
    MapLoadEventScope::AroundNow(
        *data.loadEvents,
        std::make_shared<MapLoadOperation>(MapLoadOperationKind::PropInstantiate, key, false),
        [&] { instance = Engine::Object::Instantiate(*fresh->value, me->transform()); });
    me->prop_ = instance;
    // Recorded even when the instance is null: the use belongs to the loaded template, and
    // DestroyCurrentStage releases it through this index.
    me->loadedStageIndex_ = stageIndex;
    if (instance)
        ::GameObjectExtensions::SetLayerRecursively(instance->gameObject(), me->gameObject()->layer());
    if (result) result->value = instance;
}

// The instance is destroyed before its template is released. Clearing both members makes a second
// call harmless, and Release runs once per recorded stage.
void MapPropPivot::DestroyCurrentStage() {
    if (auto* live = prop_.get()) Engine::Object::Destroy(live->gameObject());
    prop_ = nullptr;
    if (loadedStageIndex_) {
        if (data_) data_->propAssetLoader->Release(id, *loadedStageIndex_);
        loadedStageIndex_.reset();
    }
}

void MapPropPivot::OnDestroy() {
    DestroyCurrentStage();
    // A load still running checks this flag when it resumes and gives back its own use instead of
    // creating an instance.
    destroyed_ = true;
    StopWatching();
}

// ---- props --------------------------------------------------------------------------------------
Fibers::Routine MapProps::RefreshPivots() {
    pivots_.clear();
    // Searches from the parent, so pivots beside this object are found too; without a parent it
    // searches from its own object.
    auto* parent = transform()->parent();
    auto* root = parent ? parent->gameObject() : gameObject();
    for (auto* pivot : root->GetComponentsInChildren<MapPropPivot>())
        pivots_.emplace_back(pivot);
    co_yield InitializePivots();
}

Fibers::Routine MapProps::InitializePivots() {
    std::vector<Fibers::Routine> routines;
    for (const auto& pivot : pivots_)
        if (auto* p = pivot.get())
            routines.push_back(p->Initialize(
                {data_.view, data_.propAssetLoader, data_.stageGetter, data_.loadEvents, data_.mapCamera}));
    co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
}

MapPropPivot* MapProps::GetPropPivot(const std::string& id) const {
    for (const auto& pivot : pivots_) {
        auto* p = pivot.get();
        // With duplicate ids the first pivot still present decides. Refs whose pivot is gone are
        // skipped.
        if (p && p->Id() == id) return p->Destroyed() ? nullptr : p;
    }
    return nullptr;
}

Fibers::Routine MapProps::SetPropStage(std::string id, int stageIndex) {
    auto* pivot = GetPropPivot(id);
    if (!pivot) co_return;
    // Loads whether or not the pivot is in view, and also when this stage is already shown. The
    // stage is not recorded here: a later load after an unload asks the stage getter again.
    co_yield pivot->LoadAsync(stageIndex, std::make_shared<Fibers::EnumeratorResult<MapProp*>>());
}

Fibers::Routine MapProps::RefreshPivot(Engine::Ref<MapPropPivot> pivotRef) {
    // Started later by the parallel run: the pivot's region may have unloaded by then.
    MapPropPivot* pivot = pivotRef.get();
    // A pivot without a prop is passed over, since it asks for the current stage when it next
    // loads.
    if (!pivot || !pivot->Prop()) co_return;
    const int stage = data_.stageGetter->Get(pivot->Id());
    if (pivot->LoadedStageIndex() == stage) co_return;
    co_yield pivot->LoadAsync(stage, nullptr);
}

Fibers::Routine MapProps::RefreshLoadedProps() {
    std::vector<Fibers::Routine> routines;
    for (const auto& pivot : pivots_)
        if (auto* p = pivot.get()) routines.push_back(RefreshPivot(Engine::Ref<MapPropPivot>(p)));
    co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
}

Fibers::Routine MapProps::PlayEnterAnimationAsync(std::string id) {
    auto* pivot = GetPropPivot(id);
    auto* prop = pivot ? pivot->Prop() : nullptr;
    // A prop that is unknown, not loaded or without an animator ends the routine at once, so a
    // caller does not wait.
    if (!prop || !prop->Animator()) co_return;
    co_yield prop->Animator()->PlayEnterAnimationAsync();
}

Fibers::Routine MapProps::PlayExitAnimationAsync(std::string id) {
    auto* pivot = GetPropPivot(id);
    auto* prop = pivot ? pivot->Prop() : nullptr;
    if (!prop || !prop->Animator()) co_return;
    co_yield prop->Animator()->PlayExitAnimationAsync();
}

} // namespace KorvaneModules::Map
