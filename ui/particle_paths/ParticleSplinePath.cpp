/*
 * Places every live particle on a spline from the clock and its slot number alone, so no position
 * is carried from frame to frame. LateUpdate reads the particles, frees the slots of dead ones,
 * claims slots for new ones, then computes place, heading and size and writes the particles back.
 * The release has to come before the claims, since it resets the search for free slots. Lane,
 * speed, size and wobble come from hashes of the slot number, so a new particle in a reused slot
 * takes over the same traits.
 */
#include "ui/particle_paths/ParticleSplinePath.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Spline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KorvaneModules::Map {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Into (-180, 180].
float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90 and -330 becomes 30.
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

} // namespace

// A copy has the settings; it finds its own emitter and slots.
ParticleSplinePath::ParticleSplinePath(const ParticleSplinePath& other)
    : ScriptBehaviour(other), path(other.path), loopDurationSeconds(other.loopDurationSeconds),
      isTravellingBackwards(other.isTravellingBackwards), speedVariation(other.speedVariation),
      laneSpread(other.laneSpread), sizeVariation(other.sizeVariation),
      wobbleAmplitude(other.wobbleAmplitude), wobbleDurationSeconds(other.wobbleDurationSeconds),
      isAlignedToPath(other.isAlignedToPath), headOffsetInSizes(other.headOffsetInSizes),
      maxTiltDegrees(other.maxTiltDegrees), rotationOffsetDegrees(other.rotationOffsetDegrees),
      isMirroredWhenTravellingLeft(other.isMirroredWhenTravellingLeft), turnSharpness(other.turnSharpness),
      minWidthWhileTurning(other.minWidthWhileTurning) {}

float ParticleSplinePath::Hash01(std::uint32_t seed, std::uint32_t salt) {
    std::uint32_t h = seed * 747796405U - salt * 1403630843U + 1U;
    h ^= h >> 15;
    h *= 0x85EBCA77U;
    h ^= h >> 13;
    h *= 0xC2B2AE3DU;
    h ^= h >> 16;
    // Hashes within a rounding of 2^32 would round up to 1 in single precision: keep below it.
    return std::min(static_cast<float>(static_cast<double>(h) / 4294967296.0), 0x1.fffffep-1f);
}

int ParticleSplinePath::SlotOf(std::uint32_t seed) const {
    const auto found = slotOfSeed_.find(seed);
    return found == slotOfSeed_.end() ? -1 : found->second;
}

void ParticleSplinePath::OnEnable() {
    emitter_ = gameObject()->GetComponent<Engine::ParticleSystem>();
}

// A slot whose seed no live particle holds is freed: one pass over the particles marks the held
// slots, one over the slots frees the rest, so the frame stays linear in the particles.
void ParticleSplinePath::ReleaseSlots(int alive) {
    // A rising counter marks the held slots, which saves clearing a flag on each slot every frame.
    ++frameMark_;
    for (int i = 0; i < alive; ++i) {
        const auto found = slotOfSeed_.find(particles_[static_cast<std::size_t>(i)].randomSeed);
        if (found != slotOfSeed_.end()) slots_[static_cast<std::size_t>(found->second)].heldMark = frameMark_;
    }
    for (auto& slot : slots_) {
        if (!slot.taken || slot.heldMark == frameMark_) continue;
        slot.taken = false;
        slotOfSeed_.erase(slot.seed);
    }
    // Slots are only taken from here to the frame's end: the first free one only moves forward.
    firstFree_ = 0;
}

int ParticleSplinePath::ClaimSlot(const Engine::Particle& particle) {
    // Particles with equal seeds share one slot.
    if (const int held = SlotOf(particle.randomSeed); held >= 0) return held;
    for (; firstFree_ < slots_.size(); ++firstFree_) {
        auto& slot = slots_[firstFree_];
        if (slot.taken) continue;
        slot.taken = true;
        slot.seed = particle.randomSeed;
        // Read once at claim time, because LateUpdate may overwrite startSize3D; reading it every
        // frame would apply the size variation on top of itself.
        slot.baseSize = std::abs(emitter_->main().startSize3D ? particle.startSize3D.y : particle.startSize);
        slotOfSeed_.emplace(slot.seed, static_cast<int>(firstFree_));
        return static_cast<int>(firstFree_++);
    }
    // With no slot free, the particle shares slot 0 and gets no entry in the map.
    return 0;
}

void ParticleSplinePath::LateUpdate() {
    const Engine::SplineContainer* container = path.get();
    if (container == nullptr) return;
    // Tries again when OnEnable found no emitter or the reference has since gone empty.
    if (!emitter_) emitter_ = gameObject()->GetComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem* emitter = emitter_.get();
    if (emitter == nullptr) return;
    const Engine::Spline& spline = container->spline();
    const float length = spline.GetLength();
    // Written as a negation so that a NaN length is refused too.
    if (spline.Count() < 2 || !(length > 0.0f)) return;
    const int m = emitter->main().maxParticles;
    if (m < 1) return;
    if (static_cast<int>(particles_.size()) < m) particles_.resize(static_cast<std::size_t>(m));
    // The spacing along the path depends on the slot count, so a changed maximum drops all
    // assignments and starts over.
    if (static_cast<int>(slots_.size()) != m) {
        slots_.assign(static_cast<std::size_t>(m), Slot{});
        slotOfSeed_.clear();
        slotOfSeed_.reserve(static_cast<std::size_t>(m));
    }

    const int alive = emitter->GetParticles(particles_);
    if (alive == 0) return;
    ReleaseSlots(alive);

    const Engine::Transform* space = emitter->SimulationTransform();
    const float t =
        Engine::Application::isPlaying() ? Engine::Time::time() : Engine::Time::realtimeSinceStartup();
    const float dir = isTravellingBackwards ? -1.0f : 1.0f;
    const bool mirroring = isMirroredWhenTravellingLeft && emitter->main().startSize3D;
    const auto count = static_cast<float>(m);

    for (int i = 0; i < alive; ++i) {
        Engine::Particle& p = particles_[static_cast<std::size_t>(i)];
        const int s = ClaimSlot(p);
        const float b = slots_[static_cast<std::size_t>(s)].baseSize;
        const auto key = static_cast<std::uint32_t>(s + 1);
        const float h1 = Hash01(key, 1);
        const float h2 = Hash01(key, 2);
        const float h3 = Hash01(key, 3);
        const float h4 = Hash01(key, 4);

        // Slots are spread evenly and advance with time. Slot 2 of 10 starts at 0.25; after 5 of
        // 20 seconds it is at 0.5 when h1 is 0.5, which means no speed variation.
        float u = (static_cast<float>(s) + 0.5f) / count +
                  dir * (t / loopDurationSeconds) * (1.0f + speedVariation * (2.0f * h1 - 1.0f));
        // A loop that never runs (duration 0 or less) leaves each particle at its slot's place.
        if (!(loopDurationSeconds > 0.0f)) u = (static_cast<float>(s) + 0.5f) / count;
        // floor also wraps negative values for backward travel: -0.1 becomes 0.9.
        u -= std::floor(u);

        Engine::Vector3 position;
        Engine::Vector3 tangent;
        // u is a share of the length in distance, converted to the spline's own parameter, so
        // speed stays even where that parameter is unevenly spaced.
        container->Evaluate(spline.DistanceToNormalized(std::clamp(u, 0.0f, 1.0f) * length), position,
                            tangent);
        Engine::Vector3 T = tangent * dir;
        const float tl = T.magnitude();
        // A near-zero tangent gives no direction, which also removes the lane offset below.
        T = tl > 1e-5f ? T / tl : Engine::Vector3();

        const float wobble = wobbleDurationSeconds > 0.0f
                                 ? std::sin(kTwoPi * t / wobbleDurationSeconds + kTwoPi * h3)
                                 : std::sin(kTwoPi * h3);
        // Maps h2 from 0..1 to -1..1: a spread of 18 and h2 of 0.75 give 9. The offset is applied
        // along (-T.y, T.x), to the left of the travel direction.
        const float lane = laneSpread * (2.0f * h2 - 1.0f) + wobbleAmplitude * wobble;
        const float g = b * (1.0f + sizeVariation * (2.0f * h4 - 1.0f));

        Engine::Vector3 D = T;
        float tilt = 0.0f;
        float w = 1.0f;
        if (isAlignedToPath) {
            const float a = std::atan2(T.y, T.x) * Engine::Mathf::Rad2Deg;
            float base = 0.0f;
            float tiltSource = a;
            // Leftward travel is drawn as a mirrored particle with a small tilt, not one turned
            // upside down. A heading of 150 gives a tilt source of -30, clamped to -20 at the
            // default limit, so without a rotation offset theta is 160.
            if (mirroring && std::abs(a) > 90.0f) {
                base = 180.0f;
                tiltSource = WrapDegrees(a - 180.0f);
            }
            tilt = std::clamp(tiltSource, -maxTiltDegrees, maxTiltDegrees);
            const float theta = (base + tilt - rotationOffsetDegrees) * Engine::Mathf::Deg2Rad;
            D = {std::cos(theta), std::sin(theta), 0.0f};
            if (mirroring) {
                const float c = std::cos(a * Engine::Mathf::Deg2Rad);
                const float exponent =
                    turnSharpness < 0.0f ? 1.0f : 1.0f - 0.96f * std::clamp(turnSharpness, 0.0f, 1.0f);
                // An exponent below 1 keeps the width near full until the heading is almost
                // vertical. The default sharpness 0.85 gives exponent 0.184, so at 60 degrees the
                // width is about 0.88, and at 120 about -0.88. The minimum keeps the particle from
                // vanishing as the sign flips.
                const float e = std::pow(std::abs(c), exponent);
                w = std::copysign(std::max(e, minWidthWhileTurning), c < 0.0f ? -1.0f : 1.0f);
            }
        }
        // Moves the centre back against D in proportion to the drawn width: size 100 at full width
        // and an offset of 0.42 give 42 units.
        const float o = std::abs(w) * g * headOffsetInSizes;
        Engine::Vector3 placed{position.x - T.y * lane - D.x * o, position.y + T.x * lane - D.y * o,
                               position.z - D.z * o};
        // The spline point and offsets are combined first and converted to the simulation space
        // last.
        if (space != nullptr) placed = space->InverseTransformPoint(placed);
        p.position = placed;
        // Cleared because the position follows from time, not from motion.
        p.velocity = {};
        // The rotation has the opposite sign to the angle theta, hence minus tilt.
        if (isAlignedToPath) p.rotation = rotationOffsetDegrees - tilt;
        if (mirroring) p.startSize3D = {g * w, g, p.startSize3D.z};
    }
    // The loop edits only the local buffer; this hands the results to the emitter.
    emitter->SetParticles(particles_, alive);
}

} // namespace KorvaneModules::Map
