/*
 * Animates short-lived quads that run from a magic piece to its target and packs them into two
 * shared meshes. StartRay makes one MagicRayData and either parks it until its delay has passed or
 * puts the same object into both meshes. Tick, called once a frame from Update, counts the delays
 * down, moves the rays, raises OnRayCompleted shortly before a ray lands and turns the renderers
 * off once nothing is left. Initialize has to come before StartRay, because it picks the settings
 * that hold the meshes; CleanUp lets go of them again.
 */
#include "board/visuals/magic_rays/VisualMagicRaySystem.h"

#include "base/logging/Log.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/rules/power/MagicSystems.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/magic_rays/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {

namespace {

constexpr float Epsilon = 0.00001f;

} // namespace

MagicRayData::MagicRayData(VisualPiece* magic, VisualPiece* target, MatchColors color)
    : Color(color), magic_(magic), target_(target) {}

Engine::Vector3 MagicRayData::GetPiecePositionForRay(const VisualPiece& piece) {
    const Engine::Vector3 p = piece.transform()->localPosition();
    return {p.x, p.y, 0.0f};
}

// The flag freezes the end point even while the view still exists, so a ray in flight lands where
// its target stood. This relies on an earlier call having stored the place; with no target from
// the start, the field's initial value is returned.
Engine::Vector3 MagicRayData::GetTargetPosition() {
    VisualPiece* target = target_.get();
    if (target == nullptr || wasTargetRemoved) return lastTargetPosition;
    lastTargetPosition = GetPiecePositionForRay(*target);
    return lastTargetPosition;
}

void RayMesh::Initialize() {
    SetRendererEnabled(false);
    Rays.clear();
    // A mesh left from an earlier Initialize is reused; after Dispose there is none, so a new one
    // is made.
    if (mesh_ == nullptr) {
        mesh_ = std::make_shared<Engine::Mesh>();
        mesh_->SetName("Magic Ray Mesh");
        mesh_->MarkDynamic();
    }
    if (Engine::MeshFilter* filter = Filter.get()) filter->SetSharedMesh(mesh_);
}

void RayMesh::RemoveRay(const std::shared_ptr<MagicRayData>& ray) {
    const auto at = std::find(Rays.begin(), Rays.end(), ray);
    if (at != Rays.end()) Rays.erase(at);
}

void RayMesh::SetRendererEnabled(bool enabled) {
    if (Engine::MeshRenderer* renderer = Renderer.get()) renderer->SetEnabled(enabled);
}

// A colour without an entry takes the first one, so the list must hold at least one tint.
const MagicRayPieceTint& RayMesh::TintFor(MatchColors color) const {
    for (const MagicRayPieceTint& tint : MagicRayPieceTintData)
        if (tint.MatchColors == color) return tint;
    return MagicRayPieceTintData.front();
}

void RayMesh::UpdateMesh(std::vector<Engine::Vector3> vertices, std::vector<Engine::Vector2> uvs,
                         std::vector<int> triangles, std::vector<Engine::Color> colors) {
    if (mesh_ == nullptr) return;
    // Clearing comes first because the ray count changes between frames: old triangles could
    // otherwise index vertices that the new, shorter list lacks. The bounds are recalculated last,
    // from the new vertices, since stale ones could get the mesh culled while it is in view.
    mesh_->Clear();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUVs(0, std::move(uvs));
    mesh_->SetTriangles(std::move(triangles));
    if (!colors.empty()) mesh_->SetColors(std::move(colors));
    mesh_->RecalculateBounds();
}

void RayMesh::Dispose() {
    Rays.clear();
    SetRendererEnabled(false);
    if (mesh_ == nullptr) return;
    // The filter is emptied only if it still shows this mesh, so a mesh assigned by someone else
    // stays.
    if (Engine::MeshFilter* filter = Filter.get(); filter != nullptr && filter->sharedMesh() == mesh_)
        filter->SetSharedMesh(nullptr);
    mesh_.reset();
}

// Without an event system the normal settings apply. Initialize stores the result, so an event
// that starts or ends later does not change the look of a board already set up.
std::shared_ptr<VisualMagicRaySettings> VisualMagicRaySystem::GetRaySettings(GameBoard& gameBoard) const {
    const auto* event = gameBoard.GetSystem<ISuperMagicEventSystem>();
    return event != nullptr && event->IsSuperMagicEventActive() ? superSettings : normalSettings;
}

void VisualMagicRaySystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    visualBoard_ = &visualBoard;
    activeSettings_ = GetRaySettings(gameBoard);
    // These are raw pointers into activeSettings_, valid only while it holds the same settings
    // object.
    rayMeshes_ = {&activeSettings_->UVMappedRayMesh, &activeSettings_->StretchedRayMesh};
    for (RayMesh* mesh : rayMeshes_)
        mesh->Initialize();
    shouldRun_ = false;
}

// Rows count from 1, and a sheet with one row or fewer gives row 1 without drawing a random
// number.
std::int32_t VisualMagicRaySystem::RandomRow() const {
    const std::int32_t count = activeSettings_->SpriteSheetRowCount;
    return count <= 1 ? 1 : ViewRandomOf(visualBoard_).Range(1, count);
}

std::shared_ptr<MagicRayData> VisualMagicRaySystem::StartRay(VisualPiece* magic, VisualPiece* target,
                                                             MatchColors color, float delay,
                                                             Engine::Vector2 rayOffsetStartPosition,
                                                             float animationEndTime) {
    // This is the state before Initialize and after CleanUp; callers then get a null ray.
    if (activeSettings_ == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(MagicRayLogging::LogCategory::Instance(), [] {
            return std::string("A magic ray was started on a ray system that is not set up");
        });
        return nullptr;
    }
    auto ray = std::make_shared<MagicRayData>(magic, target, color);
    ray->spriteSheetRow = RandomRow();
    // A random head start, at most 0.06 of the default 0.1 interval, keeps rays started together
    // from changing rows in step.
    ray->spriteSheetRowTimer =
        ViewRandomOf(visualBoard_).RangeFloat(0.0f, 0.6f * activeSettings_->ChangeSpriteSheetRowInterval);
    ray->RayOffsetStartPosition = {rayOffsetStartPosition.x, rayOffsetStartPosition.y, 0.0f};
    ray->delay = delay;
    // delay is counted down in Tick, so the original value is kept here.
    ray->WasDelayedBy = delay;
    ray->AnimationEndTime = animationEndTime;
    if (target != nullptr && target->Piece() != nullptr) {
        // The ray owns the subscription, so the callback holds the ray only weakly and does not
        // keep a finished one alive.
        const std::weak_ptr<MagicRayData> weak = ray;
        ray->targetRemoved = target->Piece()->Removed().Subscribe([weak] {
            if (const auto held = weak.lock()) held->wasTargetRemoved = true;
        });
    }
    if (delay > 0.0f)
        delayedRays_.push_back(ray);
    else
        JoinMeshes(ray);
    return ray;
}

void VisualMagicRaySystem::JoinMeshes(const std::shared_ptr<MagicRayData>& ray) {
    activeSettings_->UVMappedRayMesh.AddRay(ray);
    activeSettings_->StretchedRayMesh.AddRay(ray);
    for (RayMesh* mesh : rayMeshes_)
        mesh->SetRendererEnabled(true);
    shouldRun_ = true;
}

void VisualMagicRaySystem::Update() {
    Tick(Engine::Time::deltaTime());
}

void VisualMagicRaySystem::Tick(float deltaTime) {
    // Walking backwards lets an entry be erased without shifting those still to be visited. The
    // pointer is copied, not referenced, because the erase destroys the vector's own element
    // before JoinMeshes uses the ray.
    for (std::size_t i = delayedRays_.size(); i-- > 0;) {
        const std::shared_ptr<MagicRayData> ray = delayedRays_[i];
        ray->delay -= deltaTime;
        if (ray->delay <= 0.0f) {
            delayedRays_.erase(delayedRays_.begin() + static_cast<std::ptrdiff_t>(i));
            JoinMeshes(ray);
        }
    }
    // Tested after the delays, so a ray whose delay has just run out is already animated in this
    // frame.
    if (!shouldRun_) return;
    AnimationPass(deltaTime);
    const bool anyDrawn =
        std::any_of(rayMeshes_.begin(), rayMeshes_.end(), [](const RayMesh* m) { return !m->IsDone(); });
    if (!anyDrawn && delayedRays_.empty()) {
        for (RayMesh* mesh : rayMeshes_)
            mesh->SetRendererEnabled(false);
        shouldRun_ = false;
    }
}

// Each ray sits in both meshes, so one frame visits it twice: its timer runs at twice the frame
// rate, and each visit steps the rows and phases of both meshes' rays, as the rays' curves and
// durations were tuned with. Only the last visit's geometry is ever shown, so only it is built:
// each mesh once a frame, and none in a frame where no ray moved.
void VisualMagicRaySystem::AnimationPass(float deltaTime) {
    const VisualMagicRaySettings& settings = *activeSettings_;
    bool anyAdvanced = false;
    for (std::size_t m = 0; m < rayMeshes_.size(); ++m) {
        RayMesh* mesh = rayMeshes_[m];
        for (const std::shared_ptr<MagicRayData>& ray : mesh->Rays) {
            // With the defaults this fires once the timer has reached 0.12 of 0.15. It stands
            // before the Complete test so that a ray carried past its whole duration by one long
            // frame is still announced before it is removed.
            if (!ray->InvokedImpactAlready &&
                ray->phaseTimer + settings.NotifyAboutImpactBeforeHitTime >= settings.RayDuration) {
                OnRayCompleted.Raise(*ray);
                ray->InvokedImpactAlready = true;
            }
            if (ray->phase == RayPhase::Complete) {
                // Removal waits until the loop is over, as erasing here would invalidate the
                // iteration over Rays.
                completedRays_.push_back(ray);
                continue;
            }
            // Two visits a frame make the default 0.15 duration last about 0.075 seconds on
            // screen.
            ray->phaseTimer += deltaTime;
            const float t = std::clamp(ray->phaseTimer / settings.RayDuration, 0.0f, 1.0f);
            ray->towardsProgress = settings.GrowCurve.Evaluate(t);
            ray->fromProgress = settings.ShrinkCurve.Evaluate(t);
            anyAdvanced = true;
        }
        // anyAdvanced is not reset between visits. If the last moving ray completes in the first
        // visit, the second still rebuilds, and so clears its quad from the meshes.
        if (anyAdvanced) {
            const bool lastVisit = m + 1 == rayMeshes_.size();
            RebuildMesh(activeSettings_->UVMappedRayMesh, deltaTime, lastVisit);
            RebuildMesh(activeSettings_->StretchedRayMesh, deltaTime, lastVisit);
        }
        for (const std::shared_ptr<MagicRayData>& ray : completedRays_)
            mesh->RemoveRay(ray);
        completedRays_.clear();
    }
}

void VisualMagicRaySystem::RebuildMesh(RayMesh& mesh, float deltaTime, bool draw) {
    const VisualMagicRaySettings& settings = *activeSettings_;
    // Without draw the buffers stay empty, but the loop still runs to track targets, complete rays
    // and step rows.
    const std::size_t n = draw ? mesh.Rays.size() : 0;
    std::vector<Engine::Vector3> vertices(4 * n);
    std::vector<Engine::Vector2> uvs(4 * n);
    std::vector<Engine::Color> colors(4 * n, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // Completed rays are skipped below but counted in n, so slots at the end can stay unused.
    // Their indices remain 0, 0, 0, which is a triangle without area.
    std::vector<int> triangles(6 * n, 0);
    const float h = 1.0f / static_cast<float>(settings.SpriteSheetRowCount);
    std::size_t i = 0;
    std::size_t j = 0;
    for (const std::shared_ptr<MagicRayData>& ray : mesh.Rays) {
        if (ray->phase == RayPhase::Complete) continue;
        if (ray->spriteSheetRow < 1) ray->spriteSheetRow = RandomRow();
        const float r = ray->phaseTimer / settings.RayDuration;
        // Taken on every visit: it keeps the target's last place for when the target goes.
        const Engine::Vector3 end = ray->GetTargetPosition();
        if (draw) {
            Engine::Vector3 source;
            if (const VisualPiece* magic = ray->Magic()) source = magic->transform()->localPosition();
            source =
                source + Engine::Vector3(ray->RayOffsetStartPosition.x, ray->RayOffsetStartPosition.y, 0.0f);
            const Engine::Vector3 d = end - source;
            const float length = d.magnitude();
            const Engine::Vector3 u = length > Epsilon ? d / length : Engine::Vector3();
            // The side vector is the direction turned by 90 degrees in the board plane. For d =
            // (3, 4, 0), u is (0.6, 0.8, 0) and side (-0.8, 0.6, 0); a Width of 0.6 then makes the
            // quad 1.2 across. When both ends coincide, side is zero and the quad collapses to a
            // point.
            Engine::Vector3 side(-u.y, u.x, 0.0f);
            side = side.magnitude() > Epsilon ? side.normalized() : Engine::Vector3();
            const MagicRayPieceTint& tint = mesh.TintFor(ray->Color);
            const Engine::Vector3 tail = source + d * ray->fromProgress;
            const Engine::Vector3 head = source + d * ray->towardsProgress;
            vertices[i] = tail - side * tint.Width;
            vertices[i + 1] = tail + side * tint.Width;
            vertices[i + 2] = head - side * tint.Width;
            vertices[i + 3] = head + side * tint.Width;
            const float c = mesh.AlphaCurveForColor.Evaluate(r);
            const float f = mesh.AlphaCurveForTrail.Evaluate(r);
            // The trail curve fades only the tail's alpha; the vertex colours blend between the
            // two ends.
            const Engine::Color tailColor(tint.Color.r, tint.Color.g, tint.Color.b, tint.Color.a * c * f);
            const Engine::Color headColor(tint.Color.r, tint.Color.g, tint.Color.b, tint.Color.a * c);
            colors[i] = colors[i + 1] = tailColor;
            colors[i + 2] = colors[i + 3] = headColor;
            const float dx = head.x - tail.x;
            const float dy = head.y - tail.y;
            // The head stays at u = 0 while the tail's u grows with the drawn length: 4 units of
            // the default 8 give 0.5. Beyond the maximum, u stays at 1 and the texture stretches.
            // In v, row 2 of 5 covers 0.2 to 0.4.
            const float span =
                std::clamp(std::sqrt(dx * dx + dy * dy) / settings.MaxStretchedRayWidth, 0.0f, 1.0f);
            const float row = static_cast<float>(ray->spriteSheetRow);
            uvs[i] = {span, (row - 1.0f) * h};
            uvs[i + 1] = {span, row * h};
            uvs[i + 2] = {0.0f, (row - 1.0f) * h};
            uvs[i + 3] = {0.0f, row * h};
            const int v = static_cast<int>(i);
            // Two triangles share the edge from v + 1 to v + 2 and wind the same way. The second
            // ray, with v = 4, gets 4, 5, 6 and 5, 7, 6.
            triangles[j] = v;
            triangles[j + 1] = v + 1;
            triangles[j + 2] = v + 2;
            triangles[j + 3] = v + 1;
            triangles[j + 4] = v + 3;
            triangles[j + 5] = v + 2;
            i += 4;
            j += 6;
        }
        // Set after the quad is built, so a ray finishing in the drawn visit still gets this
        // geometry. The phase belongs to the shared ray, so the other mesh skips it from here on.
        if (r >= 1.0f) ray->phase = RayPhase::Complete;
        ray->spriteSheetRowTimer += deltaTime;
        // Both meshes step the same timer in both visits, so it gains four deltaTime a frame.
        // After the last row it wraps to 1.
        if (ray->spriteSheetRowTimer >= settings.ChangeSpriteSheetRowInterval) {
            ray->spriteSheetRow += 1;
            ray->spriteSheetRowTimer = 0.0f;
            if (ray->spriteSheetRow > settings.SpriteSheetRowCount) ray->spriteSheetRow = 1;
        }
    }
    if (draw) mesh.UpdateMesh(std::move(vertices), std::move(uvs), std::move(triangles), std::move(colors));
}

void VisualMagicRaySystem::CleanUp() {
    // The meshes are disposed of and their pointers dropped before the settings they point into
    // are released.
    for (RayMesh* mesh : rayMeshes_)
        mesh->Dispose();
    rayMeshes_.clear();
    completedRays_.clear();
    delayedRays_.clear();
    activeSettings_.reset();
    shouldRun_ = false;
}

} // namespace BoardEngine
