/*
 * Plays the board's particle effects and keeps their routines alive while the particles should be
 * seen. The free functions measure play length and live particles over a system and its children.
 * Plain and coloured effects end in PlayParticles, with the colour or material applied before it
 * starts. The scaled effects pair a pivot animation with a particle run, in sequence or together.
 * The box shape effect sizes its emitters from the spawn parameters and can rescale its systems
 * from values captured once.
 */
#include "board/visuals/effects/ParticleEffects.h"

#include "board/engine/pieces/ColorableState.h"
#include "board/visuals/effects/EffectParameterReading.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"

#include <algorithm>

namespace BoardEngine {

namespace Params = EffectParameterReading;

// The last particle may be emitted at the very end of the duration and still live its full
// lifetime. A delay of 0.5, a duration of 2 and a lifetime between 1 and 3 give 5.5.
float ParticlePlayLength(const Engine::ParticleSystem& system) {
    const auto& main = system.main();
    // A range counts by its upper constant, a curve by its multiplier.
    const Engine::ParticleValue& lifetime = main.startLifetime;
    const float lifetimeMultiplier = lifetime.IsCurve() ? lifetime.curveMultiplier
                                     : lifetime.mode == Engine::ParticleValue::Mode::TwoConstants
                                         ? lifetime.constantMax
                                         : lifetime.constant;
    return main.startDelay + main.duration + lifetimeMultiplier;
}

// The systems run side by side, so the longest counts and not the sum: 2 s and 3.5 s give 3.5 s.
// Null gives 0.
float ParticlePlayLengthWithChildren(const Engine::ParticleSystem* root) {
    if (root == nullptr) return 0.0f;
    float longest = 0.0f;
    for (const Engine::ParticleSystem* system :
         root->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>())
        longest = std::max(longest, ParticlePlayLength(*system));
    return longest;
}

// Passing true takes in inactive children too, and the first system with a particle settles the
// answer.
bool HasLiveParticles(const Engine::ParticleSystem& root) {
    for (const Engine::ParticleSystem* system :
         root.gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
        if (system->particleCount() > 0) return true;
    return false;
}

void SetStartColor(Engine::ParticleSystem* system, Engine::Color color) {
    if (system != nullptr) system->main().startColor = color;
}

// ---- BoardParticleEffect ----------------------------------------------------------------------

void BoardParticleEffect::Awake() {
    // A reference set in the template wins; the search only fills an unset one.
    if (!particles) particles = gameObject()->GetComponentInChildren<Engine::ParticleSystem>(true);
}

// Clears what was set for a single use, so that a reused instance plays unseeded, for its measured
// length and without being cut short.
void BoardParticleEffect::Reset() {
    seed_.reset();
    duration_.reset();
    letParticlesDieOut_ = false;
    killParticlesNow_ = false;
}

// A set duration wins even when it is 0, which makes PlayParticles skip its countdown.
float BoardParticleEffect::GetDuration() const {
    return duration_ ? *duration_ : ParticlePlayLengthWithChildren(particles.get());
}

Fibers::Routine BoardParticleEffect::AnimationLogic(const EffectParameters& /*parameters*/) {
    return PlayParticles();
}

Fibers::Routine BoardParticleEffect::PlayParticles() {
    if (!particles)
        throw System::NullReferenceException("Particle field not assigned in BoardParticleEffect '" +
                                             gameObject()->name() + "'");
    if (delay > 0.0f) co_yield Fibers::FiberHelper::Wait(delay);
    // Old particles are cleared before seeding, so that the same seed starts from the same empty
    // state.
    particles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    if (seed_) particles->SetRandomSeed(*seed_);
    particles->Play();
    float remaining = GetDuration();
    // Counting down frame by frame, rather than in one wait, lets killParticlesNow_ take effect at
    // the next step.
    while (remaining > 0.0f && !killParticlesNow_) {
        co_yield nullptr;
        remaining -= Fibers::FiberEnvironment::Current().deltaTime();
    }
    // Unless they are to die out, the routine ends here without stopping particles that are still
    // alive.
    if (!letParticlesDieOut_) co_return;
    particles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    // Emission has stopped, so the count can only run down. The reference is checked each frame
    // because the system may be destroyed meanwhile.
    while (particles && HasLiveParticles(*particles))
        co_yield nullptr;
}

// ---- colourable members -----------------------------------------------------------------------

void BoardColorableParticles::SetColor(MatchColors color) {
    // White stays for a colour without an entry; with duplicate entries the first one wins.
    Engine::Color tint = Engine::Color::white;
    for (const ColorInfo& info : colors) {
        if (info.matchColors != color) continue;
        tint = info.color;
        break;
    }
    SetColor(tint);
}

// A start colour applies to particles emitted afterwards, so it has to be set before the systems
// play.
void BoardColorableParticles::SetColor(Engine::Color color) {
    for (const auto& system : coloredParticles)
        SetStartColor(system.get(), color);
}

Fibers::Routine BoardColorableParticles::AnimationLogic(const EffectParameters& parameters) {
    // The element may be the colour itself or a shared or raw pointer to a state that has one. A
    // typed lookup matches only the exact stored type, so each form is tried in turn. Anything
    // else, or a null state, leaves the current colours.
    if (const auto* color = Params::Find<MatchColors>(parameters, 0)) {
        SetColor(*color);
    } else if (const auto* state = Params::Find<std::shared_ptr<IStateWithAssignableColour>>(parameters, 0)) {
        if (*state) SetColor((*state)->GetColors());
    } else if (const auto* raw = Params::Find<IStateWithAssignableColour*>(parameters, 0)) {
        if (*raw != nullptr) SetColor((*raw)->GetColors());
    }
    return PlayParticles();
}

Fibers::Routine ColorableMultiMaterialParticles::AnimationLogic(const EffectParameters& parameters) {
    // A missing or null element keeps the current materials, while an element of another type
    // throws.
    if (!parameters.empty() && parameters[0].has_value()) {
        const MatchColors color =
            Params::Require<MatchColors>(parameters, 0, "ColorableMultiMaterialParticles");
        const auto match = std::find_if(colors.begin(), colors.end(),
                                        [color](const ColorInfo& info) { return info.matchColors == color; });
        // A colour without an entry also keeps the current materials, and the particles still
        // play.
        if (match != colors.end()) {
            for (const auto& system : coloredParticles) {
                if (!system) continue;
                if (auto* renderer = system->gameObject()->GetComponent<Engine::ParticleSystemRenderer>())
                    renderer->SetSharedMaterial(match->material);
            }
        }
    }
    return PlayParticles();
}

// The first mapping for the colour wins. Without a mapping or a renderer the material stays as it
// is.
void BoardParticleColoredMaterialEffect::Initialize(MatchColors color) {
    if (!particleSystemRenderer) return;
    for (const ColorMapping& mapping : colorMappings) {
        if (mapping.color != color) continue;
        particleSystemRenderer->SetSharedMaterial(mapping.material);
        return;
    }
}

// ---- scaled members ---------------------------------------------------------------------------

Fibers::Routine BoardScaledParticleEffect::AnimationLogic(const EffectParameters& /*parameters*/) {
    // When waiting, the particles start only after the pivot has finished scaling and is hidden
    // again.
    if (waitForScale) {
        co_yield ScalePart();
        co_yield ParticlePart();
    } else {
        co_yield Fibers::FiberHelper::RunParallel(ScalePart(), ParticlePart());
    }
}

Fibers::Routine BoardScaledParticleEffect::ScalePart() {
    // A missing pivot only skips this part; the particles still get their turn.
    if (!scalePivot) co_return;
    scalePivot->gameObject()->SetActive(true);
    co_yield FiberAnimation::ScaleTransform(scalePivot, Engine::Vector3::zero, Engine::Vector3::one,
                                            scaleCurve, scaleAnimationDuration);
    // The pivot may have been destroyed while the animation ran.
    if (scalePivot) scalePivot->gameObject()->SetActive(false);
}

Fibers::Routine BoardScaledParticleEffect::ParticlePart() {
    if (!particles) co_return;
    particles->Clear();
    particles->Play();
    // Measured on the first run and reused, so later changes to the systems' timing do not alter
    // the wait.
    if (!playLength_) playLength_ = ParticlePlayLengthWithChildren(particles.get());
    co_yield Fibers::FiberHelper::Wait(*playLength_);
}

Fibers::Routine BoardScaledParticleEffectAdvanced::ScalePart() {
    if (!scalePivot) co_return;
    Engine::Transform& pivot = *scalePivot;
    pivot.gameObject()->SetActive(true);
    // The pose at the start is the base for every frame. Offsets are added to it and so do not
    // pile up: a base x of 2 and a curve value of 0.5 give 2.5.
    const Engine::Vector3 position = pivot.localPosition();
    const Engine::Vector3 angles = pivot.localEulerAngles();
    const auto apply = [&](float t) {
        // The scale replaces the pivot's own and is the same on all axes, unlike position and
        // rotation, which are offsets.
        const float s = scaleCurve.Evaluate(t);
        pivot.SetLocalScale({s, s, s});
        pivot.SetLocalPosition(position +
                               Engine::Vector3(translateXCurve.Evaluate(t), translateYCurve.Evaluate(t), 0));
        pivot.SetLocalEulerAngles(angles + Engine::Vector3(0, 0, rotateZCurve.Evaluate(t)));
    };
    float elapsed = 0.0f;
    // A duration of 0 or less skips the loop, which also keeps it out of the division.
    while (elapsed < scaleAnimationDuration) {
        apply(elapsed / scaleAnimationDuration);
        elapsed += Fibers::FiberEnvironment::Current().deltaTime();
        co_yield nullptr;
    }
    // Frames seldom land exactly on the end: 0.2 s steps over 0.5 s give 0, 0.4 and 0.8, so the
    // end value is applied here.
    apply(1.0f);
    pivot.gameObject()->SetActive(false);
}

// ---- custom box shape -------------------------------------------------------------------------

namespace {

// Null means a size of 0, but a missing element or one that is not a float, such as an int,
// throws.
float ReadSize(const EffectParameters& parameters, std::size_t index) {
    if (Params::IsNull(parameters, index)) return 0.0f;
    return Params::Require<float>(parameters, index, "BoardParticleCustomBoxShapeEffect");
}

// A curve scales by its multiplier, constants by their values; always from the template's.
void Scale(Engine::ParticleValue& value, float min, float max, float curveMultiplier, float s) {
    if (value.IsCurve()) {
        value.curveMultiplier = curveMultiplier * s;
        return;
    }
    // A range of 1 to 3 at scale 2 becomes 2 to 6, and its single constant follows the upper end,
    // 6.
    value.constantMin = min * s;
    value.constantMax = max * s;
    value.constant = value.mode == Engine::ParticleValue::Mode::Constant ? min * s : max * s;
}

} // namespace

void BoardParticleCustomBoxShapeEffect::ApplyBoardScale() {
    // The template's values are captured once, before anything is scaled. Reading them again on a
    // later run would compound the factor, so that scaling by 2 twice would give 4.
    if (!collected_) {
        collected_ = true;
        for (Engine::ParticleSystem* system :
             gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            const auto value = [](const Engine::ParticleValue& v) {
                // A plain constant fills both ends, so that Scale can treat it like a range.
                return v.mode == Engine::ParticleValue::Mode::Constant
                           ? std::pair{v.constant, v.constant}
                           : std::pair{v.constantMin, v.constantMax};
            };
            const auto [gMin, gMax] = value(system->main().gravityModifier);
            const auto [nMin, nMax] = value(system->noise().strength);
            const auto [lMin, lMax] = value(system->limitVelocityOverLifetime().limit);
            authored_.push_back({system, system->transform()->localScale(), gMin, gMax,
                                 system->main().gravityModifier.curveMultiplier, nMin, nMax,
                                 system->noise().strength.curveMultiplier, lMin, lMax,
                                 system->limitVelocityOverLifetime().limit.curveMultiplier});
        }
    }
    // Only a positive reference scale can be divided by; otherwise the systems keep their present
    // values.
    if (!(authoredAtBoardScale > 0.0f)) return;
    // The factor is relative to the scale the template was made at: an effect scale of 1.5 over
    // 0.5 gives 3.
    const float s = EffectScale() / authoredAtBoardScale;
    for (Authored& entry : authored_) {
        Engine::ParticleSystem* system = entry.system.get();
        if (system == nullptr) continue;
        system->transform()->SetLocalScale(entry.localScale * s);
        Scale(system->main().gravityModifier, entry.gravityMin, entry.gravityMax, entry.gravityCurve, s);
        if (system->noise().enabled)
            Scale(system->noise().strength, entry.noiseMin, entry.noiseMax, entry.noiseCurve, s);
        auto& limit = system->limitVelocityOverLifetime();
        // With separate axes the single limit is not the one in use, so it is left alone.
        if (limit.enabled && !limit.separateAxes)
            Scale(limit.limit, entry.limitMin, entry.limitMax, entry.limitCurve, s);
    }
}

Fibers::Routine BoardParticleCustomBoxShapeEffect::AnimationLogic(const EffectParameters& parameters) {
    // Both elements must be present, though either may be null and then counts as 0.
    if (parameters.size() < 2)
        throw System::ArgumentException("BoardParticleCustomBoxShapeEffect needs a width and a height.");
    const float width = ReadSize(parameters, 0);
    const float height = ReadSize(parameters, 1);
    if (scaleSystemsWithBoardScale) ApplyBoardScale();
    // The shapes are sized before Play so that the first particles already spawn in the right box.
    // Depth stays at 1.
    for (const auto& system : particlesWithCustomBoxShape)
        if (system) system->shape().scale = {width, height, 1.0f};
    if (!particlesParent) co_return;
    particlesParent->Play();
    // The routine lasts as long as the longest system under the parent, measured anew on each run.
    co_yield Fibers::FiberHelper::Wait(ParticlePlayLengthWithChildren(particlesParent.get()));
}

} // namespace BoardEngine
