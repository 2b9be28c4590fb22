/*
 * Runs the scripted and state-machine animations that bring a prop in or take it away. An enter
 * effect copies its settings, awaits the base Play, which hides the part, waits out the delay and
 * starts the fade on the component's own fiber, and then moves or scales the part while that fade
 * runs. The exit effects do their own waiting and fading and do not use the base Play. The script
 * animator gathers the enter or exit components below it and runs them in parallel, while the
 * engine animator plays a named state instead. Routines outlive single frames, so objects are
 * mostly held through Refs and tested again after a wait.
 */
#include "story/decoration_map/props/MapPropAnimations.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>

namespace KorvaneModules::Map {

namespace {

constexpr float kFadeInDuration = 0.25f;

// The result is a snapshot: objects activated later are not in it, so callers gather again when
// the active set may have changed.
template <class T> std::vector<T*> ActiveBelow(const Engine::Component& root) {
    std::vector<T*> out;
    for (auto* c : root.gameObject()->GetComponentsInChildren<T>(false))
        if (c->gameObject()->activeInHierarchy()) out.push_back(c);
    return out;
}

// Looks at the emitter's own object only; a marker on a parent does not count.
bool IsMarked(const Engine::ParticleSystem& particles) {
    return particles.gameObject()->GetComponent<MapPropScriptParticleAnimator>() != nullptr;
}

// The emitters the animation components own: every one below, inactive ones too, but the marked.
std::vector<Engine::ParticleSystem*> UnmarkedEmitters(const Engine::Component& root) {
    std::vector<Engine::ParticleSystem*> out;
    for (auto* p : root.gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
        if (!IsMarked(*p)) out.push_back(p);
    return out;
}

} // namespace

// ---- base ---------------------------------------------------------------------------------------
void MapPropAnimationBase::SetAlpha(const std::vector<Engine::SpriteRenderer*>& sprites, float alpha) {
    for (auto* sprite : sprites) {
        auto color = sprite->color();
        color.a = alpha;
        sprite->SetColor(color);
    }
}

// Sprites are gathered before the emitters are switched off. A sprite at or below an emitter's
// object would otherwise be inactive by then, and its alpha would be left as it was.
void MapPropAnimationBase::Hide() {
    SetAlpha(ActiveBelow<Engine::SpriteRenderer>(*this), 0.0f);
    for (auto* emitter : UnmarkedEmitters(*this))
        emitter->gameObject()->SetActive(false);
}

Fibers::Routine MapPropAnimationBase::Show() {
    // The reverse order of Hide: emitters come back first, so that sprites on or below their
    // objects are active again when the fade gathers its sprites. The lookup includes inactive
    // emitters because Hide has just deactivated them.
    for (auto* emitter : UnmarkedEmitters(*this)) {
        emitter->gameObject()->SetActive(true);
        // Particles left from an earlier run are dropped, so the emitter starts empty.
        emitter->Clear();
        emitter->Play();
    }
    std::vector<Engine::Ref<Engine::SpriteRenderer>> sprites;
    for (auto* sprite : ActiveBelow<Engine::SpriteRenderer>(*this))
        sprites.emplace_back(sprite);
    // Filters the sprites anew for each step of the fade, since some may be destroyed while it
    // runs. It captures only the Refs and not the component.
    auto alive = [sprites] {
        std::vector<Engine::SpriteRenderer*> out;
        for (const auto& s : sprites)
            if (auto* p = s.get()) out.push_back(p);
        return out;
    };
    co_yield FiberAnimation::Animate(
        kFadeInDuration, Engine::AnimationCurve::Linear(0, 0, 1, 1),
        [alive](float f) { SetAlpha(alive(), f); }, false);
    // Ends on exactly 1. Sprites become fully opaque here, whatever alpha they had before Hide:
    // one authored at 0.5 also ends at 1.
    SetAlpha(alive(), 1.0f);
}

// Finishes when the delay is over, not when the fade is. Show runs on fiber_, which Update steps,
// so the subclass moves the part during the fade. A move of 0.1 s ends before the 0.25 s fade
// does.
Fibers::Routine MapPropAnimationBase::Play() {
    Engine::Ref<MapPropAnimationBase> self(this);
    Hide();
    co_yield Fibers::FiberHelper::Wait(delay);
    if (auto* me = self.get()) me->fiber_->Start(me->Show());
}

// ---- fall, slide, pop ---------------------------------------------------------------------------
Fibers::Routine MapPropFallAnimation::Play() {
    // Copied: the component may go while the routine waits.
    const auto ownFallingDistance = this->fallingDistance;
    const auto ownFallingDuration = this->fallingDuration;
    const auto ownFallingCurve = this->fallingCurve;
    const auto ownBounceIntensity = this->bounceIntensity;
    const auto ownBounceDuration = this->bounceDuration;
    const auto ownBounceCurve = this->bounceCurve;
    const auto ownSquashIntensity = this->squashIntensity;
    const auto ownSquashCurve = this->squashCurve;
    Engine::Ref<Engine::Transform> t(transform());
    // The qualified call picks the base version; a plain Play() would call this override again.
    co_yield MapPropAnimationBase::Play();
    if (!t) co_return;
    // Read after the delay, so the part falls to wherever it stands then. With y at 2 and a
    // falling distance of 5 it starts at 7 and comes down to 2.
    const auto place = t->position();
    const Engine::Vector3 above{place.x, place.y + ownFallingDistance, place.z};
    t->SetPosition(above);
    co_yield FiberAnimation::MoveTransform(t, above, place, ownFallingCurve, ownFallingDuration);
    if (!t) co_return;
    // The bounce and the squash start from the part's state after the fall. A bounce intensity of
    // 0.5 from y 2 aims at 2.5, and a squash of 0.2 on scale 1 aims at 1.2 wide and 0.8 high. Both
    // use the bounce duration, so they run over the same time.
    const auto from = t->position();
    const auto scale = t->localScale();
    co_yield Fibers::FiberHelper::RunParallel(
        FiberAnimation::MoveTransform(t, from, {from.x, from.y + ownBounceIntensity, from.z}, ownBounceCurve,
                                      ownBounceDuration),
        FiberAnimation::ScaleTransform(t, scale,
                                       {scale.x + ownSquashIntensity, scale.y - ownSquashIntensity, scale.z},
                                       ownSquashCurve, ownBounceDuration));
}

Fibers::Routine MapPropSlideAnimation::Play() {
    // The sign gives the side the part starts on. TowardsRight gives -1: with x at 5 and a sliding
    // distance of 3 the part starts at 2 and moves right to 5.
    const float sign = side == Sides::TowardsRight ? -1.0f : 1.0f;
    const auto ownSlidingDistance = this->slidingDistance;
    const auto ownSlidingDuration = this->slidingDuration;
    const auto ownSlidingCurve = this->slidingCurve;
    const auto ownBounceIntensity = this->bounceIntensity;
    const auto ownBounceDuration = this->bounceDuration;
    const auto ownBounceCurve = this->bounceCurve;
    const auto ownSquashIntensity = this->squashIntensity;
    const auto ownSquashCurve = this->squashCurve;
    Engine::Ref<Engine::Transform> t(transform());
    co_yield MapPropAnimationBase::Play();
    if (!t) co_return;
    const auto place = t->position();
    const Engine::Vector3 start{place.x + sign * ownSlidingDistance, place.y, place.z};
    t->SetPosition(start);
    co_yield FiberAnimation::MoveTransform(t, start, place, ownSlidingCurve, ownSlidingDuration);
    if (!t) co_return;
    // The bounce goes back towards the starting side, because it uses the same sign: TowardsRight
    // with an intensity of 0.5 aims from 5 at 4.5. The squash is the reverse of the fall's,
    // narrower and taller.
    const auto from = t->position();
    const auto scale = t->localScale();
    co_yield Fibers::FiberHelper::RunParallel(
        FiberAnimation::MoveTransform(t, from, {from.x + sign * ownBounceIntensity, from.y, from.z},
                                      ownBounceCurve, ownBounceDuration),
        FiberAnimation::ScaleTransform(t, scale,
                                       {scale.x - ownSquashIntensity, scale.y + ownSquashIntensity, scale.z},
                                       ownSquashCurve, ownBounceDuration));
}

Fibers::Routine MapPropPopAnimation::Play() {
    const auto myDuration = this->duration;
    const auto myCurve = this->curve;
    Engine::Ref<Engine::Transform> t(transform());
    // Read before the scaling sets the part to zero: the size at the moment Play begins is the
    // size the pop grows to.
    const auto scale = t->localScale();
    co_yield MapPropAnimationBase::Play();
    if (!t) co_return;
    co_yield FiberAnimation::ScaleTransform(t, {0, 0, 0}, scale, myCurve, myDuration);
}

// ---- vanish -------------------------------------------------------------------------------------
void MapPropVanishAnimation::Awake() {
    // The look is recorded once, at wake-up, so that a repeated play can start from it. The
    // renderer is optional; without one the part only rises.
    spriteRenderer_ = gameObject()->GetComponent<Engine::SpriteRenderer>();
    startPos_ = transform()->position();
    if (spriteRenderer_) startColor_ = spriteRenderer_->color();
}

Fibers::Routine MapPropVanishAnimation::Play() {
    Engine::Ref<MapPropVanishAnimation> self(this);
    Engine::Ref<Engine::SpriteRenderer> sprite(spriteRenderer_);
    // An earlier play leaves the sprite at low or zero alpha. Without this reset the alpha read
    // after the delay would be that leftover, and a second play would rise unseen.
    if (sprite) sprite->SetColor(startColor_);
    co_yield Fibers::FiberHelper::Wait(delay);
    auto* me = self.get();
    if (!me) co_return;
    const float shown = sprite ? sprite->color().a : 0.0f;
    // Starts from the recorded place and not from the current one, so repeated plays do not climb
    // higher each time.
    const auto from = me->startPos_;
    const auto ownFlyUpDistance = me->flyUpDistance;
    const auto ownFlyUpDuration = me->flyUpDuration;
    const auto ownFlyUpCurve = me->flyUpCurve;
    co_yield Fibers::FiberHelper::RunParallel(
        FiberAnimation::MoveTransform(Engine::Ref<Engine::Transform>(me->transform()), from,
                                      {from.x, from.y + ownFlyUpDistance, from.z}, ownFlyUpCurve,
                                      ownFlyUpDuration),
        FiberAnimation::Animate(
            ownFlyUpDuration, ownFlyUpCurve,
            [sprite, shown](float t) {
                if (auto* s = sprite.get()) {
                    auto color = s->color();
                    // Fades from the alpha the sprite had after the delay down to 0: from 0.8, t
                    // at 0.25 gives 0.6.
                    color.a = shown - shown * t;
                    s->SetColor(color);
                }
            },
            false));
}

// ---- particle vanish ----------------------------------------------------------------------------
MapPropParticleVanishAnimation::MapPropParticleVanishAnimation()
    : fadeCurve(Engine::AnimationCurve::EaseInOut(0, 0, 1, 1)) {}

void MapPropParticleVanishAnimation::Awake() {
    // Only emitters active at wake-up take part. The three vectors grow together, so one index
    // means the same emitter in each of them.
    for (auto* emitter : ActiveBelow<Engine::ParticleSystem>(*this)) {
        particles_.push_back(emitter);
        // A negative maximum is raised to 0, because the cast to size_t would turn it into a huge
        // size.
        buffers_.emplace_back(static_cast<std::size_t>(std::max(0, emitter->main().maxParticles)));
        startColors_.emplace_back();
    }
}

// Keeps the colours as they are before the fade. ApplyFade computes from these and not from the
// current colours, otherwise each step would darken an already faded value again.
void MapPropParticleVanishAnimation::CacheStartColors(std::size_t index) {
    const int n = particles_[index]->GetParticles(buffers_[index]);
    auto& colors = startColors_[index];
    colors.assign(static_cast<std::size_t>(n), {});
    for (int i = 0; i < n; ++i)
        colors[static_cast<std::size_t>(i)] =
            Engine::Color32(buffers_[index][static_cast<std::size_t>(i)].startColor);
}

void MapPropParticleVanishAnimation::ApplyFade(float t) {
    for (std::size_t e = 0; e < particles_.size(); ++e) {
        auto& buffer = buffers_[e];
        const int n = particles_[e]->GetParticles(buffer);
        const auto& cached = startColors_[e];
        // The number of live particles can differ from the number cached, so the loop stops at the
        // smaller one and stays inside both lists.
        const std::size_t faded = std::min(static_cast<std::size_t>(n), cached.size());
        for (std::size_t i = 0; i < faded; ++i) {
            auto color = cached[i];
            // Truncates to a whole step: alpha 255 at t 0.5 gives 127. It expects t within 0 to 1,
            // since a negative product does not fit the byte.
            color.a =
                static_cast<std::uint8_t>(static_cast<int>((1.0f - t) * static_cast<float>(cached[i].a)));
            buffer[i].startColor = color;
        }
        // GetParticles filled a separate buffer, so the new colours reach the emitter only through
        // this call.
        particles_[e]->SetParticles(buffer, n);
    }
}

Fibers::Routine MapPropParticleVanishAnimation::Play() {
    Engine::Ref<MapPropParticleVanishAnimation> self(this);
    co_yield Fibers::FiberHelper::Wait(delay);
    if (!self) co_return;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        // Emission stops before the colours are cached, and StopEmitting lets the existing
        // particles live on, which gives the fade something to work on.
        particles_[i]->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
        CacheStartColors(i);
    }
    co_yield FiberAnimation::Animate(
        self->fadeDuration, self->fadeCurve,
        [self](float t) {
            if (auto* me = self.get()) me->ApplyFade(t);
        },
        false);
    // Removes the particles that are left once the fade is over, if the component still exists.
    if (auto* me = self.get())
        for (auto* emitter : me->particles_)
            emitter->Clear();
}

// ---- animators ----------------------------------------------------------------------------------
Fibers::Routine MapPropScriptAnimator::PlayEnterAnimationAsync() {
    std::vector<Fibers::Routine> plays;
    // Components are gathered before the parallel run starts. Those that are disabled or on
    // inactive objects are passed over, and with none found the run is simply empty.
    for (auto* enter : ActiveBelow<MapPropEnterAnimationBase>(*this))
        if (enter->isActiveAndEnabled()) plays.push_back(enter->Play());
    co_yield Fibers::FiberHelper::RunParallel(std::move(plays));
    float longest = 0;
    std::vector<Engine::Ref<Engine::ParticleSystem>> marked;
    for (auto* emitter : ActiveBelow<Engine::ParticleSystem>(*this))
        if (IsMarked(*emitter)) {
            marked.emplace_back(emitter);
            longest = std::max(longest, emitter->main().duration);
        }
    for (auto& emitter : marked)
        emitter->Clear();
    for (auto& emitter : marked)
        emitter->Play();
    // Waits half of the longest marked emitter's duration, so the routine ends while that effect
    // may still be playing: durations of 2 and 3 s give a wait of 1.5 s.
    if (!marked.empty()) co_yield Fibers::FiberHelper::Wait(longest * 0.5f);
}

Fibers::Routine MapPropScriptAnimator::PlayExitAnimationAsync() {
    std::vector<Fibers::Routine> plays;
    for (auto* exit : ActiveBelow<MapPropExitAnimationBase>(*this))
        if (exit->isActiveAndEnabled()) plays.push_back(exit->Play());
    co_yield Fibers::FiberHelper::RunParallel(std::move(plays));
}

void MapPropScriptAnimator::PlayEnterAnimation() {
    // The enter and exit triggers share one fiber, so an exit triggered while an enter plays is
    // dropped and not queued. Calling the Async versions directly does not use this fiber and is
    // not held back by it.
    if (fiber_->IsTerminated()) fiber_->Start(PlayEnterAnimationAsync());
}

void MapPropScriptAnimator::PlayExitAnimation() {
    if (fiber_->IsTerminated()) fiber_->Start(PlayExitAnimationAsync());
}

// With no animator set the routine ends at once, and whoever awaits it goes straight on.
Fibers::Routine MapPropEngineAnimator::PlayState(const char* state) {
    auto* machine = animator.get();
    if (!machine) co_return;
    machine->Play(state, 0);
    const float length = machine->GetCurrentAnimatorStateInfo(0).length;
    co_yield Fibers::FiberHelper::Wait(length);
}

} // namespace KorvaneModules::Map
