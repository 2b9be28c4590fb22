/*
 * Simulates a chain of particles joined by springs between two transforms, and draws a flat strip
 * along it. The path lays its particles out evenly, moves them each frame while it is dirty, and
 * pins both ends to their transforms. The strip reads those particles, converts them to local
 * space and puts a pair of vertices at each. A newly built path raises OnPathBuilt, which makes
 * the strip rebuild its whole mesh; while the path merely moves, only the vertices are replaced.
 */
#include "board/visuals/contiguous_blocker/SpringSegmentPath.h"

#include "foundation/runtime_tools/MeshBuilder.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Caps the simulated time of one frame: a frame of 0.1 advances the chain by 0.016, so a hitch
// slows it instead of flinging it apart.
constexpr float MaxStep = 0.016f;
constexpr float ZeroLength = 1e-5f;
constexpr float NearestPush = 0.0016f;

// Gives zero for a vector too short to have a direction, which avoids dividing by almost nothing.
Engine::Vector3 UnitOrZero(Engine::Vector3 v) {
    const float length = v.magnitude();
    return length > ZeroLength ? v / length : Engine::Vector3{0.0f, 0.0f, 0.0f};
}

} // namespace

// ---- the path ----

Engine::Vector2 SpringSegmentPath::OwnPosition() const {
    const Engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

Engine::Vector2 SpringSegmentPath::AnchorPosition() const {
    const Engine::Vector3 p =
        otherAnchor_.get() != nullptr ? otherAnchor_->position() : transform()->position();
    return {p.x, p.y};
}

// The rest length is the starting spacing, so a new chain has no tension. From (0, 0) to (2, 0)
// with 4 segments the step is 0.5 and five particles stand at x = 0, 0.5, 1, 1.5 and 2. The event
// is raised even when no particles were made, so that a strip drops its old shape.
void SpringSegmentPath::BuildPath() {
    particles_.clear();
    if (otherAnchor_.get() != nullptr && numSegments > 0) {
        const Engine::Vector2 s = OwnPosition();
        const Engine::Vector2 a = AnchorPosition();
        const Engine::Vector2 step{(a.x - s.x) / static_cast<float>(numSegments),
                                   (a.y - s.y) / static_cast<float>(numSegments)};
        segmentLength_ = step.magnitude();
        particles_.reserve(static_cast<std::size_t>(numSegments) + 1);
        for (std::int32_t i = 0; i <= numSegments; ++i) {
            Particle particle;
            particle.Reset({s.x + step.x * static_cast<float>(i), s.y + step.y * static_cast<float>(i)});
            particles_.push_back(particle);
        }
    }
    OnPathBuilt.Raise();
}

std::vector<Engine::Vector3> SpringSegmentPath::GetPoints() {
    if (particles_.empty()) BuildPath();
    std::vector<Engine::Vector3> points;
    points.reserve(particles_.size());
    for (const Particle& particle : particles_)
        points.push_back({particle.pos.x, particle.pos.y, 0.0f});
    return points;
}

void SpringSegmentPath::AddForce(Engine::Vector2 center, float amount) {
    if (particles_.size() < 2) return;
    for (Particle& particle : particles_) {
        const Engine::Vector2 r{particle.pos.x - center.x, particle.pos.y - center.y};
        const float distance = r.magnitude();
        if (distance < NearestPush) continue;
        // The offset r is itself as long as the distance, so the push fades as amount / distance:
        // an amount of 4 adds a speed of 2 at distance 2 and 1 at distance 4. A negative amount
        // pulls inwards.
        const float push = amount / (distance * distance);
        particle.vel.x += r.x * push;
        particle.vel.y += r.y * push;
    }
}

std::optional<Engine::Vector3> SpringSegmentPath::GetMiddlePosition() const {
    const std::size_t n = particles_.size();
    if (n == 0) return std::nullopt;
    // Five particles give index 2, while four give the midpoint of indices 1 and 2.
    if (n % 2 == 1) return Engine::Vector3{particles_[n / 2].pos.x, particles_[n / 2].pos.y, 0.0f};
    const Particle& a = particles_[n / 2 - 1];
    const Particle& b = particles_[n / 2];
    return Engine::Vector3{(a.pos.x + b.pos.x) * 0.5f, (a.pos.y + b.pos.y) * 0.5f, 0.0f};
}

void SpringSegmentPath::Update() {
    Simulate(Engine::Time::deltaTime());
}

void SpringSegmentPath::Simulate(float deltaTime) {
    // Comes first because the update pins the last particle to the anchor; without one there is no
    // chain to keep.
    if (!particles_.empty() && otherAnchor_.get() == nullptr) {
        particles_.clear();
        return;
    }
    // A path of 4 segments has 5 particles. If numSegments has been changed since, the path is
    // cleared below and built anew when its points are next needed.
    if (particles_.size() == static_cast<std::size_t>(numSegments) + 1) {
        if (physicsActive_) UpdateParticles(deltaTime);
        return;
    }
    particles_.clear();
}

void SpringSegmentPath::SatisfyConstraint(Particle& p1, Particle& p2) const {
    const Engine::Vector2 d{p2.pos.x - p1.pos.x, p2.pos.y - p1.pos.y};
    const float distance = d.magnitude();
    // Two particles on one spot have no direction to pull along.
    if (distance <= ZeroLength) return;
    // Positive when stretched and negative when squeezed. With a rest length of 0.5, a distance of
    // 1 gives half the coefficient and draws the pair together; 0.25 gives minus the coefficient
    // and pushes them apart.
    const float k = (1.0f - segmentLength_ / distance) * springCoefficient;
    p1.vel.x += d.x * k;
    p1.vel.y += d.y * k;
    p2.vel.x -= d.x * k;
    p2.vel.y -= d.y * k;
}

void SpringSegmentPath::UpdateParticles(float deltaTime) {
    if (!isDirty_ || !CanSimulate()) return;
    const float dt = std::clamp(deltaTime, 0.0f, MaxStep);
    const std::size_t n = particles_.size();
    // Dividing by n - 2 needs more than two particles.
    const float share = dt / static_cast<float>(n - 2);
    const Engine::Vector2 g{gravity.x * share, gravity.y * share};
    float sum = 0.0f;
    // The last particle is not moved here, but it takes part as the far end of the final spring.
    // Each spring changes the next particle's velocity before that particle moves, so a pull
    // travels down the chain within one pass.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Particle& particle = particles_[i];
        Engine::Vector2 v{particle.vel.x + g.x, particle.vel.y + g.y};
        const float speed = v.magnitude();
        // The limit applies before dampening: with a limit of 10 and a dampening of 0.1, a speed
        // of 20 becomes 9.
        if (speed > maxParticleVelocity)
            v = {v.x / speed * maxParticleVelocity, v.y / speed * maxParticleVelocity};
        v = {v.x * (1.0f - dampening), v.y * (1.0f - dampening)};
        particle.pos.x += v.x * dt;
        particle.pos.y += v.y * dt;
        particle.vel = v;
        sum += v.magnitude();
        SatisfyConstraint(particle, particles_[i + 1]);
    }
    // Puts the ends back on their transforms, undoing what the loop did to them.
    particles_.front().Reset(OwnPosition());
    particles_.back().Reset(AnchorPosition());
    // Once the average speed is low enough the chain counts as at rest, which ends both this
    // simulation and the strip's vertex updates.
    if (sum / static_cast<float>(n) < MinAverageParticleSpeed) isDirty_ = false;
}

// ---- the strip ----

std::vector<Engine::Vector3>& SegmentedMesh::SharedTempPointList() {
    // One list serves all strips, so its contents hold only until the next strip fills it.
    static std::vector<Engine::Vector3> points;
    return points;
}

void SegmentedMesh::OnEnable() {
    meshFilter_ = gameObject()->GetComponent<Engine::MeshFilter>();
    // Each enabling makes a new, empty mesh, so a full rebuild has to follow.
    mesh_ = std::make_shared<Engine::Mesh>();
    if (meshFilter_ != nullptr) meshFilter_->SetMesh(mesh_);
    needToRebuildMesh_ = true;
    cachedSegmentPath_ = gameObject()->GetComponent<SpringSegmentPath>();
    if (cachedSegmentPath_ != nullptr)
        pathBuilt_ = cachedSegmentPath_->OnPathBuilt.Subscribe([this] { needToRebuildMesh_ = true; });
}

void SegmentedMesh::Update() {
    if (cachedSegmentPath_ == nullptr || mesh_ == nullptr) return;
    if (needToRebuildMesh_) {
        RebuildFullMeshFromPoints();
        // Cleared after the rebuild, because filling the points can build the path and set the
        // flag again through the event.
        needToRebuildMesh_ = false;
    } else if (cachedSegmentPath_->IsDirty()) {
        UpdateMeshVertices();
    }
}

void SegmentedMesh::FillLocalPoints() {
    std::vector<Engine::Vector3>& points = SharedTempPointList();
    points.clear();
    // The particles themselves, not a list of their points: the frame allocates nothing.
    if (cachedSegmentPath_->Particles().empty()) cachedSegmentPath_->BuildPath();
    for (const SpringSegmentPath::Particle& particle : cachedSegmentPath_->Particles()) {
        // Particles are kept in world space, while mesh vertices are relative to this object.
        Engine::Vector3 local = transform()->InverseTransformPoint({particle.pos.x, particle.pos.y, 0.0f});
        local.z = 0.0f;
        points.push_back(local);
    }
}

void SegmentedMesh::AddVerticesForPoint(const std::vector<Engine::Vector3>& p, std::size_t i,
                                        std::vector<Engine::Vector3>& vertices) const {
    // The direction of the strip at this point: the one link at either end, the mean of both unit
    // directions in between, so a longer link does not weigh more. At least two points are needed,
    // as the first reads p[1].
    Engine::Vector3 t;
    if (i == 0)
        t = p[1] - p[0];
    else if (i + 1 == p.size())
        t = p[i] - p[i - 1];
    else
        t = (UnitOrZero(p[i + 1] - p[i]) + UnitOrZero(p[i] - p[i - 1])) * 0.5f;
    const float flat = Engine::Vector2(t.x, t.y).magnitude();
    // The direction turned a quarter to the left. For a strip running along x it is (0, 1), so the
    // pair lies width below and width above the point, and the strip is twice width across.
    const Engine::Vector3 m = flat > ZeroLength ? Engine::Vector3{-t.y / flat, t.x / flat, 0.0f}
                                                : Engine::Vector3{0.0f, 0.0f, 0.0f};
    vertices.push_back(p[i] - m * width);
    vertices.push_back(p[i] + m * width);
}

void SegmentedMesh::RebuildFullMeshFromPoints() {
    if (!alphaCurve.has_value()) alphaCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    FillLocalPoints();
    const std::vector<Engine::Vector3>& points = SharedTempPointList();
    const std::size_t n = points.size();
    MeshBuilder builder;
    // A single point makes no strip.
    if (n >= 2) {
        float v = startV;
        // Spreads length over the gaps between points: with a length of 1 and five points, v rises
        // by 0.25 each time.
        const float step = length / static_cast<float>(n - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const auto first = static_cast<std::int32_t>(builder.vertices.size());
            AddVerticesForPoint(points, i, builder.vertices);
            // Without a curve of its own the strip fades in from clear at the first point to
            // opaque at the last.
            const float a = alphaCurve->Evaluate(static_cast<float>(i) / static_cast<float>(n - 1));
            builder.colors.insert(builder.colors.end(), 2, Engine::Color(1.0f, 1.0f, 1.0f, a));
            builder.uvs.push_back({v, startU});
            builder.uvs.push_back({v, endU});
            // The last pair has none after it to join to, so it adds no triangles.
            if (i + 1 < n)
                for (std::int32_t offset : triangles)
                    builder.triangles.push_back(first + offset);
            v += step;
        }
    }
    mesh_->Clear();
    builder.ApplyToMesh(*mesh_);
}

void SegmentedMesh::UpdateMeshVertices() {
    FillLocalPoints();
    const std::vector<Engine::Vector3>& points = SharedTempPointList();
    // The mesh is left as it was when there are too few points for a strip.
    if (points.size() <= 1) return;
    // Kept between frames, and copied into the mesh's own storage: neither allocates once sized.
    vertices_.clear();
    for (std::size_t i = 0; i < points.size(); ++i)
        AddVerticesForPoint(points, i, vertices_);
    // The vertices come in the same order as in the full rebuild, so the mesh's triangles, colours
    // and texture coordinates still fit them.
    mesh_->CopyVertices(vertices_);
}

} // namespace BoardEngine
