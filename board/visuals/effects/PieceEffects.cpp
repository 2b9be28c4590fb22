/*
 * Plays piece effects as fiber routines that set up their objects, yield to wait out frames or
 * delays, and then end. The routines read their parameters before their first yield, so nothing is
 * looked up in them after a wait. Cleared pieces are tinted and burst; merges hand glow and icon
 * animations to the shared pool while the routine keeps the timing; blown-apart parts are stepped
 * by hand each frame and put back; the squash turns its own transform and scales a child along a
 * curve. Unassigned references are mostly skipped, while a cleared piece without main particles
 * throws.
 */
#include "board/visuals/effects/PieceEffects.h"

#include "base/random/EngineRandom.h"
#include "board/visuals/effects/EffectParameterReading.h"
#include "board/visuals/effects/ParticleEffects.h"
#include "board/visuals/quads/TextureQuad.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BoardEngine {

namespace Params = EffectParameterReading;

namespace {

// Reads the environment of the current fiber on each call, so the value belongs to the frame being
// run and must not be kept across a yield.
float DeltaTime() {
    return Fibers::FiberEnvironment::Current().deltaTime();
}

// Walks depth first, parent before children. An inactive object ends its branch, so active
// children below it are left out too, and an inactive root adds nothing.
void CollectActive(Engine::Transform& transform, std::vector<Engine::Transform*>& into) {
    if (!transform.gameObject()->activeSelf()) return;
    into.push_back(&transform);
    for (int i = 0; i < transform.childCount(); ++i)
        CollectActive(*transform.GetChild(i), into);
}

} // namespace

// Negating y and adding a quarter turn puts zero at (-1, 0). For (-1, 1), atan2(-1, -1) is -135
// degrees, the quarter turn makes it -45, and the last step gives 315.
float DirectionAngle(Coord direction) {
    const double radians = std::atan2(static_cast<double>(direction.x), -static_cast<double>(direction.y)) +
                           std::numbers::pi / 2.0;
    // The 360 is added before fmod because fmod keeps the sign of its first argument; -45 would
    // otherwise stay negative.
    const double degrees = radians * 180.0 / std::numbers::pi;
    // atan2 answers in (−180, 180]: the quarter turn past it comes back into [0, 360).
    return static_cast<float>(std::fmod(degrees + 360.0, 360.0));
}

void FaceDirection(Engine::Transform& transform, Coord direction) {
    transform.SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, DirectionAngle(direction)));
}

// ---- NormalPieceClearedEffect -----------------------------------------------------------------

Engine::Color NormalPieceClearedEffect::FindTint(const EffectParameters& parameters) const {
    // A missing colour element and a colour without an entry both end in white. With duplicate
    // entries the first one in the list wins.
    const auto* color = Params::Find<MatchColors>(parameters, 0);
    if (color == nullptr) return Engine::Color::white;
    for (const ColorInfo& info : colors)
        if (info.matchColors == *color) return info.color;
    return Engine::Color::white;
}

void NormalPieceClearedEffect::ApplyTint(Engine::Color color) {
    SetStartColor(mainParticles.get(), color);
    SetStartColor(crumbleParticles.get(), color);
}

// The tint goes in before Play because a start colour is taken by particles as they are emitted.
// The crumble system is optional, and the wait lasts as long as the longer of the two: lengths of
// 0.8 and 1.2 give 1.2.
Fibers::Routine NormalPieceClearedEffect::AnimationLogic(const EffectParameters& parameters) {
    if (!mainParticles)
        throw System::NullReferenceException("Particle field not assigned in NormalPieceClearedEffect '" +
                                             gameObject()->name() + "'");
    ApplyTint(FindTint(parameters));
    mainParticles->Play();
    float length = ParticlePlayLength(*mainParticles);
    if (crumbleParticles) {
        crumbleParticles->Play();
        length = std::max(length, ParticlePlayLength(*crumbleParticles));
    }
    co_yield Fibers::FiberHelper::Wait(length);
}

// ---- PiecesMergedEffect -----------------------------------------------------------------------

void PiecesMergedEffect::Awake() {
    // Keeps the authored opacities before a run changes them. They later serve as upper limits for
    // the fades, and the glow is also reset to its value at each start.
    if (glowTex) glowStartAlpha = glowTex->Alpha();
    if (iconSprite) iconStartAlpha = iconSprite->Alpha();
}

Fibers::Routine PiecesMergedEffect::AnimationLogic(const EffectParameters& parameters) {
    if (parameters.empty()) co_return;
    // This stays a reference into the parameters and is used only before the first wait, while the
    // delay is copied.
    const std::string& pieceId = Params::Require<std::string>(parameters, 0, "PiecesMergedEffect");
    const float delay = Params::Require<float>(parameters, 1, "PiecesMergedEffect");
    const auto iconEntry = std::find_if(powerPieceSprites.begin(), powerPieceSprites.end(),
                                        [&](const PowerPieceSprite& entry) { return entry.id == pieceId; });
    // An id without an entry leaves the sprite name as it was.
    if (iconEntry != powerPieceSprites.end() && iconSprite) iconSprite->SetSpriteName(iconEntry->spriteName);
    // Both are hidden before the delay, so neither shows what an earlier run left visible.
    if (iconSprite) iconSprite->gameObject()->SetActive(false);
    if (glowTex) glowTex->gameObject()->SetActive(false);
    co_yield Fibers::FiberHelper::Wait(delay);

    // The glow and icon animations run on the shared pool, not on this effect's fiber: a run cut
    // short leaves them to finish on their own.
    auto& pool = Fibers::FiberCtrl::Pool();
    if (glowTex) {
        glowTex->gameObject()->SetActive(true);
        glowTex->SetAlpha(glowStartAlpha);
        // The pooled callbacks capture these copies rather than the effect itself, since they may
        // run on after its routine has stopped. Each callback tests its reference before use.
        Engine::Ref<Engine::Transform> glow = glowTex->transform();
        Engine::Ref<TextureQuad> quad = glowTex;
        const float speed = glowRotationSpeed;
        const float startAlpha = glowStartAlpha;
        const Engine::AnimationCurve alphaCurve = glowAlphaCurve;
        // Ignores the progress value and turns by speed times frame time, so a speed of 250 adds
        // about 250 degrees per second to whatever rotation the glow already has.
        pool.Run(FiberAnimation::Animate(glowDuration,
                                         [glow, speed](float) {
                                             if (!glow) return;
                                             glow->SetLocalRotation(
                                                 glow->localRotation() *
                                                 Engine::Quaternion::Euler(0, 0, speed * DeltaTime()));
                                         }),
                 true);
        pool.Run(FiberAnimation::ScaleTransform(glow, Engine::Vector3::zero, Engine::Vector3::one,
                                                glowScaleCurve, glowDuration),
                 true);
        // The curve value is capped at the starting opacity, not multiplied by it: with a start of
        // 0.5, a curve value of 0.8 shows as 0.5 and 0.3 stays 0.3.
        pool.Run(FiberAnimation::Animate(
                     glowDuration, alphaCurve,
                     [quad, startAlpha](float a) {
                         if (quad) quad->SetAlpha(std::clamp(a, 0.0f, startAlpha));
                     },
                     false),
                 true);
    }
    // Waited even without a glow, so the icon and particles start at the same moment either way.
    co_yield Fibers::FiberHelper::Wait(glowDuration);

    if (glowTex) glowTex->gameObject()->SetActive(false);
    if (iconSprite) {
        iconSprite->gameObject()->SetActive(true);
        Engine::Ref<Engine::Transform> icon = iconSprite->transform();
        Engine::Ref<VisualSprite> fading = iconSprite;
        const float startAlpha = iconStartAlpha;
        pool.Run(FiberAnimation::ScaleTransform(icon, Engine::Vector3::zero, Engine::Vector3::one,
                                                iconScaleCurve, iconFadeDuration),
                 true);
        // With a starting opacity of 0.6, t = 0.3 gives 0.7 capped to 0.6, and t = 0.7 gives 0.3,
        // so the icon holds its opacity first and then fades.
        pool.Run(FiberAnimation::Animate(iconFadeDuration,
                                         [fading, startAlpha](float t) {
                                             if (fading)
                                                 fading->SetAlpha(std::clamp(1.0f - t, 0.0f, startAlpha));
                                         }),
                 true);
    }
    if (particles) particles->Play();
    // The wait covers the particles only; the icon's fade time does not enter into it, and without
    // particles the length is 0.
    co_yield Fibers::FiberHelper::Wait(ParticlePlayLengthWithChildren(particles.get()));
}

// ---- BlowApartEffect --------------------------------------------------------------------------

Fibers::Routine BlowApartEffect::AnimationLogic(const EffectParameters& /*parameters*/) {
    Engine::Transform* self = transform();
    Engine::Transform* centre = centerOfExplosion.get();
    // Read before the first frame only, so a restarted run may reuse it.
    std::vector<Engine::Transform*>& collected = collected_;
    collected.clear();
    CollectActive(*self, collected);
    // Filled only while empty, so later runs keep the positions of the first. Putting parts back
    // there must come before the offsets and start positions are read below, or a run cut short
    // would make its scattered layout the new starting point.
    if (originalPositions_.empty()) {
        for (Engine::Transform* part : collected)
            if (part != self && part != centre) originalPositions_.emplace_back(part, part->localPosition());
    }
    for (auto& [part, position] : originalPositions_)
        if (part) part->SetLocalPosition(position);
    for (const auto& system : additionalParticles) {
        if (!system) continue;
        system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->Play();
    }

    particles_.clear();
    KorvaneModules::Random::EngineRandom random;
    const Engine::Vector3 centrePosition = centre != nullptr ? centre->position() : self->position();
    for (Engine::Transform* part : collected) {
        if (part == self || part == centre) continue;
        const Engine::Vector3 offset = part->position() - centrePosition;
        Engine::Vector2 d(offset.x, offset.y);
        // A part within 0.001 of the centre has no usable direction and is sent straight up.
        if (d.sqrMagnitude() < 1e-6f) d = Engine::Vector2(0.0f, 1.0f);
        const float v =
            random.RangeFloat(velocityMultiplierRange.MinValue(), velocityMultiplierRange.MaxValue());
        const float a = random.RangeFloat(xAccelerationRange.MinValue(), xAccelerationRange.MaxValue());
        const float s = random.RangeFloat(timeScaleRange.MinValue(), timeScaleRange.MaxValue());
        const float r = random.RangeFloat(0.0f, 1.0f);
        Particle particle;
        particle.transform = part;
        particle.rotationSpeed = rotationSpeedMinMax.x + (rotationSpeedMinMax.y - rotationSpeedMinMax.x) * r;
        // Normalizing drops the distance, so near and far parts get the same speed for the same
        // random factor. An offset of (3, 4) becomes (0.6, 0.8); with factor 2, scale 1 and force
        // 5 the velocity is (6, 8).
        particle.velocity = d.normalized() * (v * EffectScale() * explosionForce);
        particle.horizontalAcceleration = a * EffectScale();
        particle.timeScale = s;
        particle.initPosition = part->localPosition();
        particle.initRotation = part->localEulerAngles();
        particle.rotation = particle.initRotation.z;
        particles_.push_back(particle);
    }

    // The step before the first yield moves the parts in the starting frame and is not counted in
    // the elapsed time. With a duration of 0.25 and frames of 0.1, two more steps follow and the
    // third check ends the flight.
    float elapsed = 0.0f;
    for (Particle& part : particles_)
        UpdatePart(part, DeltaTime());
    co_yield nullptr;
    for (;;) {
        elapsed += DeltaTime();
        if (elapsed > duration) break;
        for (Particle& part : particles_)
            UpdatePart(part, DeltaTime());
        co_yield nullptr;
    }
    for (Particle& part : particles_) {
        if (!part.transform) continue;
        part.transform->SetLocalPosition(part.initPosition);
        part.transform->SetLocalEulerAngles(part.initRotation);
    }
    particles_.clear();
}

// Velocity is updated before position, so gravity already acts on the same step: an upward speed
// of 8 with gravity -10 and a step of 0.1 becomes 7 and moves the part 0.7. Movement is in world
// space, matching the world offset the velocity came from. Rotation about x and y is zeroed in
// flight, which is why the full starting angles are kept for the end.
void BlowApartEffect::UpdatePart(Particle& part, float dt) const {
    if (!part.transform) return;
    const float scaled = dt * part.timeScale;
    const float g = EffectScale() * gravity;
    part.velocity += Engine::Vector2(part.horizontalAcceleration, g) * scaled;
    part.transform->SetPosition(part.transform->position() +
                                Engine::Vector3(part.velocity.x * scaled, part.velocity.y * scaled, 0.0f));
    part.rotation += part.rotationSpeed * scaled;
    part.transform->SetLocalEulerAngles({0.0f, 0.0f, part.rotation});
}

// ---- SquashBoardEffect ------------------------------------------------------------------------

Fibers::Routine SquashBoardEffect::AnimationLogic(const EffectParameters& parameters) {
    const Coord direction = Params::Require<Coord>(parameters, 0, "SquashBoardEffect");
    const float delay =
        parameters.size() >= 2 ? Params::Require<float>(parameters, 1, "SquashBoardEffect") : 0.0f;
    // The effect's own transform is turned at once, but the squashed child stays hidden until the
    // delay is over.
    FaceDirection(*transform(), direction);
    if (squashTransform) squashTransform->gameObject()->SetActive(false);
    co_yield Fibers::FiberHelper::Wait(delay);
    if (!squashTransform) co_return;
    squashTransform->gameObject()->SetActive(true);
    Engine::Ref<Engine::Transform> squash = squashTransform;
    const Engine::Vector2 amount = squashAmount;
    co_yield FiberAnimation::Animate(
        0.0f, squashCurve,
        [squash, amount](float value) {
            if (!squash) return;
            const float t = std::clamp(value, 0.0f, 1.0f);
            // Blends each axis from 1 towards its amount: (1.5, 0.5) at t = 0.5 gives (1.25,
            // 0.75). The clamp cuts off curve overshoot, so the scale never passes the amount.
            squash->SetLocalScale({1.0f + (amount.x - 1.0f) * t, 1.0f + (amount.y - 1.0f) * t, 1.0f});
        },
        false);
}

} // namespace BoardEngine
