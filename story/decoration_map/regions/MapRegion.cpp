/*
 * Loads map regions when the camera sees them and unloads them when it does not.
 * MapRegions::Initialize hands the shared services to the pivots below it and must run before
 * BeginLoading, which arms the pivots one by one. After that, camera callbacks drive each armed
 * pivot into LoadAsync or UnloadAsync, either awaited by the camera or on the pivot's own fibers.
 * Both ways share region_ and isLoading_, which decide whether a call still has work to do. During
 * a download the cover stands in for the region and the pivot is listed with the camera's download
 * indicator.
 */
#include "story/decoration_map/regions/MapRegion.h"

#include "core/fibers/FiberAnimation.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "story/decoration_map/camera/MapCamera.h"
#include "story/decoration_map/regions/MapRegionAssets.h"

namespace KorvaneModules::Map {

// ---- cover --------------------------------------------------------------------------------------
MapRegionPivotLoadCover::MapRegionPivotLoadCover(const MapRegionPivotLoadCover& other)
    : Engine::ScriptBehaviour(other), sprite(other.sprite), dissolveCurve(other.dissolveCurve),
      dissolveDuration(other.dissolveDuration) {}

void MapRegionPivotLoadCover::Start() {
    // A dissolve may have begun before Start runs; without this check it would be hidden at once.
    if (!Dissolving()) gameObject()->SetActive(false);
}

void MapRegionPivotLoadCover::Dissolve() {
    // Ends a fade still in progress, so a second call starts over instead of running beside the
    // first.
    fiber_->Terminate();
    fiber_->Start(DissolveRoutine());
}

Fibers::Routine MapRegionPivotLoadCover::DissolveRoutine() {
    // The cover can be destroyed between two steps of the fade, so the lambda and the last line go
    // through this Ref and do nothing once it is null.
    Engine::Ref<MapRegionPivotLoadCover> self(this);
    co_yield FiberAnimation::Animate(
        dissolveDuration, dissolveCurve,
        [self](float f) {
            auto* cover = self.get();
            if (!cover || !cover->sprite) return;
            auto color = cover->sprite->color();
            // Alpha runs against the curve: f = 0.25 gives 0.75 and f = 1 gives 0. The colour is
            // read back on each step, so the tint is kept.
            color.a = 1.0f - f;
            cover->sprite->SetColor(color);
        },
        true);
    if (auto* cover = self.get()) cover->gameObject()->SetActive(false);
}

// ---- pivot --------------------------------------------------------------------------------------
MapRegionPivot::MapRegionPivot(const MapRegionPivot& other)
    : Engine::ScriptBehaviour(other), id(other.id), boxOffset(other.boxOffset), boxSize(other.boxSize),
      loadCover(other.loadCover), pivot(other.pivot) {}

void MapRegionPivot::Initialize(Data data) {
    // The first call wins: a later one changes neither the data nor the box.
    if (data_) return;
    data_ = std::move(data);
    const auto p = transform()->position();
    // The box is fixed here in world space and does not follow a pivot that moves later. Extents
    // are half sizes: position (10, 4), offset (1, 0) and size (6, 2) give centre (11, 4) and
    // extents (3, 1), so x spans 8 to 14.
    bounds_.center = {p.x + boxOffset.x, p.y + boxOffset.y, 0.0f};
    bounds_.extents = {boxSize.x / 2.0f, boxSize.y / 2.0f, 0.0f};
}

bool MapRegionPivot::InView() const {
    // Without data or a camera the answer is false, which the camera callbacks treat as out of
    // view.
    return data_ && data_->mapCamera && data_->mapCamera->Intersects(bounds_);
}

void MapRegionPivot::SetSpinnerMembership(bool member) {
    auto* camera = data_ ? data_->mapCamera.get() : nullptr;
    auto* indicator = camera ? camera->DownloadIndicator() : nullptr;
    if (!indicator) return;
    if (member)
        indicator->IntersectingDownloadingRegions.insert(this);
    else
        indicator->IntersectingDownloadingRegions.erase(this);
}

Fibers::Routine MapRegionPivot::BeginLoading() {
    // A second call must not subscribe twice. A call before Initialize leaves the pivot unarmed,
    // so it can still be armed later.
    if (isLoadingArmed_ || !data_) co_return;
    isLoadingArmed_ = true;
    if (auto* camera = data_->mapCamera.get()) {
        moving_ = camera->SubscribeMoving([this] { CameraMoved(); });
        movingAsync_ = camera->SubscribeMovingAsync([this] { return CameraMovedAsync(); });
    }
    // Loads a region that is in view from the start, without waiting for the camera to move.
    if (InView()) co_yield LoadAsync();
}

void MapRegionPivot::CameraMoved() {
    if (InView()) {
        // Leaving the view took the pivot off the spinner while its download went on, so coming
        // back has to list it again.
        if (isDownloading_) SetSpinnerMembership(true);
        Load();
    } else {
        SetSpinnerMembership(false);
        Unload();
    }
}

Fibers::Routine MapRegionPivot::CameraMovedAsync() {
    if (InView())
        co_yield LoadAsync();
    else
        co_yield UnloadAsync();
}

void MapRegionPivot::Load() {
    // A load may also be running outside this fiber, through BeginLoading or CameraMovedAsync; the
    // isLoading_ check in LoadAsync covers that case.
    if (!region_ && loadFiber_->IsTerminated()) loadFiber_->Start(LoadAsync());
}

void MapRegionPivot::Unload() {
    if (region_ && unloadFiber_->IsTerminated()) unloadFiber_->Start(UnloadAsync());
}

void MapRegionPivot::Update() {
    loadFiber_->Step();
    unloadFiber_->Step();
}

Fibers::Routine MapRegionPivot::LoadAsync() {
    if (region_ || isLoading_ || !data_) co_return;
    isLoading_ = true;
    Engine::Ref<MapRegionPivot> self(this);
    // Without this hook isLoading_ would stay set and the check above would turn away later loads.
    // After a success isDownloading_ is already false, so the inner part serves loads that ended
    // early.
    co_yield Fibers::FiberOnExit{[self] {
        auto* p = self.get();
        if (!p) return;
        p->isLoading_ = false;
        // A load that brought nothing is no download any more: the spinner must not wait for it.
        if (p->isDownloading_) {
            p->isDownloading_ = false;
            p->SetSpinnerMembership(false);
            auto* camera = p->data_ ? p->data_->mapCamera.get() : nullptr;
            if (auto* indicator = camera ? camera->DownloadIndicator() : nullptr) indicator->Refresh();
        }
    }};
    // This copy keeps the loader and the events alive across the waits, even if the pivot is
    // destroyed meanwhile.
    const auto data = *data_;
    // Asked before the load, because the load itself may change the answer; both reported
    // operations use this value.
    const bool downloaded = data.mapRegionAssetLoader->IsDownloaded(id);
    auto* cover = LoadCover();
    if (downloaded) {
        if (cover) cover->gameObject()->SetActive(false);
    } else {
        isDownloading_ = true;
        if (cover) cover->gameObject()->SetActive(true);
        SetSpinnerMembership(true);
    }
    auto result = std::make_shared<Fibers::EnumeratorResult<MapRegion*>>();
    const std::string regionId = id;
    co_yield MapLoadEventScope::Around(
        data.mapLoadEvents,
        std::make_shared<MapLoadOperation>(MapLoadOperationKind::RegionAssetLoad, regionId, downloaded),
        data.mapRegionAssetLoader->LoadRegion(regionId, result));
    // The pivot may have gone during the wait, so from here on members are reached through me, not
    // this.
    auto* me = self.get();
    if (!result->value || !me) co_return;
    MapRegion* instance = nullptr;
    MapLoadEventScope::AroundNow(
        *data.mapLoadEvents,
        std::make_shared<MapLoadOperation>(MapLoadOperationKind::RegionInstantiate, regionId, downloaded),
        [&] { instance = Engine::Object::Instantiate(*result->value, me->transform()); });
    if (!instance) co_return;
    ::GameObjectExtensions::SetLayerRecursively(instance->gameObject(), me->gameObject()->layer());
    // From here on Load does nothing and Unload has something to remove.
    me->region_ = instance;
    instance->Initialize({data.view});
    // Settled before onLoad, which may wait, so the spinner does not last as long as that
    // callback.
    me->isDownloading_ = false;
    me->SetSpinnerMembership(false);
    if (auto* camera = data.mapCamera.get())
        if (auto* indicator = camera->DownloadIndicator()) indicator->Refresh();
    if (auto* c = me->LoadCover()) c->Dissolve();
    // Read now, not from the copy taken before the load: its owner may have dropped it meanwhile.
    if (me->data_ && me->data_->onLoad) co_yield me->data_->onLoad();
}

Fibers::Routine MapRegionPivot::UnloadAsync() {
    auto* live = region_.get();
    if (!live || !data_) co_return;
    const auto data = *data_;
    Engine::Object::Destroy(live->gameObject());
    // Counts as absent at once, so the camera may start a new load meanwhile.
    region_ = nullptr;
    co_yield MapLoadEventScope::Around(
        data.mapLoadEvents, std::make_shared<MapLoadOperation>(MapLoadOperationKind::RegionUnload, id, true),
        data.mapRegionAssetLoader->Unload(id));
}

void MapRegionPivot::OnDestroy() {
    loadFiber_->Terminate();
    unloadFiber_->Terminate();
    // The callbacks capture this directly, so the subscriptions must not outlive the pivot.
    moving_.Reset();
    movingAsync_.Reset();
    SetSpinnerMembership(false);
}

// ---- regions ------------------------------------------------------------------------------------
void MapRegions::Initialize(Data data) {
    // Calling this again rebuilds the list, but pivots that already have data keep it.
    pivots_.clear();
    for (auto* pivot : gameObject()->GetComponentsInChildren<MapRegionPivot>()) {
        pivots_.emplace_back(pivot);
        pivot->Initialize(
            {data.view, data.mapRegionAssetLoader, data.mapLoadEvents, data.mapCamera, data.onRegionLoad});
    }
}

// Also reaches loads in progress, since LoadAsync looks at the pivot's current callback when it
// finishes.
void MapRegions::ClearOnRegionLoad() {
    for (const auto& pivot : pivots_)
        if (auto* p = pivot.get()) p->ClearOnLoad();
}

Fibers::Routine MapRegions::BeginLoading() {
    // Iterates over a copy, because Initialize could rebuild pivots_ during a wait; pivots
    // destroyed meanwhile are skipped.
    const auto pivots = pivots_;
    for (const auto& pivot : pivots)
        if (auto* p = pivot.get()) co_yield p->BeginLoading();
}

MapRegionPivot* MapRegions::Get(const std::string& regionId) const {
    for (const auto& pivot : pivots_)
        if (pivot && pivot->Id() == regionId) return pivot.get();
    return nullptr;
}

} // namespace KorvaneModules::Map
