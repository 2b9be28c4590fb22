/*
 * Moves and zooms the orthographic map camera, holds it within the map's extent and tells streamed
 * content when the view changes. Every size change recomputes the limits, because the positions
 * the camera may take depend on its size. Moves are announced on two separate signals: a plain
 * one, on which pivots load on their own fibers, and an awaited one, whose routines a jump through
 * Set waits for. Neither raises the other, so a pivot subscribes to both.
 */
#include "story/decoration_map/camera/MapCamera.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "story/decoration_map/content/MapElementPositionGetter.h"

#include <cmath>
#include <vector>

namespace KorvaneModules::Map {

namespace {
class MovementLogCategory : public KorvaneLogging::NamedLogCategory {
public:
    MovementLogCategory() : NamedLogCategory("MapCameraMovement") {}
};
const MovementLogCategory& MovementLog() {
    static const MovementLogCategory category;
    return category;
}
} // namespace

// ---- spinner ------------------------------------------------------------------------------------
void MapCameraDownloadIndicator::Refresh() {
    if (!pivot) return;
    pivot->SetActive(!IntersectingDownloadingRegions.empty());
}

void MapCameraDownloadIndicator::Update() {
    if (!pivot || !pivot->activeSelf()) return;
    auto* t = pivot->transform();
    t->SetLocalRotation(t->localRotation() * Engine::Quaternion::Euler(0.0f, 0.0f, 5.0f));
}

// ---- camera -------------------------------------------------------------------------------------
void MapCamera::InvokeMoving() {
    moving_.Raise();
    // Refreshed after the handlers have run, so a change they make to the set of downloading
    // regions shows in the same move.
    if (auto* indicator = DownloadIndicator()) indicator->Refresh();
}

Fibers::Routine MapCamera::InvokeMovingAsync() {
    // The loads take frames: the camera may be gone when they end.
    Engine::Ref<MapCamera> self(this);
    if (movingAsync_.Count() > 0) {
        std::vector<Fibers::Routine> routines;
        movingAsync_.Raise(&routines);
        co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
    }
    if (MapCamera* alive = self.get())
        if (auto* indicator = alive->DownloadIndicator()) indicator->Refresh();
}

bool MapCamera::Intersects(const Engine::Bounds& bounds) const {
    const auto* cam = Camera();
    if (!cam) return false;
    const float h = cam->orthographicSize();
    const float a = cam->aspect();
    const auto p = cam->transform()->position();
    const auto& c = bounds.center;
    const auto& e = bounds.extents;
    // With size 5 and aspect 2 at the origin the view spans x from -10 to 10, so a box centred at
    // 12 with extent 2 touches at 10 and counts.
    return p.x - h * a <= c.x + e.x && p.x + h * a >= c.x - e.x && p.y - h <= c.y + e.y &&
           p.y + h >= c.y - e.y && c.z - e.z <= 0.0f && 0.0f <= c.z + e.z;
}

// Runs LoadAsync inside the caller's wait, not on loadFiber_, and without the HasContent check
// that Load makes.
Fibers::Routine MapStreamedPivot::CameraMovedAsync() {
    if (InView())
        co_yield LoadAsync();
    else
        Unload();
}

void MapStreamedPivot::Load() {
    // Repeated moves with the pivot in view end here while a load runs, rather than restarting it.
    if (!HasContent() && loadFiber_->IsTerminated()) loadFiber_->Start(LoadAsync());
}

void MapStreamedPivot::WatchCamera(Engine::Ref<MapCamera> camera) {
    camera_ = camera;
    if (auto* watched = camera_.get()) {
        moving_ = watched->SubscribeMoving([this] {
            if (InView())
                Load();
            else
                Unload();
        });
        // A member routine, not a coroutine lambda: the routine must not outlive a temporary's captures.
        movingAsync_ = watched->SubscribeMovingAsync([this] { return CameraMovedAsync(); });
    }
    // The box is fixed here in world units: a pivot moved later keeps its old box until
    // WatchCamera runs again. This call loads nothing itself; the handlers act on the next move.
    const auto p = transform()->position();
    bounds_.center = {p.x + boxOffset.x, p.y + boxOffset.y, 0.0f};
    bounds_.extents = {boxSize.x / 2.0f, boxSize.y / 2.0f, 0.0f};
}

bool MapStreamedPivot::InView() const {
    return camera_ && camera_->Intersects(bounds_);
}

void MapStreamedPivot::StopWatching() {
    loadFiber_->Terminate();
    moving_.Reset();
    movingAsync_.Reset();
}

// ---- limits -------------------------------------------------------------------------------------
void MapLimits::Initialize(Data data) {
    data_ = std::move(data);
    CalculateLimits();
}

void MapLimits::CalculateLimits() {
    auto* cam = data_.mapCamera ? data_.mapCamera->Camera() : nullptr;
    if (!cam) return;
    const float h = cam->orthographicSize();
    const float a = cam->aspect();
    const auto centre = transform()->position();
    const auto size = transform()->localScale();
    // Half the map's width minus half the view's: a map 20 wide seen at size 5 and aspect 1.6 (16
    // wide) leaves 2 units each side of the centre. A wider view makes this negative and puts
    // cacheRight below cacheLeft.
    const float fx = (size.x - 2.0f * h * a) / 2.0f;
    const float fy = (size.y - 2.0f * h) / 2.0f;
    cacheRight = centre.x + fx;
    cacheLeft = centre.x - fx;
    cacheTop = centre.y + fy;
    cacheBottom = centre.y - fy;
}

void MapLimits::SnapToLimits() {
    auto* cam = data_.mapCamera ? data_.mapCamera->Camera() : nullptr;
    if (!cam) return;
    auto* t = cam->transform();
    auto p = t->position();
    // p is updated along with the transform, so later checks see the corrected value. With
    // cacheRight -2 and cacheLeft 2, x = 0 first becomes -2 and then 2, the left limit.
    if (p.x >= cacheRight) t->SetPosition({p.x = cacheRight, p.y, 0.0f});
    if (p.x <= cacheLeft) t->SetPosition({p.x = cacheLeft, p.y, 0.0f});
    if (p.y >= cacheTop) t->SetPosition({p.x, p.y = cacheTop, 0.0f});
    if (p.y <= cacheBottom) t->SetPosition({p.x, p.y = cacheBottom, 0.0f});
}

// ---- zoom ---------------------------------------------------------------------------------------
float MapCameraZoom::GetZoom() const {
    if (zoomOutLimit == zoomInLimit) return 0.0f;
    const auto* cam = mapCamera ? mapCamera->Camera() : nullptr;
    if (!cam) return 0.0f;
    // With limits 10 and 4, size 7 gives (7 - 10) / (4 - 10) = 0.5; zoom grows as the size
    // shrinks.
    return Engine::Mathf::Clamp01((cam->orthographicSize() - zoomOutLimit) / (zoomInLimit - zoomOutLimit));
}

float MapCameraZoom::SizeFor(float amount) const {
    return zoomOutLimit + Engine::Mathf::Clamp01(amount) * (zoomInLimit - zoomOutLimit);
}

void MapCameraZoom::ApplySize(float size) {
    auto* cam = mapCamera ? mapCamera->Camera() : nullptr;
    if (!cam) return;
    // The order matters: the limits depend on the size, the snap on the limits, and move listeners
    // must test the view at its final place.
    cam->SetOrthographicSize(size);
    if (data_.mapLimits) {
        data_.mapLimits->CalculateLimits();
        data_.mapLimits->SnapToLimits();
    }
    mapCamera->InvokeMoving();
    zoomed_.Raise();
}

void MapCameraZoom::SetZoom(float amount) {
    ApplySize(SizeFor(amount));
}

void MapCameraZoom::SetZoomWithoutNotifying(float amount) {
    auto* cam = mapCamera ? mapCamera->Camera() : nullptr;
    if (!cam) return;
    // The camera may now stand outside the new limits: snapping and announcing the move are left
    // to the caller.
    cam->SetOrthographicSize(SizeFor(amount));
    if (data_.mapLimits) data_.mapLimits->CalculateLimits();
}

Fibers::Routine MapCameraZoom::AnimateZoom(float amount) {
    if (zooming_) co_return;
    if (std::fabs(amount - GetZoom()) < 0.1f) co_return;
    auto* cam = mapCamera ? mapCamera->Camera() : nullptr;
    if (!cam) co_return;
    const float start = cam->orthographicSize();
    const float target = SizeFor(amount);
    // Set before the first yield, so an overlapping call stops at the check above. The exit hook
    // clears it, since a terminated fiber would not reach a line after the animation.
    zooming_ = true;
    Engine::Ref<MapCameraZoom> self(this);
    co_yield Fibers::FiberOnExit{[self] {
        if (auto* zoom = self.get()) zoom->zooming_ = false;
    }};
    co_yield FiberAnimation::Animate(
        duration, curve,
        [self, start, target](float f) {
            if (auto* zoom = self.get())
                zoom->ApplySize(start + Engine::Mathf::Clamp01(f) * (target - start));
        },
        false);
}

bool MapCameraZoom::AdjustZoom(float increment) {
    auto* cam = mapCamera ? mapCamera->Camera() : nullptr;
    if (!cam) return false;
    // The increment is in size units, so a positive one zooms out: from 9.5 with a zoomOutLimit of
    // 10, +1 is refused and the size stays 9.5.
    const float size = cam->orthographicSize() + increment;
    if (size > zoomOutLimit || size < zoomInLimit) return false;
    ApplySize(size);
    return true;
}

bool MapCameraZoom::AdjustZoomUnsnapped(float increment) {
    auto* cam = mapCamera ? mapCamera->Camera() : nullptr;
    if (!cam) return false;
    const float size = cam->orthographicSize() + increment;
    if (size > zoomOutLimit || size < zoomInLimit) return false;
    cam->SetOrthographicSize(size);
    if (data_.mapLimits) data_.mapLimits->CalculateLimits();
    zoomed_.Raise();
    return true;
}

// ---- movement -----------------------------------------------------------------------------------
Engine::Transform* MapCameraMovement::CameraTransform() const {
    return mapCamera ? mapCamera->transform() : nullptr;
}

void MapCameraMovement::Snap() const {
    if (data_.mapLimits) data_.mapLimits->SnapToLimits();
}

Engine::Vector2 MapCameraMovement::GetPosition() const {
    auto* t = CameraTransform();
    if (!t) return {};
    const auto p = t->position();
    return {p.x, p.y};
}

Fibers::Routine
MapCameraMovement::Set(Engine::Vector2 position, std::string mapElement,
                       std::shared_ptr<Fibers::EnumeratorResult<Engine::Vector2>> unsnappedPosition) {
    auto* t = CameraTransform();
    if (!t) co_return;
    t->SetPosition({position.x, position.y, 0.0f});
    if (!mapElement.empty()) {
        Engine::Vector2 baked;
        if (data_.mapElementPositionGetter && data_.mapElementPositionGetter->TryGet(mapElement, baked)) {
            // The baked point is in the content's local space; without a content transform it is
            // used as world coordinates.
            auto world = data_.mapContentTransform
                             ? data_.mapContentTransform->TransformPoint({baked.x, baked.y, 0.0f})
                             : Engine::Vector3(baked.x, baked.y, 0.0f);
            t->SetPosition({world.x, world.y, t->position().z});
        } else {
            KorvaneLogging::Log::Error(MovementLog(), [&] {
                return "No baked position for map element " + mapElement +
                       "; the camera stays at the staging's own x/y instead of framing it.";
            });
        }
    }
    // Taken before Snap, so the caller gets the requested framing even where the limits move the
    // camera.
    if (unsnappedPosition) unsnappedPosition->value = GetPosition();
    Snap();
    if (mapCamera) co_yield mapCamera->InvokeMovingAsync();
}

Fibers::Routine MapCameraMovement::AnimateMovement(Engine::Vector2 dest) {
    auto* t = CameraTransform();
    if (!t) co_return;
    const auto s = t->position();
    if (s.x == dest.x && s.y == dest.y) co_return;
    Engine::Ref<MapCameraMovement> self(this);
    co_yield FiberAnimation::Animate(
        duration, curve,
        [self, s, dest](float f) {
            // Looked up again on each step, as either can go away mid-animation; a found transform
            // also proves mapCamera is set for the call below.
            auto* movement = self.get();
            auto* cameraTransform = movement ? movement->CameraTransform() : nullptr;
            if (!cameraTransform) return;
            // f is not clamped, so a curve above 1 passes dest, held only by Snap. z runs to 0
            // along with f: from -10 it is -5 at f = 0.5.
            cameraTransform->SetPosition({s.x + (dest.x - s.x) * f, s.y + (dest.y - s.y) * f, s.z - s.z * f});
            movement->Snap();
            movement->mapCamera->InvokeMoving();
        },
        false);
}

} // namespace KorvaneModules::Map
