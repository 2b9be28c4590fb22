/*
 * Declares a strip that is drawn on request, can be queried by vertex index and reports each
 * change of its end through a signal. Its own Update steps the retraction, so the strip shrinks
 * only while the component is updated; disabling or destroying it stops the retraction and drops
 * the mesh.
 */
#pragma once

#include "board/rules/retractable_blocker/HoseCurve.h"
#include "core/fibers/FiberRunner.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Mesh;
class MeshFilter;
} // namespace Engine

namespace Sollery::BoardEngine {

// A flat strip of constant half-width along the sampled hose curve, eaten away from its far end
// when the hose pulls back.
class CurvedMesh final : public Engine::ScriptBehaviour, public IHoseThickness {
public:
    struct MeshInfo {
        Engine::Vector3 CurveEndPoint;
        Engine::Vector3 CurveEndPointDirection;
        // Counts vertices, not pairs: cutting three pairs reports 6, and a fresh drawing 0.
        std::int32_t VerticesRemoved = 0;
    };

    Engine::Ref<Engine::MeshFilter> meshFilter;
    // Distance from the centre line to either edge, so 0.1 gives a strip 0.2 wide.
    float thickness = 0.1f;
    // How many pairs to look ahead and back when working out a direction; larger values smooth it
    // but leave more vertices at both ends without one.
    std::int32_t indexAdditionForDirectionCalculation = 1;
    // Maps the share of the duration passed to the share of the steps removed.
    Engine::AnimationCurve reverseAnimationVelocityCurve =
        Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    float Thickness() const override { return thickness; }
    std::int32_t VertexCount() const { return static_cast<std::int32_t>(vertices_.size()); }
    const std::vector<Engine::Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    Engine::Signal<const MeshInfo&>& MeshUpdated() { return meshUpdated_; }

    void DrawMesh(const std::vector<ConnectedBezierSegment>& segments);
    void ClearMesh();
    void UpdateMesh();
    Engine::Vector3 GetVertexIndexPosition(std::int32_t index) const;
    Engine::Vector3 GetVertexIndexDirection(std::int32_t index) const;
    // Runs on the mesh's own runner, one step a rendered frame, until clean-up stops it.
    void StartReverseAnimation(std::int32_t steps, float duration);
    Fibers::Routine ReverseAnimateMesh(std::int32_t steps, float duration);
    bool IsRetracting() const { return !retraction_.IsDone(); }
    void CleanUp();

protected:
    void Update() override { retraction_.Step(); }
    void OnDisable() override { CleanUp(); }
    void OnDestroy() override { CleanUp(); }

private:
    void AddPointPair(Engine::Vector3 p, Engine::Vector3 q);
    void InvokeMeshUpdated(std::int32_t verticesRemoved);
    std::int32_t RemoveLastPairs(std::int32_t wanted);

    std::shared_ptr<Engine::Mesh> mesh_;
    // Two entries per pair, one for each edge; normals_ and uvs_ run parallel to it, and
    // triangles_ holds indices into it.
    std::vector<Engine::Vector3> vertices_;
    std::vector<Engine::Vector3> normals_;
    std::vector<Engine::Vector2> uvs_;
    std::vector<int> triangles_;
    Engine::Signal<const MeshInfo&> meshUpdated_;
    // Manual, because Update steps it.
    Fibers::FiberRunner retraction_{Fibers::FiberBucket::Manual};
};

} // namespace Sollery::BoardEngine
