#include "platform/engine/render/ParticleSystem.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/system/Context.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

// Playing or stopping a system with its children lists them; the list's room is kept between calls.
std::vector<ParticleSystem*>& SpareChildList() {
    thread_local std::vector<ParticleSystem*> list;
    return list;
}

// Whether a system on `go` or below it, other than `self`, is alive by itself: the tree walked in
// the order GetComponentsInChildren lists it, without making the list.
bool AnyAliveBelow(const GameObject& go, const ParticleSystem* self) {
    for (const auto& component : go.components()) {
        const auto* child = ComponentCasts::As<ParticleSystem>(component.get());
        if (child != nullptr && child != self && child->IsAlive(false)) return true;
    }
    for (const auto& child : go.children()) {
        if (AnyAliveBelow(*child, self)) return true;
    }
    return false;
}

// Automatic seeds come from one counter, so a whole run is still repeatable. It is the engine
// context's: a picture a test takes depends on what that test played, not on the tests before it.
struct AutoSeeds {
    std::uint32_t counter = 0x9E3779B9u;
};

std::uint32_t NextAutoSeed() {
    auto& seeds = System::Context::Get<AutoSeeds>();
    seeds.counter = seeds.counter * 1664525u + 1013904223u;
    return seeds.counter;
}

} // namespace

void ParticleSystem::TrailRing::Reset(std::size_t capacity) {
    points_.resize(std::max<std::size_t>(capacity, 1));
    head_ = 0;
    count_ = 0;
}

void ParticleSystem::TrailRing::Push(const TrailPoint& point) {
    if (count_ == points_.size()) DropOldest(1);
    points_[(head_ + count_) % points_.size()] = point;
    ++count_;
}

void ParticleSystem::TrailRing::DropOldest(std::size_t n) {
    n = std::min(n, count_);
    if (n == 0) return;
    head_ = (head_ + n) % points_.size();
    count_ -= n;
}

std::size_t ParticleSystem::TrailCapacity() const {
    // Systems without trails keep a token ring per particle, not a full one.
    return trail_.enabled ? static_cast<std::size_t>(std::max(1, trail_.maxPoints)) : 1;
}

void ParticleSystem::NewTrail() {
    const std::size_t capacity = TrailCapacity();
    if (spareTrails_.empty()) {
        trails_.emplace_back().Reset(capacity);
    } else {
        trails_.push_back(std::move(spareTrails_.back()));
        spareTrails_.pop_back();
        trails_.back().Reset(capacity);
    }
}

void ParticleSystem::ClearParticles() {
    particles_.clear();
    for (TrailRing& ring : trails_)
        spareTrails_.push_back(std::move(ring));
    trails_.clear();
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    randomSeed_ = seed;
    useAutoRandomSeed_ = false;
    rng_ = (static_cast<std::uint64_t>(randomSeed_) << 1) | 1u;
}

template <typename F> void ParticleSystem::ForChildren(bool withChildren, F f) {
    f(*this);
    if (!withChildren || gameObject() == nullptr) return;
    // The thread's kept list, taken out while it is walked: a call of `f` that comes back here
    // gets a list of its own.
    std::vector<ParticleSystem*> children = std::exchange(SpareChildList(), {});
    gameObject()->GetComponentsInChildren<ParticleSystem>(children, true);
    for (auto* child : children) {
        if (child != this) f(*child);
    }
    SpareChildList() = std::move(children);
}

void ParticleSystem::Awake() {
    if (main_.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (emission_.rateOverDistance > 0.0f && state_ == State::Playing && emitting_ && emission_.enabled) {
        const Vector3 now = transform()->position();
        if (lastEmitterPosition_) {
            distanceDebt_ += Vector3::Distance(now, *lastEmitterPosition_) * emission_.rateOverDistance;
            const auto whole = static_cast<int>(std::floor(distanceDebt_));
            distanceDebt_ -= static_cast<float>(whole);
            if (whole > 0) Spawn(whole, 0.0f);
        }
        lastEmitterPosition_ = now;
    } else {
        lastEmitterPosition_.reset();
    }
    Advance(Time::deltaTime());
}

void ParticleSystem::Restart() {
    if (useAutoRandomSeed_) randomSeed_ = NextAutoSeed();
    rng_ = (static_cast<std::uint64_t>(randomSeed_) << 1) | 1u;
    delayLeft_ = std::max(0.0f, main_.startDelay);
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
    emitting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Paused) {
            ps.state_ = State::Playing;
            return;
        }
        if (ps.state_ == State::Playing && ps.emitting_) return;
        ps.Restart();
        ps.state_ = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps.emitting_ = false;
        ps.state_ = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.ClearParticles();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Playing) ps.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForChildren(withChildren, [](ParticleSystem& ps) { ps.ClearParticles(); });
}

void ParticleSystem::Emit(int count) {
    if (count > 0) Spawn(count, 0.0f);
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForChildren(withChildren, [seconds, restart](ParticleSystem& ps) {
        if (restart) {
            ps.ClearParticles();
            ps.Restart();
            ps.state_ = State::Playing;
        }
        ps.Advance(seconds);
        if (ps.state_ == State::Playing) ps.state_ = State::Paused;
    });
}

bool ParticleSystem::isEmitting() const {
    return state_ == State::Playing && emitting_;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (isEmitting() || !particles_.empty() || (state_ == State::Paused && emitting_)) return true;
    if (!withChildren || gameObject() == nullptr) return false;
    return AnyAliveBelow(*gameObject(), this);
}

float ParticleSystem::NextRandom() {
    // xorshift64*: small, fast and the same on every platform.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const std::uint64_t out = rng_ * 2685821657736338717ull;
    return static_cast<float>(out >> 40) / static_cast<float>(1u << 24);
}

// Constants take no draw, so a system's sequence only changes where a range asks for one.
float ParticleSystem::Draw(const ParticleValue& value) {
    return value.mode == ParticleValue::Mode::Constant ? value.constant : value.Evaluate(NextRandom());
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
    const std::size_t n = std::min(buffer.size(), particles_.size());
    std::copy_n(particles_.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
    const auto n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(particles.size())));
    ClearParticles();
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    // Placed particles have come from nowhere: their trails start afresh.
    for (std::size_t i = 0; i < n; ++i)
        NewTrail();
}

Transform* ParticleSystem::SimulationTransform() const {
    switch (main_.simulationSpace) {
    case ParticleSystemSimulationSpace::Local:
        return transform();
    case ParticleSystemSimulationSpace::Custom:
        return main_.customSimulationSpace.get();
    case ParticleSystemSimulationSpace::World:
        break;
    }
    return nullptr;
}

Vector3 ParticleSystem::HierarchyScale() const {
    if (main_.scalingMode != ParticleSystemScalingMode::Hierarchy || transform() == nullptr)
        return Vector3(1.0f, 1.0f, 1.0f);
    Vector3 scale = transform()->lossyScale();
    if (const Transform* space = SimulationTransform(); space != nullptr && space != transform()) {
        const Vector3 of = space->lossyScale();
        scale = Vector3(of.x != 0.0f ? scale.x / of.x : scale.x, of.y != 0.0f ? scale.y / of.y : scale.y,
                        of.z != 0.0f ? scale.z / of.z : scale.z);
    } else if (space == transform()) {
        return Vector3(1.0f, 1.0f, 1.0f);
    }
    return scale;
}

void ParticleSystem::Spawn(int count, float age) {
    Vector3 origin;
    if (transform() != nullptr) {
        if (main_.simulationSpace == ParticleSystemSimulationSpace::World) {
            origin = transform()->position();
        } else if (const Transform* space = SimulationTransform(); space != nullptr && space != transform()) {
            // Born where the emitter stands, in the space the particles live in.
            origin = space->InverseTransformPoint(transform()->position());
        }
    }
    const Vector3 scale = HierarchyScale();
    // Sizes are drawn in world units whatever the space.
    const float sizeScale =
        main_.scalingMode == ParticleSystemScalingMode::Hierarchy && transform() != nullptr
            ? transform()->lossyScale().x
            : 1.0f;
    for (int i = 0; i < count && particleCount() < main_.maxParticles; ++i) {
        Particle p;
        if (shape_.enabled) {
            p.position = origin + Vector3((NextRandom() - 0.5f) * shape_.scale.x * scale.x,
                                          (NextRandom() - 0.5f) * shape_.scale.y * scale.y,
                                          (NextRandom() - 0.5f) * shape_.scale.z * scale.z);
        } else {
            p.position = origin;
        }
        p.velocity = Vector3(0.0f, Draw(main_.startSpeed) * scale.y, 0.0f);
        p.startLifetime = std::max(0.0f, Draw(main_.startLifetime));
        // Born earlier in the step than its end: it has already aged (and moved) that much.
        p.remainingLifetime = p.startLifetime - age;
        p.position += p.velocity * age;
        p.startColor = main_.startColor.mode == ParticleColorValue::Mode::Color
                           ? main_.startColor.color
                           : main_.startColor.Evaluate(NextRandom());
        p.startSize = Draw(main_.startSize) * sizeScale;
        p.startSize3D = {p.startSize, p.startSize, p.startSize};
        p.randomSeed = static_cast<std::uint32_t>(NextRandom() * 4294967040.0f);
        if (p.remainingLifetime > 0.0f) {
            particles_.push_back(p);
            NewTrail();
        }
    }
}

void ParticleSystem::AdvanceTrail(TrailRing& trail, const Particle& p, Vector3 from, float dt) {
    const float lifetime = std::max(0.0f, trail_.lifetime) * p.startLifetime;
    // Trails switched on (or resized) since the particle was born start afresh.
    if (trail.capacity() != TrailCapacity()) trail.Reset(TrailCapacity());
    std::size_t expired = 0;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        trail[i].age += dt;
        // Oldest first: the expired ones are a prefix.
        if (trail[i].age > lifetime) expired = i + 1;
    }
    trail.DropOldest(expired);
    // The place it left starts the trail; later points follow at the minimum spacing.
    if (trail.empty()) {
        if (lifetime > 0.0f && dt <= lifetime) trail.Push({from, dt});
        return;
    }
    if ((p.position - trail.back().position).magnitude() >= trail_.minVertexDistance)
        trail.Push({p.position, 0.0f});
}

void ParticleSystem::Advance(float seconds) {
    if (state_ == State::Paused || !(seconds > 0.0f)) return;
    float dt = seconds * std::max(0.0f, main_.simulationSpeed);

    // Age first, so a particle born in this step lives its whole lifetime from its birth.
    // Gravity is in world units: a space scaled down makes it stronger in that space's units.
    float gravityPerUnit = -9.81f;
    if (const Transform* space = SimulationTransform(); space != nullptr) {
        const float y = space->lossyScale().y;
        if (y != 0.0f) gravityPerUnit /= y;
    }
    const ParticleValue& modifier = main_.gravityModifier;
    const float speedLimit = limitVelocity_.limit.constant;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        const float life = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
        const float gravity =
            gravityPerUnit *
            (modifier.IsCurve() ? modifier.Evaluate(std::clamp(life, 0.0f, 1.0f)) : modifier.constant);
        p.velocity.y += gravity * dt;
        if (limitVelocity_.enabled && !limitVelocity_.separateAxes && p.velocity.magnitude() > speedLimit)
            p.velocity = p.velocity.normalized() * speedLimit;
        const Vector3 from = p.position;
        p.position += p.velocity * dt;
        if (trail_.enabled) AdvanceTrail(trails_[i], p, from, dt);
    }
    // Dead particles go with their trails, keeping the two lists side by side; the dead ones'
    // rings wait for new particles.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        if (particles_[i].remainingLifetime <= 0.0f) {
            spareTrails_.push_back(std::move(trails_[i]));
            continue;
        }
        if (kept != i) {
            particles_[kept] = particles_[i];
            trails_[kept] = std::move(trails_[i]);
        }
        ++kept;
    }
    particles_.resize(kept);
    trails_.resize(kept);

    if (state_ == State::Playing && emitting_) {
        if (delayLeft_ > 0.0f) {
            const float used = std::min(delayLeft_, dt);
            delayLeft_ -= used;
            dt -= used;
        }
        const float duration = std::max(0.0001f, main_.duration);
        while (dt > 0.0f && emitting_) {
            const float step = std::min(dt, duration - cycleTime_);
            const float end = cycleTime_ + step;
            const float after = dt - step; // what is left of this advance once this stretch ends
            while (nextBurst_ < emission_.bursts.size() && emission_.bursts[nextBurst_].time <= end) {
                const float at = std::max(cycleTime_, emission_.bursts[nextBurst_].time);
                if (emission_.enabled) Spawn(emission_.bursts[nextBurst_].count, end - at + after);
                ++nextBurst_;
            }
            if (emission_.enabled && emission_.rateOverTime > 0.0f) {
                // Evenly spaced births: the k-th of this stretch's whole emissions comes 1/rate after the
                // last.
                const float interval = 1.0f / emission_.rateOverTime;
                float birth = cycleTime_ + (1.0f - emitDebt_) * interval;
                emitDebt_ += emission_.rateOverTime * step;
                const auto whole = static_cast<int>(std::floor(emitDebt_));
                emitDebt_ -= static_cast<float>(whole);
                for (int k = 0; k < whole; ++k, birth += interval)
                    Spawn(1, std::max(0.0f, end - birth) + after);
            }
            cycleTime_ = end;
            dt -= step;
            if (cycleTime_ >= duration) {
                if (main_.loop) {
                    cycleTime_ = 0.0f;
                    nextBurst_ = 0;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

} // namespace Engine
