/*
 * Animates transform properties along curves, with several tracks on one shared timeline. Awake
 * finds the latest end time, orders the tracks and hands each that end time, which they need for
 * reverse play. Starting a pass launches a fiber in each track and one in the tweener; the tracks
 * step theirs in their own Update, while the tweener's only waits for the timeline to end. It then
 * starts the next pass or stops, depending on the play type.
 */
#include "foundation/tweening/Tweener.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::Tweening {

// Copies the settings only. The fiber and globalEndTime_ are left out, so a copy does not share a
// running animation and needs its own Initialize.
TweenerTrack::TweenerTrack(const TweenerTrack& other)
    : Engine::ScriptBehaviour(other), animationCurve(other.animationCurve), startTime(other.startTime),
      endTime(other.endTime) {}

// Stores the length of the whole timeline, which must be known before Show or reverse play. The
// first pose is applied only by tracks whose range includes time 0.
void TweenerTrack::Initialize(float globalEndTime) {
    globalEndTime_ = globalEndTime;
    Show(0.0f);
}

void TweenerTrack::Show(float progress) {
    // Progress covers the whole timeline. With a global end of 4, progress 0.5 gives t = 2: a
    // track from 1 to 3 shows its midpoint, 0.5, while one from 3 to 4 is left untouched.
    const float t = globalEndTime_ * progress;
    if (t < startTime || t > endTime) return;
    float local = (t - startTime) / (endTime - startTime);
    // A track with equal start and end divides 0 by 0 here; it shows the beginning of its curve.
    if (std::isnan(local)) local = 0.0f;
    Lerp(animationCurve.Evaluate(local));
}

void TweenerTrack::Play(bool playReverse) {
    // Ends an earlier run first, so two routines never drive the same target.
    fiber_->Terminate();
    fiber_->Start(PlayRoutine(playReverse));
}

void TweenerTrack::Reset() {
    fiber_->Terminate();
}

void TweenerTrack::Update() {
    if (!fiber_->IsTerminated()) fiber_->Step();
}

void TweenerTrack::OnDestroy() {
    fiber_->Terminate();
}

Fibers::Routine TweenerTrack::PlayRoutine(bool playReverse) {
    // The opening pose is set at once, before the delay.
    Lerp(animationCurve.Evaluate(playReverse ? 1.0f : 0.0f));
    // Reverse play mirrors the timeline: with a global end of 5 and a track from 1 to 3, forward
    // waits 1 second and reverse waits 5 - 3 = 2.
    co_yield Fibers::Fiber::Wait(playReverse ? globalEndTime_ - endTime : startTime);
    const float duration = endTime - startTime;
    float elapsed = 0.0f;
    // A zero duration skips the loop, and with it the division, and goes straight to the final
    // pose.
    while (elapsed < duration) {
        // Half a second into a 2-second track gives 0.25 forward and 0.75 in reverse.
        const float progress = playReverse ? 1.0f - elapsed / duration : elapsed / duration;
        Lerp(animationCurve.Evaluate(progress));
        elapsed += Engine::Time::deltaTime();
        co_yield nullptr;
    }
    // Progress inside the loop stops short of the end, so the exact last value is set here.
    Lerp(animationCurve.Evaluate(playReverse ? 0.0f : 1.0f));
}

// Captures the target's current position as the start value. A target must be assigned; Lerp, by
// contrast, skips a missing one.
void TransformPositionTweenerTrack::SetStart() {
    start = target->position();
}
void TransformPositionTweenerTrack::SetEnd() {
    end = target->position();
}
void TransformPositionTweenerTrack::Lerp(float progress) {
    if (Engine::Transform* t = target.get()) t->SetPosition(Value(progress));
}

// Same scheme as above, but relative to the parent, so the animation follows a moving parent.
void TransformLocalPositionTweenerTrack::SetStart() {
    start = target->localPosition();
}
void TransformLocalPositionTweenerTrack::SetEnd() {
    end = target->localPosition();
}
void TransformLocalPositionTweenerTrack::Lerp(float progress) {
    if (Engine::Transform* t = target.get()) t->SetLocalPosition(Value(progress));
}

void TransformScaleTweenerTrack::SetStart() {
    start = target->localScale();
}
void TransformScaleTweenerTrack::SetEnd() {
    end = target->localScale();
}
// Writes the local scale; the parent's scale still applies on top.
void TransformScaleTweenerTrack::Lerp(float progress) {
    if (Engine::Transform* t = target.get()) t->SetLocalScale(Value(progress));
}

namespace {

// Maps an angle into the range from 0 up to 360. fmod keeps the sign of its input, hence the
// correction: 450 gives 90, and -90 stays -90 and then becomes 270.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped;
}

Engine::Vector3 WrappedEulerAngles(const Engine::Transform& transform) {
    const Engine::Vector3 angles = transform.eulerAngles();
    return {Wrap360(angles.x), Wrap360(angles.y), Wrap360(angles.z)};
}

} // namespace

// Captured angles are wrapped, so a rotation of -30 is stored as 330.
void TransformEulerRotationTweenerTrack::SetStart() {
    start = WrappedEulerAngles(*target);
}
void TransformEulerRotationTweenerTrack::SetEnd() {
    end = WrappedEulerAngles(*target);
}
void TransformEulerRotationTweenerTrack::Lerp(float progress) {
    // The value is in Euler degrees and is turned into a quaternion only when applied.
    if (Engine::Transform* t = target.get()) t->SetRotation(Engine::Quaternion::Euler(Value(progress)));
}

// Copies the track list and settings but no playing state, callback or end time; the end time is
// worked out in the copy's own Awake.
Tweener::Tweener(const Tweener& other)
    : Engine::ScriptBehaviour(other), tweenerTracks(other.tweenerTracks),
      allowPlayingWhileBusy(other.allowPlayingWhileBusy), playOnAwake(other.playOnAwake),
      playType_(other.playType_) {}

void Tweener::Awake() {
    endTime_ = 0.0f;
    for (const auto& track : tweenerTracks)
        if (const TweenerTrack* t = track.get()) endTime_ = std::max(endTime_, t->EndTime());
    // Latest start first: the earliest track is applied last and wins a property several drive.
    std::stable_sort(tweenerTracks.begin(), tweenerTracks.end(), [](const auto& a, const auto& b) {
        // An empty track slot sorts as if it started at 0; the loops over the list skip it.
        const float as = a ? a->StartTime() : 0.0f;
        const float bs = b ? b->StartTime() : 0.0f;
        return as > bs;
    });
    // Needs the final endTime_ and the sorted order, since Initialize already applies the first
    // pose.
    for (const auto& track : tweenerTracks)
        if (TweenerTrack* t = track.get()) t->Initialize(endTime_);
    if (playOnAwake) Play();
}

void Tweener::Update() {
    fiberRunner_->Step();
}

void Tweener::OnDestroy() {
    fiberRunner_->Terminate();
}

void Tweener::Play(std::function<void()> callback) {
    // When playing is refused, the new callback is dropped and the stored one stays.
    if (!CanStartPlaying()) return;
    callback_ = std::move(callback);
    StartPlaying(false);
}

void Tweener::PlayReverse(std::function<void()> callback) {
    if (!CanStartPlaying()) return;
    callback_ = std::move(callback);
    StartPlaying(true);
}

void Tweener::Reset() {
    // Stopping the wait first means that neither the callback nor the next pass of a loop follows
    // a reset.
    fiberRunner_->Terminate();
    for (const auto& track : tweenerTracks) {
        if (TweenerTrack* t = track.get()) {
            t->Reset();
            // Tracks that start later than 0 keep their current value.
            t->Show(0.0f);
        }
    }
    isPlaying_ = false;
}

void Tweener::StartPlaying(bool playReverse) {
    for (const auto& track : tweenerTracks)
        if (TweenerTrack* t = track.get()) t->Play(playReverse);
    fiberRunner_->Run(WaitForEnd(playReverse));
    isPlaying_ = true;
}

Fibers::Routine Tweener::WaitForEnd(bool playReverse) {
    float elapsed = 0.0f;
    // Measures the full timeline by itself instead of asking the tracks whether they are done.
    while (elapsed < endTime_) {
        elapsed += Engine::Time::deltaTime();
        co_yield nullptr;
    }
    // Cleared before the next pass begins, because StartPlaying sets it again; clearing it later
    // would mark the new pass as stopped.
    isPlaying_ = false;
    switch (playType_) {
    case PlayType::PingPong:
        // The direction flips at each end, so a forward pass is followed by a reverse one and the
        // other way round.
        if (playReverse)
            Play();
        else
            PlayReverse();
        break;
    case PlayType::Loop:
        Play();
        break;
    case PlayType::Single:
        break;
    }
    if (callback_) {
        // The callback may start a new pass that stores its own.
        auto callback = callback_;
        callback();
    }
}

} // namespace KorvaneModules::Tweening
