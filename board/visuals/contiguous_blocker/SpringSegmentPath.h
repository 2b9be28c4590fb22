#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Mesh;
class MeshFilter;
} // namespace Engine

namespace BoardEngine {

// A springy rope pinned at its own transform and at another anchor: a chain of point particles
// joined by springs, simulated on frame time until it settles.
class SpringSegmentPath final : public Engine::ScriptBehaviour {
public:
    static constexpr float MinAverageParticleSpeed = 0.00014f;

    struct Particle {
        Engine::Vector2 pos;
        Engine::Vector2 vel;
        void Reset(Engine::Vector2 p) {
            pos = p;
            vel = {0.0f, 0.0f};
        }
    };

    SpringSegmentPath() = default;
    SpringSegmentPath(const SpringSegmentPath& other)
        : ScriptBehaviour(other), numSegments(other.numSegments), gravity(other.gravity),
          springCoefficient(other.springCoefficient), dampening(other.dampening),
          maxParticleVelocity(other.maxParticleVelocity), otherAnchor_(other.otherAnchor_) {}

    Engine::Signal<> OnPathBuilt;
    // The path has numSegments + 1 particles.
    std::int32_t numSegments = 10;
    Engine::Vector2 gravity{0.0f, 0.0f};
    float springCoefficient = 10.0f;
    float dampening = 0.1f;
    float maxParticleVelocity = 5000.0f;

    Engine::Transform* OtherAnchor() const { return otherAnchor_.get(); }
    void SetOtherAnchor(Engine::Transform* anchor) { otherAnchor_ = anchor; }
    bool PhysicsActive() const { return physicsActive_; }
    void SetPhysicsActive(bool active) { physicsActive_ = active; }
    bool IsDirty() const { return isDirty_; }
    void SetDirty() { isDirty_ = true; }
    const std::vector<Particle>& Particles() const { return particles_; }
    float SegmentLength() const { return segmentLength_; }
    // A chain this short, or of no length, has no spring to solve: it is drawn, never simulated.
    bool CanSimulate() const { return particles_.size() >= 3 && segmentLength_ > 0.0f; }

    void BuildPath();
    // World points (x, y, 0) from this end to the other anchor; builds the path when it is empty.
    std::vector<Engine::Vector3> GetPoints();
    void AddForce(Engine::Vector2 center, float amount);
    // Nothing for an empty path.
    std::optional<Engine::Vector3> GetMiddlePosition() const;
    // One step of `deltaTime` seconds, as the frame does.
    void Simulate(float deltaTime);

protected:
    void Update() override;

private:
    void UpdateParticles(float deltaTime);
    void SatisfyConstraint(Particle& p1, Particle& p2) const;
    Engine::Vector2 OwnPosition() const;
    Engine::Vector2 AnchorPosition() const;

    Engine::Ref<Engine::Transform> otherAnchor_;
    std::vector<Particle> particles_;
    float segmentLength_ = 0.0f;
    bool physicsActive_ = true;
    bool isDirty_ = true;
};

// Draws the path on the same object as a strip of quads, fading along its length.
class SegmentedMesh final : public Engine::ScriptBehaviour {
public:
    static constexpr std::array<std::int32_t, 6> triangles{0, 1, 2, 1, 3, 2};

    SegmentedMesh() = default;
    SegmentedMesh(const SegmentedMesh& other)
        : ScriptBehaviour(other), width(other.width), startV(other.startV), startU(other.startU),
          endU(other.endU), alphaCurve(other.alphaCurve), length(other.length) {}

    float width = 4.0f;
    float startV = 0.0f;
    float startU = 0.0f;
    float endU = 3.005f;
    std::optional<Engine::AnimationCurve> alphaCurve;
    float length = 0.0f;

    const std::shared_ptr<Engine::Mesh>& MeshInUse() const { return mesh_; }

protected:
    void OnEnable() override;
    void OnDisable() override { pathBuilt_ = {}; }
    void OnDestroy() override { mesh_.reset(); }
    void Update() override;

private:
    void FillLocalPoints();
    void AddVerticesForPoint(const std::vector<Engine::Vector3>& points, std::size_t i,
                             std::vector<Engine::Vector3>& vertices) const;
    void RebuildFullMeshFromPoints();
    void UpdateMeshVertices();

    // One list for every strip: refilled on each use, never kept.
    static std::vector<Engine::Vector3>& SharedTempPointList();

    Engine::MeshFilter* meshFilter_ = nullptr;
    std::shared_ptr<Engine::Mesh> mesh_;
    SpringSegmentPath* cachedSegmentPath_ = nullptr;
    Engine::Subscription pathBuilt_;
    bool needToRebuildMesh_ = false;
    std::vector<Engine::Vector3> vertices_;
};

} // namespace BoardEngine
