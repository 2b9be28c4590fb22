/*
 * Runs the visuals that accompany flying pieces, seekers and rockets as fibers that advance one
 * step per frame. Each routine reads what it follows from the effect parameters by position,
 * resets its own state, starts its particles and then loops until arrival, a stop request or, for
 * the goal trails, a time limit. The stop flags are cleared at the start of a run, so StopMovement
 * has an effect only once the run has begun. Emission is ended on the way out, and the goal trails
 * also put back their parent and scale.
 */
#include "board/visuals/effects/TrailEffects.h"

#include "base/logging/Log.h"
#include "board/rules/power/RocketHead.h"
#include "board/visuals/effects/EffectParameterReading.h"
#include "board/visuals/effects/LogCategory.h"
#include "board/visuals/effects/PieceEffects.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"

#include <algorithm>

namespace BoardEngine {

namespace Params = EffectParameterReading;
using KorvaneModules::KorvaneLogging::Log;

// The game object form is tried first. An element that holds a null game object gives null at
// once, without trying the transform form.
Engine::Transform* FindFollowedObject(const EffectParameters& parameters, std::size_t index) {
    if (const auto* object = Params::Find<Engine::GameObject*>(parameters, index))
        return *object != nullptr ? (*object)->transform() : nullptr;
    if (const auto* transform = Params::Find<Engine::Transform*>(parameters, index)) return *transform;
    return nullptr;
}

namespace {

// Turns a null object into the same exception as an element of the wrong type, so callers can use
// the reference without a check.
Engine::Transform& RequireFollowed(const EffectParameters& parameters, const char* effect) {
    if (Engine::Transform* transform = FindFollowedObject(parameters, 0)) return *transform;
    throw System::InvalidCastException(std::string(effect) + ": element 0 is not a scene object.");
}

} // namespace

// ---- goal trails ------------------------------------------------------------------------------

Fibers::Routine PieceGoalTrailEffect::AnimationLogic(const EffectParameters& parameters) {
    // Too few parameters end the run quietly, while an element of the wrong type throws. The count
    // needed is virtual: 2 here, 3 for the coloured trail, whose Prepare reads element 2.
    if (parameters.size() < RequiredParameters()) co_return;
    Engine::Transform& target = RequireFollowed(parameters, "PieceGoalTrailEffect");
    const Engine::Vector3 finalPosition =
        Params::Require<Engine::Vector3>(parameters, 1, "PieceGoalTrailEffect");
    followTarget_ = &target;
    finalPosition_ = finalPosition;
    Prepare(parameters);
    hasFinishedMovement_ = false;
    startTime_ = Engine::Time::time();
    if (particles) particles->Play();

    // Noted before the effect moves under the target, so that both can be put back afterwards. The
    // scale is restored after the parent because a local scale is relative to the parent.
    Engine::Ref<Engine::Transform> parent = transform()->parent();
    const Engine::Vector3 scale = transform()->localScale();
    transform()->SetParent(&target, true);
    // The flag is tested before each step, so StopMovement takes effect when the fiber next
    // resumes. An empty target reference counts as arrival. On arrival the routine still yields
    // once more before the loop ends.
    while (!hasFinishedMovement_ && Engine::Time::time() - startTime_ < MaxDuration) {
        if (!followTarget_ || Engine::Vector3::Distance(followTarget_->position(), finalPosition_) < 0.1f)
            hasFinishedMovement_ = true;
        co_yield nullptr;
    }
    if (particles) particles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    transform()->SetParent(parent.get(), true);
    transform()->SetLocalScale(scale);
}

// Element 2 is read before the particle check, so a wrong type throws even when there are no
// particles to colour. The first entry with the matching colour wins; without a match the renderer
// keeps the material it has.
void ColoredPieceGoalTrailEffect::Prepare(const EffectParameters& parameters) {
    const MatchColors color = Params::Require<MatchColors>(parameters, 2, "ColoredPieceGoalTrailEffect");
    if (!particles) return;
    auto* renderer = particles->gameObject()->GetComponent<Engine::ParticleSystemRenderer>();
    if (renderer == nullptr) return;
    for (const ColorInfo& info : colorMaterials) {
        if (info.matchColors != color) continue;
        renderer->SetSharedMaterial(info.material);
        return;
    }
}

Fibers::Routine PieceGoalTrailEffects::AnimationLogic(const EffectParameters& parameters) {
    if (parameters.size() < 2) co_return;
    Engine::Transform& target = RequireFollowed(parameters, "PieceGoalTrailEffects");
    finalPosition_ = Params::Require<Engine::Vector3>(parameters, 1, "PieceGoalTrailEffects");
    followTarget_ = &target;
    hasFinishedMovement_ = false;
    startTime_ = Engine::Time::time();
    for (const auto& system : particleSystems)
        if (system) system->Play();

    Engine::Ref<Engine::Transform> parent = transform()->parent();
    const Engine::Vector3 scale = transform()->localScale();
    transform()->SetLocalPosition(transform()->localPosition() + Engine::Vector3(0, 0, depth));
    while (!hasFinishedMovement_ && Engine::Time::time() - startTime_ < maxDuration) {
        if (!followTarget_) {
            hasFinishedMovement_ = true;
        } else {
            const Engine::Vector3 at = followTarget_->position();
            const float dx = at.x - finalPosition_.x;
            const float dy = at.y - finalPosition_.y;
            // Compares squares to avoid a root, and leaves z out so that a difference in depth
            // cannot delay arrival. With a limit of 0.1, offsets of 0.06 and 0.07 give 0.0085,
            // which is under 0.01, so the piece has arrived.
            if (dx * dx + dy * dy < minTargetDistance * minTargetDistance) hasFinishedMovement_ = true;
        }
        co_yield nullptr;
    }
    for (const auto& system : particleSystems)
        if (system) system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    transform()->SetParent(parent.get(), true);
    transform()->SetLocalScale(scale);
}

// ---- seeker trail -----------------------------------------------------------------------------

Fibers::Routine SeekerTrailEffect::AnimationLogic(const EffectParameters& parameters) {
    if (parameters.empty()) co_return;
    targetToFollow_ = &RequireFollowed(parameters, "SeekerTrailEffect");
    hasFinishedMovement_ = false;
    // The jump to the target comes one step before emission is switched on. Particles are emitted
    // by distance travelled, so a jump made while emitting could leave a streak from the old
    // position.
    transform()->SetPosition(targetToFollow_->position());
    co_yield nullptr;

    if (particles) {
        // Particles per unit travelled: at 20, a move of half a unit emits about 10.
        particles->emission().rateOverDistance = static_cast<float>(rateOverDistance);
        particles->emission().enabled = true;
        particles->Play();
    }
    // There is no time limit here: only StopMovement leads out of the loop. If the target
    // reference becomes empty, the trail stays where it is and goes on waiting.
    for (;;) {
        if (hasFinishedMovement_) {
            // From here the position is no longer copied, but emission stays enabled until the
            // delay has passed.
            co_yield Fibers::FiberHelper::Wait(delayBeforeStopping_);
            if (particles) {
                particles->emission().rateOverDistance = 0.0f;
                particles->emission().enabled = false;
                particles->Stop();
            }
            co_return;
        }
        if (targetToFollow_) transform()->SetPosition(targetToFollow_->position());
        co_yield nullptr;
    }
}

// ---- rocket head ------------------------------------------------------------------------------

bool FlyingRocketHeadEffect::ChildParticleSystemsArePlaying() const {
    return std::any_of(particleSystemsToWaitFor.begin(), particleSystemsToWaitFor.end(),
                       [](const auto& system) { return system && system->particleCount() > 0; });
}

namespace {

// The head may be passed as a plain, a const or a shared pointer, and each form needs its own
// lookup. The result is borrowed: the routine reads it across many frames, so the head must
// outlive the run.
const RocketHead* FindHead(const EffectParameters& parameters) {
    if (const auto* head = Params::Find<RocketHead*>(parameters, 0)) return *head;
    if (const auto* head = Params::Find<const RocketHead*>(parameters, 0)) return *head;
    if (const auto* head = Params::Find<std::shared_ptr<RocketHead>>(parameters, 0)) return head->get();
    return nullptr;
}

} // namespace

Fibers::Routine FlyingRocketHeadEffect::AnimationLogic(const EffectParameters& parameters) {
    // Done before the head is looked up, so a run without a head also leaves its systems stopped.
    for (const auto& system : allChildParticleSystems)
        if (system) system->Stop();
    const RocketHead* head = FindHead(parameters);
    if (head == nullptr) {
        // Without a head there is nothing to follow: the effect goes straight back to its pool.
        Log::Warning(EffectsLogging::LogCategory::Instance(), [&] {
            return "FlyingRocketHeadEffect '" + gameObject()->name() + "' was started without a head.";
        });
        co_return;
    }
    const float* delayValue = Params::Find<float>(parameters, 1);
    const float delay = delayValue != nullptr ? *delayValue : 0.0f;
    elapsedTime_ = 0.0f;
    FaceDirection(*transform(), head->Dir());
    for (const auto& system : allChildParticleSystems) {
        if (!system) continue;
        // Needed on every run, because a finished run leaves emission disabled.
        system->emission().enabled = true;
        system->Play();
    }
    // Only the sprite is hidden during the delay; the particle systems are already playing.
    if (headSprite) headSprite->SetActive(false);
    co_yield Fibers::FiberHelper::Wait(delay);
    if (headSprite) headSprite->SetActive(true);

    for (;;) {
        if (head->IsStopped) {
            for (const auto& system : allChildParticleSystems)
                if (system) system->emission().enabled = false;
            // The head is no longer followed, but the run stays open until the last awaited
            // particles are gone, so that they are not cut off with the effect.
            while (ChildParticleSystemsArePlaying())
                co_yield nullptr;
            co_return;
        }
        // Counting starts after the delay, so the scale curves begin when the sprite appears. With
        // a duration of 0.2 s, 0.05 s gives t = 0.25, and from 0.2 s on t stays at 1.
        elapsedTime_ += Fibers::FiberEnvironment::Current().deltaTime();
        const float t = std::clamp(elapsedTime_ / scaleAnimationDuration, 0.0f, 1.0f);
        const Coord dir = head->Dir();
        const Engine::Vector2 offset = dir.y == 0 ? horizontalRocketPositionOffset : Engine::Vector2(0, 0);
        // Keeps the sprite behind the logical head, but never behind the origin. With a lead of
        // 1.2, a distance of 3.0 gives d = 1.8 and a distance of 0.5 gives 0. From origin (2, 4)
        // in direction (1, 0), d = 1.8 puts the sprite at (3.8, 4) plus the horizontal offset.
        const float d = std::max(head->TraveledDistance - rockedLeadingDistance, 0.0f);
        const Coord origin = head->Origin();
        transform()->SetLocalPosition(
            {static_cast<float>(origin.x) + d * static_cast<float>(dir.x) + offset.x,
             static_cast<float>(origin.y) + d * static_cast<float>(dir.y) + offset.y, 0.0f});
        transform()->SetLocalScale({scaleCurveX.Evaluate(t), scaleCurveY.Evaluate(t), 1.0f});
        co_yield nullptr;
    }
}

} // namespace BoardEngine
