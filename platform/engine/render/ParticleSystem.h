#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Box, Circle, Sphere, Cone, Edge };
// Where particle positions live: relative to the system's object, in the world, or relative to
// another transform.
enum class ParticleSystemSimulationSpace { Local, World, Custom };
// Which scales the emitter follows: its whole hierarchy's, its own, or only its shape's (the
// shape's size is authored, so Shape and Local read alike here).
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };

// A start value: one constant, or a range that each particle draws from (uniformly, from the
// system's seeded sequence). A constant also reads as a range of that one value.
struct ParticleValue {
    enum class Mode { Constant, TwoConstants, Curve, TwoCurves };
    Mode mode = Mode::Constant;
    float constant = 0.0f;
    float constantMin = 0.0f;
    float constantMax = 0.0f;
    // The curve modes: a curve over a particle's life (0 to 1), times the multiplier; two curves
    // read their upper one, as two constants read the upper constant.
    AnimationCurve curve;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float curveMultiplier = 1.0f;

    ParticleValue() = default;
    ParticleValue(float value)
        : constant(value), constantMin(value), constantMax(value) {} // NOLINT: a plain number is a constant
    ParticleValue(float min, float max)
        : mode(Mode::TwoConstants), constant(max), constantMin(min), constantMax(max) {}

    // `t` in [0, 1] picks a point of the range (or of the life, for the curves).
    float Evaluate(float t) const {
        switch (mode) {
        case Mode::Constant:
            return constant;
        case Mode::TwoConstants:
            return constantMin + (constantMax - constantMin) * t;
        case Mode::Curve:
            return curve.Evaluate(t) * curveMultiplier;
        case Mode::TwoCurves:
            return curveMax.Evaluate(t) * curveMultiplier;
        }
        return constant;
    }
    bool IsCurve() const { return mode == Mode::Curve || mode == Mode::TwoCurves; }
};

// A start colour: one colour, or a range between two that each particle draws from.
struct ParticleColorValue {
    enum class Mode { Color, TwoColors };
    Mode mode = Mode::Color;
    Engine::Color color = Engine::Color::white;
    Engine::Color colorMin = Engine::Color::white;
    Engine::Color colorMax = Engine::Color::white;

    ParticleColorValue() = default;
    ParticleColorValue(Engine::Color c)
        : color(c), colorMin(c), colorMax(c) {} // NOLINT: a plain colour is a constant
    ParticleColorValue(Engine::Color min, Engine::Color max)
        : mode(Mode::TwoColors), color(max), colorMin(min), colorMax(max) {}

    Engine::Color Evaluate(float t) const {
        return mode == Mode::Color ? color : Engine::Color::Lerp(colorMin, colorMax, t);
    }
};

// One live particle.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 0.0f;
    float remainingLifetime = 0.0f;
    Color startColor = Color::white;
    float startSize = 1.0f;
    // Per-axis start size, read while the system's `startSize3D` is on.
    Vector3 startSize3D{1.0f, 1.0f, 1.0f};
    // Degrees about the view axis.
    float rotation = 0.0f;
    std::uint32_t randomSeed = 0;
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// A timed emitter. A cycle lasts `duration` seconds after `startDelay`; particles are emitted
// at `rateOverTime` per second plus the bursts, each living `startLifetime` seconds. A looping
// system starts the next cycle at once; a non-looping one stops emitting and stops when its
// last particle dies. Everything random comes from `randomSeed`, so a seeded system replays
// exactly. It runs on the engine's scaled frame time.
class ParticleSystem final : public ScriptBehaviour {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        ParticleValue startLifetime = 5.0f;
        ParticleValue startSpeed = 5.0f;
        ParticleValue startSize = 1.0f;
        ParticleColorValue startColor = Color::white;
        float simulationSpeed = 1.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool startSize3D = false;
        // Multiplies the world's gravity (9.81 world units per second squared, downwards, in
        // whichever space the particles live).
        ParticleValue gravityModifier = 0.0f;
        // World by default here: existing content places its particles in world space.
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::World;
        Ref<Transform> customSimulationSpace;
        // Hierarchy: the shape and the start speed and size follow the emitter's scale relative
        // to the space the particles live in.
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<ParticleBurst> bursts; // in time order
        // Particles per unit the system's object travels while emitting.
        float rateOverDistance = 0.0f;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Box;
        // The box size; particles start at uniform points inside it, moving along +y.
        Vector3 scale{1.0f, 1.0f, 1.0f};
    };

    // Kept for content that scales its systems; not simulated here.
    struct NoiseModule {
        bool enabled = false;
        ParticleValue strength = 1.0f;
    };
    // Caps the speed of every particle (per axis with separateAxes, which is not simulated).
    struct LimitVelocityOverLifetimeModule {
        bool enabled = false;
        bool separateAxes = false;
        ParticleValue limit = 1.0f;
    };

    // A ribbon behind each particle through the places it passed.
    struct TrailModule {
        bool enabled = false;
        // How long a trail point lasts, as a share of its particle's start lifetime.
        float lifetime = 1.0f;
        // A new point is laid once the particle is this far from the last one.
        float minVertexDistance = 0.2f;
        // The ribbon's width as a share of the particle's size.
        float widthOverTrail = 1.0f;
        // The most points one trail keeps; when it is full, a new point replaces the oldest.
        int maxPoints = 32;
    };
    struct TrailPoint {
        Vector3 position;
        float age = 0.0f;
    };
    // One particle's past positions, oldest first, in a ring of fixed capacity: laying a point
    // never allocates once the ring exists, and rings of dead particles serve new ones.
    class TrailRing {
    public:
        class const_iterator {
        public:
            const_iterator(const TrailRing* ring, std::size_t index) : ring_(ring), index_(index) {}
            const TrailPoint& operator*() const { return (*ring_)[index_]; }
            const_iterator& operator++() {
                ++index_;
                return *this;
            }
            bool operator==(const const_iterator& other) const { return index_ == other.index_; }

        private:
            const TrailRing* ring_;
            std::size_t index_;
        };

        std::size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        std::size_t capacity() const { return points_.size(); }
        const TrailPoint& operator[](std::size_t i) const { return points_[(head_ + i) % points_.size()]; }
        TrailPoint& operator[](std::size_t i) { return points_[(head_ + i) % points_.size()]; }
        const TrailPoint& back() const { return (*this)[count_ - 1]; }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, count_}; }

        // Empties it and sets its capacity (at least 1).
        void Reset(std::size_t capacity);
        void Push(const TrailPoint& point);
        void DropOldest(std::size_t n);

    private:
        std::vector<TrailPoint> points_;
        std::size_t head_ = 0;
        std::size_t count_ = 0;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    ShapeModule& shape() { return shape_; }
    NoiseModule& noise() { return noise_; }
    LimitVelocityOverLifetimeModule& limitVelocityOverLifetime() { return limitVelocity_; }
    TrailModule& trails() { return trail_; }
    const TrailModule& trails() const { return trail_; }

    std::uint32_t randomSeed() const { return randomSeed_; }
    // Fixes the seed (and turns off the automatic seed): the sequence restarts from it now and
    // on every new Play.
    void SetRandomSeed(std::uint32_t seed);
    bool useAutoRandomSeed() const { return useAutoRandomSeed_; }
    void SetUseAutoRandomSeed(bool value) { useAutoRandomSeed_ = value; }

    // Starts (or resumes when paused). Children's systems too unless withChildren is false.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle; emission goes on.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Advances by `seconds` as if that much frame time passed (restart first when asked).
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const;
    // Not playing, not paused and nothing alive.
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    // Emitting or with live particles (children included unless told otherwise).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& GetParticles() const { return particles_; }
    // One ring of trail points per live particle, oldest first, in the particles' order.
    const std::vector<TrailRing>& GetTrails() const { return trails_; }
    // Copies up to `buffer.size()` live particles into `buffer` (allocating nothing); answers
    // how many.
    int GetParticles(std::vector<Particle>& buffer) const;
    // Replaces the live particles with the first `count` of `particles`.
    void SetParticles(const std::vector<Particle>& particles, int count);
    // The transform particle positions are relative to (none in world space).
    Transform* SimulationTransform() const;
    // Seconds into the current cycle (after the start delay).
    float time() const { return cycleTime_; }

    // One step of `seconds` of simulation (the per-frame update calls this).
    void Advance(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    // The emitter's scale relative to its particles' space, under hierarchy scaling; else 1.
    Vector3 HierarchyScale() const;
    float NextRandom();
    float Draw(const ParticleValue& value);
    void Spawn(int count, float age);
    void AdvanceTrail(TrailRing& trail, const Particle& p, Vector3 from, float dt);
    std::size_t TrailCapacity() const;
    void NewTrail();
    void ClearParticles();
    void Restart();
    template <typename F> void ForChildren(bool withChildren, F f);

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    NoiseModule noise_;
    LimitVelocityOverLifetimeModule limitVelocity_;
    TrailModule trail_;
    std::optional<Vector3> lastEmitterPosition_;
    float distanceDebt_ = 0.0f;
    std::uint32_t randomSeed_ = 0;
    bool useAutoRandomSeed_ = true;
    std::uint64_t rng_ = 1;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float delayLeft_ = 0.0f;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::size_t nextBurst_ = 0;
    std::vector<Particle> particles_;
    std::vector<TrailRing> trails_;      // kept beside particles_, index for index
    std::vector<TrailRing> spareTrails_; // the rings of particles that died
};

} // namespace Engine
